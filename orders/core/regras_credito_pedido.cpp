/*
 * Holds the credit and price checks asked of an order being saved. atualizaCreditoCliente reads
 * the client row, then the credit row, refreshing the replicated history in between when the
 * company uses it. The limit checks take their figures from that open credit row through
 * creditoNumero, so whether it is open, closed or empty steers their answers. The checks return a
 * bool and leave the refusal to the caller, while the price ceiling warns and throws by itself.
 * The category query is shared and is closed and reopened by each method that needs it.
 */
#include "orders/core/regras_credito_pedido.h"

#include <cmath>
#include <exception>

#include "orders/core/credito_pedido_sql.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ordax::orders {

namespace {

double numeroCredito(const db::Value& v) {
    return v.isNull() ? 0 : v.asDouble();
}

std::string textoCredito(const db::Value& v) {
    return v.isNull() ? std::string() : v.asString();
}

// Money compared in cents and prices in ten-thousandths, so that a sum's binary noise does not
// tip a comparison.
int64_t centavos(double v) {
    // Rounds to the nearest cent: 0.1 + 0.2 and 0.3 differ in binary but both give 30.
    return std::llround(v * 100);
}
int64_t casas4(double v) {
    return std::llround(v * 10000);
}

// An order with no charge species reads as an empty text, so it is treated as not paid by card.
bool pedidoCartao(const db::Dataset& pedido) {
    return textoCredito(pedido.fieldByName("TIPO_ESPECIE_COBRANCA").value()) == "CT";
}

}  // namespace

// Both queries are closed before anything is read, so the early return for an entity that is no
// client leaves no credit of the previous client behind: creditoNumero then answers 0.
void RegrasCreditoPedido::atualizaCreditoCliente() {
    tela_.ajustaPainelSituacao();
    credito_.close();
    cliente_.close();
    cliente_.paramByName("CODIGO_ENTIDADE").setValue(pedido_.fieldByName("CODIGO_ENTIDADE_CLIENTE").value());
    cliente_.paramByName("CODIGO_EMPRESA").setValue(pedido_.fieldByName("CODIGO_EMPRESA").value());
    cliente_.open();
    // An entity that is no client has no credit.
    if (cliente_.isEmpty() || cliente_.fieldByName("CODIGO_CLIENTE").isNull()) return;
    const db::Value codigoCliente = cliente_.fieldByName("CODIGO_CLIENTE").value();

    const bool replicado = tela_.utilizaLimiteCreditoRpl();
    preparaCreditoCliente(credito_, replicado);
    // The refresh runs before the credit row is opened, so the row is read after it. The mark is
    // set whatever the refresh answered, which keeps later reads from repeating the attempts and
    // their waits until the next reset.
    if (replicado && !tela_.executouAtualizacaoLimiteCredito() &&
        !pedido_.fieldByName("CODIGO_ENTIDADE_CLIENTE").isNull()) {
        atualizaHistoricoCredito(codigoCliente.asDouble());
        tela_.marcaAtualizacaoLimiteCredito(true);
    }

    credito_.paramByName("CODIGO_CLIENTE").setValue(codigoCliente);
    credito_.paramByName("data_entrega").setValue(pedido_.fieldByName("DATA_ENTREGA").value());
    credito_.paramByName("sequencial_condicao_pagamento")
        .setValue(pedido_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
    credito_.paramByName("codigo_empresa").setValue(pedido_.fieldByName("CODIGO_EMPRESA").value());
    credito_.paramByName("sequencial_categoria_pedido")
        .setValue(pedido_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    // Set only when the prepared statement has this parameter; find gives null otherwise.
    if (db::Param* p = credito_.params().find("sequencial_pedido"))
        p->setValue(pedido_.fieldByName("SEQUENCIAL_PEDIDO").value());
    credito_.open();
}

// An answer other than 1 is committed and tried again at once; an exception rolls its attempt back
// and waits a second first. With no success after three attempts the result is false, not an
// exception.
bool RegrasCreditoPedido::atualizaHistoricoCredito(double codigoCliente) {
    const db::Value empresa = pedido_.fieldByName("CODIGO_EMPRESA").value();
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            // Each attempt is a unit of its own: inside the save's transaction a savepoint, so a
            // failed attempt undoes only itself and nothing of the save is committed here.
            db::Transaction t(base_);
            const db::Row r = db::one(base_, kAtualizaHistCreditoCliente,
                                      {{"P_CODIGO_CLIENTE", codigoCliente}, {"P_EMPRESA_LOCAL", empresa}});
            t.commit();
            if (numeroCredito(r[0]) == 1) return true;
            // Not brought up to date: tried again at once.
        } catch (...) {
            // A lost session cannot serve another attempt, so it goes up to the caller.
            if (db::sessionLost(std::current_exception())) throw;
            tela_.aguarda(1000);
        }
    }
    return false;
}

void RegrasCreditoPedido::garanteCredito() {
    if (!credito_.active()) atualizaCreditoCliente();
}

// A closed row, an empty one and a null column all read as 0, so callers cannot tell a missing
// figure from a zero one.
double RegrasCreditoPedido::creditoNumero(const char* coluna) const {
    if (!credito_.active() || credito_.isEmpty()) return 0;
    return numeroCredito(credito_.fieldByName(coluna).value());
}

bool RegrasCreditoPedido::ultrapassouLimiteCredito(double valorPendente, bool atualizaItem) {
    if (pedidoCartao(pedido_)) return false;
    // The direct figures are read again for every check; the replicated ones stand until a reset.
    if (!credito_.active() || !tela_.utilizaLimiteCreditoRpl()) atualizaCreditoCliente();
    const double disponivel = creditoNumero("VALOR_DISPONIVEL");

    if (atualizaItem) {
        db::Dataset* itens = tela_.itens();
        // A line being typed counts even while the dataset is still empty. A line in browse state
        // has to enter edit before its field can be set, and it is left in edit: nothing is posted
        // here.
        if (itens && itens->active() && (itens->editing() || !itens->isEmpty())) {
            if (itens->state() == db::DatasetState::Browse) itens->edit();
            itens->fieldByName("LIMITE_CREDITO_CLIENTE").setValue(db::Value(disponivel));
        }
    }

    categoria_.close();
    categoria_.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .setValue(pedido_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    categoria_.open();
    const bool categoriaBloqueia =
        !categoria_.isEmpty() && numeroCredito(categoria_.fieldByName("BLOQUEIO_POR_LIMITE").value()) == 1;
    const bool clienteBloqueia = creditoNumero("BLOQUEIO_LIMITE_CLIENTE") == 1;
    return categoriaBloqueia && clienteBloqueia && centavos(valorPendente) > centavos(disponivel);
}

double RegrasCreditoPedido::limitePedido() {
    double proprio = 0, rede = 0;
    try {
        // A credit row that cannot be read gives no limit; inside the save's transaction the failed
        // read is undone alone.
        if (!credito_.active()) {
            // Leaving the block by an exception skips the commit, which rolls this unit back
            // before the handler returns 0.
            db::Transaction t(base_);
            atualizaCreditoCliente();
            t.commit();
        }
        proprio = creditoNumero("VALOR_LIMITE_PEDIDO");
        rede = creditoNumero("VALOR_LIMITE_PEDIDO_REDE");
    } catch (...) {
        if (db::sessionLost(std::current_exception())) throw;
        return 0;
    }
    // Own 0 with network 3000 gives 3000; own -1 with network 3000 gives 0, since a negative own
    // limit also switches the network's off.
    if (proprio > 0) return proprio;
    if (proprio < 0) return 0;
    return rede > 0 ? rede : 0;
}

bool RegrasCreditoPedido::ultrapassouLimitePedido(double valorPendente) {
    if (pedidoCartao(pedido_)) return false;
    const double limite = limitePedido();
    if (limite <= 0) return false;
    // VALOR_TOTAL does not yet hold the pending change, so the two are added: 900 + 150 is over a
    // limit of 1000, 900 + 100 is not.
    const double total = numeroCredito(pedido_.fieldByName("VALOR_TOTAL").value());
    return centavos(total + valorPendente) > centavos(limite);
}

bool RegrasCreditoPedido::ultrapassouLimiteDia(double valorPendente) {
    const double limite = limitePedido();
    // Past this line the credit row is open and not empty, because a limit above 0 can only have
    // been read from it.
    if (limite <= 0) return false;
    garanteCredito();
    const db::Value pedido = pedido_.fieldByName("SEQUENCIAL_PEDIDO").value();
    const db::Value dia = pedido_.fieldByName("DATA_EMISSAO").value();
    // With a network limit the day counts every store of the network and its headquarters.
    double diaTotal = 0;
    // The network's total is taken whenever the network limit is above 0, also when the limit in
    // force is the client's own.
    if (creditoNumero("VALOR_LIMITE_PEDIDO_REDE") > 0) {
        const db::Args args{{"dia", dia}, {"pedido", pedido}, {"matriz", cliente_.fieldByName("CGC_MATRIZ").value()}};
        diaTotal = numeroCredito(db::one(base_, kPedidosDiaRede, args)[0]);
    } else {
        const db::Args args{{"dia", dia}, {"pedido", pedido}, {"cliente", credito_.fieldByName("CODIGO_CLIENTE").value()}};
        diaTotal = numeroCredito(db::one(base_, kPedidosDiaCliente, args)[0]);
    }
    // With a limit of 1000 and 700 in other orders, 300 remains: an order of 250 with 50 pending
    // passes, with 60 pending it is over.
    const double restante = limite - diaTotal;
    if (centavos(restante) <= 0) return true;
    const double total = numeroCredito(pedido_.fieldByName("VALOR_TOTAL").value());
    return centavos(total + valorPendente) > centavos(restante);
}

void RegrasCreditoPedido::verificaValorMaximoAprovacao(double precoDigitado, double /*precoTabela*/,
                                                       double precoLiberado, double precoMaximo) {
    categoria_.close();
    categoria_.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .setValue(pedido_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    categoria_.open();
    const bool necessitaAprovacao =
        !categoria_.isEmpty() && textoCredito(categoria_.fieldByName("NECESSITA_APROVACAO").value()) == "S";

    // A typed price of zero or one within the maximum is accepted before the released price is
    // looked at, so a released price below the maximum does not refuse it.
    if (casas4(precoDigitado) == 0 || casas4(precoMaximo) >= casas4(precoDigitado)) return;
    if (db::Dataset* itens = tela_.itens(); itens && itens->active() && (itens->editing() || !itens->isEmpty())) {
        if (numeroCredito(itens->fieldByName("ID_CAMPANHA_FIFO").value()) != 0) return;
    }
    // With maximum 10.0000 and released 12.0000, a typed 11.5000 passes and 12.5000 is stopped
    // with 12.0000 in the message.
    const double teto = precoLiberado > 0 ? precoLiberado : precoMaximo;
    if (casas4(teto) >= casas4(precoDigitado)) return;

    const std::string mensagem = "O valor máximo permitido é de R$ " + db::formatNumber(teto, "#,##0.0000");
    // Both conditions are needed to let the price through with only a warning; otherwise the user
    // is warned and the exception stops the caller.
    if (necessitaAprovacao && tela_.calculoFaturamento() == "METODO_O") {
        tela_.avisa(mensagem + ". O Pedido será enviado para Aprovação!");
        return;
    }
    tela_.avisa(mensagem);
    throw db::SilentAbort();
}

}  // namespace ordax::orders
