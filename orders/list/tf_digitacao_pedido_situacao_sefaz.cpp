// The order list's routines around a header save: the company's business days, the reserved
// invoice number and the state tax status of the order's client and remittance client. Each
// delegates to the header's rules (orders/core/regras_pedido.h) with the list as their context.
#include <QDate>

#include "framework/base_dados.h"
#include "framework/errors.h"
#include "integrations/sefaz/ocorrencia_cliente.h"
#include "integrations/sefaz/u_sefaz.h"
#include "orders/core/regras_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/error.h"

namespace ordax::orders {

// The temporary context lives until the end of the full expression, long enough for this one call.
// A RegrasPedido stored in a variable would be left with a dangling reference. The other
// delegating methods here rely on the same thing.
db::Date TF_DigitacaoPedido::DataUtilProrrogada(int dias, db::Date data) {
    return RegrasPedido(MainTable, *contextoRegras(), framework::base()).dataUtilProrrogada(dias, data);
}

void TF_DigitacaoPedido::geraRegistroNumeroReservado() {
    RegrasPedido(MainTable, *contextoRegras(), framework::base()).geraRegistroNumeroReservado();
}

QString TF_DigitacaoPedido::ConsultaSituacaoClienteSEFAZ(double cliente, double empresa) {
    return QString::fromStdString(
        RegrasPedido(MainTable, *contextoRegras(), framework::base()).consultaSituacaoClienteSEFAZ(cliente, empresa));
}

void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ() {
    RegrasPedido(MainTable, *contextoRegras(), framework::base()).consultaClienteNotaRemessaSituacaoSEFAZ();
}

// The file name is the taxpayer number followed by the day, with day and month in two digits and
// the year in four: 7 March gives 0703 and then the year. The lines are joined with the same
// separator the context used to split them.
void TF_DigitacaoPedido::RegistraOcorrenciaClienteLista(const QString& cnpj, const QStringList& resposta,
                                                        double cliente) {
    integrations::registraOcorrenciaCliente(cliente, QStringLiteral("Consulta Automática Sefaz"),
                                            cnpj + QDate::currentDate().toString("ddMMyyyy") + ".xml",
                                            resposta.join('\n'));
}

void TF_DigitacaoPedido::RegistraBloqueioCliente(double cliente) {
    integrations::registraBloqueioCliente(cliente);
}

// Needs the registration form, which does the query; without it the call fails with an AppError.
// The answer's XML is left in the form, so it has to be copied out after the call and before
// another query.
int TF_DigitacaoPedido::consultaCNPJ(double empresa, const std::string& cnpj, const std::string& uf,
                                     std::string& resposta) {
    if (!F_SEFAZ) throw framework::AppError("The taxpayer registration form is not open.");
    const int resultado =
        F_SEFAZ->ConsultaCNPJ(empresa, QString::fromStdString(cnpj), QString::fromStdString(uf));
    resposta = F_SEFAZ->XMLCadastro.XML.toStdString();
    return resultado;
}

// There is one global editor pointer, but an editor opened from another list does not count: it is
// returned only when its lista() is this object. Callers must be ready for null.
TF_DigitacaoPedidoDetalhe* TF_DigitacaoPedido::editorAberto() const {
    TF_DigitacaoPedidoDetalhe* e = F_DigitacaoPedidoDetalhe;
    return e && &e->lista() == this ? e : nullptr;
}

}  // namespace ordax::orders
