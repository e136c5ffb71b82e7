/*
 * Edits one credit request on the list's own dataset, beside the credit position of its client.
 * DadosCliente starts a request for a given client and shows the form; FormShow then locks what
 * the request's state forbids and loads the position. A change of client passes through
 * DBE_CodigoExit, which has the rules fill in the client's data and then adapts the document
 * captions. The form outlives each showing, so whatever is disabled for one request is enabled
 * again on closing.
 */
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito_detalhe.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "order_lines/core/limite_solicitacao_sql.h"
#include "order_lines/core/regras_limite_solicitacao.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito.h"
#include "orders/traducoes.h"
#include "platform/db/format.h"
#include "platform/ui/data_controls.h"

namespace ordax::order_lines {

TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

// The amounts of the credit position.
constexpr const char* kValoresSituacao[] = {"VALOR_LIMITE_PEDIDO",       "VALOR_LIMITE_PEDIDO_REDE",
                                            "VALOR_CREDITO_TOTAL",       "VALOR_TOLERANCIA_CTG",
                                            "VALOR_DEBITO_FINANCEIRO",   "VALOR_DEBITO_PED_EXIBICAO",
                                            "VALOR_DISPONIVEL_EXIBICAO"};

}  // namespace

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    TF_Solicita_Alteracao_Limite_Credito& lista, QWidget* parent)
    : framework::TF_DetailGrid5(orders::ComTraducoes(parent)), lista_(lista) {
    setObjectName("F_Solicita_Alteracao_Limite_Credito_Detalhe");
    preparaSituacaoCliente(Q_Situacao_Cliente);
    // Set before the first open, so the amounts are formatted from the first showing on.
    Q_Situacao_Cliente.afterOpen = [this](db::Dataset&) { Q_Situacao_ClienteAfterOpen(); };
    montaTela();
    retranslateUi();
    F_Solicita_Alteracao_Limite_Credito_Detalhe = this;
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::~TF_Solicita_Alteracao_Limite_Credito_Detalhe() {
    Q_Situacao_Cliente.close();
    // Clears the global only while it still names this form, so that a newer editor stays
    // reachable.
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == this) F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
}

// MainTable is borrowed from the list and must be set before the first call; DadosCliente does so
// as its first step.
db::Field& TF_Solicita_Alteracao_Limite_Credito_Detalhe::campo(const char* nome) const {
    return MainTable->fieldByName(nome);
}

// Makes a request for one client from outside the list and returns once the form has closed. The
// order matters: insert() fires the list's defaults, and the client and origin are then written
// over them.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const QString& AOrigem) {
    MainTable = &lista_.MainTable;
    // The list's current filter (none on the order editor's road, which lists nothing).
    MainTable->close();
    MainTable->open();
    MainTable->insert();
    campo("CODIGO_CLIENTE").setDouble(ACodigoCliente);
    RegrasLimiteSolicitacao(*MainTable, lista_.contexto(), framework::base()).defineOrigem(AOrigem.toStdString());
    // A field written by code does not fire the box's exit, so the tax number and names are
    // fetched by hand.
    DBE_CodigoExit();
    // The client is fixed on this road. FormShow would leave these controls open for a new
    // request, so they are locked here, before the form shows; liberaControles frees them on
    // closing.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    DBE_Codigo->setEnabled(false);
    B_ProcuraCliente->setEnabled(false);
    showModal();
    // Nothing half-made stays in the list's cache.
    cancelaPendente();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow() {
    // Drops the position left from the previous showing, which may belong to another client.
    Q_Situacao_Cliente.close();
    ConfiguraTipoPessoa(campo("TIPO_PESSOA").asString());
    // The Edit state tells an alteration from a new request, which is in Insert. Altering an
    // approved request therefore locks both the client and the values, while altering a pending
    // one locks the client alone.
    const EdicaoSolicitacao edicao =
        edicaoSolicitacao(MainTable->state() == db::DatasetState::Edit, campo("SITUACAO").asString());
    if (!edicao.trocaCliente) {
        // Moves the focus off the client box before it is disabled, so that Qt does not pick the
        // next control by itself.
        gbSituacaoCliente->setFocus();
        DBE_Codigo->setEnabled(false);
        B_ProcuraCliente->setEnabled(false);
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    if (!edicao.alteraValores) {
        // An approved request cannot be changed.
        DBE_LimiteSolicitado->setEnabled(false);
        DBM_Motivo->setEnabled(false);
        B_Grava->setEnabled(false);
        Grava1->setEnabled(false);
    }
    Q_Situacao_Cliente.paramByName("CODIGO_CLIENTE").setValue(campo("CODIGO_CLIENTE").value());
    Q_Situacao_Cliente.open();
    // Compares the displayed text, not the state code: "Pendente" shows in red and any other text
    // in navy.
    DBT_Situacao->setStyleSheet(campo("INFO_SITUACAO").asString() == kTextoPendente
                                    ? QStringLiteral("font-weight: bold; color: red;")
                                    : QStringLiteral("font-weight: bold; color: navy;"));
    // Has to follow the open above, because it reads the position's row.
    ExibeColunasRede();
    // On the order editor's road the box is already disabled, so the focus is left where it is.
    if (DBE_Codigo->isEnabled()) DBE_Codigo->setFocus();
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit() {
    // dadosDoCliente does two jobs: it copies the client's data into the request and returns the
    // person type that chooses the captions.
    ConfiguraTipoPessoa(RegrasLimiteSolicitacao(*MainTable, lista_.contexto(), framework::base()).dadosDoCliente());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick() {
    if (DBE_Codigo->isEnabled()) DBE_Codigo->setFocus();
    framework::TF_PesquisaGlobal5 pesquisa(this);
    const db::Value escolhido =
        pesquisa.Open(kPesquisaClienteSolicitacao.text(), 1, 2, 3, framework::pgWordSearch, "");
    // A search left without a choice leaves the request untouched.
    if (escolhido.isNull()) return;
    // A field can be written only while the row is being edited; the test keeps a row already
    // being inserted or edited as it is.
    if (!MainTable->editing()) MainTable->edit();
    campo("CODIGO_CLIENTE").setValue(escolhido);
    // The same path as typing a code, so a searched client gets its data and captions too.
    DBE_CodigoExit();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraTipoPessoa(const std::string& tipoPessoa) {
    // A type other than "F" or "J" gives no answer, and the captions and mask stay as they were.
    if (auto r = rotulosDocumento(tipoPessoa))
        ConfiguraRotulosDocumento(QString::fromStdString(r->documento), QString::fromStdString(r->nome), r->mascara);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraRotulosDocumento(const QString& documento,
                                                                             const QString& nome,
                                                                             const std::string& mascara) {
    LBL_CNPJ->setText(documento);
    // The mask is set on the dataset's field rather than on a control.
    campo("CGC").setEditMask(mascara);
    LBL_RazaoSocial->setText(nome);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ExibeColunasRede() {
    // The checks run from left to right, so the column is read only when the query is open and
    // holds a row. The network column shows just for a client with a CGC_MATRIZ.
    const bool rede = Q_Situacao_Cliente.active() && !Q_Situacao_Cliente.isEmpty() &&
                      !Q_Situacao_Cliente.fieldByName("CGC_MATRIZ").isNull();
    // The casts give the list one common type, since the controls are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(lblColunaRede), static_cast<QWidget*>(dbLimitePedidoR),
                       static_cast<QWidget*>(dbLimiteCreditoR), static_cast<QWidget*>(dbTolLimiteCreditoR),
                       static_cast<QWidget*>(dbDebitoR), static_cast<QWidget*>(dbPedPendenteR),
                       static_cast<QWidget*>(dbSaldoR)})
        w->setVisible(rede);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
    const db::Field& valor = campo("VALOR_SOLICITADO");
    // An empty amount shows as zero. This sets the text of the box and does not assign the field.
    DBE_LimiteSolicitado->setText(
        QString::fromStdString(db::formatNumber(valor.isNull() ? 0.0 : valor.asDouble(), "###,###,##0.00")));
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Q_Situacao_ClienteAfterOpen() {
    // An amount column added to the query needs its name in kValoresSituacao to be shown in this
    // format.
    for (const char* coluna : kValoresSituacao)
        Q_Situacao_Cliente.fieldByName(coluna).setDisplayFormat("#,###,###,##0.00");
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::formClose(ui::CloseAction& action) {
    framework::TF_DetailGrid5::formClose(action);
    // Without this, the locks of an approved request would still be on when the form next opens
    // for a new one.
    liberaControles();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::liberaControles() {
    // Mirrors the locks set in FormShow and DadosCliente: a control newly disabled there must be
    // added here as well.
    for (QWidget* w : {static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente),
                       static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(DBE_LimiteSolicitado),
                       static_cast<QWidget*>(DBM_Motivo), static_cast<QWidget*>(B_Grava)})
        w->setEnabled(true);
    Novo1->setEnabled(true);
    Grava1->setEnabled(true);
}

}  // namespace ordax::order_lines
