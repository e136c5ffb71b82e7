/*
 * Holds the SQL that the save of an order header consults, one narrow question per statement. The
 * answers come in two shapes: some statements give one row of flags or counts whatever they find,
 * while others answer by whether a row comes back at all, so the caller must know which shape it
 * is reading. Where the latest or first row is wanted, the ordering ends in an identifier so that
 * ties are settled the same way on each run. Apart from one DELETE, the statements are reads.
 */
#include "orders/core/gravacao_pedido_sql.h"

namespace ordax::orders {

// Returns all of the order's lines, not just the failing ones: SEM_GRUPO is null on a line whose
// group covers the category and destination. A product without a group is kept by the LEFT JOIN
// and, since its null group matches no ITEM_GRUPO_ICMS row, it is named in SEM_GRUPO with a null
// group code. concat skips a null description, so the product code still appears.
const db::Statement kGruposIcmsSemCategoria{
    "orders.grupos_icms_sem_categoria",
    "/*PRG# 0263*/\n"
    "SELECT GI.CODIGO_GRUPO_ICMS,\n"
    "       CASE WHEN NOT EXISTS (SELECT 1 FROM ORDAX_VEN.ITEM_GRUPO_ICMS IG\n"
    "                              WHERE IG.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS\n"
    "                                AND IG.DESTINO = CAST(:destino AS numeric)\n"
    "                                AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:categoria AS numeric))\n"
    "            THEN concat(PR.CODIGO_PRODUTO, ' ', SUBSTR(PR.DESCRICAO, 1, 20)) END AS SEM_GRUPO\n"
    "  FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
    "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN ORDAX_VEN.GRUPO_ICMS GI ON GI.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS\n"
    " WHERE IP.SEQUENCIAL_PEDIDO = CAST(:pedido AS numeric)\n"
    " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"};

// Three independent flags in one row, so the caller can tell an unknown region from one that is
// merely not the user's or the agent's. The user comes from the database function, not from a
// parameter. The agent is given by entity code and is led through ENTIDADE and REPRESENTANTE to
// its regions. A null region makes all three false.
const db::Statement kRegiaoDoPedido{
    "orders.regiao_do_pedido",
    "/*PRG# 0263*/\n"
    "SELECT EXISTS (SELECT 1 FROM ORDAX_FIN.REGIAO_VENDA RV\n"
    "                WHERE RV.SEQUENCIAL_REGIAO_VENDA = CAST(:regiao AS numeric)) AS EXISTE,\n"
    "       EXISTS (SELECT 1 FROM ORDAX_FIN.REGIAO_USUARIO RU\n"
    "                WHERE RU.SEQUENCIAL_REGIAO_VENDA = CAST(:regiao AS numeric)\n"
    "                  AND RU.USUARIO = ORDAX.USUARIO_BANCO()) AS DO_USUARIO,\n"
    "       EXISTS (SELECT 1 FROM ORDAX_FIN.REPRESENTANTE R\n"
    "                 JOIN ORDAX_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "                 JOIN ORDAX_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = "
    "R.CODIGO_REPRESENTANTE\n"
    "                WHERE E.CODIGO_ENTIDADE = CAST(:entidade AS numeric)\n"
    "                  AND RR.SEQUENCIAL_REGIAO_VENDA = CAST(:regiao AS numeric)) AS DO_AGENTE"};

// A date without a time reads as the day; with one, as the day and the time.
#define ORDAX_DATA_LIDA(c)                                       \
    "CASE WHEN " c " = date_trunc('day', " c ") THEN to_char(" c \
    ", 'DD/MM/YYYY')\n"                                          \
    "            ELSE to_char(" c ", 'DD/MM/YYYY HH24:MI:SS') END"

// The delivery is compared as a timestamp, time included, so an order for 14:30 does not match one
// for midnight of the same day. An order without an emission date shows its creation date in
// DIGITACAO. When several orders match, the one with the lowest number is reported. A null pedido
// would match nothing, because of the <> test.
const db::Statement kPedidoNaMesmaEntrega{
    "orders.pedido_na_mesma_entrega",
    "/*PRG# 0263*/\n"
    "SELECT " ORDAX_DATA_LIDA("P.DATA_ENTREGA") " AS ENTREGA,\n"
    "       " ORDAX_DATA_LIDA("COALESCE(P.DATA_EMISSAO, P.DATA_CRIACAO)") " AS DIGITACAO\n"
    "  FROM ORDAX_VEN.PEDIDO P\n"
    " WHERE P.SEQUENCIAL_PEDIDO <> CAST(:pedido AS numeric)\n"
    "   AND P.CODIGO_EMPRESA = CAST(:empresa AS numeric)\n"
    "   AND P.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "   AND P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
    "   AND P.DATA_ENTREGA = CAST(:entrega AS timestamp)\n"
    " ORDER BY P.SEQUENCIAL_PEDIDO LIMIT 1"};

#undef ORDAX_DATA_LIDA

// No row means the client has no block history. NULLS LAST keeps an undated row from coming out as
// the latest, as PostgreSQL sorts nulls first in descending order.
const db::Statement kUltimoBloqueioCliente{
    "orders.ultimo_bloqueio_cliente",
    "/*PRG# 0263*/\n"
    "SELECT TIPO, TIPO_MOTIVO FROM ORDAX_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
    " WHERE CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    " ORDER BY DATA DESC NULLS LAST, ID_HISTORICO_BLOQUEIO DESC LIMIT 1"};

// The answer is the presence of a row; the value 1 carries nothing.
const db::Statement kClienteDoRepresentante{"orders.cliente_do_representante",
                                            "/*PRG# 0263*/\n"
                                            "SELECT 1 FROM ORDAX_FIN.CLIENTE_REPRESENTANTE\n"
                                            " WHERE CODIGO_CLIENTE = CAST(:cliente AS numeric) AND "
                                            "CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
                                            " LIMIT 1"};

// Table numbers may repeat between companies. If companies 1 and 2 both have a table 15,
// descentralizada 1 with empresa 2 finds company 2's table, while descentralizada 0 ignores the
// company and takes the lowest SEQUENCIAL_TABELA_PRECO. A null switch acts as 1, since the OR then
// depends on the company alone.
const db::Statement kTabelaPrecoDoNumero{
    "orders.tabela_preco_do_numero",
    "/*PRG# 0263*/\n"
    "SELECT SEQUENCIAL_TABELA_PRECO FROM ORDAX_VEN.TABELA_PRECO\n"
    " WHERE NUMERO_TABELA = CAST(:numero AS numeric)\n"
    "   AND (CAST(:descentralizada AS integer) <> 1 OR CODIGO_EMPRESA = CAST(:empresa AS numeric))\n"
    " ORDER BY SEQUENCIAL_TABELA_PRECO LIMIT 1"};

// Takes the table's sequential, the value kTabelaPrecoDoNumero returns, and not its number. A
// table without occurrences gives no row.
const db::Statement kUltimaOcorrenciaTabela{
    "orders.ultima_ocorrencia_tabela",
    "/*PRG# 0263*/\n"
    "SELECT SITUACAO FROM ORDAX_VEN.OCORRENCIA_TABELA_PRECO\n"
    " WHERE SEQUENCIAL_TABELA_PRECO = CAST(:tabela AS numeric)\n"
    " ORDER BY DATA DESC NULLS LAST, ID_OCORRENCIA_TABELA_PRECO DESC LIMIT 1"};

// One link is enough, either the agent's or the client's. There is always one row, holding a
// boolean without an alias, so the caller reads the value and not the presence of a row. A null
// agent or client only makes its own half false.
const db::Statement kTabelaDoRepresentanteOuCliente{
    "orders.tabela_do_representante_ou_cliente",
    "/*PRG# 0263*/\n"
    "SELECT EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO_REPRESENTANTE\n"
    "                WHERE SEQUENCIAL_TABELA_PRECO = CAST(:tabela AS numeric)\n"
    "                  AND CODIGO_REPRESENTANTE = CAST(:representante AS numeric))\n"
    "    OR EXISTS (SELECT 1 FROM ORDAX_FIN.CLIENTE_TABELA_PRECO\n"
    "                WHERE SEQUENCIAL_TABELA_PRECO = CAST(:tabela AS numeric)\n"
    "                  AND CODIGO_CLIENTE = CAST(:cliente AS numeric))"};

// Being registered is not enough: the function must also return exactly 1 for the species and the
// condition, and a 0 or a null leaves no row.
const db::Statement kEspecieDoClienteNaCondicao{
    "orders.especie_do_cliente_na_condicao",
    "/*PRG# 0263*/\n"
    "SELECT 1 FROM ORDAX_FIN.ESPECIE_COBRANCA_CLIENTE\n"
    " WHERE CODIGO_CLIENTE = CAST(:cliente AS numeric) AND ID_ESPECIE_COBRANCA = CAST(:especie AS numeric)\n"
    "   AND ORDAX_FIN.PKG_ESPECIE_COBRANCA__ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA,\n"
    "         CAST(:condicao AS numeric)) = 1\n"
    " LIMIT 1"};

// The same double test over the agent's registrations. It is separate from the client's so that
// each answer can be read alone.
const db::Statement kEspecieDoRepresentanteNaCondicao{
    "orders.especie_do_representante_na_condicao",
    "/*PRG# 0263*/\n"
    "SELECT 1 FROM ORDAX_FIN.ESPECIE_COBRANCA_REPRES\n"
    " WHERE CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    "   AND ID_ESPECIE_COBRANCA = CAST(:especie AS numeric)\n"
    "   AND ORDAX_FIN.PKG_ESPECIE_COBRANCA__ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA,\n"
    "         CAST(:condicao AS numeric)) = 1\n"
    " LIMIT 1"};

// The column is not defaulted here, so the caller has two cases to handle: no parameter row for
// the company, and a row with a null filter.
const db::Statement kFiltroCategoriaDaEmpresa{
    "orders.filtro_categoria_da_empresa",
    "/*PRG# 0263*/ SELECT FILTRO_CATEGORIA_PEDIDO FROM ORDAX_VEN.PARAMETROS\n"
    " WHERE CODIGO_EMPRESA = CAST(:empresa AS numeric)"};

// modo 0 looks at the agent's links, 1 at the client's and 2 at both, where either is enough: a
// category linked only to the client passes with 1 and 2 but not with 0. Another modo lets nothing
// through. The company test is added to that: PERMISSAO_EMPRESA null or 0 opens the category to
// all companies, 1 requires a row for this company, and another value refuses it. A returned 0
// still means allowed; only a missing row means refused.
const db::Statement kCategoriaPermitida{
    "orders.categoria_permitida",
    "/*PRG# 0263*/\n"
    "SELECT COALESCE(CP.RETORNO_BENEF_TERCEIRO, 0) AS RETORNO_BENEF_TERCEIRO\n"
    "  FROM ORDAX_VEN.CATEGORIA_PEDIDO CP\n"
    " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:categoria AS numeric)\n"
    "   AND ((CAST(:modo AS integer) IN (0, 2)\n"
    "         AND EXISTS (SELECT 1 FROM ORDAX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R\n"
    "                      WHERE R.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "                        AND R.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)))\n"
    "     OR (CAST(:modo AS integer) IN (1, 2)\n"
    "         AND EXISTS (SELECT 1 FROM ORDAX_VEN.CATEGORIA_PEDIDO_CLIENTE C\n"
    "                      WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "                        AND C.CODIGO_CLIENTE = CAST(:cliente AS numeric))))\n"
    "   AND (COALESCE(CP.PERMISSAO_EMPRESA, 0) = 0\n"
    "        OR (CP.PERMISSAO_EMPRESA = 1\n"
    "            AND EXISTS (SELECT 1 FROM ORDAX_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
    "                         WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "                           AND CE.CODIGO_EMPRESA = CAST(:empresa AS numeric))))"};

// Starts from the agent's links, so a client that exists but is not linked to this agent gives no
// row. The name falls back from NOME to RAZAO_SOCIAL to DESCRICAO on null only; an empty text is
// kept.
const db::Statement kClienteDoAgente{
    "orders.cliente_do_agente",
    "/*PRG# 0263*/\n"
    "SELECT E.CODIGO_ENTIDADE, COALESCE(E.NOME, E.RAZAO_SOCIAL, E.DESCRICAO) AS NOME\n"
    "  FROM ORDAX_FIN.CLIENTE_REPRESENTANTE CR\n"
    "  JOIN ORDAX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
    "  JOIN ORDAX_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
    " WHERE CR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    "   AND E.CODIGO_ENTIDADE = CAST(:entidade AS numeric)\n"
    " LIMIT 1"};

// Only existence matters, so an entity with several warehouses still gives one row.
const db::Statement kAlmoxarifadoDeTerceiro{
    "orders.almoxarifado_de_terceiro",
    "/*PRG# 0263*/ SELECT 1 FROM ORDAX_MAT.V_ALMOXARIFADO\n"
    " WHERE ID_ENTIDADE_RELACIONADA = CAST(:entidade AS numeric) LIMIT 1"};

// COALESCE covers an empty switch on a category that exists. A category that is not found, or a
// null parameter, still gives null in its column, so the caller must treat null apart from 0.
const db::Statement kConsistenciaEntrada{
    "orders.consistencia_entrada",
    "/*PRG# 0263*/\n"
    "SELECT (SELECT COALESCE(GERA_CONSISTENCIA_ENTRADA, 0) FROM ORDAX_VEN.CATEGORIA_PEDIDO\n"
    "         WHERE SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:antiga AS numeric)) AS ANTIGA,\n"
    "       (SELECT COALESCE(GERA_CONSISTENCIA_ENTRADA, 0) FROM ORDAX_VEN.CATEGORIA_PEDIDO\n"
    "         WHERE SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:nova AS numeric)) AS NOVA"};

// Counting both in one pass separates a client without sections (0 and 0) from one whose sections
// leave out the order's, such as 3 and 0. A null section counts as not found.
const db::Statement kSecoesDoCliente{
    "orders.secoes_do_cliente",
    "/*PRG# 0263*/\n"
    "SELECT count(*) AS SECOES,\n"
    "       count(*) FILTER (WHERE ID_SECAO_COMERCIAL = CAST(:secao AS numeric)) AS DO_PEDIDO\n"
    "  FROM ORDAX_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = CAST(:cliente AS numeric)"};

// The row depends on the category; the client is joined to the left, so an unknown client gives a
// null SUFRAMA and VENCIDA 1. Times are dropped before comparing, so the registration is still
// valid on its last day and expires the day after. No validity date counts as expired.
const db::Statement kSuframaDoCliente{
    "orders.suframa_do_cliente",
    "/*PRG# 0263*/\n"
    "SELECT COALESCE(CAT.VALIDA_SUFRAMA, 0) AS VALIDA_SUFRAMA, CL.SUFRAMA,\n"
    "       to_char(CL.DATA_VALIDADE_SUFRAMA, 'DD/MM/YYYY') AS VALIDADE,\n"
    "       CASE WHEN CL.DATA_VALIDADE_SUFRAMA IS NULL\n"
    "              OR CAST(ORDAX.SYSDATE() AS date) > CAST(CL.DATA_VALIDADE_SUFRAMA AS date) THEN 1 ELSE 0 "
    "END\n"
    "         AS VENCIDA\n"
    "  FROM ORDAX_VEN.CATEGORIA_PEDIDO CAT\n"
    "  LEFT JOIN ORDAX_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    " WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:categoria AS numeric)"};

// The invoices looked up are those of the grouping order, DP.SEQUENCIAL_PEDIDO, not of the order
// itself. EM_ABERTO counts joined rows, so one grouping with two live invoices gives 2 against an
// AGRUPADOS of 1; read it as zero or not zero. An invoice with a null situation counts as not
// cancelled.
const db::Statement kAgrupamentoDoPedido{
    "orders.agrupamento_do_pedido",
    "/*PRG# 0263*/\n"
    "SELECT (SELECT count(*) FROM ORDAX_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP\n"
    "          JOIN ORDAX_VEN.DISTRIBUICAO_PEDIDO DP ON DP.ID_DISTRIBUICAO_PEDIDO = "
    "IDP.ID_DISTRIBUICAO_PEDIDO\n"
    "         WHERE IDP.SEQUENCIAL_PEDIDO = CAST(:pedido AS numeric)) AS AGRUPADOS,\n"
    "       (SELECT count(*) FROM ORDAX_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP\n"
    "          JOIN ORDAX_VEN.DISTRIBUICAO_PEDIDO DP ON DP.ID_DISTRIBUICAO_PEDIDO = "
    "IDP.ID_DISTRIBUICAO_PEDIDO\n"
    "          LEFT JOIN ORDAX_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = DP.SEQUENCIAL_PEDIDO\n"
    "         WHERE IDP.SEQUENCIAL_PEDIDO = CAST(:pedido AS numeric)\n"
    "           AND (NS.SEQUENCIAL_NOTA_SAIDA IS NULL OR COALESCE(NS.SITUACAO, ' ') <> 'C')) AS EM_ABERTO"};

// The join comes before the ordering, so this is the lowest-numbered invoice that has an
// electronic document; invoices without one are passed over.
const db::Statement kDocumentoDaPrimeiraNota{
    "orders.documento_da_primeira_nota",
    "/*PRG# 0263*/\n"
    "SELECT NF.SITUACAO FROM ORDAX_MAT.NOTA_SAIDA NS\n"
    "  JOIN ORDAX_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE NS.SEQUENCIAL_PEDIDO = CAST(:pedido AS numeric)\n"
    " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA LIMIT 1"};

// The default of 0 applies to an existing category; an unknown one gives no row. The column has no
// alias.
const db::Statement kExportacaoIndiretaDaCategoria{
    "orders.exportacao_indireta_da_categoria",
    "/*PRG# 0263*/ SELECT COALESCE(VENDA_EXPORTACAO_INDIRETA, 0) FROM ORDAX_VEN.CATEGORIA_PEDIDO\n"
    " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:categoria AS numeric)"};

// An unknown region gives no row, and a region without a sector gives a null.
const db::Statement kSetorDaRegiao{"orders.setor_da_regiao",
                                   "/*PRG# 0263*/ SELECT SEQUENCIAL_SETOR_VENDA FROM ORDAX_FIN.REGIAO_VENDA\n"
                                   " WHERE SEQUENCIAL_REGIAO_VENDA = CAST(:regiao AS numeric)"};

// The rows are reached through ITEM_PEDIDO, so this must run while the order's lines still exist;
// once they are deleted it would find nothing to remove. It clears all lines of the order at once,
// and an order without such rows is no error.
const db::Statement kExcluiDistribuicaoRede{
    "orders.exclui_distribuicao_rede",
    "/*PRG# 0263*/ DELETE FROM ORDAX_VEN.PEDIDO_DISTRIBUICAO_REDE\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM ORDAX_VEN.ITEM_PEDIDO\n"
    "                                   WHERE SEQUENCIAL_PEDIDO = CAST(:pedido AS numeric))"};

// Translates the two business codes into entity identifiers. The subqueries are independent and
// the row always comes back, so a missing client or agent shows as a null in its own column.
const db::Statement kEntidadesDoPedido{
    "orders.entidades_do_pedido",
    "/*PRG# 0263*/\n"
    "SELECT (SELECT ID_ENTIDADE FROM ORDAX_FIN.CLIENTE WHERE CODIGO_CLIENTE = CAST(:cliente AS numeric)) AS "
    "CLIENTE,\n"
    "       (SELECT ID_ENTIDADE FROM ORDAX_FIN.REPRESENTANTE\n"
    "         WHERE CODIGO_REPRESENTANTE = CAST(:representante AS numeric)) AS REPRESENTANTE"};

}  // namespace ordax::orders
