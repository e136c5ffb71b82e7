/*
 * Holds the SQL behind credit-limit requests, either as named statements or copied into datasets
 * by the two prepare functions. The list query supplies the rows, and the update object set up
 * beside it writes them back by the key as it was read. The credit position, the client reads and
 * the permission check are separate queries, each tied to one client or company by its parameters.
 * No function here binds a parameter or opens a dataset, so callers must do both after preparing.
 */
#include "order_lines/core/limite_solicitacao_sql.h"

#include <string>

#include "orders/core/pedido_sql.h"

namespace ordax::order_lines {

// Every column of the request is read plainly, so that a change or a deletion refuses a request the
// credit analysis changed since it was listed.
const db::Statement kSolicitacoes{
    "order_lines.solicitacoes_limite",
    "SELECT L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO, L.VALOR_SOLICITADO, L.MOTIVO,\n"
    "       L.SITUACAO, L.ORIGEM, L.DATA_SITUACAO, L.VALOR_ANTERIOR, L.VALOR_APROVADO, L.VALOR_RECOMENDADO,\n"
    "       L.OBSERVACAO, L.SEQUENCIAL_SITUACAO_CLIENTE, L.SITUACAO_APROVADA, L.DATA_APROVACAO,\n"
    "       L.USUARIO_APROVACAO,\n"
    "       CASE L.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Em Avaliação' WHEN 'A' THEN 'Aprovada'\n"
    "                       WHEN 'C' THEN 'Recusada' END AS INFO_SITUACAO,\n"
    "       C.TIPO_PESSOA, C.CGC, C.NOME AS RAZAO_SOCIAL, C.NOME_FANTAZIA,\n"
    "       CASE L.ORIGEM WHEN 'MA' THEN 'Manual' WHEN 'TE' THEN 'Telemarketing' WHEN 'EN' THEN 'Entidade Novo'\n"
    "                     WHEN 'ES' THEN 'Entidade Solicitação' WHEN 'PD' THEN 'Pedido Desktop'\n"
    "                     WHEN 'PW' THEN 'Pedido Web' WHEN 'FC' THEN 'Perfil Cliente' END AS ORIGEM_SOLICITACAO\n"
    "  FROM ORDAX_FIN.LIMITE_SOLICITACAO L\n"
    "  JOIN ORDAX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
    " WHERE C.CODIGO_CLIENTE = CASE WHEN CAST(:codigo_cliente AS numeric) = 0 THEN C.CODIGO_CLIENTE\n"
    "                               ELSE CAST(:codigo_cliente AS numeric) END\n"
    "   AND L.DATA BETWEEN CAST(:DATA_INICIO AS date) AND CAST(:DATA_FINAL AS date) + 1\n"
    " ORDER BY L.DATA, L.ID_LIMITE_SOLICITACAO"};

void preparaSolicitacoes(db::Query& solicitacoes, db::UpdateSql& atualizacao) {
    solicitacoes.sql() = kSolicitacoes.text();
    // The key comes from the row, so ID_LIMITE_SOLICITACAO must be filled before the insert is
    // applied. The approval columns are left out and take whatever the table defaults to.
    atualizacao.insertSql =
        "INSERT INTO ORDAX_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO,\n"
        "       VALOR_SOLICITADO, SITUACAO, ORIGEM)\n"
        "VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, :VALOR_SOLICITADO, :SITUACAO,\n"
        "        :ORIGEM)";
    // Only the reason and the amount are written, so edits to other columns of the row never reach
    // the table. The OLD_ parameter finds the request by the key it was read with.
    atualizacao.modifySql =
        "UPDATE ORDAX_FIN.LIMITE_SOLICITACAO SET MOTIVO = :MOTIVO, VALOR_SOLICITADO = :VALOR_SOLICITADO\n"
        " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO";
    atualizacao.deleteSql =
        "DELETE FROM ORDAX_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO";
}

// The lateral subquery names the three function results once, so that the tolerance and the
// available amount can reuse them. The tolerance is a percentage of the credit, and 0 without a
// matching category. Credit 1000, tolerance amount 100, debt 300 and pending orders 200 leave 1000
// + 100 - 300 - 200 = 600 available. A null counts as 0 in that sum but is still returned as null
// in its own column. The network limit comes from the client whose tax number equals CGC_MATRIZ,
// the lowest client code winning, and is 0 when there is none.
const db::Statement kSituacaoClienteSolicitacao{
    "order_lines.situacao_cliente_solicitacao",
    "SELECT S.DESCRICAO AS DESCRICAO_SITUACAO, C.CGC_MATRIZ,\n"
    "       COALESCE(C.LIMITE_PEDIDO, 0) AS VALOR_LIMITE_PEDIDO,\n"
    "       COALESCE((SELECT M.LIMITE_PEDIDO FROM ORDAX_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ\n"
    "                  ORDER BY M.CODIGO_CLIENTE LIMIT 1), 0) AS VALOR_LIMITE_PEDIDO_REDE,\n"
    "       X.CREDITO AS VALOR_CREDITO_TOTAL,\n"
    "       X.TOLERANCIA AS VALOR_TOLERANCIA_CTG,\n"
    "       X.DEBITO AS VALOR_DEBITO_FINANCEIRO,\n"
    "       X.PENDENTES AS VALOR_DEBITO_PED_EXIBICAO,\n"
    "       COALESCE(X.CREDITO, 0) + X.TOLERANCIA - COALESCE(X.DEBITO, 0) - COALESCE(X.PENDENTES, 0)\n"
    "         AS VALOR_DISPONIVEL_EXIBICAO\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  LEFT JOIN ORDAX_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
    " CROSS JOIN LATERAL (\n"
    "       SELECT V.CREDITO, V.DEBITO, V.PENDENTES,\n"
    "              COALESCE(V.CREDITO, 0) * COALESCE((SELECT CP.TOLERANCIA / 100 FROM ORDAX_VEN.CATEGORIA_PEDIDO CP\n"
    "                                                  WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "                                                        = CAST(:SEQUENCIAL_CATEGORIA_PEDIDO AS numeric)), 0)\n"
    "                AS TOLERANCIA\n"
    "         FROM (SELECT ORDAX_FIN.PKG_CLIENTE__LIMITE_CREDITO(C.CODIGO_CLIENTE) AS CREDITO,\n"
    "                      ORDAX_FIN.PKG_CLIENTE__VALOR_DEBITO(C.CODIGO_CLIENTE) AS DEBITO,\n"
    "                      ORDAX_FIN.PKG_CLIENTE__PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) AS PENDENTES) V) X\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)"};

void preparaSituacaoCliente(db::Query& situacao) {
    situacao.name = "Q_Situacao_Cliente";
    situacao.sql() = kSituacaoClienteSolicitacao.text();
}

// The column names match the client columns of kSolicitacoes, so a row read here can fill those
// fields by name.
const db::Statement kClienteDaSolicitacao{
    "order_lines.cliente_da_solicitacao",
    "  SELECT C.CODIGO_CLIENTE, C.CGC, C.NOME AS RAZAO_SOCIAL, C.NOME_FANTAZIA, C.TIPO_PESSOA "
    "  FROM ORDAX_FIN.CLIENTE C "
    "  WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)"};

// The parameter here is codigo, not CODIGO_CLIENTE as in the neighbouring statements.
const db::Statement kRazaoSocialCliente{
    "order_lines.razao_social_cliente",
    "SELECT C.NOME AS RAZAO_SOCIAL FROM ORDAX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = CAST(:codigo AS numeric)"};

// The shared fragment must supply the column list and the FROM clause, since only the WHERE is
// added here. The text is joined during static initialisation, so the fragment must already have
// its value by then.
const db::Statement kValidaUsuarioSolicitacao{
    "order_lines.valida_usuario_solicitacao",
    "SELECT\n" + std::string(orders::kCreditoDosParametros) +
        " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"};

// The quoted aliases keep their capitals and accents, so code that reads a column by name must
// spell it the same way.
const db::Statement kPesquisaClienteSolicitacao{
    "order_lines.pesquisa_cliente_solicitacao",
    "/*PRG# 9086*/\n"
    "SELECT C.CODIGO_CLIENTE AS \"Código\", C.NOME AS \"Razão Social\", C.CGC AS \"CNPJ\"\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    " ORDER BY C.NOME"};

}  // namespace ordax::order_lines
