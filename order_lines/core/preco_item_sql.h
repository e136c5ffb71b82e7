#pragma once
// The statements of the line editor's pricing and product entry (named parameters as written).
#include "platform/db/statement.h"

namespace ordax::order_lines {

// The company's parameters the pricing reads where the order list holds another company's: empresa.
extern const db::Statement kParametrosPrecoItem;
// Whether the table's type lets the price be changed (PERMITIR_ALTERAR_PRECO, null counting 1):
// tabela. No row when the table does not exist.
extern const db::Statement kPermiteAlterarPreco;
// The three checks of a line's own price table: numero, condicao / numero / numero, representante,
// cliente, descentralizada, empresa.
extern const db::Statement kCondicaoTabelaItem;
extern const db::Statement kTabelaItemBloqueada;
extern const db::Statement kTabelaItemDoPedido;
// A product code in the line's table (by the order's condition for a "CO" table, among the return
// note's materials when there is one): codigo_produto, tabela, tipo_preco, condicao, nota.
extern const db::Statement kProdutoNaTabelaItem;
// The product lookup: the products of the agent's lines in the table: representante, tabela,
// tipo_preco, condicao, nota.
extern const db::Statement kPesquisaProdutoItem;
// What the product chain reads of a product code, the agent's line and the material's newest
// block row: codigo_produto, representante.
extern const db::Statement kProdutoEntradaItem;
// The commission proposed for a product of a table on an order: pedido, produto, tabela.
extern const db::Statement kComissaoProdutoItem;
// The line's shipped weight and quantity as saved: item.
extern const db::Statement kExpedidoItem;
// The stock's average weight per unit of a product: produto, empresa, data, almoxarifado.
extern const db::Statement kPesoMedioItem;
// The client's latest product code for a product in another order: produto, cliente, empresa, pedido.
extern const db::Statement kCodigoProdutoClienteAnterior;
// The campaigns offered a product: empresa, data, produto, numero_tabela, entidade.
extern const db::Statement kCampanhasDoItem;
// The campaign lookup over the product's campaigns of the company on the date: produto, data, empresa.
extern const db::Statement kPesquisaCampanhaItem;
// A campaign's description: campanha.
extern const db::Statement kDescricaoCampanhaItem;
// The campaign valid for the product on the order's date: campanha, empresa, data, produto.
extern const db::Statement kCampanhaVigenteItem;

}  // namespace ordax::order_lines
