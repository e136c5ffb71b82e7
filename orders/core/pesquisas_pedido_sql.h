#pragma once
// The order editor's statements for its header lookups: the discounts an order gets, the delivery
// places of its client, the freight modalities it may take, and the lookup lists.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::orders {

// The agent's discount switches, the client's special-discount switch and Suframa registration,
// the discount conditions' values and ceilings and the category's Suframa rate for the client's
// region; one row always (agente, cliente, empresa, especie, condicao, categoria).
extern const db::Statement kDescontosDoPedido;

// The client's address lines and its delivery places (CODIGO_CLIENTE; SEQUENCIAL_LOCAL_ENTREGA, 0
// for every place; LOCAL_ENTREGA, 0 leaves the place lines empty).
void preparaLocalEntrega(db::Query& local);
// The client's delivery places for the lookup (cliente).
extern const db::Statement kPesquisaLocalEntrega;

// The freight modalities an order of the company may take, the client's own and the company's
// default first (CODIGO_EMPRESA, CODIGO_CLIENTE).
void preparaModalidadePadrao(db::Query& modalidades);

}  // namespace ordax::orders
