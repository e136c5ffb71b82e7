#pragma once
// Product cuts: the client's pending and discarded cuts, and the statements of the cut, the discard
// and the rescue. Key list 19 carries the cut lines a discard or a rescue works on.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::orders {

// The key list of the cut lines selected in the cut list.
inline constexpr int kChaveCortesSelecionados = 19;

// The pending cuts of the client's orders with their product's stock of today (parameters
// CODIGO_CLIENTE, 0 for every client; LISTA_PEDIDOS, 0 for every order of the client, 1 for
// SEQUENCIAL_PEDIDO only), cached so that the selection column FLAG can be ticked; nothing is ever
// written from it.
void preparaCortesPendentes(db::Query& pendentes);
// The discarded cuts, with the same parameters.
void preparaCortesDescartados(db::Query& descartados);

// The cut of one line (item): its new quantity, then, in replication mode, the cut itself.
extern const db::Statement kCortaQuantidadeItem;    // item, quantidade
extern const db::Statement kRegistraCorteItem;      // item, corte, justificativa, expedido
extern const db::Statement kEntraModoReplicacao;
extern const db::Statement kSaiModoReplicacao;

// Discards the cuts under the key list (chave) that are still pending.
extern const db::Statement kDescartaCortes;

// The rescue: the cut lines under the key list (chave), locked, with what is still pending and today's stock.
extern const db::Statement kCortesParaResgate;
// The first line of the order with the product (pedido, produto), locked.
extern const db::Statement kItemDoProdutoNoPedido;
// Adds to a line of the order (item, quantidade).
extern const db::Statement kSomaQuantidadeItem;
// A new line of the order with a rescued cut (pedido, produto, quantidade, valor_unitario,
// modo_embarque, valor_unitario_tabela, tipo_unidade_medida, peso_medio_estoque).
extern const db::Statement kInsereItemResgatado;
// What was rescued of each cut line, in the line's unit (itens, resgates: arrays of one length),
// added to what was rescued before.
extern const db::Statement kRegistraResgates;

}  // namespace ordax::orders
