#pragma once
// The statements of the client's credit as the order editor shows and checks it: the credit row in
// its two forms (the host's figures read directly, or the replicated history), the history refresh,
// the other orders of the day under the daily limit and the credit-analysis logo.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::orders {

// The client's credit row (parameters CODIGO_CLIENTE, data_entrega, sequencial_condicao_pagamento,
// codigo_empresa, sequencial_categoria_pedido): limits, debts, balance and due dates.
extern const db::Statement kCreditoCliente;
// The same row from the client's latest replicated credit history, less the order being viewed
// (parameter sequencial_pedido too); "LIMITE DESATUALIZADO!!!" when the client has no history.
extern const db::Statement kCreditoClienteRpl;
// Prepares a template of the credit row: the direct or the replicated statement.
void preparaCreditoCliente(db::Query& credito, bool replicado);

// Brings the client's replicated history up to date (P_CODIGO_CLIENTE, P_EMPRESA_LOCAL); one row,
// P_ATUALIZOU 1 when it did.
extern const db::Statement kAtualizaHistCreditoCliente;

// The value of the other orders of one day (pedido, dia) not cancelled, each line rounded to two
// decimals: of the client (cliente), or of its whole network (matriz: the headquarters' tax number;
// its stores and itself).
extern const db::Statement kPedidosDiaCliente;
extern const db::Statement kPedidosDiaRede;

// The logo of the client's outside credit analysis (CODIGO_CLIENTE), when its analysis is outside.
void preparaLogoAnaliseCredito(db::Query& logo);
extern const db::Statement kLogoAnaliseCredito;

}  // namespace ordax::orders
