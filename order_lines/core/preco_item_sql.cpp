/*
 * Defines the queries the order line editor runs while a price table, a product or a campaign is
 * chosen for a line. Checks select the constant 1 and answer by whether a row comes back, while
 * the other statements return values to copy or show. The product check and the product lookup
 * share one filter fragment, so that a product offered by the lookup also passes the check for the
 * same parameters. Tables are found by number in some statements and by key in others, and
 * products by code or by key, so each binding has to match the column it is compared with.
 */
#include "order_lines/core/preco_item_sql.h"

namespace ordax::order_lines {

// A company without a parameter row gives no row at all, so the caller has to cope with an empty
// result.
const db::Statement kParametrosPrecoItem{
    "order_lines.parametros_preco_item",
    "SELECT /*PRG# 271*/ TABELA_PRECO_DESCENTRALIZADA, UTILIZA_ESTOQUE_RESERVADO\n"
    "  FROM ORDAX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = CAST(:empresa AS numeric)"};

// The left join keeps a table that has no type; its null permission then becomes 1. An inner join
// would make such a table look as if it did not exist.
const db::Statement kPermiteAlterarPreco{
    "order_lines.permite_alterar_preco",
    "SELECT /*PRG# 271*/ COALESCE(TT.PERMITIR_ALTERAR_PRECO, 1) AS PERMITIR_ALTERAR_PRECO\n"
    "  FROM ORDAX_VEN.TABELA_PRECO T\n"
    "  LEFT JOIN ORDAX_VEN.TIPO_TABELA TT ON TT.ID_TIPO_TABELA = T.ID_TIPO_TABELA\n"
    " WHERE T.SEQUENCIAL_TABELA_PRECO = CAST(:tabela AS numeric)"};

// What a table accepts depends on its price type. "CA" needs the condition in the table's own
// list, "CO" needs at least one item priced for that condition, and "UN" takes any condition. A
// table of another type gives no row and so fails the check.
const db::Statement kCondicaoTabelaItem{
    "order_lines.condicao_tabela_item",
    "SELECT /*PRG# 271*/ 1 FROM ORDAX_VEN.TABELA_PRECO T\n"
    " WHERE T.NUMERO_TABELA = CAST(:numero AS numeric)\n"
    "   AND ((T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO_CONDICAO C\n"
    "          WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "            AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:condicao AS numeric)))\n"
    "     OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM ORDAX_VEN.ITEM_PRECO I\n"
    "          WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "            AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:condicao AS numeric)))\n"
    "     OR T.TIPO_PRECO = 'UN')\n"
    " LIMIT 1"};

// Returns the state of the latest occurrence and leaves its meaning to the caller; a table without
// occurrences gives no row. NULLS LAST matters because PostgreSQL puts nulls first in a descending
// sort, which would let an undated occurrence win. The id settles equal dates.
const db::Statement kTabelaItemBloqueada{
    "order_lines.tabela_item_bloqueada",
    "SELECT /*PRG# 271*/ O.SITUACAO FROM ORDAX_VEN.OCORRENCIA_TABELA_PRECO O\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE T.NUMERO_TABELA = CAST(:numero AS numeric)\n"
    " ORDER BY O.DATA DESC NULLS LAST, O.ID_OCORRENCIA_TABELA_PRECO DESC LIMIT 1"};

// A client with tables of his own is held to them, and the agent's tables count only while the
// client has none. If the agent has tables 1 and 2 and the client has table 5, only 5 passes;
// remove the client's row and 1 and 2 pass instead. With descentralizada at 1 the table must also
// belong to the company, and a null there restricts in the same way.
const db::Statement kTabelaItemDoPedido{
    "order_lines.tabela_item_do_pedido",
    "SELECT /*PRG# 271*/ 1 FROM ORDAX_VEN.TABELA_PRECO T\n"
    " WHERE T.NUMERO_TABELA = CAST(:numero AS numeric)\n"
    "   AND (CAST(:descentralizada AS integer) <> 1 OR T.CODIGO_EMPRESA = CAST(:empresa AS numeric))\n"
    "   AND ((EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO_REPRESENTANTE TR\n"
    "                  WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "                    AND TR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric))\n"
    "         AND NOT EXISTS (SELECT 1 FROM ORDAX_FIN.CLIENTE_TABELA_PRECO CT\n"
    "                          WHERE CT.CODIGO_CLIENTE = CAST(:cliente AS numeric)))\n"
    "     OR EXISTS (SELECT 1 FROM ORDAX_FIN.CLIENTE_TABELA_PRECO CT\n"
    "                 WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "                   AND CT.CODIGO_CLIENTE = CAST(:cliente AS numeric)))\n"
    " LIMIT 1"};

namespace {

// The products of a table (by the order's condition for a "CO" table, among a return note's
// materials when the order has one).
const char* const kProdutosDaTabelaItem =
    "   AND I.SEQUENCIAL_TABELA_PRECO = CAST(:tabela AS numeric)\n"
    "   AND (COALESCE(CAST(:tipo_preco AS varchar), ' ') <> 'CO'\n"
    "        OR I.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:condicao AS numeric))\n"
    "   AND (COALESCE(CAST(:nota AS numeric), 0) <= 0\n"
    "        OR P.CODIGO_MATERIAL IN (SELECT E.CODIGO_MATERIAL FROM ORDAX_MAT.ITEM_ENTRADA E\n"
    "                                  WHERE E.SEQUENCIAL_NOTA_ENTRADA = CAST(:nota AS numeric)))\n";

}  // namespace

const db::Statement kProdutoNaTabelaItem{
    "order_lines.produto_na_tabela_item",
    std::string("SELECT /*PRG# 271*/ 1 FROM ORDAX_VEN.PRODUTO P\n"
                "  JOIN ORDAX_VEN.ITEM_PRECO I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                " WHERE P.CODIGO_PRODUTO = CAST(:codigo_produto AS numeric)\n") +
        kProdutosDaTabelaItem + " LIMIT 1"};

// Grouping leaves one row per product even when the table prices it several times, for example
// once per condition. The full description is in the GROUP BY because the sort uses it, while the
// list shows only its first 70 characters.
const db::Statement kPesquisaProdutoItem{
    "order_lines.pesquisa_produto_item",
    std::string("SELECT /*PRG# 271*/ SUBSTR(P.DESCRICAO, 1, 70) AS \"Descrição\", P.CODIGO_PRODUTO AS \"Código\"\n"
                "  FROM ORDAX_VEN.PRODUTO P\n"
                "  JOIN ORDAX_VEN.LINHA_REPRESENTANTE L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA\n"
                "  JOIN ORDAX_VEN.ITEM_PRECO I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                " WHERE L.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n") +
        kProdutosDaTabelaItem +
        " GROUP BY SUBSTR(P.DESCRICAO, 1, 70), P.CODIGO_PRODUTO, P.DESCRICAO\n"
        " ORDER BY P.DESCRICAO"};

// The agent is tested in the join and not in the WHERE, so a product outside his lines still
// returns a row, with LINHA_LIBERADA false and a discount of 0. That lets the caller tell an
// unknown code from a line the agent may not sell. BLOQUEIO is null when the material has no block
// history. If a code is repeated, the product with the lowest key is used.
const db::Statement kProdutoEntradaItem{
    "order_lines.produto_entrada_item",
    "SELECT /*PRG# 271*/ P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.TIPO_UNIDADE_EXPEDICAO, P.FORMA_EXPEDICAO_PADRAO,\n"
    "       U.DESCRICAO AS DESC_UNIDADE_PRODUTO,\n"
    "       COALESCE(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) AS UNIDADE_PESO_ESTOQUE,\n"
    "       M.TIPO_MATERIAL, P.SEQUENCIAL_LINHA, P.PERMITE_CARREGAR_PRODUCAO_DIA, P.TIPO_CLASSIFICACAO,\n"
    "       P.CODIGO_UNIDADE_MEDIDA, P.PESO_LIQUIDO,\n"
    "       L.SEQUENCIAL_LINHA IS NOT NULL AS LINHA_LIBERADA, COALESCE(L.DESCONTO, 0) AS DESCONTO_LINHA,\n"
    "       (SELECT H.TIPO FROM ORDAX_MAT.HISTORICO_BLOQUEIO_MATERIAL H\n"
    "         WHERE H.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "         ORDER BY H.DATA DESC NULLS LAST, H.ID_HISTORICO_BLOQUEIO_MATERIAL DESC LIMIT 1) AS BLOQUEIO\n"
    "  FROM ORDAX_VEN.PRODUTO P\n"
    "  LEFT JOIN ORDAX_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
    "  LEFT JOIN ORDAX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "  LEFT JOIN ORDAX_VEN.LINHA_REPRESENTANTE L\n"
    "    ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA AND L.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:codigo_produto AS numeric)\n"
    " ORDER BY P.SEQUENCIAL_PRODUTO LIMIT 1"};

// The casts give each parameter a definite type, so PostgreSQL can resolve the function even when
// a null is bound.
const db::Statement kComissaoProdutoItem{
    "order_lines.comissao_produto_item",
    "SELECT /*PRG# 271*/ ORDAX_VEN.PKG_PEDIDO__COMISSAO(CAST(:pedido AS numeric), CAST(:produto AS numeric),\n"
    "                                                  CAST(:tabela AS numeric)) AS COMISSAO"};

// A sum without GROUP BY returns one row even when nothing matches, so a line not yet saved reads
// as 0 and 0.
const db::Statement kExpedidoItem{
    "order_lines.expedido_item",
    "SELECT /*PRG# 271*/ COALESCE(SUM(QUANTIDADE_PESO), 0) AS PESO, COALESCE(SUM(QUANTIDADE_EXPEDIDO), 0) AS QUANTIDADE\n"
    "  FROM ORDAX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = CAST(:item AS numeric)"};

// The result is passed on as the function gives it, without a fallback for null.
const db::Statement kPesoMedioItem{
    "order_lines.peso_medio_item",
    "SELECT /*PRG# 271*/ ORDAX_VEN.PKG_ITEM_PEDIDO__PESO_MEDIO(CAST(:produto AS numeric), CAST(:empresa AS numeric),\n"
    "                                                        CAST(:data AS timestamp), CAST(:almoxarifado AS numeric))\n"
    "       AS PESO_MEDIO"};

// Rows without a client code are skipped before the sort, so an older order with a code beats a
// newer one without. When order 15 is edited, order 12 has no code and order 10 has "A", the
// answer is "A". The pedido parameter must not be null, because comparing with null would drop
// every row.
const db::Statement kCodigoProdutoClienteAnterior{
    "order_lines.codigo_produto_cliente_anterior",
    "SELECT /*PRG# 271*/ I.CODIGO_PRODUTO_CLIENTE\n"
    "  FROM ORDAX_VEN.ITEM_PEDIDO I\n"
    "  JOIN ORDAX_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    " WHERE I.SEQUENCIAL_PRODUTO = CAST(:produto AS numeric) AND P.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "   AND P.CODIGO_EMPRESA = CAST(:empresa AS numeric) AND P.SEQUENCIAL_PEDIDO <> CAST(:pedido AS numeric)\n"
    "   AND I.CODIGO_PRODUTO_CLIENTE IS NOT NULL\n"
    " ORDER BY P.SEQUENCIAL_PEDIDO DESC, I.SEQUENCIAL_ITEM_PEDIDO DESC LIMIT 1"};

// A campaign must cover the product, the table number and the agent's entity all at once. LIMIT 1
// without an order makes this a test for existence: when several campaigns match, any one of their
// ids may come back. Here produto is the product's key.
const db::Statement kCampanhasDoItem{
    "order_lines.campanhas_do_item",
    "SELECT /*PRG# 271*/ C.ID_CAMPANHA_FIFO FROM ORDAX_VEN.CAMPANHA_FIFO C\n"
    " WHERE C.CODIGO_EMPRESA = CAST(:empresa AS numeric)\n"
    "   AND CAST(:data AS timestamp) BETWEEN C.DATA_VIGENCIA_INICIAL AND C.DATA_VIGENCIA_FINAL\n"
    "   AND EXISTS (SELECT 1 FROM ORDAX_VEN.CAMPANHA_FIFO_ITEM CI\n"
    "                WHERE CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND CI.SEQUENCIAL_PRODUTO = CAST(:produto AS numeric))\n"
    "   AND EXISTS (SELECT 1 FROM ORDAX_VEN.CAMPANHA_FIFO_TABELA_PRECO CT\n"
    "                 JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO\n"
    "                WHERE CT.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND T.NUMERO_TABELA = CAST(:numero_tabela AS numeric))\n"
    "   AND EXISTS (SELECT 1 FROM ORDAX_VEN.CAMPANHA_FIFO_REPRESENTANTE CR\n"
    "                 JOIN ORDAX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
    "                 JOIN ORDAX_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "                WHERE CR.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND E.ID_ENTIDADE = CAST(:entidade AS numeric))\n"
    " LIMIT 1"};

// Both sides are cut to dates, so the last day counts in full: a campaign ending on the 31st at
// midnight is still listed for an order at 15:00 that day. Here produto is the product's code, not
// its key.
const db::Statement kPesquisaCampanhaItem{
    "order_lines.pesquisa_campanha_item",
    "SELECT /*PRG# 271*/ C.ID_CAMPANHA_FIFO AS \"Código\", C.DESCRICAO AS \"Descrição\",\n"
    "       C.DATA_VIGENCIA_INICIAL AS \"Vigência Inicial\", C.DATA_VIGENCIA_FINAL AS \"Vigência Final\"\n"
    "  FROM ORDAX_VEN.CAMPANHA_FIFO C\n"
    "  JOIN ORDAX_VEN.CAMPANHA_FIFO_ITEM CI ON CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO\n"
    "  JOIN ORDAX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:produto AS numeric)\n"
    "   AND CAST(:data AS date) BETWEEN CAST(C.DATA_VIGENCIA_INICIAL AS date) AND CAST(C.DATA_VIGENCIA_FINAL AS date)\n"
    "   AND C.CODIGO_EMPRESA = CAST(:empresa AS numeric)\n"
    " ORDER BY C.DATA_VIGENCIA_INICIAL DESC"};

// Looks only at the key, so the description of an expired campaign can still be read.
const db::Statement kDescricaoCampanhaItem{
    "order_lines.descricao_campanha_item",
    "SELECT /*PRG# 271*/ DESCRICAO FROM ORDAX_VEN.CAMPANHA_FIFO WHERE ID_CAMPANHA_FIFO = CAST(:campanha AS numeric)"};

// Checks a campaign already chosen, again by product code. The limits are compared with their time
// of day, and the table and the agent are not tested here.
const db::Statement kCampanhaVigenteItem{
    "order_lines.campanha_vigente_item",
    "SELECT /*PRG# 271*/ 1 FROM ORDAX_VEN.CAMPANHA_FIFO C\n"
    "  JOIN ORDAX_VEN.CAMPANHA_FIFO_ITEM CI ON CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO\n"
    "  JOIN ORDAX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO\n"
    " WHERE C.ID_CAMPANHA_FIFO = CAST(:campanha AS numeric) AND C.CODIGO_EMPRESA = CAST(:empresa AS numeric)\n"
    "   AND CAST(:data AS timestamp) BETWEEN C.DATA_VIGENCIA_INICIAL AND C.DATA_VIGENCIA_FINAL\n"
    "   AND P.CODIGO_PRODUTO = CAST(:produto AS numeric)\n"
    " LIMIT 1"};

}  // namespace ordax::order_lines
