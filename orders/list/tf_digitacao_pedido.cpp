/*
 * Keeps the order list's session state: the chosen company, that company's parameters, the user's
 * permission row and the orders configuration. Construction builds the queries and controls, then
 * fills the company selector, settles on a current company and derives the switches that depend on
 * it. Later company changes go through escolheEmpresa, which moves the selector, the company row
 * and the parameters together. Lookups answer from these held rows, and renovaConfiguracoes
 * re-reads them on demand.
 */
#include "orders/list/tf_digitacao_pedido.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "integrations/sefaz/u_sefaz.h"
#include "orders/core/pedido_sql.h"
#include "orders/traducoes.h"
#include "platform/db/statement.h"
#include "platform/ui/guard.h"

namespace ordax::orders {

TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;
integrations::TF_SEFAZ* F_SEFAZ = nullptr;
double IndiceDolar = 0;

namespace {

QString toQ(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// FormCreate comes last because it opens the queries and uses ComboEmpresa and the buttons,
// pointers that have no initial value of their own.
TF_DigitacaoPedido::TF_DigitacaoPedido(QWidget* parent) : framework::TF_EntryGrid5(ComTraducoes(parent)) {
    setObjectName("F_DigitacaoPedido");
    montaConsultas();
    montaTela();
    retranslateUi();
    FormCreate();
}

TF_DigitacaoPedido::~TF_DigitacaoPedido() {
    // The base list's teardown closes the header; the registration form goes with the list.
    MainTable.close();
    // Each global is cleared only while it still points at this list's object, so destroying an
    // older list leaves a newer one's pointers intact.
    if (F_SEFAZ == sefaz_) F_SEFAZ = nullptr;
    delete sefaz_;
    if (F_DigitacaoPedido == this) F_DigitacaoPedido = nullptr;
}

void TF_DigitacaoPedido::FormCreate() {
    SqlItemPedido = Q_ItemPedido.sql().text();

    Q_Empresa.close();
    Q_Empresa.open();
    ComboEmpresa->clear();
    const int nome = Q_Empresa.fieldByName("RAZAO_SOCIAL").index();
    // Column 0 has to be the company code, since findData later looks for that code in the item
    // data, stored as qlonglong on both sides.
    for (int row = 0; row < Q_Empresa.rowCount(); ++row)
        ComboEmpresa->addItem(toQ(Q_Empresa.displayTextAt(row, nome)),
                              QVariant::fromValue<qlonglong>(Q_Empresa.valueAt(row, 0).asInt()));
    // The session's row carries the session's company.
    BuscaPermissaoUsuario();
    const db::Value atual = Q_VerificaPermissao.isEmpty() ? framework::EmpresaAtual()
                                                          : Q_VerificaPermissao.fieldByName("EMPRESA_ATUAL").value();
    // A company missing from the selector gives index -1, which deselects everything and makes
    // empresaEscolhida return Null.
    if (!atual.isNull())
        ComboEmpresa->setCurrentIndex(ComboEmpresa->findData(QVariant::fromValue<qlonglong>(atual.asInt())));
    localizaEmpresa(atual);

    MainTableOriginal = MainTable.sql().text();
    sefaz_ = new integrations::TF_SEFAZ(this);
    F_SEFAZ = sefaz_;
    validarGravacaoPedido = true;

    const db::Field* cancelar =
        Q_VerificaPermissao.isEmpty() ? nullptr : &Q_VerificaPermissao.fieldByName("CANCELAR_PEDIDO");
    // Only a value of exactly 1 enables cancelling; a missing permission row, Null or 0 leaves the
    // button disabled.
    B_Cancela->setEnabled(cancelar && !cancelar->isNull() && cancelar->asDouble() == 1);

    leParametros(Q_Empresa.isEmpty() ? db::Value() : Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
    vFiltro_digitacao_pedido = Q_Parametros.isEmpty()
                                   ? QString()
                                   : toQ(Q_Parametros.fieldByName("FILTRO_DIGITACAO_PEDIDO").asString());

    leConfiguracaoPedidos();
    // Null counts as 0 and hides the loading button; any value that truncates to a nonzero integer
    // shows it.
    const db::Value gerar = this->configuracao("GERAR_ROMANEIO_PEDIDO");
    vGerarRomaneioPedido = gerar.isNull() ? 0 : int(gerar.asDouble());
    B_Carregamento->setVisible(vGerarRomaneioPedido != 0);
}

db::Value TF_DigitacaoPedido::empresaEscolhida() const {
    if (ComboEmpresa->currentIndex() < 0) return {};
    return db::Value(int64_t(ComboEmpresa->currentData().toLongLong()));
}

// A Null code changes nothing. The filter is taken after leParametros so that it belongs to the
// new company, and it replaces one set through setFiltroDigitacaoPedido.
void TF_DigitacaoPedido::escolheEmpresa(const db::Value& codigo) {
    if (codigo.isNull()) return;
    ComboEmpresa->setCurrentIndex(ComboEmpresa->findData(QVariant::fromValue<qlonglong>(codigo.asInt())));
    localizaEmpresa(codigo);
    leParametros(codigo);
    vFiltro_digitacao_pedido = Q_Parametros.isEmpty()
                                   ? QString()
                                   : toQ(Q_Parametros.fieldByName("FILTRO_DIGITACAO_PEDIDO").asString());
}

void TF_DigitacaoPedido::localizaEmpresa(const db::Value& codigo) {
    if (codigo.isNull() || !Q_Empresa.active()) return;
    Q_Empresa.locate("CODIGO_EMPRESA", codigo);
}

// With the team search selected and no text typed this returns an empty string, not "0".
QString TF_DigitacaoPedido::EqpVenda() const {
    if (ComboCampo->currentIndex() == kPesquisaEquipe) return Word_Search->text().trimmed();
    return QStringLiteral("0");
}

QString TF_DigitacaoPedido::RegVenda() const {
    if (ComboCampo->currentIndex() == kPesquisaRegiao && !Word_Search->text().isEmpty())
        return Word_Search->text().trimmed();
    return QStringLiteral("0");
}

void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    Q_VerificaPermissao.close();
    Q_VerificaPermissao.open();
}

void TF_DigitacaoPedido::leParametros(const db::Value& empresa) {
    // A company whose parameters the list holds already is not read again.
    if (Q_Parametros.active() && mesmaEmpresa(Q_Parametros.paramByName("CODIGO_EMPRESA").value(), empresa)) return;
    Q_Parametros.close();
    Q_Parametros.paramByName("CODIGO_EMPRESA").setValue(empresa);
    Q_Parametros.open();
}

// Null matches nothing, not even another Null, so leParametros always reads again when either side
// has no company.
bool TF_DigitacaoPedido::mesmaEmpresa(const db::Value& a, const db::Value& b) {
    return !a.isNull() && !b.isNull() && a.asInt() == b.asInt();
}

db::Value TF_DigitacaoPedido::parametroDaEmpresa(const db::Value& empresa, const char* coluna) {
    if (!Q_Parametros.active() || Q_Parametros.isEmpty() ||
        !mesmaEmpresa(Q_Parametros.paramByName("CODIGO_EMPRESA").value(), empresa))
        return {};
    return Q_Parametros.fieldByName(coluna).value();
}

// True even when the company's query returned no rows, which a Null from parametroDaEmpresa cannot
// tell apart.
bool TF_DigitacaoPedido::temParametrosDe(const db::Value& empresa) {
    return Q_Parametros.active() && mesmaEmpresa(Q_Parametros.paramByName("CODIGO_EMPRESA").value(), empresa);
}

void TF_DigitacaoPedido::leConfiguracaoPedidos() {
    const auto configuracao = db::all(framework::base(), kConfiguracaoPedidos);
    // Only the first row is kept; with no rows the old one is still dropped and configuracao
    // answers Null for every column.
    configuracao_.reset();
    if (!configuracao.empty()) configuracao_ = configuracao[0];
}

void TF_DigitacaoPedido::renovaConfiguracoes() {
    // The flag spares a single call: the next one reads everything again.
    if (recemLidas_) {
        recemLidas_ = false;
        return;
    }
    BuscaPermissaoUsuario();
    leConfiguracaoPedidos();
    // Reopens directly with the company already bound, because leParametros would return early for
    // the same company and keep the old values.
    if (Q_Parametros.active()) {
        Q_Parametros.close();
        Q_Parametros.open();
    }
}

db::Value TF_DigitacaoPedido::configuracao(const char* coluna) const {
    return configuracao_ ? (*configuracao_)[coluna] : db::Value();
}

void TF_DigitacaoPedido::setFiltroDigitacaoPedido(const QString& tipo) {
    vFiltro_digitacao_pedido = tipo;
}

void TF_DigitacaoPedido::visualizaPedido(bool ativa) {
    somenteVisualizacao_ = ativa;
}

}  // namespace ordax::orders
