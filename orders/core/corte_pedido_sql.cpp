#include "orders/core/corte_pedido_sql.h"

#include <string>

namespace ordax::orders {

namespace {

// What of a cut line is still outstanding, in the line's unit: the cut less what was rescued.
const char* const kQuantidadePendente =
    "COALESCE(IP.QUANTIDADE_CORTE, 0) - COALESCE(IP.QUANTIDADE_RESGATADA, 0)";

// A line is a pending cut while part of its cut is unrescued and it was not discarded.
const char* const kCortePendente =
    "   AND COALESCE(IP.QUANTIDADE_CORTE, 0) > 0\n"
    "   AND COALESCE(IP.QUANTIDADE_CORTE, 0) - COALESCE(IP.QUANTIDADE_RESGATADA, 0) > 0\n"
    "   AND IP.DATA_DESCARTE IS NULL AND IP.USUARIO_DESCARTE IS NULL\n";

// The cut's figures, the same in both lists and in the rescue: its weight (the quantity of a line
// sold by weight, else the quantity times the average weight), its boxes (the quantity of a line
// sold by units, else the quantity over the average weight plus 0.499, rounded: one box more from a
// thousandth up) and the unit
// shown. A line without an average weight has neither figure.
std::string figurasCorte(const std::string& quantidade) {
    return "  CROSS JOIN LATERAL (\n"
           "    SELECT CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'P' THEN Q.QUANTIDADE\n"
           "                ELSE ROUND(Q.QUANTIDADE * IP.PESO_MEDIO_ESTOQUE, 3) END AS PESO_CORTE,\n"
           "           CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN Q.QUANTIDADE\n"
           "                ELSE ROUND(Q.QUANTIDADE / NULLIF(IP.PESO_MEDIO_ESTOQUE, 0) + 0.499, 0) END AS "
           "QTDE_CORTE,\n"
           "           CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'P' THEN 'KG' ELSE 'UN' END AS CODIGO_UNIDADE_MEDIDO\n"
           "      FROM (SELECT CAST(" +
           quantidade + " AS numeric) AS QUANTIDADE) Q) C\n";
}

// The stock of the line's product on the server's day, for the company of the line's order.
const char* const kEstoqueDoProduto =
    "ORDAX_MAT.PKG_SALDO_ESTOQUE__PPL_SALDO_DISPONIVEL(P.CODIGO_EMPRESA, 0, PR.CODIGO_MATERIAL,\n"
    "         CAST(ORDAX.SYSDATE() AS date)) E ON E.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n";

const char* const kFiltroCortes =
    " WHERE (P.CODIGO_CLIENTE = :CODIGO_CLIENTE OR :CODIGO_CLIENTE = 0)\n"
    "   AND (:LISTA_PEDIDOS = 0 OR P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n";

const db::Statement kCortesPendentes{
    "orders.cortes_pendentes",
    std::string("/*PRG #8959*/\n"
                "SELECT 0 AS FLAG, PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO,\n"
                "       PR.CODIGO_UNIDADE_MEDIDA AS UNIDADE_MEDIDA_PRODUTO, P.NUMERO_PEDIDO, C.PESO_CORTE, "
                "C.QTDE_CORTE,\n"
                "       C.CODIGO_UNIDADE_MEDIDO, IP.VALOR_UNITARIO,\n"
                "       ROUND(CASE WHEN PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN C.PESO_CORTE ELSE C.QTDE_CORTE END\n"
                "             * IP.VALOR_UNITARIO, 2) AS VALOR_TOTAL_ITEM,\n"
                "       E.QTDE_DISPONIVEL_PRODUCAO AS DISPONIVEL_CAIXA, E.PESO_DISPONIVEL_PRODUCAO AS "
                "DISPONIVEL_PESO,\n"
                "       IP.DATA_CORTE, IP.USUARIO_CORTE, IP.JUSTIFICATIVA_CORTE, IP.DATA_DESCARTE, "
                "IP.USUARIO_DESCARTE,\n"
                "       IP.SEQUENCIAL_ITEM_PEDIDO\n"
                "  FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
                "  JOIN ORDAX_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n") +
        figurasCorte(kQuantidadePendente) + "  JOIN LATERAL " + kEstoqueDoProduto + kFiltroCortes +
        kCortePendente + " ORDER BY CAST(PR.CODIGO_PRODUTO AS numeric), IP.DATA_CORTE"};

// What a discard wrote off is what was still pending then.
const db::Statement kCortesDescartados{
    "orders.cortes_descartados",
    std::string("/*PRG #8959*/\n"
                "SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, P.NUMERO_PEDIDO, C.PESO_CORTE, "
                "C.QTDE_CORTE,\n"
                "       C.CODIGO_UNIDADE_MEDIDO, IP.VALOR_UNITARIO, IP.DATA_DESCARTE, IP.USUARIO_DESCARTE,\n"
                "       IP.SEQUENCIAL_ITEM_PEDIDO\n"
                "  FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
                "  JOIN ORDAX_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n") +
        figurasCorte(kQuantidadePendente) + kFiltroCortes +
        "   AND IP.DATA_DESCARTE IS NOT NULL AND IP.USUARIO_DESCARTE IS NOT NULL\n"
        " ORDER BY CAST(PR.CODIGO_PRODUTO AS numeric), IP.DATA_DESCARTE DESC"};

const char* const kSelecionados =
    "IP.SEQUENCIAL_ITEM_PEDIDO IN (SELECT CI.NUMERO FROM ORDAX.CLAUSULA_IN CI WHERE CI.CHAVE = :chave)\n";

}  // namespace

void preparaCortesPendentes(db::Query& pendentes) {
    pendentes.name = "Q_Pendentes";
    pendentes.sql() = kCortesPendentes.text();
    pendentes.setCachedUpdates(true);
}

void preparaCortesDescartados(db::Query& descartados) {
    descartados.name = "Q_Descartados";
    descartados.sql() = kCortesDescartados.text();
}

const db::Statement kCortaQuantidadeItem{
    "orders.corta_quantidade_item",
    "/*PRG #8960*/ UPDATE ORDAX_VEN.ITEM_PEDIDO SET QUANTIDADE = :quantidade WHERE SEQUENCIAL_ITEM_PEDIDO = :item"};

// A new cut adds to the line's cut; what was already rescued of it stays rescued.
const db::Statement kRegistraCorteItem{
    "orders.registra_corte_item",
    "/*PRG #8960*/\n"
    "UPDATE ORDAX_VEN.ITEM_PEDIDO\n"
    "   SET QUANTIDADE_RESGATADA = COALESCE(QUANTIDADE_RESGATADA, 0), DATA_CORTE = ORDAX.SYSDATE(),\n"
    "       USUARIO_CORTE = ORDAX.USUARIO_BANCO(), QUANTIDADE_CORTE = COALESCE(QUANTIDADE_CORTE, 0) + :corte,\n"
    "       JUSTIFICATIVA_CORTE = :justificativa, EXPEDIDO = :expedido\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :item"};

const db::Statement kEntraModoReplicacao{"orders.corte_entra_replicacao",
                                         "SELECT ORDAX.PKG_RPL__ENABLE_REPLICATION_MODE()"};
const db::Statement kSaiModoReplicacao{"orders.corte_sai_replicacao",
                                       "SELECT ORDAX.PKG_RPL__DISABLE_REPLICATION_MODE()"};

const db::Statement kDescartaCortes{
    "orders.descarta_cortes",
    std::string("/*PRG #8959*/\n"
                "UPDATE ORDAX_VEN.ITEM_PEDIDO IP\n"
                "   SET DATA_DESCARTE = ORDAX.SYSDATE(), USUARIO_DESCARTE = ORDAX.USUARIO_BANCO()\n"
                " WHERE ") +
        kSelecionados + kCortePendente};

const db::Statement kCortesParaResgate{
    "orders.cortes_para_resgate",
    std::string("/*PRG #8959*/\n"
                "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, P.CODIGO_EMPRESA, IP.TIPO_UNIDADE_MEDIDA,\n"
                "       IP.PESO_MEDIO_ESTOQUE,\n"
                "       CASE WHEN IP.DATA_DESCARTE IS NULL AND IP.USUARIO_DESCARTE IS NULL\n"
                "            THEN GREATEST(") +
        kQuantidadePendente +
        ", 0) ELSE 0 END AS PENDENTE,\n"
        "       IP.VALOR_UNITARIO, IP.MODO_EMBARQUE, IP.VALOR_UNITARIO_TABELA,\n"
        "       E.QTDE_DISPONIVEL_PRODUCAO AS DISPONIVEL_CAIXA, E.PESO_DISPONIVEL_PRODUCAO AS DISPONIVEL_PESO\n"
        "  FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
        "  JOIN ORDAX_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
        "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN LATERAL " +
        kEstoqueDoProduto + " WHERE " + kSelecionados +
        " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO\n"
        "   FOR UPDATE OF IP"};

const db::Statement kItemDoProdutoNoPedido{
    "orders.item_do_produto_no_pedido",
    "SELECT SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA FROM ORDAX_VEN.ITEM_PEDIDO\n"
    " WHERE SEQUENCIAL_PEDIDO = :pedido AND SEQUENCIAL_PRODUTO = :produto\n"
    " ORDER BY SEQUENCIAL_ITEM_PEDIDO LIMIT 1 FOR UPDATE"};

const db::Statement kSomaQuantidadeItem{
    "orders.soma_quantidade_item",
    "/*PRG #8959*/\n"
    "UPDATE ORDAX_VEN.ITEM_PEDIDO\n"
    "   SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + :quantidade,\n"
    "       EXPEDIDO = CASE WHEN COALESCE(QUANTIDADE, 0) + :quantidade = 0 THEN 1 ELSE 0 END\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :item"};

const db::Statement kInsereItemResgatado{
    "orders.insere_item_resgatado",
    "/*PRG #8959*/\n"
    "INSERT INTO ORDAX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, QUANTIDADE,\n"
    "       QUANTIDADE_ORIGINAL, VALOR_UNITARIO, MODO_EMBARQUE, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA,\n"
    "       PESO_MEDIO_ESTOQUE)\n"
    "VALUES (nextval('ordax_ven.sq_item_pedido'), :produto, :pedido, :quantidade, :quantidade, :valor_unitario,\n"
    "        :modo_embarque, :valor_unitario_tabela, :tipo_unidade_medida, :peso_medio_estoque)"};

// Every rescued cut line at once (itens and resgates: arrays of the same length).
const db::Statement kRegistraResgates{
    "orders.registra_resgates",
    "/*PRG #8959*/\n"
    "UPDATE ORDAX_VEN.ITEM_PEDIDO IP\n"
    "   SET QUANTIDADE_RESGATADA = COALESCE(IP.QUANTIDADE_RESGATADA, 0) + R.RESGATE\n"
    "  FROM unnest(CAST(:itens AS numeric[]), CAST(:resgates AS numeric[])) AS R(ITEM, RESGATE)\n"
    " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = R.ITEM"};

}  // namespace ordax::orders
