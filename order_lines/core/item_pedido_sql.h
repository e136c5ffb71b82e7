#pragma once
// The order editor's line datasets: the order's lines with their totals, the lines' update object,
// the order's gross weight and the store distribution of its lines.
#include <string>

#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

// The lines of one order (parameters SEQUENCIAL_PEDIDO and V_INDICE_DOLAR, the currency index
// applied to the values, 0 for none), cached, written through `atualizacao`, with the calculated
// field kCampoPrecoMinimo for the grid's minimum price.
void preparaItemPedido(db::Query& itens, db::UpdateSql& atualizacao);
inline constexpr const char* kCampoPrecoMinimo = "PRECO_MINIMO";
extern const db::Statement kItemPedido;
extern const db::Statement kInsereItemPedido;
extern const db::Statement kExcluiItemPedido;
// The line update object's own modify statement.
extern const db::Statement kAlteraItemPedido;
// The same modify statement writing the line's commission as well.
std::string comComissao(const std::string& alteraItem);

// The order's gross weight (parameter sequencial_pedido), one value PESO_BRUTO.
void preparaPeso(db::Query& peso);

// The price pipeline of one line (parameters SEQ_TABELA_PRECO, SEQ_PRODUTO, CODIGO_EMPRESA,
// CODIGO_CLIENTE, SEQ_CONDICAO_PAGAMENTO, DATA, SEQUENCIAL_LINHA, SEQUENCIAL_REGIAO_VENDA,
// CODIGO_REPRESENTANTE, SEQ_ESPECIE_COBRANCA, ID_SECAO_COMERCIAL, PESO, QUANTIDADE_PREVISTA,
// SEQUENCIAL_ITEM_PEDIDO, ID_CAMPANHA_FIFO), one row of prices.
void preparaPrecoTabelaPPL(db::Query& ppl);
// A mix line's prices set to the minimum for the negotiated quantity (PRECO_MINIMO,
// PRECO_MINIMO_TABELA, PESO_MINIMO_NEGOCIADO, SEQUENCIAL_ITEM_PEDIDO).
extern const db::Statement kAtualizaPrecoMinimoItem;

// The store quantities of the order's lines (parameter SEQUENCIAL_PEDIDO), cached.
void preparaItemDistribuicaoRede(db::Query& distribuicao, db::UpdateSql& atualizacao);
// Store quantity columns of a distribution row.
inline constexpr int kLojasDistribuicao = 50;

// Single statements of the line members.
extern const db::Statement kLotesDoItem;               // item: EXPEDIDO, DESCRICAO, TEM_ITEM_LOTE
extern const db::Statement kOrigemDistribuicaoRede;    // pedido
extern const db::Statement kFilhosDistribuicao;        // pedido

// What a line's save reads and writes (named parameters as written).
extern const db::Statement kTravaPedidoItens;            // sequencial_pedido: the order row locked
extern const db::Statement kQuantidadeItensNota;         // sequencial_pedido, sequencial_item_pedido
extern const db::Statement kVerificaExpedicao;           // sequencial_item_pedido
extern const db::Statement kLinhaRepresentante;          // codigo_representante, codigo_produto
extern const db::Statement kProdutoMaterial;             // codigo_produto
extern const db::Statement kCalculaFator;                // sequencial_tabela_preco, sequencial_produto, quantidade
extern const db::Statement kTipoComissao;                // codigo_representante
extern const db::Statement kValorUnitarioTabela;         // tabela, produto, linha, condicao, cliente, regiao
extern const db::Statement kProdutoNaTabela;             // sequencial_produto, sequencial_tabela_preco
extern const db::Statement kExpedicaoItem;               // sequencial_item_pedido
extern const db::Statement kValorTruncado;               // valor
extern const db::Statement kSequencialProduto;           // codigo_produto
extern const db::Statement kUnidadeConversao;            // unidade, codigo_produto
extern const db::Statement kAgrupamentoPlataforma;       // sequencial_pedido
extern const db::Statement kPedidoAgrupado;              // sequencial_pedido
extern const db::Statement kSituacaoPedido;              // sequencial_pedido
extern const db::Statement kPesoBrutoRefaturar;          // p_sequencial_produto, p_peso_refaturar, p_quantidade_refaturar
// A distributed order's line gets its row once, with the stores of another line's row.
extern const db::Statement kDistribuicaoItem;            // sequencial_item_pedido, sequencial_pedido
extern const db::Statement kExcluiExportacaoItem;        // sequencial_item_pedido
extern const db::Statement kExcluiDistribuicaoItem;      // sequencial_item_pedido

}  // namespace ordax::order_lines
