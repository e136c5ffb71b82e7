/*
 * Gathers the SQL for a line editor's stock, reservations and shipping criteria, and copies the
 * texts into the queries handed to the prepara functions. Candidates come from kSelecaoPallet and
 * kSelecaoCaixa, the insert statements claim them, and the listings and the total read them back.
 * These share one rule: a reservation is live while its DATA_CANCELAMENTO is null. Macros paste
 * the common SQL fragments into the literals, so a change to one alters each statement that uses
 * it.
 */
#include "order_lines/core/estoque_item_sql.h"

namespace ordax::order_lines {

// The product's unit: its weight unit, else its unit of measure.
#define ORDAX_UNIDADE_PRODUTO "COALESCE(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA)"

// Version 1 reads the stock available for production, version 2 the commercial balance; the
// configuration's first row says which.
const db::Statement kEstoqueVenda{
    "order_lines.estoque_venda",
    "SELECT E.DISPONIVEL_CAIXA, E.DISPONIVEL_PESO, " ORDAX_UNIDADE_PRODUTO " AS UNIDADE_MEDIDA\n"
    "  FROM ORDAX_VEN.PRODUTO P\n"
    "  CROSS JOIN LATERAL (\n"
    "    SELECT S.QTDE_DISPONIVEL_PRODUCAO AS DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO AS DISPONIVEL_PESO\n"
    "      FROM ORDAX_MAT.PKG_SALDO_ESTOQUE__PPL_SALDO_DISPONIVEL(CAST(:CODIGO_EMPRESA AS numeric),\n"
    "             CAST(:CODIGO_ALMOXARIFADO AS numeric), P.CODIGO_MATERIAL, CAST(ORDAX.SYSDATE() AS date),\n"
    "             CAST(:DATA_EMBARQUE AS date)) S\n"
    "     WHERE S.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "       AND (SELECT C.VERSAO_ESTOQUE_COMERCIAL FROM ORDAX.CONFIG_ORDAX C LIMIT 1) = 1\n"
    "    UNION ALL\n"
    "    SELECT S.QUANTIDADE_DISPONIVEL, S.PESO_DISPONIVEL\n"
    "      FROM ORDAX_MAT.PKG_SALDO_ESTOQUE__PPL_SALDO_COMERCIAL_DISPONIVEL(CAST(:CODIGO_ALMOXARIFADO AS numeric),\n"
    "             P.CODIGO_MATERIAL, CAST(ORDAX.SYSDATE() AS date), CAST(:DATA_EMBARQUE AS date)) S\n"
    "     WHERE S.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "       AND (SELECT C.VERSAO_ESTOQUE_COMERCIAL FROM ORDAX.CONFIG_ORDAX C LIMIT 1) = 2) E\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS numeric)"};

// Sets only the name and text, so the parameters still have to be bound. The two balance queries
// inside kEstoqueVenda each test the configured version, so at most one yields rows. If neither
// does, the CROSS JOIN LATERAL drops the product and no row comes back, which is different from a
// row with zero stock.
void preparaEstoqueVenda(db::Query& estoque) {
    estoque.name = "Q_Estoque_venda";
    estoque.sql() = kEstoqueVenda.text();
}

// The lateral subquery names the function's result, so quantity and weight come from one figure:
// 10 available at a net weight of 2.5 gives 25, and a missing net weight gives 0. The product is
// found by SEQUENCIAL_PRODUTO here, but by CODIGO_PRODUTO in kEstoqueVenda.
const db::Statement kDisponibilidade{
    "order_lines.disponibilidade_cota",
    "SELECT D.DISPONIVEL, D.DISPONIVEL * COALESCE(P.PESO_LIQUIDO, 0) AS DISPONIVEL_PESO,\n"
    "       " ORDAX_UNIDADE_PRODUTO " AS UNIDADE_MEDIDA\n"
    "  FROM ORDAX_VEN.PRODUTO P\n"
    "  CROSS JOIN LATERAL (SELECT ORDAX_VEN.PKG_DISPONIBILIDADE_PRODUTO__ESTOQUE_DISPONIVEL_COTA(\n"
    "         CAST(:p_codigo_empresa AS numeric), P.SEQUENCIAL_PRODUTO, CAST(:p_sequencial_regiao_venda AS numeric),\n"
    "         CAST(:p_sequencial_setor_venda AS numeric), CAST(:p_data AS date),\n"
    "         CAST(:p_id_campanha_fifo AS numeric)) AS DISPONIVEL) D\n"
    " WHERE P.SEQUENCIAL_PRODUTO = CAST(:p_sequencial_produto AS numeric)"};

void preparaDisponibilidade(db::Query& disponibilidade) {
    disponibilidade.name = "Q_Disponibilidade";
    disponibilidade.sql() = kDisponibilidade.text();
}

// A pallet's content of a product: the lots' quantities for a product moved by lot quantity,
// otherwise one per lot (box).
#define ORDAX_QUANTIDADE_LOTE "CASE WHEN P.FORMA_MOVIMENTACAO = 'L' THEN COALESCE(L.QUANTIDADE, 0) ELSE 1 END"

// The order line supplies the product, so other products on the same pallet do not count. Two lots
// of 12 and 8 give a QUANTIDADE of 20 for a product moved as 'L' and 2 for any other; with no lots
// the sum is null. The left joins keep the reservation listed when the pallet has no address.
const db::Statement kReservaPallet{
    "order_lines.reserva_pallet",
    "SELECT R.ID_ITEM_RESERVA_PALLET, R.ID_PALLET, C.DESCRICAO AS CAMARA_DESCRICAO,\n"
    "       E.DESCRICAO AS ENDERECO_DESCRICAO,\n"
    "       (SELECT SUM(" ORDAX_QUANTIDADE_LOTE ")\n"
    "          FROM ORDAX_PCP.LOTE_ENTRADA L\n"
    "         WHERE L.ID_PALLET = R.ID_PALLET AND L.CODIGO_PRODUTO = P.CODIGO_PRODUTO) AS QUANTIDADE,\n"
    "       R.QUANTIDADE_RESERVADA\n"
    "  FROM ORDAX_VEN.ITEM_RESERVA_PALLET R\n"
    "  JOIN ORDAX_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO\n"
    "  LEFT JOIN ORDAX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN ORDAX_PCP.PALLET PL ON PL.ID_PALLET = R.ID_PALLET\n"
    "  LEFT JOIN ORDAX_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = PL.ID_ENDERECO_ALMOXARIFADO\n"
    "  LEFT JOIN ORDAX_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"
    " WHERE R.SEQUENCIAL_ITEM_PEDIDO = CAST(:sequencial_item_pedido AS numeric)\n"
    "   AND R.DATA_CANCELAMENTO IS NULL\n"
    " ORDER BY R.ID_ITEM_RESERVA_PALLET"};

// The pallet's address wins and the lot's own is the fallback, so a box that stands on no pallet
// can still show where it is.
const db::Statement kReservaCaixa{
    "order_lines.reserva_caixa",
    "SELECT R.ID_ITEM_RESERVA_CAIXA, R.ID_LOTE_ENTRADA, L.ID_PALLET, C.DESCRICAO AS CAMARA_DESCRICAO,\n"
    "       E.DESCRICAO AS ENDERECO_DESCRICAO\n"
    "  FROM ORDAX_VEN.ITEM_RESERVA_CAIXA R\n"
    "  LEFT JOIN ORDAX_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA\n"
    "  LEFT JOIN ORDAX_PCP.PALLET PL ON PL.ID_PALLET = L.ID_PALLET\n"
    "  LEFT JOIN ORDAX_MAT.ENDERECO_ALMOXARIFADO E\n"
    "    ON E.ID_ENDERECO_ALMOXARIFADO = COALESCE(PL.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)\n"
    "  LEFT JOIN ORDAX_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"
    " WHERE R.SEQUENCIAL_ITEM_PEDIDO = CAST(:sequencial_item_pedido AS numeric)\n"
    "   AND R.DATA_CANCELAMENTO IS NULL\n"
    " ORDER BY R.ID_ITEM_RESERVA_CAIXA"};

// A pallet adds its reserved quantity and a box adds one: pallets of 20 and 15 with 3 boxes give
// 38. SUM over no rows is null and would make the whole addition null, hence the COALESCE, while
// COUNT already gives 0.
const db::Statement kReserva{
    "order_lines.reserva_total",
    "SELECT COALESCE((SELECT SUM(R.QUANTIDADE_RESERVADA) FROM ORDAX_VEN.ITEM_RESERVA_PALLET R\n"
    "                  WHERE R.SEQUENCIAL_ITEM_PEDIDO = CAST(:sequencial_item_pedido AS numeric)\n"
    "                    AND R.DATA_CANCELAMENTO IS NULL), 0)\n"
    "     + (SELECT COUNT(*) FROM ORDAX_VEN.ITEM_RESERVA_CAIXA R\n"
    "         WHERE R.SEQUENCIAL_ITEM_PEDIDO = CAST(:sequencial_item_pedido AS numeric)\n"
    "           AND R.DATA_CANCELAMENTO IS NULL) AS TOTAL_RESERVA"};

void preparaReservaPallet(db::Query& q) {
    q.name = "Q_ReservaPallet";
    q.sql() = kReservaPallet.text();
}

void preparaReservaCaixa(db::Query& q) {
    q.name = "Q_ReservaCaixa";
    q.sql() = kReservaCaixa.text();
}

void preparaReserva(db::Query& q) {
    q.name = "Q_Reserva";
    q.sql() = kReserva.text();
}

// The lots of a product that may be reserved: rested for the product's incubation time since their
// label date, of a main product, in a cold store for sale that is not the company's separation
// store, on a closed or stored pallet, neither shipped nor cancelled, on a pallet without an open
// separation occurrence, and neither the lot nor its pallet reserved already.
#define ORDAX_LOTES_RESERVAVEIS                                                                            \
    "WITH TMP AS (\n"                                                                                      \
    "  SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, CAST(L.ID_PALLET AS varchar) AS ID_PALLET, L.ID_PALLET AS PALLET,\n" \
    "         C.DESCRICAO AS CAMARA, E.DESCRICAO AS ENDERECO,\n"                                             \
    "         COALESCE(L.DATA_IMPRESSA, L.DATA_ETIQUETA, L.DATA_PRODUCAO) AS DATA_PRODUCAO, L.DATA_VALIDADE,\n" \
    "         " ORDAX_QUANTIDADE_LOTE " AS QUANTIDADE\n"                                                      \
    "    FROM ORDAX_VEN.PRODUTO P\n"                                                                       \
    "    JOIN ORDAX_PCP.LOTE_ENTRADA L ON L.CODIGO_PRODUTO = P.CODIGO_PRODUTO\n"                            \
    "    JOIN ORDAX_PCP.PALLET PL ON PL.ID_PALLET = L.ID_PALLET\n"                                          \
    "    JOIN ORDAX_MAT.ENDERECO_ALMOXARIFADO E\n"                                                         \
    "      ON E.ID_ENDERECO_ALMOXARIFADO = COALESCE(PL.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)\n" \
    "    JOIN ORDAX_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"                                            \
    "   WHERE P.SEQUENCIAL_PRODUTO = CAST(:sequencial_produto AS numeric)\n"                               \
    "     AND P.PRINCIPAL = 1\n"                                                                           \
    "     AND COALESCE(L.DATA_IMPRESSA, L.DATA_ETIQUETA, L.DATA_PRODUCAO)\n"                                \
    "         <= ORDAX.SYSDATE() - COALESCE(P.TEMPO_INCUBACAO, 0) * INTERVAL '1 hour'\n"                    \
    "     AND C.NAO_DISPONIVEL_VENDA = 0\n"                                                                \
    "     AND NOT EXISTS (SELECT 1 FROM ORDAX_VEN.PARAMETROS PA\n"                                          \
    "                       JOIN ORDAX_MAT.V_ALMOXARIFADO A ON A.CODIGO_EMPRESA = PA.CODIGO_EMPRESA\n"       \
    "                      WHERE A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"                           \
    "                        AND PA.ID_CAMARA_SEPARACAO = C.ID_CAMARA)\n"                                   \
    "     AND PL.SITUACAO IN ('C', 'I')\n"                                                                 \
    "     AND L.EXPEDIDO = 0 AND L.CANCELADO = 0\n"                                                        \
    "     AND NOT EXISTS (SELECT 1 FROM ORDAX_VEN.LOTE_SEPARACAO_OCORRENCIA O\n"                            \
    "                      WHERE O.ID_PALLET = L.ID_PALLET AND O.DATA_ESTORNO IS NULL)\n"                   \
    "     AND NOT EXISTS (SELECT 1 FROM ORDAX_VEN.ITEM_RESERVA_PALLET RP\n"                                 \
    "                      WHERE RP.ID_PALLET = L.ID_PALLET AND RP.DATA_CANCELAMENTO IS NULL)\n"            \
    "     AND NOT EXISTS (SELECT 1 FROM ORDAX_VEN.ITEM_RESERVA_CAIXA RC\n"                                  \
    "                      WHERE RC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA AND RC.DATA_CANCELAMENTO IS NULL))\n"

// Groups the reservable lots by pallet, oldest first. The shared WITH part tests lots one by one,
// so a pallet with three lots of 10, one of them reserved as a box, is still offered with 20 for a
// product moved as 'L'. ID_PALLET is text there for the LIKE search, while PALLET keeps the uncast
// key. The search sits inside an SQL comment, and WHERE 1 = 1 lets it start with AND.
const db::Statement kSelecaoPallet{
    "order_lines.selecao_pallet",
    ORDAX_LOTES_RESERVAVEIS
    "SELECT 0 AS SELECIONADO, TMP.PALLET AS ID_PALLET, TMP.CAMARA, TMP.ENDERECO,\n"
    "       MIN(TMP.DATA_PRODUCAO) AS DATA_PRODUCAO, MIN(TMP.DATA_VALIDADE) AS DATA_VALIDADE,\n"
    "       SUM(TMP.QUANTIDADE) AS QUANTIDADE\n"
    "  FROM TMP\n"
    " WHERE 1 = 1\n"
    "/*PESQUISA(R) AND TMP.ID_PALLET LIKE ::pesquisa PESQUISA(R)*/\n"
    " GROUP BY TMP.PALLET, TMP.CAMARA, TMP.ENDERECO\n"
    " ORDER BY MIN(TMP.DATA_PRODUCAO), TMP.ENDERECO, TMP.PALLET"};

// Lists the same lots one per row. The shared part joins the pallet without LEFT, so a lot on no
// pallet is not offered. Age counts from DATA_IMPRESSA, else DATA_ETIQUETA, else DATA_PRODUCAO,
// and that date is returned as DATA_PRODUCAO: with a TEMPO_INCUBACAO of 48 a lot qualifies 48
// hours after it. A lot with none of the three dates fails the comparison and stays out.
const db::Statement kSelecaoCaixa{
    "order_lines.selecao_caixa",
    ORDAX_LOTES_RESERVAVEIS
    "SELECT 0 AS SELECIONADO, T.ID_LOTE_ENTRADA, T.NUMERO_CAIXA, T.PALLET AS ID_PALLET, T.CAMARA, T.ENDERECO,\n"
    "       T.DATA_PRODUCAO, T.DATA_VALIDADE\n"
    "  FROM TMP T\n"
    " WHERE 1 = 1\n"
    "/*PESQUISA(R) AND T.NUMERO_CAIXA LIKE ::pesquisa PESQUISA(R)*/\n"
    " ORDER BY T.DATA_PRODUCAO, T.ENDERECO, T.ID_LOTE_ENTRADA"};

// A pallet or box held by another live reservation meanwhile is left out (the unique indexes over
// live reservations decide, so two clerks never hold the same one).
const db::Statement kReservaPalletInsere{
    "order_lines.reserva_pallet_insere",
    "INSERT INTO ORDAX_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, DATA_RESERVA, USUARIO_RESERVA,\n"
    "                                           QUANTIDADE_RESERVADA)\n"
    "VALUES (CAST(:sequencial_item_pedido AS numeric), CAST(:id_pallet AS numeric), ORDAX.SYSDATE(),\n"
    "        ORDAX.USUARIO_BANCO(), CAST(:quantidade_reservada AS numeric))\n"
    "ON CONFLICT (ID_PALLET) WHERE DATA_CANCELAMENTO IS NULL DO NOTHING"};

// The conflict target has to match a partial unique index, otherwise PostgreSQL rejects the
// statement, so index and clause must change together. A lot that is already taken raises no
// error; only the count of affected rows tells whether the box was reserved.
const db::Statement kReservaCaixaInsere{
    "order_lines.reserva_caixa_insere",
    "INSERT INTO ORDAX_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA, DATA_RESERVA, USUARIO_RESERVA)\n"
    "VALUES (CAST(:sequencial_item_pedido AS numeric), CAST(:id_lote_entrada AS numeric), ORDAX.SYSDATE(),\n"
    "        ORDAX.USUARIO_BANCO())\n"
    "ON CONFLICT (ID_LOTE_ENTRADA) WHERE DATA_CANCELAMENTO IS NULL DO NOTHING"};

// Deletes the row instead of filling DATA_CANCELAMENTO, so this table keeps no trace of the
// reservation. The id is the reservation's key and not the pallet's number; an unknown one deletes
// nothing.
const db::Statement kReservaPalletExclui{
    "order_lines.reserva_pallet_exclui",
    "DELETE FROM ORDAX_VEN.ITEM_RESERVA_PALLET WHERE ID_ITEM_RESERVA_PALLET = CAST(:id AS bigint)"};

const db::Statement kReservaCaixaExclui{
    "order_lines.reserva_caixa_exclui",
    "DELETE FROM ORDAX_VEN.ITEM_RESERVA_CAIXA WHERE ID_ITEM_RESERVA_CAIXA = CAST(:id AS bigint)"};

// AUTOMATICO is read here but is absent from the insert and the update below, so neither of them
// sets it.
const db::Statement kCriterioExpedicao{
    "order_lines.criterio_expedicao",
    "SELECT C.ID_CRITERIO_EXPEDICAO, C.SEQUENCIAL_ITEM_PEDIDO, C.DATA_INICIAL, C.DATA_FINAL, C.QUANTIDADE,\n"
    "       C.USUARIO_CRIACAO, C.NUMERO_LOTE, C.CRITERIO, C.AUTOMATICO\n"
    "  FROM ORDAX_VEN.CRITERIO_EXPEDICAO C\n"
    " WHERE C.SEQUENCIAL_ITEM_PEDIDO = CAST(:Sequencial_item_pedido AS numeric)\n"
    " ORDER BY C.ID_CRITERIO_EXPEDICAO"};

// The parameters carry the names of columns that kCriterioExpedicao selects, so the two lists have
// to stay in step. The key is taken from the row; the statement does not generate one.
const db::Statement kCriterioExpedicaoInsere{
    "order_lines.criterio_expedicao_insere",
    "INSERT INTO ORDAX_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL,\n"
    "  DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO, NUMERO_LOTE, CRITERIO)\n"
    "VALUES (:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO, :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE,\n"
    "  :USUARIO_CRIACAO, :NUMERO_LOTE, :CRITERIO)"};

// The key itself may change, so the row is found by its OLD_ value: turning key 7 into 9 has to
// search for 7, since the stored row does not have 9 yet.
const db::Statement kCriterioExpedicaoAltera{
    "order_lines.criterio_expedicao_altera",
    "UPDATE ORDAX_VEN.CRITERIO_EXPEDICAO\n"
    "   SET ID_CRITERIO_EXPEDICAO = :ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO,\n"
    "       DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL, QUANTIDADE = :QUANTIDADE,\n"
    "       USUARIO_CRIACAO = :USUARIO_CRIACAO, NUMERO_LOTE = :NUMERO_LOTE, CRITERIO = :CRITERIO\n"
    " WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO"};

const db::Statement kCriterioExpedicaoExclui{
    "order_lines.criterio_expedicao_exclui",
    "DELETE FROM ORDAX_VEN.CRITERIO_EXPEDICAO WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO"};

// The query receives the address of atualizacao, so that object must live as long as cached edits
// may still be applied.
void preparaCriterioExpedicao(db::Query& criterios, db::UpdateSql& atualizacao) {
    criterios.name = "Q_CriterioExpedicao";
    criterios.sql() = kCriterioExpedicao.text();
    criterios.setCachedUpdates(true);
    criterios.setUpdateObject(&atualizacao);
    atualizacao.insertSql = kCriterioExpedicaoInsere.text();
    atualizacao.modifySql = kCriterioExpedicaoAltera.text();
    atualizacao.deleteSql = kCriterioExpedicaoExclui.text();
}

// A unit line of 10 gives 10 for a product without components; with components of 2 and 3 it gives
// 10 * 2 + 10 * 3 = 50. The existence test is needed because SUM over no components would be null
// instead of the plain quantity. An unknown line gives no row.
const db::Statement kQuantidadeUnidadesItem{
    "order_lines.quantidade_unidades_item",
    "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM ORDAX_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)\n"
    "            THEN U.QUANTIDADE\n"
    "            ELSE (SELECT SUM(U.QUANTIDADE * C.QUANTIDADE) FROM ORDAX_VEN.COMPOSICAO C\n"
    "                   WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)\n"
    "       END AS QUANTIDADE\n"
    "  FROM ORDAX_VEN.ITEM_PEDIDO I\n"
    "  CROSS JOIN LATERAL (SELECT CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE ELSE 0 END AS QUANTIDADE) U\n"
    " WHERE I.SEQUENCIAL_ITEM_PEDIDO = CAST(:item AS numeric)"};

// The unit filter removes the rows of a weight line, but an aggregate without GROUP BY still
// returns one row, which COALESCE turns into 0.
const db::Statement kQuantidadeCriteriosItem{
    "order_lines.quantidade_criterios_item",
    "SELECT COALESCE(SUM(C.QUANTIDADE), 0) AS QUANTIDADE\n"
    "  FROM ORDAX_VEN.CRITERIO_EXPEDICAO C\n"
    "  JOIN ORDAX_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = C.SEQUENCIAL_ITEM_PEDIDO\n"
    " WHERE C.SEQUENCIAL_ITEM_PEDIDO = CAST(:item AS numeric)\n"
    "   AND I.TIPO_UNIDADE_MEDIDA = 'U'"};

// EXISTS keeps a sales order to one row even when several of its items hold the product, which a
// join would repeat.
const db::Statement kPesquisaOrdemVenda{
    "order_lines.pesquisa_ordem_venda",
    "SELECT OV.ID_ORDEM_VENDA AS \"Código\", OV.DESCRICAO AS \"Descrição\"\n"
    "  FROM ORDAX_VEN.ORDEM_VENDA OV\n"
    " WHERE EXISTS (SELECT 1 FROM ORDAX_VEN.ORDEM_VENDA_ITEM OI\n"
    "                WHERE OI.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA\n"
    "                  AND OI.SEQUENCIAL_PRODUTO = CAST(:sequencial_produto AS numeric))"};

const db::Statement kPesquisaDestinoAbate{
    "order_lines.pesquisa_destino_abate",
    "SELECT D.ID_DESTINO_ABATE AS \"Código\", D.DESCRICAO AS \"Descrição\", D.SIGLA AS \"Sigla\"\n"
    "  FROM ORDAX_PEC.DESTINO_ABATE D\n"
    " WHERE COALESCE(D.ATIVO, 1) = 1"};

const db::Statement kDescricaoOrdemVenda{
    "order_lines.descricao_ordem_venda",
    "SELECT OV.DESCRICAO FROM ORDAX_VEN.ORDEM_VENDA OV WHERE OV.ID_ORDEM_VENDA = CAST(:id AS numeric)"};

// Uses the same test as the lookup, where a null ATIVO counts as active, so what can be picked
// there is found here. An inactive destination and an unknown id both give no row.
const db::Statement kDestinoAbateAtivo{
    "order_lines.destino_abate_ativo",
    "SELECT D.DESCRICAO FROM ORDAX_PEC.DESTINO_ABATE D\n"
    " WHERE D.ID_DESTINO_ABATE = CAST(:id AS numeric) AND COALESCE(D.ATIVO, 1) = 1"};

#undef ORDAX_UNIDADE_PRODUTO
#undef ORDAX_QUANTIDADE_LOTE
#undef ORDAX_LOTES_RESERVAVEIS

}  // namespace ordax::order_lines
