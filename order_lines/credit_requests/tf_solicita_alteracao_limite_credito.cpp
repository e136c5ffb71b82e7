/*
 * Lists credit requests by period and client and guards every write made through their dataset.
 * The constructor hangs the rules on MainTable's events, so the request editor, which works on
 * this same dataset, gets the defaults and the right check without calling them.
 * ContextoDaSolicitacao gives those rules the company, the dialogs and the host's routines. The
 * filter controls reach the query through abreSolicitacoes, and the action buttons hand MainTable
 * to the editor.
 */
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "order_lines/core/limite_solicitacao_sql.h"
#include "order_lines/core/regras_limite_solicitacao.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito_detalhe.h"
#include "orders/traducoes.h"
#include "platform/db/error.h"
#include "platform/ui/num_edit.h"

namespace ordax::order_lines {

// Points to the list built last; a list clears it on destruction only if it is still the one named
// here, so an older list going away leaves a newer one in place.
TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;

// The rules' view of the list: the company of the right, the dialogs and the host's routines.
class ContextoDaSolicitacao : public ContextoLimiteSolicitacao {
  public:
    // Stores the reference and reads nothing from it, because the list is still being constructed
    // at this point.
    explicit ContextoDaSolicitacao(TF_Solicita_Alteracao_Limite_Credito& lista) : lista_(lista) {}
    db::Value empresa() const override {
        // Read on each call, so a company the caller sets after construction still counts; a null
        // one falls back to the session's.
        return lista_.empresaSolicitacao.isNull() ? framework::EmpresaAtual() : lista_.empresaSolicitacao;
    }
    void erro(const std::string& texto) override {
        ui::messageDlg(QString::fromStdString(texto), ui::DlgType::Error, ui::mbOK);
    }
    void aviso(const std::string& texto) override {
        ui::messageDlg(QString::fromStdString(texto), ui::DlgType::Warning, ui::mbOK);
    }
    double proximoSequencial(const std::string& sequencia) override {
        return framework::ProximoSequencial(sequencia);
    }
    db::DateTime dataHoraServidor() override { return framework::DataHoraServidor(); }
    std::string usuarioBanco() override { return framework::UsuarioBanco().toStdString(); }

  private:
    TF_Solicita_Alteracao_Limite_Credito& lista_;
};

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(QWidget* parent)
    : framework::TF_EntryGrid5(orders::ComTraducoes(parent)), contexto_(std::make_unique<ContextoDaSolicitacao>(*this)) {
    setObjectName("F_Solicita_Alteracao_Limite_Credito");
    preparaSolicitacoes(MainTable, UPD_MainTable);
    // The handlers are set before the editor exists and before the first open, so no insert, post
    // or delete can slip past them.
    MainTable.afterInsert = [this](db::Dataset&) { MainTableAfterInsert(); };
    MainTable.afterOpen = [this](db::Dataset&) { MainTableAfterOpen(); };
    MainTable.beforePost = [this](db::Dataset&) { MainTableBeforePost(); };
    MainTable.beforeDelete = [this](db::Dataset&) { MainTableBeforeDelete(); };
    montaTela();
    retranslateUi();
    // The list owns its editor: it goes with the list.
    detalhe_ = std::make_unique<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(*this, this);
    // These dates sit in the controls alone until abreSolicitacoes copies them into the query's
    // parameters.
    edtDataInicial->setDate(QDate::currentDate());
    edtDataFinal->setDate(QDate::currentDate());
    F_Solicita_Alteracao_Limite_Credito = this;
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() {
    // The editor goes first: it keeps a reference to this list and a pointer to MainTable, so both
    // must still be alive while it is torn down.
    detalhe_.reset();
    MainTable.close();
    if (F_Solicita_Alteracao_Limite_Credito == this) F_Solicita_Alteracao_Limite_Credito = nullptr;
}

ContextoLimiteSolicitacao& TF_Solicita_Alteracao_Limite_Credito::contexto() const {
    return *contexto_;
}

// Closes before setting the parameters, so that the open runs the query again with the new values.
// A client value of 0 stands for every client.
void TF_Solicita_Alteracao_Limite_Credito::abreSolicitacoes() {
    MainTable.close();
    MainTable.paramByName("codigo_cliente").setValue(db::Value(edtCliente->GetValue()));
    MainTable.paramByName("DATA_INICIO").setValue(db::Value(framework::paraData(edtDataInicial->date())));
    MainTable.paramByName("DATA_FINAL").setValue(db::Value(framework::paraData(edtDataFinal->date())));
    MainTable.open();
}

// The rows load before the right is checked, so a refused user gets the message over a filled list
// that then closes.
void TF_Solicita_Alteracao_Limite_Credito::formShow() {
    framework::TF_EntryGrid5::formShow();
    abreSolicitacoes();
    ValidaPermissaoSolicitacao();
}

void TF_Solicita_Alteracao_Limite_Credito::ValidaPermissaoSolicitacao() {
    // The rules object holds just references, so one is built for each call. acessoPermitido shows
    // the refusal itself, which leaves only the closing to do here.
    RegrasLimiteSolicitacao regras(MainTable, *contexto_, framework::base());
    // The list closes once its show has finished, not inside it.
    if (!regras.acessoPermitido()) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TF_Solicita_Alteracao_Limite_Credito::formClose(ui::CloseAction& action) {
    framework::TF_EntryGrid5::formClose(action);
    MainTable.close();
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick() {
    framework::TF_EntryGrid5::B_LocalizaClick();
    abreSolicitacoes();
    // A click made by code moves no focus, so the client box may not have been left yet; this
    // brings the label in line with the code searched.
    edtClienteExit();
}

void TF_Solicita_Alteracao_Limite_Credito::Localiza1Click() {
    B_Localiza->click();
}

void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick() {
    detalhe_->NovoRegistro(MainTable);
    // Searches again once the editor returns, so the grid is read afresh under the current filter.
    B_Localiza->click();
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick() {
    framework::TF_EntryGrid5::B_AlteraClick();
    detalhe_->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick() {
    framework::TF_EntryGrid5::B_ExcluiClick();
    detalhe_->ExcluiRegistro(MainTable, true, 0);
}

void TF_Solicita_Alteracao_Limite_Credito::B_PrintClick() {
    // Must be set before the inherited print runs, so that it finds this screen's grid.
    cxGridBandTV = gridManutencaoCreditoDBBandedTableView1;
    framework::TF_EntryGrid5::B_PrintClick();
}

void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick() {
    framework::TF_PesquisaGlobal5 pesquisa(this);
    const db::Value escolhido =
        pesquisa.Open(kPesquisaClienteSolicitacao.text(), 1, 2, 3, framework::pgWordSearch, "");
    // A search left without a choice keeps the present filter.
    if (escolhido.isNull()) return;
    edtCliente->SetValue(escolhido.asDouble());
    // Setting the value by code is not leaving the box, so the label is refreshed by hand. The
    // rows stay as they are until the next search.
    edtClienteExit();
}

void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit() {
    RegrasLimiteSolicitacao regras(MainTable, *contexto_, framework::base());
    // Tests whether there is an answer, not whether the text is empty. Without one the rules have
    // already warned the user, so the box is just emptied and given the focus for another try.
    if (auto nome = regras.nomeClienteFiltro(edtCliente->GetValue())) {
        lblCliente->setText(QString::fromStdString(*nome));
        return;
    }
    edtCliente->clear();
    edtCliente->setFocus();
}

bool TF_Solicita_Alteracao_Limite_Credito::formKeyPress(QKeyEvent* event) {
    // F3 opens the client search only from the client box and without modifiers; true marks the
    // key as handled, and other keys go on to the inherited handler.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && focusWidget() == edtCliente) {
        B_ClienteSolicitaLimite->click();
        return true;
    }
    return framework::TF_EntryGrid5::formKeyPress(event);
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert() {
    // Runs inside insert(), so the defaults are in place before the editor writes its own client
    // and origin over them.
    RegrasLimiteSolicitacao(MainTable, *contexto_, framework::base()).preencheNovo();
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen() {
    Ativa_Desativa_Botoes();
    MainTable.fieldByName("VALOR_SOLICITADO").setDisplayFormat("###,###,##0.00");
    MainTable.fieldByName("VALOR_APROVADO").setDisplayFormat("###,###,##0.00");
}

// Whatever road leads to a write, the user must hold the right to request credit in the company.
void TF_Solicita_Alteracao_Limite_Credito::MainTableBeforePost() {
    // Throws to stop the post. When the list serves as a hidden host its show check does not run,
    // so this is where the right is enforced on the order editor's road.
    RegrasLimiteSolicitacao(MainTable, *contexto_, framework::base()).exigeDireitoDeSolicitar();
}

// Stops a deletion in the same way, before the row is removed.
void TF_Solicita_Alteracao_Limite_Credito::MainTableBeforeDelete() {
    RegrasLimiteSolicitacao(MainTable, *contexto_, framework::base()).exigeDireitoDeSolicitar();
}

}  // namespace ordax::order_lines
