/*
 * Builds the SQL behind a sheet of released product prices: the product list, the lookups for its
 * header fields, the writes of the releases and the upkeep of the standard products. Shared
 * fragments carry the matching terms, so list, update and delete agree on which releases they
 * touch. They are strings built at start-up in the order written, so a fragment has to stay above
 * the statements that use it. A save belongs in one transaction: take the lock on the terms first,
 * then update or insert, as the lock ends with the transaction.
 */
#include "order_lines/core/liberacao_preco_produto_sql.h"

#include <string>

namespace ordax::order_lines {

namespace {

// A release of the sheet's terms whose span (its start date alone when it has no end) holds both
// chosen dates; a release without condition counts as condition 0. The list shows, the save updates
// and the delete removes exactly these.
const std::string kTermosPlanilha =
    "       LP.CODIGO_EMPRESA = CAST(:empresa AS numeric)\n"
    "   AND LP.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    "   AND LP.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "   AND LP.SEQUENCIAL_TABELA_PRECO = CAST(:tabela_preco AS numeric)\n"
    "   AND COALESCE(LP.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = CAST(:condicao_pagamento AS numeric)\n"
    "   AND CAST(:data_vencimento AS date) BETWEEN LP.DATA_VENCIMENTO\n"
    "       AND COALESCE(LP.DATA_VENCIMENTO_FINAL, LP.DATA_VENCIMENTO)\n"
    "   AND CAST(:data_vencimento_final AS date) BETWEEN LP.DATA_VENCIMENTO\n"
    "       AND COALESCE(LP.DATA_VENCIMENTO_FINAL, LP.DATA_VENCIMENTO)\n";

// The digits of a product code as a number: the sheet's order.
const std::string kOrdemProduto =
    "CAST(substr(ordax.so_numero(CAST(PR.CODIGO_PRODUTO AS text)), 1, 50) AS numeric)";

// Correlated to the outer query through the alias PR, so a statement that uses it must name the
// product table PR.
const std::string kPadrao =
    "EXISTS (SELECT 1 FROM ORDAX_VEN.LIBERACAO_PRECO_PRODUTO PP WHERE PP.SEQUENCIAL_PRODUTO = "
    "PR.SEQUENCIAL_PRODUTO)";

// One row per product, condition and sale flag for the releases that meet the terms. The argument
// is both the PADRAO value written out and the choice between EXISTS and NOT EXISTS, so pass only
// 1 or 0: a 2 would select the standard products but label them 2.
std::string liberacoesAgrupadas(int padrao) {
    const std::string p = std::to_string(padrao);
    // Overlapping releases fold into one row, with the lowest prices and the highest commission
    // and weight: releases at 10.00 and 9.50 show 9.50. Each aggregate is taken by itself, so the
    // values of a row can come from different releases. A product with both sale flags among its
    // releases gives two rows.
    return "SELECT " + p +
           " AS PADRAO, PR.SEQUENCIAL_PRODUTO, CAST(PR.CODIGO_PRODUTO AS varchar(20)) AS CODIGO_PRODUTO,\n"
           "       PR.DESCRICAO, MIN(LP.PRECO_ANTERIOR) AS PRECO_ANTERIOR, MIN(LP.PRECO_LIBERADO) AS "
           "PRECO_LIBERADO,\n"
           "       MAX(LP.ALTERA_COMISSAO) AS ALTERA_COMISSAO, MAX(LP.COMISSAO) AS COMISSAO,\n"
           "       MAX(LP.PESO_MINIMO_LIBERACAO) AS PESO_MINIMO_LIBERACAO, "
           "LP.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
           "       COALESCE(LP.VENDA_LIBERADA, 0) AS VENDA_LIBERADA, " +
           kOrdemProduto +
           " AS ORDEM\n"
           "  FROM ORDAX_VEN.LIBERACAO_PRECO LP\n"
           "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LP.SEQUENCIAL_PRODUTO\n"
           " WHERE " +
           (padrao ? std::string() : "NOT ") + kPadrao + "\n   AND " + kTermosPlanilha +
           " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, "
           "LP.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
           "          COALESCE(LP.VENDA_LIBERADA, 0)\n";
}

// Its outer parentheses let it stand as one function argument. A client that isn't found gives
// NULL for the region, not an error, and any statement using it needs :cliente bound.
const std::string kRegiaoDoCliente =
    "(SELECT C.SEQUENCIAL_REGIAO_VENDA FROM ORDAX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = CAST(:cliente AS "
    "numeric))";

// The columns carry no LP prefix because PostgreSQL rejects a table alias on the left side of SET.
// With rede at 1 the minimum weight is cleared whatever weight was passed; the insert below
// repeats that rule, so change both together.
const std::string kValoresLiberacao =
    "       PRECO_ANTERIOR = CAST(:preco_anterior AS numeric), PRECO_LIBERADO = CAST(:preco_liberado AS "
    "numeric),\n"
    "       PESO_MINIMO_LIBERACAO = CASE WHEN CAST(:rede AS numeric) = 1 THEN NULL\n"
    "                                    ELSE CAST(:peso_minimo_liberacao AS numeric) END,\n"
    "       DATA_VENCIMENTO = CAST(:data_vencimento AS date), DATA_VENCIMENTO_FINAL = "
    "CAST(:data_vencimento_final AS date),\n"
    "       COMISSAO = CAST(:comissao AS numeric), ALTERA_COMISSAO = CAST(:altera_comissao AS numeric),\n"
    "       REDE = CAST(:rede AS numeric), VENDA_LIBERADA = CAST(:venda_liberada AS numeric),\n"
    "       LIBERADO_PRECO_FORA_ALCADA = CAST(:liberado_preco_fora_alcada AS numeric)\n";

}  // namespace

// Three sets that cannot overlap, hence UNION ALL: standard products with a release, standard
// products without one, and other products with a release. The middle set takes its previous price
// from the minimum price function and shows zeros for the release. Columns pair up by position, so
// a column added to liberacoesAgrupadas must be added at the same place in the middle SELECT. The
// outer SELECT sorts all three together, by number, so code 2 comes before code 10.
const db::Statement kPlanilhaProdutos{
    "order_lines.planilha_produtos",
    "/*PRG#6575*/\n"
    "SELECT X.* FROM (\n" +
        liberacoesAgrupadas(1) +
        " UNION ALL\n"
        "SELECT 1 AS PADRAO, PR.SEQUENCIAL_PRODUTO, CAST(PR.CODIGO_PRODUTO AS varchar(20)) AS "
        "CODIGO_PRODUTO,\n"
        "       PR.DESCRICAO,\n"
        "       ordax_ven.pkg_tabela_preco__preco_minimo(CAST(:tabela_preco AS numeric), "
        "PR.SEQUENCIAL_PRODUTO,\n"
        "         CAST(:empresa AS numeric), CAST(:cliente AS numeric), CAST(:condicao_pagamento AS "
        "numeric),\n"
        "         CAST(:data_vencimento AS timestamp), PR.SEQUENCIAL_LINHA, " +
        kRegiaoDoCliente +
        ",\n"
        "         CAST(:representante AS numeric)) AS PRECO_ANTERIOR,\n"
        "       0 AS PRECO_LIBERADO, 0 AS ALTERA_COMISSAO, 0 AS COMISSAO, 0 AS PESO_MINIMO_LIBERACAO,\n"
        "       0 AS SEQUENCIAL_CONDICAO_PAGAMENTO, 0 AS VENDA_LIBERADA, " +
        kOrdemProduto +
        " AS ORDEM\n"
        "  FROM ORDAX_VEN.LIBERACAO_PRECO_PRODUTO P\n"
        "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
        " WHERE NOT EXISTS (SELECT 1 FROM ORDAX_VEN.LIBERACAO_PRECO LP\n"
        "                    WHERE LP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND\n" +
        kTermosPlanilha +
        ")\n"
        " UNION ALL\n" +
        liberacoesAgrupadas(0) +
        ") X\n"
        " ORDER BY X.ORDEM, X.SEQUENCIAL_PRODUTO"};

// Only names the query and sets its text; the parameters of the terms still have to be bound
// before it is opened.
void preparaPlanilhaProdutos(db::Query& produtos) {
    produtos.name = "Q_Produtos";
    produtos.sql() = kPlanilhaProdutos.text();
}

// The third column keeps the entry for all companies, code 0, ahead of the others, which sort by
// their label and so by the code at its start. to_char leaves a blank for the sign, which trim
// removes: 7 becomes "(07) " and the name. The format holds two digits. Positions 3 and 2 sort the
// whole union.
const db::Statement kPlanilhaEmpresas{
    "order_lines.planilha_empresas",
    "SELECT 0 AS CODIGO_EMPRESA, '<Todas>' AS NOME, 0 AS ORDEM\n"
    "UNION ALL\n"
    "SELECT E.CODIGO_EMPRESA, concat('(', trim(to_char(E.CODIGO_EMPRESA, '09')), ') ', E.RAZAO_SOCIAL), 1\n"
    "  FROM ORDAX_FIS.EMPRESA E\n"
    " WHERE ordax.permissao_empresa(E.CODIGO_EMPRESA) = 1\n"
    " ORDER BY 3, 2"};

// This query has no parameters, so it can be opened as soon as it is prepared.
void preparaPlanilhaEmpresas(db::Query& empresas) {
    empresas.name = "QEmpresa";
    empresas.sql() = kPlanilhaEmpresas.text();
}

// An unset parameter reads as 0, but a company without a row in PARAMETROS returns no row at all,
// so the reader must handle an empty result too.
const db::Statement kPlanilhaParametros{
    "order_lines.planilha_parametros",
    "SELECT COALESCE(P.LIBERAR_PRECO_ACORDO_QTDE_NEG, 0) AS LIBERAR_PRECO_ACORDO_QTDE_NEG\n"
    "  FROM ORDAX_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"};

// A link to the client counts only while both its exclusion date and its exclusion user are empty;
// either one set drops the representative. The highest entity code comes first.
const db::Statement kPlanilhaRepresentantesDoCliente{
    "order_lines.planilha_representantes_do_cliente",
    "SELECT E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE\n"
    "  FROM ORDAX_FIN.CLIENTE_REPRESENTANTE CR\n"
    "  JOIN ORDAX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
    "  JOIN ORDAX_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
    " WHERE CR.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)\n"
    "   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
    " ORDER BY E.CODIGO_ENTIDADE DESC"};

// COALESCE keeps tables whose CANCELADO is NULL, since NULL <> 1 is not true and would drop them.
// The T prefix in ORDER BY sorts by the stored number instead of the text column of the same name.
const db::Statement kPlanilhaTabelasDoRepresentante{
    "order_lines.planilha_tabelas_do_representante",
    "SELECT CAST(T.NUMERO_TABELA AS varchar(20)) AS NUMERO_TABELA\n"
    "  FROM ORDAX_VEN.TABELA_PRECO_REPRESENTANTE TP\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE TP.CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS numeric)\n"
    "   AND T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
    "   AND COALESCE(T.CANCELADO, 0) <> 1\n"
    " ORDER BY T.NUMERO_TABELA"};

// The number is compared as text, so input that isn't a number finds nothing instead of failing in
// a cast. If a company has the same number twice, the lowest sequence is taken.
const db::Statement kPlanilhaTabela{
    "order_lines.planilha_tabela",
    "SELECT /*PRG#6575*/ T.SEQUENCIAL_TABELA_PRECO, T.DESCRICAO, T.TIPO_PRECO,\n"
    "       COALESCE(T.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA\n"
    "  FROM ORDAX_VEN.TABELA_PRECO T\n"
    " WHERE CAST(T.NUMERO_TABELA AS varchar(20)) = CAST(:NUMERO_TABELA AS varchar)\n"
    "   AND T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
    " ORDER BY T.SEQUENCIAL_TABELA_PRECO LIMIT 1"};

// The inner join makes an empty result cover three cases: unknown client, client without a price
// table, and client whose table is cancelled.
const db::Statement kPlanilhaTabelaDoCliente{
    "order_lines.planilha_tabela_do_cliente",
    "SELECT T.SEQUENCIAL_TABELA_PRECO, CAST(T.NUMERO_TABELA AS varchar(20)) AS NUMERO_TABELA, T.DESCRICAO,\n"
    "       T.TIPO_PRECO, COALESCE(T.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)\n"
    "   AND COALESCE(T.CANCELADO, 0) <> 1"};

// The conditions come from the client's situation, not from the client itself. The lowest sequence
// decides which is first, while the value returned is the condition's code. A situation without
// conditions gives no row.
const db::Statement kPlanilhaPrimeiraCondicao{
    "order_lines.planilha_primeira_condicao",
    "SELECT P.CODIGO_CONDICAO_PAGAMENTO\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  JOIN ORDAX_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "  JOIN ORDAX_VEN.CONDICAO_PAGAMENTO P ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = "
    "S.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)\n"
    " ORDER BY P.SEQUENCIAL_CONDICAO_PAGAMENTO LIMIT 1"};

// An unknown code gives no row. The date comes in as :DATA, not as the :data_vencimento of the
// list, while :cliente serves both the price function and the region lookup.
const db::Statement kPlanilhaProduto{
    "order_lines.planilha_produto",
    "SELECT /*PRG#6575*/ PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO,\n"
    "       ordax_ven.pkg_tabela_preco__preco_minimo(CAST(:tabela_preco AS numeric), PR.SEQUENCIAL_PRODUTO,\n"
    "         CAST(:empresa AS numeric), CAST(:cliente AS numeric), CAST(:condicao_pagamento AS numeric),\n"
    "         CAST(:DATA AS timestamp), PR.SEQUENCIAL_LINHA, " +
        kRegiaoDoCliente +
        ") AS PRECO_MINIMO\n"
        "  FROM ORDAX_VEN.PRODUTO PR\n"
        " WHERE CAST(PR.CODIGO_PRODUTO AS varchar(20)) = CAST(:codigo_produto AS varchar)\n"
        " ORDER BY PR.SEQUENCIAL_PRODUTO LIMIT 1"};

// Keyed by the terms as whole numbers, so every session computes the same key for them.
const db::Statement kPlanilhaTravaTermos{
    "order_lines.planilha_trava_termos",
    "SELECT pg_advisory_xact_lock(hashtextextended(concat_ws('|', 'liberacao_preco',\n"
    "         CAST(CAST(:empresa AS numeric) AS bigint), CAST(CAST(:cliente AS numeric) AS bigint),\n"
    "         CAST(CAST(:representante AS numeric) AS bigint), CAST(CAST(:tabela_preco AS numeric) AS "
    "bigint),\n"
    "         CAST(CAST(:condicao_pagamento AS numeric) AS bigint), CAST(CAST(:sequencial_produto AS "
    "numeric) AS bigint)),\n"
    "       0))"};

// Every release of the product that meets the terms gets the same values, dates included: a row
// valid from 1 to 31 March, saved with 10 to 20 March, ends up valid from 10 to 20 March only. The
// terms are tested against the row's old dates. When nothing matches, no row changes and no error
// is raised.
const db::Statement kPlanilhaAtualizaLiberacoes{
    "order_lines.planilha_atualiza_liberacoes",
    "UPDATE ORDAX_VEN.LIBERACAO_PRECO LP SET\n" + kValoresLiberacao + " WHERE " + kTermosPlanilha +
        "   AND LP.SEQUENCIAL_PRODUTO = CAST(:sequencial_produto AS numeric)"};

// Does not look for an existing release, so running it after an update that did match adds a
// second one. Condition 0 is stored as NULL, which the terms read back as 0. The user is recorded
// here and is not touched by the update.
const db::Statement kPlanilhaInsereLiberacao{
    "order_lines.planilha_insere_liberacao",
    "INSERT INTO ORDAX_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
    "CODIGO_REPRESENTANTE,\n"
    "       SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR,\n"
    "       PRECO_LIBERADO, PESO_MINIMO_LIBERACAO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, COMISSAO,\n"
    "       ALTERA_COMISSAO, REDE, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, USUARIO)\n"
    "VALUES (nextval('ordax_ven.sq_liberacao_preco'), CAST(:empresa AS numeric), CAST(:cliente AS numeric),\n"
    "        CAST(:representante AS numeric), CAST(:tabela_preco AS numeric),\n"
    "        NULLIF(CAST(:condicao_pagamento AS numeric), 0), CAST(:sequencial_produto AS numeric),\n"
    "        CAST(:preco_anterior AS numeric), CAST(:preco_liberado AS numeric),\n"
    "        CASE WHEN CAST(:rede AS numeric) = 1 THEN NULL ELSE CAST(:peso_minimo_liberacao AS numeric) "
    "END,\n"
    "        CAST(:data_vencimento AS date), CAST(:data_vencimento_final AS date), CAST(:comissao AS "
    "numeric),\n"
    "        CAST(:altera_comissao AS numeric), CAST(:rede AS numeric), CAST(:venda_liberada AS numeric),\n"
    "        CAST(:liberado_preco_fora_alcada AS numeric), ordax.usuario_banco())"};

// Removes whole releases even when the chosen dates cover only part of their span. A NULL in any
// of the parameters makes the comparison fail for every row, so nothing is deleted.
const db::Statement kPlanilhaExcluiLiberacoes{
    "order_lines.planilha_exclui_liberacoes",
    "DELETE FROM ORDAX_VEN.LIBERACAO_PRECO LP WHERE " + kTermosPlanilha +
        "   AND LP.SEQUENCIAL_PRODUTO = CAST(:sequencial_produto AS numeric)"};

// Returns the list row's own id along with the product, because the delete of a standard product
// goes by that id.
const db::Statement kProdutosPadrao{
    "order_lines.planilha_produtos_padrao",
    "SELECT P.ID_LIBERACAO_PRECO_PRODUTO, P.SEQUENCIAL_PRODUTO,\n"
    "       CAST(PR.CODIGO_PRODUTO AS varchar(20)) AS CODIGO_PRODUTO, PR.DESCRICAO\n"
    "  FROM ORDAX_VEN.LIBERACAO_PRECO_PRODUTO P\n"
    "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    " ORDER BY " +
        kOrdemProduto + ", P.SEQUENCIAL_PRODUTO"};

// Takes no parameters either: the standard products are one list shared by all companies and
// clients.
void preparaProdutosPadrao(db::Query& padrao) {
    padrao.name = "Q_ProdutosPadrao";
    padrao.sql() = kProdutosPadrao.text();
}

// Inserting from a SELECT means an unknown code adds nothing and raises no error. A product
// already listed also adds nothing, so a count of zero rows does not tell the two apart. ON
// CONFLICT needs a unique constraint or index on SEQUENCIAL_PRODUTO, without which PostgreSQL
// rejects the statement.
const db::Statement kInsereProdutoPadrao{
    "order_lines.planilha_insere_produto_padrao",
    "INSERT INTO ORDAX_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO)\n"
    "SELECT nextval('ordax_ven.sq_liberacao_preco_produto'), PR.SEQUENCIAL_PRODUTO\n"
    "  FROM ORDAX_VEN.PRODUTO PR\n"
    " WHERE CAST(PR.CODIGO_PRODUTO AS varchar(20)) = CAST(:codigo_produto AS varchar)\n"
    "ON CONFLICT (SEQUENCIAL_PRODUTO) DO NOTHING"};

// Releases of the product stay. On the sheet it then moves to the PADRAO 0 rows if a release meets
// the terms, and otherwise disappears.
const db::Statement kExcluiProdutoPadrao{
    "order_lines.planilha_exclui_produto_padrao",
    "DELETE FROM ORDAX_VEN.LIBERACAO_PRECO_PRODUTO\n"
    " WHERE ID_LIBERACAO_PRECO_PRODUTO = CAST(:ID_LIBERACAO_PRECO_PRODUTO AS numeric)"};

// The join gives a client one row per active representative, which DISTINCT reduces to one. A
// client without an active representative is not offered.
const db::Statement kPlanilhaPesquisaCliente{
    "order_lines.planilha_pesquisa_cliente",
    "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\"\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  JOIN ORDAX_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  JOIN ORDAX_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
    " WHERE CR.DATA_EXCLUSAO IS NULL  AND CR.USUARIO_EXCLUSAO IS NULL\n"
    " ORDER BY E.FANTASIA"};

// Restricted to the active representatives of the chosen client, so CODIGO_CLIENTE must be bound
// first.
const db::Statement kPlanilhaPesquisaRepresentante{
    "order_lines.planilha_pesquisa_representante",
    "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\"\n"
    "  FROM ORDAX_FIN.CLIENTE_REPRESENTANTE CR\n"
    "  JOIN ORDAX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
    "  JOIN ORDAX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
    "  JOIN ORDAX_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
    " WHERE CR.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)\n"
    "   AND CR.DATA_EXCLUSAO IS NULL  AND CR.USUARIO_EXCLUSAO IS NULL\n"
    " ORDER BY E.FANTASIA"};

// Uses the same conditions as kPlanilhaTabelasDoRepresentante, so the search offers the tables
// that list holds. The number is returned as text, the form kPlanilhaTabela compares.
const db::Statement kPlanilhaPesquisaTabela{
    "order_lines.planilha_pesquisa_tabela",
    "SELECT CAST(T.NUMERO_TABELA AS varchar(20)) \"Número Tabela\", T.DESCRICAO \"Descrição\"\n"
    "  FROM ORDAX_VEN.TABELA_PRECO T\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO_REPRESENTANTE TP ON TP.SEQUENCIAL_TABELA_PRECO = "
    "T.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE TP.CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS numeric)\n"
    "   AND T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
    "   AND COALESCE(T.CANCELADO, 0) <> 1"};

// Leaves out products already on the standard list, for which kInsereProdutoPadrao would add
// nothing.
const db::Statement kPlanilhaPesquisaProduto{
    "order_lines.planilha_pesquisa_produto",
    "SELECT CAST(PR.CODIGO_PRODUTO AS varchar(20)) \"Código\", PR.DESCRICAO \"Descrição\"\n"
    "  FROM ORDAX_VEN.PRODUTO PR\n"
    " WHERE NOT " +
        kPadrao};

}  // namespace ordax::order_lines
