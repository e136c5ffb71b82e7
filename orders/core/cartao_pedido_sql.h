#pragma once
// The order editor's card payment-link statements: the order's charge species as the link actions
// read it, and the order's card transaction history.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::orders {

// The charge species' type and acquirer integration (parameter ID_ESPECIE_COBRANCA).
extern const db::Statement kEspecieCobrancaCartao;
void preparaEspecieCobrancaCartao(db::Query& especie);

// The order's card transaction history, oldest first, with the meaning of each answer code as
// MOTIVO (parameter SEQUENCIAL_PEDIDO).
extern const db::Statement kHistoricoTransacaoPagamento;
void preparaHistoricoTransacaoPagamento(db::Query& historico);

}  // namespace ordax::orders
