// The manifest editor's transshipment tab: the master's child manifests, created, altered and
// deleted here and edited in their own editor (TF_Romaneio_Detalhe_Transbordo). Children are
// written by their own save and delete, apart from the master's save.
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/direitos.h"
#include "framework/errors.h"
#include "framework/u_ordax.h"
#include "manifests/regras_romaneio.h"
#include "manifests/regras_romaneio_transbordo.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_transbordo.h"
#include "manifests/valores.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

// Lets the child's rules reach the screen without knowing the form. The company comes from the
// master's list, while the weight is reopened in the child's editor. The event handlers build one
// as a local for each call, so it holds no state between events.
class ContextoDoMestre : public ContextoTransbordo {
  public:
    explicit ContextoDoMestre(TF_Romaneio_Detalhe& f) : f_(f) {}
    db::Value empresaEscolhida() const override { return f_.lista().empresaEscolhida(); }
    // Goes to the child's editor and not to this form's own ReabrePeso, because the rules are
    // acting on the child's row. The child's editor must already exist.
    void reabrePeso() override { f_.F_Romaneio_Detalhe_Transbordo->ReabrePeso(); }

  private:
    TF_Romaneio_Detalhe& f_;
};

// The delete guard of a manifest, for a child: it only counts orders and certificates.
class GuardaDoFilho : public ContextoRomaneio {
  public:
    explicit GuardaDoFilho(TF_Romaneio_Detalhe& f) : f_(f) {}
    db::Value empresaEscolhida() const override { return f_.lista().empresaEscolhida(); }
    db::Value parametroEmpresa(const char* coluna) const override { return f_.lista().campoEmpresa(coluna); }
    QString legendaLiberacao() const override { return f_.legendaLiberacao(); }
    // From here on the answers are fixed: deleting a child is not a release, and there is no field
    // to show or focus. They suit validaExclusao, the one rule this class is used for; the save
    // rules would need real answers, such as those of RegistroDoEditor.
    bool liberando() const override { return false; }
    bool ctePedidoVisivel() const override { return false; }
    QString textoTransportadora() const override { return {}; }
    void focaLacre() override {}
    void focaCtePedido() override {}
    std::unique_ptr<ConsultaSefazLiberacao> consultaSefaz() override { return nullptr; }

  private:
    TF_Romaneio_Detalhe& f_;
};

}  // namespace

// Builds the page and attaches the rules to the child dataset's events. Because they hang on the
// dataset and not on the buttons, they also run when the child's own editor inserts or posts a
// row.
void TF_Romaneio_Detalhe::montaTransbordo() {
    auto* pagina = new QVBoxLayout(Tab_Transbordo);
    auto* botoes = new QHBoxLayout;
    // Captures by reference, which holds because the lambda is called only inside this method. The
    // button's text is left to retranslateTransbordo.
    auto botao = [&](const char* nome, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(Tab_Transbordo);
        b->setObjectName(nome);
        b->setIcon(style()->standardIcon(icone));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botoes->addWidget(b);
        return b;
    };
    b_incluitransbordo = botao("b_incluitransbordo", QStyle::SP_FileDialogNewFolder);
    b_excluitransbordo = botao("b_excluitransbordo", QStyle::SP_TrashIcon);
    b_alteratransbordo = botao("b_alteratransbordo", QStyle::SP_FileDialogDetailedView);
    botoes->addStretch();
    pagina->addLayout(botoes);
    grdTransbordo = new ui::DataGrid(Tab_Transbordo);
    grdTransbordo->setObjectName("Grd_Transbordo");
    // The columns appear in this order. retranslateTransbordo finds them by these same field
    // names, so a field added here needs its caption there.
    for (const char* f : {"SEQUENCIAL_ROMANEIO", "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA",
                          "CODIGO_VEICULO", "VEICULO_DESCRICAO", "PLACA_VEICULO", "CODIGO_MOTORISTA",
                          "MOTORISTA_NOME", "CODIGO_ENTREGADOR", "ENTREGADOR_NOME"})
        grdTransbordo->addColumn(f);
    grdTransbordo->columnByField("VEICULO_DESCRICAO")->width = 220;
    grdTransbordo->columnByField("PLACA_VEICULO")->width = 80;
    // The grid only displays and selects the child; changes go through the child's editor and its
    // rules.
    grdTransbordo->setReadOnly(true);
    grdTransbordo->setDataSource(&DS_RomaneioTransbordo);
    pagina->addWidget(grdTransbordo);

    ui::connectGuarded(b_incluitransbordo, &QToolButton::clicked, this, [this] { b_incluitransbordoClick(); });
    ui::connectGuarded(b_alteratransbordo, &QToolButton::clicked, this, [this] { b_alteratransbordoClick(); });
    ui::connectGuarded(b_excluitransbordo, &QToolButton::clicked, this, [this] { b_excluitransbordoClick(); });
    chk_Transbordo->onClick = [this] { chk_TransbordoClick(); };
    Q_RomaneioTransbordo.afterInsert = [this](db::Dataset&) { Q_RomaneioTransbordoAfterInsert(); };
    // An exception from the validation stops the post, so a child that breaks a rule isn't
    // written.
    Q_RomaneioTransbordo.beforePost = [this](db::Dataset&) { Q_RomaneioTransbordoBeforePost(); };
    Q_RomaneioTransbordo.afterPost = [this](db::Dataset&) { Q_RomaneioTransbordoAfterPost(); };
    // A child still holding orders, certificates or invoices is not deleted.
    Q_RomaneioTransbordo.beforeDelete = [this](db::Dataset& q) {
        // The number is read while the row is still current. The checks below run before the row
        // is removed and inside the transaction opened by b_excluitransbordoClick; an exception
        // from any of them abandons the delete.
        const db::Value filho = q.fieldByName("SEQUENCIAL_ROMANEIO").value();
        RegrasRomaneioTransbordo::travaParaExclusao(filho);
        GuardaDoFilho tela(*this);
        RegrasRomaneio(q, tela).validaExclusao();
        RegrasRomaneioTransbordo::validaNotasParaExclusao(filho);
    };
    Q_RomaneioTransbordo.afterDelete = [this](db::Dataset&) { Q_RomaneioTransbordoAfterDelete(); };
}

void TF_Romaneio_Detalhe::retranslateTransbordo() {
    b_incluitransbordo->setText(tr("&Incluir"));
    b_incluitransbordo->setToolTip(tr("Inclui Romaneio Transbordo"));
    b_excluitransbordo->setText(tr("E&xcluir"));
    b_excluitransbordo->setToolTip(tr("Exclui Romaneio Transbordo"));
    b_alteratransbordo->setText(tr("&Alterar"));
    b_alteratransbordo->setToolTip(tr("Altera Romaneio Transbordo"));
    auto titulo = [this](const char* campo, const QString& texto) {
        if (ui::GridColumn* c = grdTransbordo->columnByField(campo)) c->caption = texto;
    };
    titulo("SEQUENCIAL_ROMANEIO", tr("Romaneio"));
    titulo("SEQUENCIAL_TRANSPORTADORA", tr("Transportadora"));
    titulo("RAZAO_SOCIAL_TRANSPORTADORA", tr("Razão Social Transportadora"));
    titulo("CODIGO_VEICULO", tr("Veículo"));
    titulo("VEICULO_DESCRICAO", tr("Descrição Veículo"));
    titulo("PLACA_VEICULO", tr("Placa"));
    titulo("CODIGO_MOTORISTA", tr("Motorista"));
    titulo("MOTORISTA_NOME", tr("Nome Motorista"));
    titulo("CODIGO_ENTREGADOR", tr("Entregador"));
    titulo("ENTREGADOR_NOME", tr("Nome Entregador"));
    // The captions set above are plain values of the column objects; this single call, after the
    // last of them, carries them to the grid.
    grdTransbordo->applyColumns();
}

// Chooses between two states. With children, the check box can be changed only if
// ALTERA_TRANSBORDO is above zero, so with 0 the user can't hide a tab that still holds children.
// Without children, or with the query closed, the box is free and there is nothing to alter.
void TF_Romaneio_Detalhe::habilitaTransbordo() {
    if (Q_RomaneioTransbordo.active() && !Q_RomaneioTransbordo.isEmpty()) {
        chk_Transbordo->setEnabled(numero(campo("ALTERA_TRANSBORDO").value()) > 0);
        b_alteratransbordo->setEnabled(true);
    } else {
        chk_Transbordo->setEnabled(true);
        b_alteratransbordo->setEnabled(false);
    }
}

// Changes only what is shown and enabled: the tab appears, and the master's field and its lookup
// are closed. Unticking deletes no child.
void TF_Romaneio_Detalhe::chk_TransbordoClick() {
    // A manifest with transshipment has no master of its own.
    const bool marcado = chk_Transbordo->isChecked();
    PageControl1->setTabVisible(PageControl1->indexOf(Tab_Transbordo), marcado);
    DBEdit8->setEnabled(!marcado);
    b_romaneio_mestre->setEnabled(!marcado);
}

// The child's new row is filled from the master's current row, which must therefore be the
// manifest being edited.
void TF_Romaneio_Detalhe::Q_RomaneioTransbordoAfterInsert() {
    ContextoDoMestre tela(*this);
    RegrasRomaneioTransbordo(Q_RomaneioTransbordo, tela).preencheNovo(romaneio());
}

void TF_Romaneio_Detalhe::Q_RomaneioTransbordoBeforePost() {
    ContextoDoMestre tela(*this);
    RegrasRomaneioTransbordo(Q_RomaneioTransbordo, tela).validaGravacao();
}

void TF_Romaneio_Detalhe::Q_RomaneioTransbordoAfterPost() {
    // The first child posted changes the state from no children to some, so the check box and the
    // alter button are worked out again.
    habilitaTransbordo();
    // The master's load tab shows the child's orders too.
    framework::InsereClausulaIn(1, Q_RomaneioTransbordo.fieldByName("SEQUENCIAL_ROMANEIO").value());
}

void TF_Romaneio_Detalhe::Q_RomaneioTransbordoAfterDelete() {
    // Deleting the last child makes the opposite change: the check box is freed and the alter
    // button disabled.
    habilitaTransbordo();
}

// A child is editable while the master has no invoice or some invoice of it is in state "I". A new
// child follows the same rule, not the state the last alteration left (of another master, maybe):
// a new child that cannot be filled would only burn a manifest number.
void TF_Romaneio_Detalhe::habilitaFilho() {
    // SEQUENCIAL_NOTA_SAIDA is compared with 1 as a yes or no. With 1 and ALTERA_TRANSBORDO 0 the
    // child is locked; with 1 and 2 it is editable; with a value other than 1 it is editable
    // whatever the second field holds.
    const bool alteravel = numero(campo("SEQUENCIAL_NOTA_SAIDA").value()) != 1 ||
                           numero(campo("ALTERA_TRANSBORDO").value()) != 0;
    TF_Romaneio_Detalhe_Transbordo& filho = *F_Romaneio_Detalhe_Transbordo;
    framework::HabilitaControles(&filho, alteravel);
    // Must follow HabilitaControles, which acts on the whole form. Without this a locked child
    // would also have its B_Sair button disabled.
    if (auto* sair = filho.findChild<QToolButton*>("B_Sair")) sair->setEnabled(true);
}

void TF_Romaneio_Detalhe::b_incluitransbordoClick() {
    // The master is saved first, so the child is attached to a manifest that is already stored.
    // Editing is then resumed, since the user is still working on the master.
    Grava();
    romaneio().edit();
    habilitaFilho();
    F_Romaneio_Detalhe_Transbordo->NovoRegistro(Q_RomaneioTransbordo);
    // The child's orders count in the master's load and weight, so both are read again once
    // NovoRegistro returns. Altering and deleting a child end the same way.
    AtualizaPedidosRomaneio();
    ReabrePeso();
}

void TF_Romaneio_Detalhe::b_alteratransbordoClick() {
    if (!Q_RomaneioTransbordo.active() || Q_RomaneioTransbordo.isEmpty()) return;
    // The child's editor is one object used for every child, and its controls keep their last
    // state, so they are set again before it opens.
    habilitaFilho();
    F_Romaneio_Detalhe_Transbordo->AlteraRegistro(Q_RomaneioTransbordo);
    AtualizaPedidosRomaneio();
    ReabrePeso();
}

void TF_Romaneio_Detalhe::b_excluitransbordoClick() {
    // Unlike altering, which just returns, deleting tells the user that there is no row to delete.
    if (!Q_RomaneioTransbordo.active() || Q_RomaneioTransbordo.isEmpty()) {
        ui::interaction().messageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                     ui::BoxIcon::Warning, ui::mbOK);
        return;
    }
    // The right to delete is checked before the transaction opens, so a refusal touches neither
    // the database nor the dataset.
    if (NO_Delete) throw framework::AppError(framework::kSemDireitoExclusao);
    // Deleted and committed at once, whatever becomes of the master's own changes.
    db::Connection& c = *Q_RomaneioTransbordo.connection();
    // Tells the catch block whether the row had already left the dataset. If a check in
    // beforeDelete throws, it is still false and there is nothing to put back; if applyUpdates or
    // the commit fails, it is true and the row is restored to the grid.
    bool removido = false;
    try {
        // Declared inside the try block, so it is destroyed before the catch block runs: the row
        // is put back only after the transaction has ended.
        db::Transaction t(c);
        Q_RomaneioTransbordo.remove();
        removido = true;
        Q_RomaneioTransbordo.applyUpdates();
        t.commit();
    } catch (...) {
        if (removido) Q_RomaneioTransbordo.revertLastDelete();
        throw;
    }
    // Comes only after the database commit, because until then the pending delete must remain
    // revertible by the catch block above.
    Q_RomaneioTransbordo.commitUpdates();
    AtualizaPedidosRomaneio();
    ReabrePeso();
}

}  // namespace ordax::manifests
