#pragma once
// The order editor's line datasets: the order's lines with their totals, the lines' update object,
// the order's gross weight and the store distribution of its lines.
#include <string>

#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

// The lines of one order (parameters Sequencial_pedido and V_INDICE_DOLAR, the currency index
// applied to the values, 0 for none), cached, written through `atualizacao`.
void preparaItemPedido(db::Query& itens, db::UpdateSql& atualizacao);
// The line update object's own modify statement.
extern const db::Statement kAlteraItemPedido;
// The same modify statement writing the line's commission as well.
std::string comComissao(const std::string& alteraItem);

// The order's gross weight (parameter Sequencial_pedido).
void preparaPeso(db::Query& peso);

// The store quantities of the order's lines (parameter SEQUENCIAL_PEDIDO), cached.
void preparaItemDistribuicaoRede(db::Query& distribuicao, db::UpdateSql& atualizacao);
// Store quantity columns of a distribution row.
inline constexpr int kLojasDistribuicao = 50;

// Single statements of the line members.
extern const db::Statement kLotesDoItem;               // item
extern const db::Statement kOrigemDistribuicaoRede;    // pedido
extern const db::Statement kFilhosDistribuicao;        // pedido

}  // namespace ordax::order_lines
