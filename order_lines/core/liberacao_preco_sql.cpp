/*
 * Holds the SQL with which price releases are listed, saved and deleted, and with which their
 * client, agent, table, condition, product and price are looked up. Three text fragments are
 * shared, so statements built on the same one apply the same joins and filters. Each fragment ends
 * inside a WHERE clause: what follows it must begin with AND or ORDER BY. The fragments must stay
 * defined above the statements that join them, because objects at namespace scope are initialized
 * in the order of their definitions. Two functions put texts into queries, one of them adding the
 * insert, update and delete; the rest are plain constants.
 */
#include "order_lines/core/liberacao_preco_sql.h"

#include <string>

namespace ordax::order_lines {

namespace {

// The release with its parties as the list shows them; the grid's columns carry their names as the
// title sort orders by them. Product code and table number are read as
// text: the release screens take them as typed.
const std::string kColunasLiberacao =
    "SELECT L.CODIGO_CLIENTE, EC.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ AS CGC_CLIENTE,\n"
    "       EC.FANTASIA AS \"CLIENTE\", EC.NOME AS RAZAO_SOCIAL_CLIENTE, L.SEQUENCIAL_PRODUTO,\n"
    "       CAST(PR.CODIGO_PRODUTO AS varchar(20)) AS CODIGO_PRODUTO, PR.DESCRICAO AS \"PRODUTO\",\n"
    "       L.CODIGO_REPRESENTANTE, ER.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_REPRESENTANTE,\n"
    "       ER.NOME AS RAZAO_SOCIAL_REPRESENTANTE, ER.FANTASIA AS \"REPRESENTANTE\",\n"
    "       L.DATA_VENCIMENTO AS \"DATA_VENCIMENTO\", L.PRECO_ANTERIOR AS \"PRECO_ANTERIOR\",\n"
    "       L.PRECO_LIBERADO AS \"PRECO_LIBERADO\", L.ID_LIBERACAO_PRECO, L.CODIGO_EMPRESA, L.SEQUENCIAL_TABELA_PRECO,\n"
    "       L.ALTERA_COMISSAO, CAST(T.NUMERO_TABELA AS varchar(20)) AS NUMERO_TABELA, T.DESCRICAO AS TABELA_PRECO,\n"
    "       L.SEQUENCIAL_CONDICAO_PAGAMENTO, L.COMISSAO, CP.CODIGO_CONDICAO_PAGAMENTO,\n"
    "       CP.DESCRICAO AS CONDICAO_PAGAMENTO, L.USUARIO, L.PRECO_CUSTO_ANTERIOR, L.PRECO_CUSTO_LIBERADO,\n"
    "       L.ALTERA_PRECO_CUSTO, L.VENDA_LIBERADA, L.LIBERADO_PRECO_FORA_ALCADA, L.PESO_MINIMO_LIBERACAO,\n"
    "       COALESCE(T.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA, L.REDE, L.SEQUENCIAL_ITEM_PEDIDO\n"
    "  FROM ORDAX_VEN.LIBERACAO_PRECO L\n"
    "  JOIN ORDAX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
    "  JOIN ORDAX_VEN.V_ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "  JOIN ORDAX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE\n"
    "  JOIN ORDAX_VEN.V_ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO\n"
    "  LEFT JOIN ORDAX_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    " WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n";

// The conditions of the client's situation that the table accepts: a table priced by condition
// ("CA") lists them, a table priced per item ("CO") has items for them, a table by unit ("UN")
// takes any.
const std::string kCondicoesDoClienteNaTabela =
    "  FROM ORDAX_VEN.CONDICAO_PAGAMENTO P\n"
    "  JOIN ORDAX_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  JOIN ORDAX_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CAST(:SEQUENCIAL_TABELA_PRECO AS numeric)\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)\n"
    "   AND (T.TIPO_PRECO = 'UN'\n"
    "        OR (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO_CONDICAO TC\n"
    "                                             WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "                                               AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "                                                   = P.SEQUENCIAL_CONDICAO_PAGAMENTO))\n"
    "        OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM ORDAX_VEN.ITEM_PRECO IP\n"
    "                                             WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "                                               AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "                                                   = P.SEQUENCIAL_CONDICAO_PAGAMENTO)))\n";

// Tables of the company when tables belong to one company.
const std::string kFiltroEmpresaTabela =
    "   AND (COALESCE(CAST(:DESCENTRALIZADA AS numeric), 0) <> 1 OR T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric))\n";

}  // namespace

// Lists one company's releases, latest expiry first, with the higher id first among equal dates so
// the order is stable. The condition is the only LEFT JOIN in the shared columns: a release stored
// without a condition still appears, with Null in the condition's code and description. The
// client, agent, product and table are inner joins, so a release that lacks one of them is not
// listed.
const db::Statement kLiberacoes{"order_lines.liberacoes_preco",
                                "/*PRG#295*/\n" + kColunasLiberacao +
                                    "/* Clausula ORDER BY */\n"
                                    " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC"};

// Takes the first row of the same list once cancelled tables are left out, so its columns match
// those of kLiberacoes. "Last" means the latest expiry date, not the latest entry: id 8 expiring
// on the 20th comes before id 9 expiring on the 10th. The only parameter is the company, so the
// row may belong to any client or agent.
const db::Statement kUltimaLiberacao{"order_lines.ultima_liberacao_preco",
                                     "/*PRG#295*/\n" + kColunasLiberacao +
                                         "   AND T.CANCELADO <> 1\n"
                                         " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC\n"
                                         " LIMIT 1"};

// Fills the query and its write statements but opens and runs nothing. The writes are spelled out
// because the list joins several tables, while only LIBERACAO_PRECO may be changed. A column added
// to the release has to be added to the select fragment, the insert and, if it can be edited
// later, the update.
void preparaLiberacoes(db::Query& liberacoes, db::UpdateSql& atualizacao) {
    liberacoes.name = "MainTable";
    liberacoes.sql() = kLiberacoes.text();
    // Who released the price is the session's database user, whatever the row says.
    atualizacao.insertSql =
        "INSERT INTO ORDAX_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA,\n"
        "       CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO,\n"
        "       PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR,\n"
        "       PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA,\n"
        "       PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO, USUARIO)\n"
        "VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE,\n"
        "        :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :PRECO_ANTERIOR,\n"
        "        :PRECO_LIBERADO, :DATA_VENCIMENTO, :COMISSAO, :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR,\n"
        "        :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO, :VENDA_LIBERADA, :LIBERADO_PRECO_FORA_ALCADA,\n"
        "        :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO, ordax.usuario_banco())";
    // Changes only the released prices, commission, flags, minimum weight and network mark. The
    // client, company, agent, table, condition, product, expiry, previous prices, order item and
    // user keep what the insert stored, so an edit to one of those in the row does not reach the
    // database through this statement.
    atualizacao.modifySql =
        "UPDATE ORDAX_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = :PRECO_LIBERADO,\n"
        "       PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,\n"
        "       ALTERA_COMISSAO = :ALTERA_COMISSAO, COMISSAO = :COMISSAO, VENDA_LIBERADA = :VENDA_LIBERADA,\n"
        "       LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA,\n"
        "       PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO, REDE = :REDE\n"
        " WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO";
    // Finds the row by its key alone, as the update does. If the release is already gone, the
    // statement matches no row and raises no SQL error.
    atualizacao.deleteSql = "DELETE FROM ORDAX_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO";
}

// Gives the percentage ranges linked to the session's database user, lowest minimum first, with
// the id settling ties. Both names are trimmed so padding blanks cannot prevent a match. A user
// may have several ranges, hence several rows; a user with none gets an empty result.
const db::Statement kFaixasLiberacaoUsuario{
    "order_lines.faixas_liberacao_usuario",
    "SELECT L.PERCENTUAL_MINIMO, L.PERCENTUAL_MAXIMO, L.TIPO_FAIXA\n"
    "  FROM ORDAX_VEN.FAIXA_LIBERACAO_PRECO L\n"
    "  JOIN ORDAX_VEN.FAIXA_LIBERACAO_PRECO_USER U ON U.ID_FAIXA_LIBERACAO_PRECO = L.ID_FAIXA_LIBERACAO_PRECO\n"
    " WHERE TRIM(U.USUARIO) = TRIM(ordax.usuario_banco())\n"
    " ORDER BY L.PERCENTUAL_MINIMO, L.ID_FAIXA_LIBERACAO_PRECO"};

// MAX without GROUP BY returns exactly one row even when no employee has this user name, and
// COALESCE turns the resulting Null into 0. The caller can therefore read the field without
// testing for an empty result. If several employees share the name, the highest value counts.
const db::Statement kPermissaoForaFaixa{
    "order_lines.permissao_fora_faixa",
    "SELECT COALESCE(MAX(F.PERMITE_PREC_FORA_FX_LIBERACAO), 0) AS PERMITE_PREC_FORA_FX_LIBERACAO\n"
    "  FROM ORDAX_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(ordax.usuario_banco())"};

// Compares the number as text, so letters typed by the user find nothing instead of failing in a
// numeric cast. With DESCENTRALIZADA 1 only the company's own table can match; with 0 or Null any
// company's can, and the ORDER BY then prefers the company's own. For example, if companies 1 and
// 2 both have table 10, company 2 gets its own, while company 3 gets the one with the lower
// SEQUENCIAL_TABELA_PRECO. NULLS LAST keeps tables without a company behind the others.
const db::Statement kTabelaLiberacao{
    "order_lines.tabela_liberacao",
    "SELECT /*PRG#295*/ T.SEQUENCIAL_TABELA_PRECO, T.DESCRICAO, T.TIPO_PRECO,\n"
    "       COALESCE(T.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA\n"
    "  FROM ORDAX_VEN.TABELA_PRECO T\n"
    " WHERE CAST(T.NUMERO_TABELA AS varchar(20)) = CAST(:NUMERO_TABELA AS varchar)\n" +
        kFiltroEmpresaTabela +
        " ORDER BY (T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)) DESC NULLS LAST, T.SEQUENCIAL_TABELA_PRECO\n"
        " LIMIT 1"};

// The answer is whether a row comes back, not its value: one row for a table of type 'UN', none
// for another type or for an unknown or Null table.
const db::Statement kTabelaPorUnidade{
    "order_lines.tabela_por_unidade",
    "SELECT /*PRG#295*/ 1 FROM ORDAX_VEN.TABELA_PRECO TP\n"
    " WHERE TP.TIPO_PRECO = 'UN' AND TP.SEQUENCIAL_TABELA_PRECO = CAST(:SEQUENCIAL_TABELA_PRECO AS numeric)"};

// The price of the tier the quantity falls in (tables whose price varies with the quantity), else
// the item's price; then what the condition adds or takes off.
const db::Statement kPrecoTabelaLiberacao{
    "order_lines.preco_tabela_liberacao",
    "SELECT Y.PRECO + CASE WHEN Y.ACRESCIMO = 0 THEN 0 ELSE ROUND(Y.PRECO * Y.ACRESCIMO / 100, CAST(Y.PRECISAO AS int)) END\n"
    "               - CASE WHEN Y.LIMITE_DESCONTO = 0 THEN 0\n"
    "                      ELSE ROUND(Y.PRECO * Y.LIMITE_DESCONTO / 100, CAST(Y.PRECISAO AS int)) END AS PRECO,\n"
    "       Y.PRECO_CUSTO, Y.VENDA_LIBERADA\n"
    "  FROM (SELECT CASE WHEN X.VARIACAO_UNIDADE_VENDIDA = 1 THEN\n"
    "                 CASE WHEN X.FAIXA1 >= X.UNIDADE OR X.FAIXA2 IS NULL THEN X.PRECO + X.VLR_DESCONTO_FAIXA\n"
    "                      WHEN X.FAIXA2 >= X.UNIDADE OR X.FAIXA3 IS NULL THEN X.PRECO + X.VLR_DESCONTO_FAIXA2\n"
    "                      WHEN X.FAIXA3 >= X.UNIDADE OR X.FAIXA4 IS NULL THEN X.PRECO + X.VLR_DESCONTO_FAIXA3\n"
    "                      WHEN X.FAIXA4 >= X.UNIDADE OR X.FAIXA5 IS NULL THEN X.PRECO + X.VLR_DESCONTO_FAIXA4\n"
    "                      WHEN X.FAIXA5 >= X.UNIDADE OR X.FAIXA6 IS NULL THEN X.PRECO + X.VLR_DESCONTO_FAIXA5\n"
    "                      ELSE X.PRECO + X.VLR_DESCONTO_FAIXA6 END\n"
    "               ELSE X.PRECO_ORIGINAL END AS PRECO,\n"
    "               X.PRECO_CUSTO, X.VENDA_LIBERADA, X.ACRESCIMO, X.PRECISAO, X.LIMITE_DESCONTO\n"
    "          FROM (SELECT CASE WHEN COALESCE(V.PERMITE_DESCONTO, 0) = 1 THEN V.PRECO - (V.PRECO * (V.DESCONTO / 100))\n"
    "                            ELSE V.PRECO END AS PRECO,\n"
    "                       COALESCE(V.PRECO, 0) AS PRECO_ORIGINAL, COALESCE(V.PRECO_CUSTO, 0) AS PRECO_CUSTO,\n"
    "                       V.FAIXA1, V.FAIXA2, V.FAIXA3, V.FAIXA4, V.FAIXA5, V.FAIXA6,\n"
    "                       V.DESCONTO_FAIXA, V.DESCONTO_FAIXA2, V.DESCONTO_FAIXA3, V.DESCONTO_FAIXA4,\n"
    "                       V.DESCONTO_FAIXA5, V.DESCONTO_FAIXA6,\n"
    "                       V.VLR_DESCONTO_FAIXA, V.VLR_DESCONTO_FAIXA2, V.VLR_DESCONTO_FAIXA3,\n"
    "                       V.VLR_DESCONTO_FAIXA4, V.VLR_DESCONTO_FAIXA5, V.VLR_DESCONTO_FAIXA6,\n"
    "                       V.VENDA_LIBERADA, COALESCE(V.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA,\n"
    "                       COALESCE(TC.ACRESCIMO, 0) AS ACRESCIMO, COALESCE(TC.PRECISAO, 0) AS PRECISAO,\n"
    "                       COALESCE(TC.LIMITE_DESCONTO, 0) AS LIMITE_DESCONTO,\n"
    "                       COALESCE(CAST(:UNIDADE AS numeric), 0) AS UNIDADE\n"
    "                  FROM ORDAX_VEN.V_TABELA_PRECO_VARIACAO V\n"
    "                  LEFT JOIN ORDAX_VEN.TABELA_PRECO_CONDICAO TC\n"
    "                    ON TC.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO\n"
    "                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:SEQUENCIAL_CONDICAO_PAGAMENTO AS numeric)\n"
    "                 WHERE V.SEQUENCIAL_TABELA_PRECO = CAST(:SEQUENCIAL_TABELA_PRECO AS numeric)\n"
    "                   AND V.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS numeric)) X) Y"};

// Tests one condition with the same joins and rules that kCondicoesPermitidas lists by, so the
// check and the list cannot disagree; change the rule in the shared fragment, not here. No row
// means the condition is refused, which is also the result for an unknown client or table, or a
// table whose type is none of the three handled.
const db::Statement kCondicaoPermitida{
    "order_lines.condicao_permitida",
    "SELECT 1\n" + kCondicoesDoClienteNaTabela +
        "   AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:SEQUENCIAL_CONDICAO_PAGAMENTO AS numeric)\n"
        " LIMIT 1"};

// The client situation's main condition comes first, then the others by their sequence. The window
// count repeats the total on each row, so the first row already tells whether there is a choice:
// with three conditions, each row carries QTDE_CONDICAO 3. When nothing is allowed there are no
// rows, and so no count of 0 to read.
const db::Statement kCondicoesPermitidas{
    "order_lines.condicoes_permitidas",
    "SELECT P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO,\n"
    "       COALESCE(S.PRINCIPAL, 0) AS PRINCIPAL, COUNT(1) OVER () AS QTDE_CONDICAO\n" +
        kCondicoesDoClienteNaTabela +
        " ORDER BY COALESCE(S.PRINCIPAL, 0) DESC, P.SEQUENCIAL_CONDICAO_PAGAMENTO"};

// Finds an entity by the code users see and returns the client and agent codes that other
// statements here take as parameters. The subqueries give Null when the entity is not a client or
// not an agent, so the caller must test the one it needs. MIN settles on one code if the entity
// has several records. An inactive entity is still returned, with ATIVA 0, which leaves the
// decision to the caller.
const db::Statement kEntidadeLiberacao{
    "order_lines.entidade_liberacao",
    "SELECT E.ID_ENTIDADE, E.FANTASIA, COALESCE(E.ATIVA, 0) AS ATIVA,\n"
    "       (SELECT MIN(C.CODIGO_CLIENTE) FROM ORDAX_FIN.CLIENTE C WHERE C.ID_ENTIDADE = E.ID_ENTIDADE) AS CODIGO_CLIENTE,\n"
    "       (SELECT MIN(R.CODIGO_REPRESENTANTE) FROM ORDAX_FIN.REPRESENTANTE R WHERE R.ID_ENTIDADE = E.ID_ENTIDADE)\n"
    "         AS CODIGO_REPRESENTANTE\n"
    "  FROM ORDAX_VEN.V_ENTIDADE E\n"
    " WHERE E.CODIGO_ENTIDADE = CAST(:CODIGO_ENTIDADE AS numeric)\n"
    " ORDER BY E.ID_ENTIDADE LIMIT 1"};

// Turns a typed product code into its SEQUENCIAL_PRODUTO, the key that releases store. The
// comparison is made on text, as for the table number, so a code that is not numeric gives no row
// rather than an error. If products share a code, the lowest sequence wins each time.
const db::Statement kProdutoLiberacao{
    "order_lines.produto_liberacao",
    "SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO FROM ORDAX_VEN.PRODUTO P\n"
    " WHERE CAST(P.CODIGO_PRODUTO AS varchar(20)) = CAST(:CODIGO_PRODUTO AS varchar)\n"
    " ORDER BY P.SEQUENCIAL_PRODUTO LIMIT 1"};

// Only resolves the code to its key and description. It does not look at the client or the table,
// so whether the condition may be used still has to be asked of kCondicaoPermitida with the key
// found here.
const db::Statement kCondicaoPorCodigo{
    "order_lines.condicao_por_codigo",
    "SELECT P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.DESCRICAO FROM ORDAX_VEN.CONDICAO_PAGAMENTO P\n"
    " WHERE P.CODIGO_CONDICAO_PAGAMENTO = CAST(:CODIGO_CONDICAO_PAGAMENTO AS varchar)\n"
    " ORDER BY P.SEQUENCIAL_CONDICAO_PAGAMENTO LIMIT 1"};

// The client's default table comes first, so the first row can serve as the suggestion; without a
// default it is the table with the lowest sequence. A Null in CANCELADO counts as not cancelled,
// and a Null in PADRAO as not default. DESCENTRALIZADA must be bound as well as the company, since
// the company filter has an effect only when it is 1.
const db::Statement kTabelasDoCliente{
    "order_lines.tabelas_do_cliente_liberacao",
    "SELECT T.SEQUENCIAL_TABELA_PRECO, CAST(T.NUMERO_TABELA AS varchar(20)) AS NUMERO_TABELA, T.DESCRICAO\n"
    "  FROM ORDAX_FIN.CLIENTE_TABELA_PRECO C\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)\n"
    "   AND COALESCE(T.CANCELADO, 0) <> 1\n" +
        kFiltroEmpresaTabela + " ORDER BY COALESCE(C.PADRAO, 0) DESC, T.SEQUENCIAL_TABELA_PRECO"};

// Like the client's tables, but with no default to put first. QTDE_TABELA is counted after the
// filters, so cancelled tables and those the company filter rejects are not in it; a value of 1
// means the agent has a single usable table.
const db::Statement kTabelasDoRepresentante{
    "order_lines.tabelas_do_representante_liberacao",
    "SELECT T.SEQUENCIAL_TABELA_PRECO, CAST(T.NUMERO_TABELA AS varchar(20)) AS NUMERO_TABELA, T.DESCRICAO,\n"
    "       COUNT(1) OVER () AS QTDE_TABELA\n"
    "  FROM ORDAX_VEN.TABELA_PRECO_REPRESENTANTE TP\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE TP.CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS numeric)\n"
    "   AND COALESCE(T.CANCELADO, 0) <> 1\n" +
        kFiltroEmpresaTabela + " ORDER BY T.SEQUENCIAL_TABELA_PRECO"};

// An agreement's key left empty matches any; the client's head office's agreements marked for its
// network count for the client too. The most specific one comes first.
const db::Statement kAcordoComercialLiberacao{
    "order_lines.acordo_comercial_liberacao",
    "SELECT D.DESCONTO_INSTRUCAO AS DESCONTO_FIXO, D.DESCONTO_INSTRUCAO_ACRESCIDO AS DESCONTO_ACRESCIDO\n"
    "  FROM ORDAX_VEN.CONDICAO_DESCONTO D\n"
    " WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = CAST(:p_codigo_empresa AS numeric))\n"
    "   AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = CAST(:p_codigo_representante AS numeric))\n"
    "   AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL\n"
    "        OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:p_condicao_pagamento AS numeric))\n"
    "   AND (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = CAST(:p_codigo_cliente AS numeric)\n"
    "        OR (COALESCE(D.INCLUIR_REDE, 0) = 1\n"
    "            AND EXISTS (SELECT 1 FROM ORDAX_FIN.CLIENTE C\n"
    "                          JOIN ORDAX_FIN.CLIENTE M ON M.CGC = C.CGC_MATRIZ\n"
    "                         WHERE C.CODIGO_CLIENTE = CAST(:p_codigo_cliente AS numeric)\n"
    "                           AND M.CODIGO_CLIENTE = D.CODIGO_CLIENTE)))\n"
    " ORDER BY COALESCE(D.CODIGO_EMPRESA, 0) DESC, COALESCE(D.CODIGO_CLIENTE, 0) DESC,\n"
    "          COALESCE(D.CODIGO_REPRESENTANTE, 0) DESC, COALESCE(D.SEQUENCIAL_ESPECIE_COBRANCA, 0) DESC,\n"
    "          COALESCE(D.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) DESC, D.ID_CONDICAO_DESCONTO\n"
    " LIMIT 1"};

// Takes no parameters and lists the entities that have an agent record, whatever their company.
// The quoted aliases are the column titles; without the quotes PostgreSQL would fold them to lower
// case. The text ends inside its WHERE clause, so an added condition must begin with AND.
const db::Statement kPesquisaRepresentanteLiberacao{
    "order_lines.pesquisa_representante_liberacao",
    " SELECT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\"    FROM ORDAX_VEN.V_ENTIDADE E, "
    "ORDAX_FIN.REPRESENTANTE R   WHERE E.ID_ENTIDADE = R.ID_ENTIDADE "};

// Limited to the clients linked to one agent. DISTINCT keeps an entity to one line when several
// client records or links lead to it. With DISTINCT, PostgreSQL accepts only selected expressions
// in ORDER BY, so FANTASIA must stay among the columns while the list is sorted by it.
const db::Statement kPesquisaClienteLiberacao{
    "order_lines.pesquisa_cliente_liberacao",
    "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\",\n"
    "       E.CPF_CNPJ \"CNPJ\"\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  JOIN ORDAX_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  JOIN ORDAX_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
    " WHERE CR.CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS numeric)\n"
    " ORDER BY E.FANTASIA"};

// Offers the agent's tables and gives the number as text, the form in which kTabelaLiberacao looks
// it up. The company filter starts with AND and therefore has to follow the WHERE conditions. It
// needs DESCENTRALIZADA and CODIGO_EMPRESA bound besides the agent.
const db::Statement kPesquisaTabelaLiberacao{
    "order_lines.pesquisa_tabela_liberacao",
    "SELECT CAST(T.NUMERO_TABELA AS varchar(20)) \"Número Tabela\", T.DESCRICAO \"Descrição\"\n"
    "  FROM ORDAX_VEN.TABELA_PRECO T\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO_REPRESENTANTE TP ON TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE TP.CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS numeric)\n"
    "   AND T.CANCELADO <> 1\n" +
        kFiltroEmpresaTabela};

// Uses the same rule as kCondicaoPermitida, so a condition picked here also passes that check for
// the same client and table. The code it shows is what kCondicaoPorCodigo resolves to a key.
const db::Statement kPesquisaCondicaoLiberacao{
    "order_lines.pesquisa_condicao_liberacao",
    "SELECT DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO \"Código\"\n" +
        kCondicoesDoClienteNaTabela};

// Offers only products that have a price item on the chosen table. EXISTS, rather than a join,
// keeps one line per product even where the table holds a separate item for each payment
// condition. With no table chosen the comparison is with Null and the list is empty.
const db::Statement kPesquisaProdutoLiberacao{
    "order_lines.pesquisa_produto_liberacao",
    "SELECT CAST(P.CODIGO_PRODUTO AS varchar(20)) \"Código\", P.DESCRICAO \"Descrição\"\n"
    "  FROM ORDAX_VEN.PRODUTO P\n"
    " WHERE EXISTS (SELECT 1 FROM ORDAX_VEN.ITEM_PRECO I\n"
    "                WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "                  AND I.SEQUENCIAL_TABELA_PRECO = CAST(:SEQUENCIAL_TABELA_PRECO AS numeric))"};

// Lists only the companies for which the database's permission function returns 1. The mask '09'
// pads the code to two digits and trim removes the blank that to_char reserves for the sign, so
// company 3 reads "(03) " and then its name. ORDER BY 2 sorts by that text, and the padding is
// what puts "(02)" before "(10)".
const db::Statement kEmpresasLiberacao{
    "order_lines.empresas_liberacao",
    "SELECT E.CODIGO_EMPRESA, concat('(', trim(to_char(E.CODIGO_EMPRESA, '09')), ') ', E.RAZAO_SOCIAL) AS NOME\n"
    "  FROM ORDAX_FIS.EMPRESA E\n"
    " WHERE ordax.permissao_empresa(E.CODIGO_EMPRESA) = 1\n"
    " ORDER BY 2"};

// Sets only the name and the text; opening the query is left to the caller. The text has no
// parameters to bind, as the permission function decides which companies appear.
void preparaEmpresasLiberacao(db::Query& empresas) {
    empresas.name = "Q_Empresa";
    empresas.sql() = kEmpresasLiberacao.text();
}

// COALESCE covers a Null flag, turning it into 0, the value with which kFiltroEmpresaTabela
// accepts tables of any company. It does not cover a company without a parameter row: the result
// is then empty and the caller has to handle that.
const db::Statement kParametrosLiberacao{
    "order_lines.parametros_liberacao",
    "SELECT P.UTILIZA_ORDEM_CARREGAMENTO, P.CONSULTA_SINTEGRA, P.CONSULTA_SINTEGRA_MARCHANT, P.UTILIZA_FRETE_PEDIDO,\n"
    "       P.DIAS_MAXIMO_ENTREGA, COALESCE(P.TABELA_PRECO_DESCENTRALIZADA, 0) AS TABELA_PRECO_DESCENTRALIZADA,\n"
    "       P.FILTRO_DIGITACAO_PEDIDO\n"
    "  FROM ORDAX_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"};

// Finds the releases that can serve an order item: those tied to this item and those tied to none.
// The expiry must equal the given date, so a later one does not match, and a Null quantity equals
// 0 on both sides. NULLS LAST puts the item's own release first, then the newest untied one: for
// item 50, with release 4 tied to it and 7 and 9 untied, the order is 4, 9, 7. With a Null item
// only untied releases match. The payment condition is not compared.
const db::Statement kLiberacaoDoItem{
    "order_lines.liberacao_do_item",
    "SELECT TMP.ID_LIBERACAO_PRECO\n"
    "  FROM (SELECT L.ID_LIBERACAO_PRECO, L.SEQUENCIAL_ITEM_PEDIDO\n"
    "          FROM ORDAX_VEN.LIBERACAO_PRECO L\n"
    "         WHERE L.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)\n"
    "           AND L.CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS numeric)\n"
    "           AND L.SEQUENCIAL_TABELA_PRECO = CAST(:SEQUENCIAL_TABELA_PRECO AS numeric)\n"
    "           AND L.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS numeric)\n"
    "           AND L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
    "           AND L.DATA_VENCIMENTO = CAST(:DATA_VENCIMENTO AS date)\n"
    "           AND COALESCE(L.PESO_MINIMO_LIBERACAO, 0) = COALESCE(CAST(:QUANTIDADE AS numeric), 0)\n"
    "           AND ((L.SEQUENCIAL_ITEM_PEDIDO IS NULL)\n"
    "                OR (L.SEQUENCIAL_ITEM_PEDIDO = CAST(:SEQUENCIAL_ITEM_PEDIDO AS numeric)))) TMP\n"
    " ORDER BY TMP.SEQUENCIAL_ITEM_PEDIDO ASC NULLS LAST, TMP.ID_LIBERACAO_PRECO DESC"};

}  // namespace ordax::order_lines
