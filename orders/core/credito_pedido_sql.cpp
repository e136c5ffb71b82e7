/*
 * Assembles the credit SQL from fragments, so the two forms of the credit row share one select
 * list and one set of client joins and differ only in where the debts and balance come from. Both
 * forms give the same columns in the same order, which lets one reader serve either. The prepara
 * functions put a statement's text into the caller's query; giving the parameters their values
 * stays with the caller. When the replicated form is used, the history refresh has to run before
 * it for the row to reflect the refreshed figures. The sums for the day are a separate pair built
 * on one shared query.
 */
#include "orders/core/credito_pedido_sql.h"

#include <string>

namespace ordax::orders {

namespace {

// What both forms of the credit row read of the client itself: its registration, situation, limits
// per order (its own and its headquarters') and the due dates the order's condition gives.
const char* const kCreditoColunasCliente =
    "/*PRG#270*/\n"
    "SELECT UPPER(TRIM(TRANSLATE(C.INSCRICAO_ESTADUAL, '.-/', ''))) AS INSCRICAO_ESTADUAL,\n"
    "       C.UF, C.TIPO_PESSOA, C.FORMA_ANALISE_CREDITO, C.CODIGO_CLIENTE,\n"
    "       S.DESCRICAO AS DESCRICAO_SITUACAO, C.BLOQUEIO_LIMITE AS BLOQUEIO_LIMITE_CLIENTE,\n"
    "       COALESCE(C.LIMITE_PEDIDO, 0) AS VALOR_LIMITE_PEDIDO,\n"
    "       COALESCE((SELECT M.LIMITE_PEDIDO FROM ORDAX_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ\n"
    "                  ORDER BY M.CODIGO_CLIENTE LIMIT 1), 0) AS VALOR_LIMITE_PEDIDO_REDE,\n"
    "       SUBSTR(ORDAX_VEN.PKG_PEDIDO__VENCIMENTO_TITULOS(CAST(:data_entrega AS date),\n"
    "              CAST(:sequencial_condicao_pagamento AS numeric), CAST(:codigo_empresa AS numeric)), 1, 100)\n"
    "         AS VENCIMENTOS,\n";

// The client's row, its situation and the order category's tolerance (a percentage of the credit).
const char* const kCreditoOrigemCliente =
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  LEFT JOIN ORDAX_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "  LEFT JOIN ORDAX_VEN.CATEGORIA_PEDIDO CP\n"
    "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:sequencial_categoria_pedido AS numeric)\n";

}  // namespace

// The lateral subquery names the three function results once, so the columns above can combine
// them as F.CREDITO, F.DEBITO and F.PENDENTES. With a credit of 1000, a tolerance of 10, a debt of
// 300 and 200 pending, the tolerance is worth 100, the total debt is 500 and the balance is 1000 +
// 100 - 300 - 200 = 600. The three plain figures pass a null through, while the sums read it as 0.
// The constant ' ' and 1 at the end fill the two update columns that the replicated form reads
// from the history.
const db::Statement kCreditoCliente{
    "orders.credito_cliente",
    std::string(kCreditoColunasCliente) +
        "       COALESCE(F.CREDITO, 0) * COALESCE(CP.TOLERANCIA, 0) / 100 AS VALOR_TOLERANCIA_CTG,\n"
        "       F.CREDITO AS VALOR_CREDITO_TOTAL, F.DEBITO AS VALOR_DEBITO_FINANCEIRO,\n"
        "       F.PENDENTES AS VALOR_DEBITO_PEDIDOS_PENDENTES, F.PENDENTES AS VALOR_DEBITO_PED_EXIBICAO,\n"
        "       COALESCE(F.DEBITO, 0) + COALESCE(F.PENDENTES, 0) AS VALOR_DEBITO_TOTAL,\n"
        "       COALESCE(F.CREDITO, 0) + COALESCE(F.CREDITO, 0) * COALESCE(CP.TOLERANCIA, 0) / 100\n"
        "         - COALESCE(F.DEBITO, 0) - COALESCE(F.PENDENTES, 0) AS VALOR_DISPONIVEL,\n"
        "       COALESCE(F.CREDITO, 0) + COALESCE(F.CREDITO, 0) * COALESCE(CP.TOLERANCIA, 0) / 100\n"
        "         - COALESCE(F.DEBITO, 0) - COALESCE(F.PENDENTES, 0) AS VALOR_DISPONIVEL_EXIBICAO,\n"
        "       ' ' AS OBSERVACAO_ATUALIZACAO, 1 AS SITUACAO_ATUALIZACAO\n" +
        kCreditoOrigemCliente +
        "  CROSS JOIN LATERAL (SELECT ORDAX_FIN.PKG_CLIENTE__LIMITE_CREDITO(C.CODIGO_CLIENTE) AS CREDITO,\n"
        "                             ORDAX_FIN.PKG_CLIENTE__VALOR_DEBITO(C.CODIGO_CLIENTE) AS DEBITO,\n"
        "                             ORDAX_FIN.PKG_CLIENTE__PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) AS PENDENTES) F\n"
        " WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)"};

// LEFT JOIN LATERAL ... ON TRUE keeps the client's row when it has no history: the figures then
// read 0 and SITUACAO_ATUALIZACAO is 0. NULLS LAST is needed because a descending order in
// PostgreSQL puts nulls first, and an undated row would pass for the latest; the identifier
// settles equal dates. The order is taken out of the debt only if it belongs to this client: a
// history debt of 500 and lines worth 120 give 380. An order with no lines, or a null number, sums
// to null and takes out 0.
const db::Statement kCreditoClienteRpl{
    "orders.credito_cliente_rpl",
    std::string(kCreditoColunasCliente) +
        "       COALESCE(H.VALOR_CREDITO_TOTAL, 0) * COALESCE(CP.TOLERANCIA, 0) / 100 AS VALOR_TOLERANCIA_CTG,\n"
        "       COALESCE(H.VALOR_CREDITO_TOTAL, 0) AS VALOR_CREDITO_TOTAL,\n"
        "       COALESCE(H.VALOR_DEBITO_FINANCEIRO, 0) AS VALOR_DEBITO_FINANCEIRO,\n"
        "       COALESCE(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) AS VALOR_DEBITO_PEDIDOS_PENDENTES,\n"
        "       COALESCE(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) AS VALOR_DEBITO_PED_EXIBICAO,\n"
        // The order being viewed is in the history's debt already: it is taken out, line by line at
        // the product's net weight, not rounded.
        "       COALESCE(H.VALOR_DEBITO_TOTAL, 0)\n"
        "         - COALESCE((SELECT SUM(ORDAX_VEN.PKG_ITEM_PEDIDO__CALCULAR_VALOR_TOTAL(IP.EXPEDIDO,\n"
        "                              IP.TIPO_UNIDADE_MEDIDA, IP.QUANTIDADE_PESO, IP.VALOR_UNITARIO,\n"
        "                              IP.QUANTIDADE_EXPEDIDO, IP.QUANTIDADE, NULL, NULL, PR.CODIGO_UNIDADE_MEDIDA,\n"
        "                              PR.PESO_LIQUIDO, NULL, NULL, NULL, 10))\n"
        "                       FROM ORDAX_VEN.PEDIDO P\n"
        "                       JOIN ORDAX_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "                       JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "                      WHERE P.SEQUENCIAL_PEDIDO = CAST(:sequencial_pedido AS numeric)\n"
        "                        AND P.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) AS VALOR_DEBITO_TOTAL,\n"
        "       COALESCE(H.VALOR_DISPONIVEL, 0) + COALESCE(H.VALOR_CREDITO_TOTAL, 0) * COALESCE(CP.TOLERANCIA, 0) / 100\n"
        "         AS VALOR_DISPONIVEL,\n"
        "       COALESCE(H.VALOR_DISPONIVEL, 0) + COALESCE(H.VALOR_CREDITO_TOTAL, 0) * COALESCE(CP.TOLERANCIA, 0) / 100\n"
        "         AS VALOR_DISPONIVEL_EXIBICAO,\n"
        "       COALESCE(H.OBSERVACAO_ATUALIZACAO, 'LIMITE DESATUALIZADO!!!') AS OBSERVACAO_ATUALIZACAO,\n"
        "       COALESCE(H.SITUACAO_ATUALIZACAO, 0) AS SITUACAO_ATUALIZACAO\n" +
        kCreditoOrigemCliente +
        "  LEFT JOIN LATERAL (SELECT * FROM ORDAX_VEN.HISTORICO_LIMITE_CREDITO_RPL HL\n"
        "                      WHERE HL.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        "                      ORDER BY HL.DATA_ATUALIZACAO DESC NULLS LAST, HL.ID_HISTORICO_LIMITE_CREDITO DESC\n"
        "                      LIMIT 1) H ON TRUE\n"
        " WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)"};

// Replaces only the text, so the same query can be switched between the forms. The replicated text
// has one parameter more, sequencial_pedido, which the caller has to fill after choosing it. The
// conditional picks one of the two constants by reference, without copying the statement.
void preparaCreditoCliente(db::Query& credito, bool replicado) {
    credito.sql() = (replicado ? kCreditoClienteRpl : kCreditoCliente).text();
}

// The work is done by a function called from a SELECT, so this is opened as a query and its one
// row read, although it changes data.
const db::Statement kAtualizaHistCreditoCliente{
    "orders.atualiza_hist_credito_cliente",
    "SELECT ORDAX_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(CAST(:P_CODIGO_CLIENTE AS numeric),\n"
    "                                               CAST(:P_EMPRESA_LOCAL AS numeric)) AS P_ATUALIZOU"};

namespace {

// The day's orders other than this one and not cancelled, with their lines' products; each line is
// worth what the order situation counts, at the product's net weight, rounded to two decimals.
const char* const kPedidosDiaValor =
    "SELECT COALESCE(SUM(ORDAX_VEN.PKG_ITEM_PEDIDO__CALCULAR_VALOR_TOTAL(IP.EXPEDIDO, IP.TIPO_UNIDADE_MEDIDA,\n"
    "                    IP.QUANTIDADE_PESO, IP.VALOR_UNITARIO, IP.QUANTIDADE_EXPEDIDO, IP.QUANTIDADE, NULL,\n"
    "                    PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO, NULL, NULL, NULL, 2)), 0)\n"
    "         AS VALOR\n"
    "  FROM ORDAX_VEN.PEDIDO P\n"
    "  JOIN ORDAX_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    " WHERE P.DATA_EMISSAO >= CAST(:dia AS date) AND P.DATA_EMISSAO < CAST(:dia AS date) + 1\n"
    "   AND P.SEQUENCIAL_PEDIDO <> CAST(:pedido AS numeric) AND P.SITUACAO <> 'C'\n";

}  // namespace

// The shared text already ends inside its WHERE clause, so only a further AND may follow it. The
// day runs from midnight up to, but not including, the next midnight, which takes in orders
// emitted at any hour. The parameter pedido must not be null: the <> comparison would then accept
// no order and the value would be 0.
const db::Statement kPedidosDiaCliente{"orders.pedidos_dia_cliente",
                                       std::string(kPedidosDiaValor) +
                                           "   AND P.CODIGO_CLIENTE = CAST(:cliente AS numeric)"};

// The headquarters is found by its own CGC and its stores by CGC_MATRIZ, so both tests are needed.
// IN counts a client's orders once even when it meets both. A matriz that matches no client gives
// 0, not an empty result.
const db::Statement kPedidosDiaRede{
    "orders.pedidos_dia_rede",
    std::string(kPedidosDiaValor) +
        "   AND P.CODIGO_CLIENTE IN (SELECT R.CODIGO_CLIENTE FROM ORDAX_FIN.CLIENTE R\n"
        "                             WHERE R.CGC_MATRIZ = :matriz OR R.CGC = :matriz)"};

// No row comes back when the client's FORMA_ANALISE_CREDITO is not 2 or when it has no matching
// analysis type, so the reader must expect an empty result as well as a null logo.
const db::Statement kLogoAnaliseCredito{
    "orders.logo_analise_credito",
    "SELECT T.SUPPLIER_LOGOTIPO\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  JOIN ORDAX_FIN.TIPO_ANALISE_CREDITO T ON T.ID_TIPO_ANALISE_CREDITO = C.ID_TIPO_ANALISE_CREDITO\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric) AND C.FORMA_ANALISE_CREDITO = 2"};

// Sets the query's name along with its text; CODIGO_CLIENTE is still to be filled before the query
// is opened.
void preparaLogoAnaliseCredito(db::Query& logo) {
    logo.name = "Q_LogoAnaliseCredito";
    logo.sql() = kLogoAnaliseCredito.text();
}

}  // namespace ordax::orders
