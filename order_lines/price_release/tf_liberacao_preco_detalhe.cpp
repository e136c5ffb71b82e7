/*
 * Edits one price release, either typed by the user or pre-filled from an order line through
 * vLiberacaoTelaPedido. Each field's exit passes its trimmed text to the rules, which work on the
 * dataset, and then refreshes the commercial agreement box. The lookups write the chosen code and
 * call the same exit, so a picked code and a typed one take the same path. FormShow sets what is
 * locked, applies the order data and refreshes the agreement, in that order; formClose frees the
 * fields for the next opening.
 */
#include "order_lines/price_release/tf_liberacao_preco_detalhe.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/valores.h"
#include "order_lines/core/liberacao_preco_sql.h"
#include "order_lines/price_release/tf_liberacao_preco.h"
#include "orders/traducoes.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/ui/data_controls.h"

namespace ordax::order_lines {

namespace {

// Runs one step of the pre-fill: a field whose exit refuses has told its message; the save rules
// refuse the release later, so the editor still opens with what could be filled.
template <typename F>
void passoLib(F&& f) {
    // Only the silent abort is absorbed. Other errors, such as a database failure, still leave the
    // pre-fill.
    try {
        f();
    } catch (const db::SilentAbort&) {
    }
}

// An edit's background while it is enabled; a disabled edit keeps the style's disabled look.
void pintaFundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) p.setColor(grupo, QPalette::Base, cor);
    w->setPalette(p);
}

}  // namespace

TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco& lista, QWidget* parent)
    : framework::TF_DetailGrid5(orders::ComTraducoes(parent)), lista_(lista) {
    setObjectName("F_LiberacaoPrecoDetalhe");
    montaTela();
    retranslateUi();
}

TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe() = default;

// Builds a new rules object on each call over the current MainTable, so nothing may be kept in it
// between two exits. What has to last, such as acordo_, is held by the editor.
RegrasLiberacaoPreco TF_LiberacaoPrecoDetalhe::regras() const {
    return RegrasLiberacaoPreco(*MainTable, lista_.contexto(), framework::base());
}

db::Field& TF_LiberacaoPrecoDetalhe::campo(const char* nome) const {
    return MainTable->fieldByName(nome);
}

void TF_LiberacaoPrecoDetalhe::focaSePuder(QWidget* w) {
    if (w && isVisible() && w->isEnabled() && w->isVisible()) w->setFocus();
}

// The edits become read-only rather than disabled, while the lookup buttons are disabled because
// they would write a new code.
void TF_LiberacaoPrecoDetalhe::travaChaves(bool travar) {
    for (ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) e->setReadOnly(travar);
    AdrockDBDateTimeEdit1->setReadOnly(travar);
    for (QToolButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->setEnabled(!travar);
}

// Links an optional value to its check box. Switching it off also writes 0 to the value, but only
// while the dataset is in edit or insert, so merely viewing a record changes nothing. For example,
// unticking the commission option over a commission of 3 stores 0.
void TF_LiberacaoPrecoDetalhe::ativaOpcao(ui::DBEdit* edit, const char* campoValor, bool ativa, bool foca) {
    edit->setEnabled(ativa);
    pintaFundo(edit, ativa ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    if (ativa) {
        if (foca) focaSePuder(edit);
    } else if (MainTable->editing()) {
        campo(campoValor).setInt(0);
    }
}

void TF_LiberacaoPrecoDetalhe::FormShow() {
    // The keys of a saved release cannot be changed; in any other state they are freed, which also
    // undoes a lock left by an earlier opening.
    travaChaves(MainTable->state() == db::DatasetState::Edit);
    Ativo = true;
    // The options are set from the stored flags, because the check box handlers did nothing before
    // Ativo was set.
    ativaOpcao(DBEdit7, "COMISSAO", framework::inteiro(campo("ALTERA_COMISSAO").value()) == 1, true);
    ativaOpcao(DBEdit8, "PRECO_CUSTO_LIBERADO", framework::inteiro(campo("ALTERA_PRECO_CUSTO").value()) == 1, true);
    AtivaQuantidadePrevista(framework::inteiro(campo("VARIACAO_UNIDADE_VENDIDA").value()) == 1);
    // Must follow travaChaves, which would otherwise enable again the lookup buttons that the
    // pre-fill disables.
    if (!vLiberacaoTelaPedido.empty()) AplicaDadosPedido();
    // A release made from an order line is read-only when its own list shows it.
    const bool somenteDaLinha = lista_.isVisible() && !campo("SEQUENCIAL_ITEM_PEDIDO").isNull();
    for (QWidget* painel : paineis_) painel->setEnabled(!somenteDaLinha);
    // Takes the focus back from the option fields, unless the pre-fill has disabled this edit.
    focaSePuder(DBEdit3);
    AtualizaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::formClose(ui::CloseAction& action) {
    framework::TF_DetailGrid5::formClose(action);
    // From here on, check box changes no longer touch the record.
    Ativo = false;
    // The next opening starts with every field free.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit1),
                       static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit6),
                       static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit9),
                       static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(AdrockDBDateTimeEdit1),
                       static_cast<QWidget*>(B_Novo)})
        w->setEnabled(true);
    Novo1->setEnabled(true);
}

void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click() {
    // The box can also change while a record loads outside FormShow and formClose. Acting on that
    // could write 0 to the commission or move the focus.
    if (!Ativo) return;
    ativaOpcao(DBEdit7, "COMISSAO", AdrockDBCheckBox1->isChecked(), true);
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click() {
    if (!Ativo) return;
    ativaOpcao(DBEdit8, "PRECO_CUSTO_LIBERADO", cxDBCheckBox1->isChecked(), true);
}

namespace {

std::string textoDoCampoLib(const db::Field& f) {
    return QString::fromStdString(f.editText()).trimmed().toStdString();
}

}  // namespace

// When the rules refuse the code by an abort, the agreement is not refreshed and the exception
// goes to the caller.
void TF_LiberacaoPrecoDetalhe::DBEdit3Exit() {
    regras().saiRepresentante(textoDoCampoLib(campo("CODIGO_ENTIDADE_REPRESENTANTE")));
    AtualizaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit() {
    regras().saiCliente(textoDoCampoLib(campo("CODIGO_ENTIDADE_CLIENTE")));
    AtualizaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit() {
    // The table decides whether the payment condition and the expected quantity are open. Without
    // a result from the rules, both stay as they were.
    if (auto t = regras().saiTabela(textoDoCampoLib(campo("NUMERO_TABELA")))) {
        AtivaCondicao(t->condicaoAtiva);
        AtivaQuantidadePrevista(t->quantidadeAtiva);
    }
    AtualizaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit() {
    regras().saiCondicao(textoDoCampoLib(campo("CODIGO_CONDICAO_PAGAMENTO")));
    AtualizaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit() {
    regras().saiProduto(textoDoCampoLib(campo("CODIGO_PRODUTO")));
    // Only the table value is shown again here, using the agreement already loaded and the
    // product's previous price. Without an agreement it is worked out with a discount of 0.
    MostraValorTabela(acordo_ && acordo_->descontoAcrescido ? 1 : 0, acordo_ ? acordo_->descontoFixo : 0,
                      framework::numero(campo("PRECO_ANTERIOR").value()));
}

void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit() {
    regras().saiData();
}

void TF_LiberacaoPrecoDetalhe::DBEdit9Exit() {
    // This field shares the date check, so a change in either one runs it again.
    AdrockDBDateTimeEdit1Exit();
}

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit() {
    regras().avisaAlcada();
}

void TF_LiberacaoPrecoDetalhe::SugereTabelaCondicao() {
    regras().sugereTabelaCondicao();
}

void TF_LiberacaoPrecoDetalhe::AtivaCondicao(bool ativa) {
    if (!ativa) {
        // Clearing the condition writes to the record, so the dataset must be in edit or insert
        // first.
        if (!MainTable->editing()) MainTable->edit();
        regras().limpaCondicao();
    }
    // Read-only is also the sign AplicaDadosPedido tests to know whether the order's condition may
    // be copied.
    DBEdit6->setReadOnly(!ativa);
    pintaFundo(DBEdit6, ativa ? palette().color(QPalette::Base) : QColor(Qt::lightGray));
    SpeedButton4->setEnabled(ativa);
    CondicaoAtiva = ativa;
}

void TF_LiberacaoPrecoDetalhe::AtivaQuantidadePrevista(bool ativa) {
    regras().ativaQuantidadePrevista(ativa);
}

void TF_LiberacaoPrecoDetalhe::AtualizaAcordoComercial() {
    // Hidden before the rules are asked, so no earlier agreement stays in view if they find none
    // or raise an error.
    gbAcordoComercial->setVisible(false);
    acordo_ = regras().acordoComercial();
    if (!acordo_) return;
    gbAcordoComercial->setVisible(true);
    // A discount of 5 shows as "5.00 %".
    lblDescontoFixo->setText(QString::fromStdString(db::formatNumber(acordo_->descontoFixo, "##0.00")) + " %");
    chkDescontoAcrescido->setChecked(acordo_->descontoAcrescido);
    MostraValorTabela(acordo_->descontoAcrescido ? 1 : 0, acordo_->descontoFixo,
                      framework::numero(campo("PRECO_ANTERIOR").value()));
}

// The first argument is a flag carried as a number: exactly 1 means the discount is treated as
// added, anything else not.
void TF_LiberacaoPrecoDetalhe::MostraValorTabela(double acrescido, double desconto, double preco) {
    lblValorTabela->setText(
        QString::fromStdString(db::formatNumber(valorTabelaAcordo(acrescido == 1, desconto, preco), "##,###,##0.0000")));
}

// Needs at least one entry in vLiberacaoTelaPedido, which FormShow checks, and uses only the
// first. A release being changed takes just the new price; a new one takes the whole order line.
// The locks at the end apply to both.
void TF_LiberacaoPrecoDetalhe::AplicaDadosPedido() {
    const TLiberacaoTelaPedido& e = vLiberacaoTelaPedido.front();
    if (MainTable->state() == db::DatasetState::Edit) {
        campo("PRECO_LIBERADO").setDouble(e.PRECO_LIBERADO);
    } else if (MainTable->state() == db::DatasetState::Insert) {
        // The order of the fields matters: each exit reads the code just written, and later
        // lookups depend on representative, client and table.
        campo("CODIGO_EMPRESA").setDouble(e.CODIGO_EMPRESA);
        campo("CODIGO_ENTIDADE_REPRESENTANTE").setDouble(e.CODIGO_REPRESENTANTE);
        passoLib([&] { DBEdit3Exit(); });
        campo("CODIGO_ENTIDADE_CLIENTE").setDouble(e.CODIGO_CLIENTE);
        passoLib([&] { DBEdit1Exit(); });
        campo("NUMERO_TABELA").setText(e.NUMERO_TABELA);
        passoLib([&] { DBEdit5Exit(); });
        campo("CODIGO_PRODUTO").setText(e.CODIGO_PRODUTO);
        passoLib([&] { DBEdit2Exit(); });
        // Written after the product's exit, so the order line's prices replace whatever that exit
        // put there.
        campo("PRECO_ANTERIOR").setDouble(e.PRECO_ANTERIOR);
        campo("PRECO_LIBERADO").setDouble(e.PRECO_LIBERADO);
        campo("DATA_VENCIMENTO").setValue(e.DATA);
        campo("COMISSAO").setDouble(e.COMISSAO);
        campo("ALTERA_COMISSAO").setDouble(e.ALTERA_COMISSAO);
        campo("PRECO_CUSTO_ANTERIOR").setDouble(e.PRECO_CUSTO_ANTERIOR);
        campo("PRECO_CUSTO_LIBERADO").setDouble(e.PRECO_CUSTO_LIBERADO);
        campo("ALTERA_PRECO_CUSTO").setDouble(e.ALTERA_PRECO_CUSTO);
        campo("VENDA_LIBERADA").setDouble(e.VENDA_LIBERADA);
        campo("LIBERADO_PRECO_FORA_ALCADA").setDouble(e.LIBERADO_PRECO_FORA_ALCADA);
        campo("SEQUENCIAL_ITEM_PEDIDO").setDouble(e.SEQUENCIAL_ITEM_PEDIDO);
        // The table's exit above may have closed the condition through AtivaCondicao; the order's
        // condition is then left out.
        if (!DBEdit6->isReadOnly()) {
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO").setDouble(e.SEQUENCIAL_CONDICAO_PAGAMENTO);
            campo("CODIGO_CONDICAO_PAGAMENTO").setText(e.CODIGO_CONDICAO_PAGAMENTO);
            passoLib([&] { DBEdit6Exit(); });
        }
        passoLib([&] { AdrockDBDateTimeEdit1Exit(); });
        campo("PESO_MINIMO_LIBERACAO").setDouble(e.PESO_MINIMO_LIBERACAO);
        // Runs the date check a second time, now with the minimum weight filled in.
        passoLib([&] { DBEdit9Exit(); });
        DBEdit4Exit();
        // No further release can be started from this window while it serves the order line;
        // formClose enables both again.
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit1),
                       static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit6),
                       static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit9),
                       static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(AdrockDBDateTimeEdit1)})
        w->setEnabled(false);
    for (QToolButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1}) b->setEnabled(false);
    // The loop above disabled this edit with the others. The released price and the sale-released
    // box are what the user may still decide.
    DBEdit4->setEnabled(true);
    DBChk_VendaLiberada->setEnabled(true);
}

// --- lookups ---

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click() {
    focaSePuder(DBEdit3);
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(kPesquisaRepresentanteLiberacao.text(), 1, 2, 3,
                                                                 framework::pgWordSearch, "");
    // A null result means nothing was chosen, and the record is left without even entering edit
    // mode.
    if (v.isNull()) return;
    if (!MainTable->editing()) MainTable->edit();
    campo("CODIGO_ENTIDADE_REPRESENTANTE").setValue(v);
    // Setting the field from code is not an exit of the edit, so the checks are called explicitly.
    DBEdit3Exit();
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click() {
    focaSePuder(DBEdit1);
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(
        kPesquisaClienteLiberacao.text(), 1, 2, 3, framework::pgWordSearch, "",
        {{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE").value()}});
    if (v.isNull()) return;
    if (!MainTable->editing()) MainTable->edit();
    campo("CODIGO_ENTIDADE_CLIENTE").setValue(v);
    DBEdit1Exit();
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click() {
    focaSePuder(DBEdit5);
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(
        kPesquisaTabelaLiberacao.text(), 1, 1, 3, framework::pgWordSearch, "",
        {{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE").value()},
         {"DESCENTRALIZADA", db::Value(int64_t(lista_.tabelaDescentralizada() ? 1 : 0))},
         {"CODIGO_EMPRESA", lista_.empresa()}});
    if (v.isNull()) return;
    if (!MainTable->editing()) MainTable->edit();
    campo("NUMERO_TABELA").setValue(v);
    DBEdit5Exit();
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click() {
    focaSePuder(DBEdit6);
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(
        kPesquisaCondicaoLiberacao.text(), 2, 1, 3, framework::pgWordSearch, "",
        {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE").value()},
         {"SEQUENCIAL_TABELA_PRECO", campo("SEQUENCIAL_TABELA_PRECO").value()}});
    if (v.isNull()) return;
    if (!MainTable->editing()) MainTable->edit();
    campo("CODIGO_CONDICAO_PAGAMENTO").setValue(v);
    DBEdit6Exit();
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click() {
    focaSePuder(DBEdit2);
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(
        kPesquisaProdutoLiberacao.text(), 1, 2, 1, framework::pgWordSearch, "",
        {{"SEQUENCIAL_TABELA_PRECO", campo("SEQUENCIAL_TABELA_PRECO").value()}});
    if (v.isNull()) return;
    if (!MainTable->editing()) MainTable->edit();
    campo("CODIGO_PRODUTO").setValue(v);
    DBEdit2Exit();
}

}  // namespace ordax::order_lines
