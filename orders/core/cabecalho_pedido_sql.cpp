/*
 * Holds the SQL behind an order's header as named statements: resolving the client, checking its
 * link with an agent, and listing the categories, price tables, payment conditions and charge
 * kinds it may use. Two client keys run through them, the entity's code and CODIGO_CLIENTE, and
 * the parameter name does not always tell which is meant, so check the WHERE clause before
 * binding. Filters shared by several statements are macros spliced into the text and undefined at
 * the end. The two prepare functions only load a query's name and text; binding and opening are
 * left to the caller.
 */
#include "orders/core/cabecalho_pedido_sql.h"

namespace ordax::orders {

// An unknown code gives no row, but an entity that is not a client still gives one, through the
// left join, with CODIGO_CLIENTE null. TEM_SECAO and IGNORAR_LIMITE_CREDITO_MATRIZ are 0 in that
// case, so only the null code tells the two apart. TEM_SECAO is a count and not a flag: three
// sections give 3, so test it against zero.
const db::Statement kClienteDaEntidade{
    "orders.cliente_da_entidade",
    "/*PRG#270*/\n"
    "SELECT E.ID_ENTIDADE, C.CGC_MATRIZ, C.TIPO_LIMITE_PEDIDO, C.CODIGO_CLIENTE, C.UF,\n"
    "       ORDAX_FIN.PKG_CLIENTE__RETORNA_NOME_CLIENTE(C.CODIGO_CLIENTE, CAST(:CODIGO_EMPRESA AS numeric)) AS NOME,\n"
    "       C.EXIGE_INF_PEDIDO_COMPRA_XML,\n"
    "       (SELECT COUNT(*) FROM ORDAX_VEN.SECAO_COMERCIAL_CLIENTE SCC\n"
    "         WHERE SCC.CODIGO_CLIENTE = C.CODIGO_CLIENTE) AS TEM_SECAO,\n"
    "       COALESCE(C.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) AS IGNORAR_LIMITE_CREDITO_MATRIZ\n"
    "  FROM ORDAX_VEN.ENTIDADE E\n"
    "  LEFT JOIN ORDAX_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
    " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"};

// CODIGO_EMPRESA and CODIGO_ENTIDADE must both be bound before opening; the company is needed for
// the name the database function returns.
void preparaCliente(db::Query& cliente) {
    cliente.name = "Q_Cliente";
    cliente.sql() = kClienteDaEntidade.text();
}

// Reads the entity alone, so a row means the code exists, not that it belongs to a client.
const db::Statement kEntidadeDoCodigo{
    "orders.entidade_do_codigo",
    "SELECT ID_ENTIDADE FROM ORDAX_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"};

void preparaEntidade(db::Query& entidade) {
    entidade.name = "Q_Entidade";
    entidade.sql() = kEntidadeDoCodigo.text();
}

// A link of a client with an agent counts while nobody deleted it.
#define ORDAX_VINCULO_VIVO "CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL"
// The regions a lookup or a link check takes.
#define ORDAX_REGIOES                                                                                 \
    "   AND (CAST(:modo_regiao AS integer) = 0\n"                                                     \
    "        OR (CAST(:modo_regiao AS integer) = 1 AND C.SEQUENCIAL_REGIAO_VENDA = CAST(:regiao AS numeric))\n" \
    "        OR (CAST(:modo_regiao AS integer) = 2 AND C.SEQUENCIAL_REGIAO_VENDA IN\n"               \
    "              (SELECT CI.NUMERO FROM ORDAX.CLAUSULA_IN CI WHERE CI.CHAVE = 2)))\n"

// A null agent switches off the whole agent test, including the check for deleted links, so a
// client whose links are all deleted is still listed; one with no link row at all is not, because
// of the inner join. DISTINCT folds a client with three links into one line. Region mode 0 takes
// any region, 1 the one in :regiao, 2 those stored in CLAUSULA_IN under key 2, which must be
// filled beforehand. Another mode, or null, finds nothing.
const db::Statement kPesquisaCliente{
    "orders.pesquisa_cliente",
    "/*PRG#270*/\n"
    "SELECT DISTINCT E.CODIGO_ENTIDADE AS \"Código\", E.FANTASIA AS \"Fantasia\", E.NOME AS \"Razão Social\",\n"
    "       E.CPF_CNPJ AS \"CNPJ\"\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  JOIN ORDAX_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  JOIN ORDAX_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
    " WHERE (CAST(:representante AS numeric) IS NULL\n"
    "        OR (CR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric) AND " ORDAX_VINCULO_VIVO "))\n"
    ORDAX_REGIOES
    " ORDER BY \"Fantasia\""};

// Follows the same agent rule as kPesquisaCliente but has no region filter, so it takes no region
// parameters. It reads the entity table instead of the view and falls back to the second name
// column only when the first is null.
const db::Statement kPesquisaClienteRemessa{
    "orders.pesquisa_cliente_remessa",
    "/*PRG#270*/\n"
    "SELECT DISTINCT E.CODIGO_ENTIDADE AS \"Código\", COALESCE(E.FANTASIA, E.NOME_FANTASIA) AS \"Fantasia\",\n"
    "       COALESCE(E.NOME, E.RAZAO_SOCIAL) AS \"Razão Social\", E.CPF_CNPJ AS \"CNPJ\"\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  JOIN ORDAX_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "  JOIN ORDAX_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
    " WHERE (CAST(:representante AS numeric) IS NULL\n"
    "        OR (CR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric) AND " ORDAX_VINCULO_VIVO "))\n"
    " ORDER BY \"Fantasia\""};

// A yes or no question: one row when a live link exists, none otherwise. Unlike in the searches, a
// null agent matches nothing here, since a comparison with null is not true. :entidade is the
// entity's code while :representante is the agent's own code. The region tested is the client's,
// with the same modes as kPesquisaCliente.
const db::Statement kVinculoClienteRepresentante{
    "orders.vinculo_cliente_representante",
    "/*PRG#270*/\n"
    "SELECT 1\n"
    "  FROM ORDAX_FIN.CLIENTE_REPRESENTANTE CR\n"
    "  JOIN ORDAX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
    "  JOIN ORDAX_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
    " WHERE E.CODIGO_ENTIDADE = CAST(:entidade AS numeric)\n"
    "   AND CR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric) AND " ORDAX_VINCULO_VIVO "\n"
    ORDAX_REGIOES
    " LIMIT 1"};

// An agent without regions gives an empty result, not a row with null.
const db::Statement kRegioesDoRepresentante{
    "orders.regioes_do_representante",
    "SELECT SEQUENCIAL_REGIAO_VENDA FROM ORDAX_FIN.REGIAO_REPRESENTANTE\n"
    " WHERE CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    " ORDER BY SEQUENCIAL_REGIAO_VENDA"};

// The left join keeps a client that has no region: it returns one row with both columns null,
// while an unknown client returns none.
const db::Statement kRegiaoDoCliente{
    "orders.regiao_do_cliente",
    "SELECT C.SEQUENCIAL_REGIAO_VENDA, RV.NOME\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  LEFT JOIN ORDAX_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:cliente AS numeric)"};

// The region filter applies to the agent's regions, not the client's own, and the region must have
// a row in REGIAO_USUARIO. Several such rows repeat an agent, so duplicates are removed in the
// inner query before the count: two agents in a region with five rows join to ten rows, shrink to
// two, and QTDE_AGENTE is 2 on both. Counting directly in the inner query would give 10, as the
// window function would see the rows before DISTINCT.
const db::Statement kRepresentantesDoClienteNaRegiao{
    "orders.representantes_do_cliente_na_regiao",
    "/*PRG#270*/\n"
    "SELECT P.CODIGO_ENTIDADE, P.ENTIDADE_REPRESENTANTE,\n"
    "       COUNT(*) OVER (PARTITION BY P.CODIGO_ENTIDADE) AS QTDE_AGENTE\n"
    "  FROM (SELECT DISTINCT E.CODIGO_ENTIDADE, ER.CODIGO_ENTIDADE AS ENTIDADE_REPRESENTANTE\n"
    "          FROM ORDAX_VEN.ENTIDADE E\n"
    "          JOIN ORDAX_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
    "          JOIN ORDAX_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "          JOIN ORDAX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
    "          JOIN ORDAX_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "          JOIN ORDAX_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
    "          JOIN ORDAX_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
    "          JOIN ORDAX_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
    "         WHERE " ORDAX_VINCULO_VIVO "\n"
    "           AND RV.SEQUENCIAL_REGIAO_VENDA = CAST(:regiao AS numeric)\n"
    "           AND E.CODIGO_ENTIDADE = CAST(:entidade AS numeric)) P\n"
    " ORDER BY P.ENTIDADE_REPRESENTANTE"};

// Goes from the client's code to the entity's id; kClienteDaEntidade goes the other way, starting
// from the entity's code.
const db::Statement kEntidadeDoCliente{
    "orders.entidade_do_cliente",
    "SELECT ID_ENTIDADE FROM ORDAX_FIN.CLIENTE WHERE CODIGO_CLIENTE = CAST(:cliente AS numeric)"};

// :cliente is compared with the entity's code here, while in kEnderecoCliente the same parameter
// name means CODIGO_CLIENTE; swapping them could return another client's address. The left joins
// keep the postal code when no city is found for it, with the city columns null.
const db::Statement kEnderecoEntidadeCliente{
    "orders.endereco_entidade_cliente",
    "/*PRG#270*/\n"
    "SELECT E.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
    "  FROM ORDAX_VEN.ENTIDADE E\n"
    "  JOIN ORDAX_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
    "  LEFT JOIN ORDAX_FIN.CEP CP ON CP.CEP = E.CEP\n"
    "  LEFT JOIN ORDAX_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE\n"
    " WHERE E.CODIGO_ENTIDADE = CAST(:cliente AS numeric)"};

// Uses the postal code stored on the client instead of the one on its entity. The columns match
// kEnderecoEntidadeCliente in name and order, so a reader can handle either result alike.
const db::Statement kEnderecoCliente{
    "orders.endereco_cliente",
    "/*PRG#270*/\n"
    "SELECT C.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  LEFT JOIN ORDAX_FIN.CEP CP ON CP.CEP = C.CEP\n"
    "  LEFT JOIN ORDAX_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:cliente AS numeric)"};

const db::Statement kCategoriaConsultaSefaz{
    "orders.categoria_consulta_sefaz",
    "SELECT CONSULTA_SIT_CLIENTE_SEFAZ FROM ORDAX_VEN.CATEGORIA_PEDIDO\n"
    " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:categoria AS numeric)"};

// The caller supplies only the client and the text. Number, both dates and user come from the
// database, so they don't depend on the workstation's clock. A number drawn from the sequence is
// not given back on a rollback, so gaps are normal.
const db::Statement kRegistraOcorrenciaCliente{
    "orders.registra_ocorrencia_cliente",
    "INSERT INTO ORDAX_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA,\n"
    "  TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO)\n"
    "VALUES (nextval('ordax_fin.sq_ocorrencia_cliente'), :cliente, ordax.sysdate(), 'O', 0, :historico,\n"
    "  ordax.sysdate(), ordax.usuario_banco())"};

// The categories of the agent (modes 0, 2, 3) and of the client (1, 2, 3), each marked with whose
// it is; 2 puts the agent's first, 3 the client's, then the defaults.
const db::Statement kCategoriasDoPedido{
    "orders.categorias_do_pedido",
    "/*PRG#270*/\n"
    "WITH L AS (\n"
    "  SELECT 'R' AS TIPO, CP.SEQUENCIAL_CATEGORIA_PEDIDO AS CODIGO, CP.DESCRICAO,\n"
    "         COALESCE(X.\"DEFAULT\", 0) AS PADRAO, COALESCE(CP.CATEGORIA_DEFAULT, 0) AS CATEGORIA_DEFAULT\n"
    "    FROM ORDAX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X\n"
    "    JOIN ORDAX_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = X.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   WHERE X.CODIGO_REPRESENTANTE = CAST(:representante AS numeric) AND CAST(:modo AS integer) IN (0, 2, 3)\n"
    "  UNION\n"
    "  SELECT 'C', CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO,\n"
    "         COALESCE(X.\"DEFAULT\", 0), COALESCE(CP.CATEGORIA_DEFAULT, 0)\n"
    "    FROM ORDAX_VEN.CATEGORIA_PEDIDO_CLIENTE X\n"
    "    JOIN ORDAX_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = X.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   WHERE X.CODIGO_CLIENTE = CAST(:cliente AS numeric) AND CAST(:modo AS integer) IN (1, 2, 3))\n"
    "SELECT L.CODIGO AS \"Código\", L.DESCRICAO AS \"Descrição\", L.PADRAO AS \"Padrão\", L.TIPO,\n"
    "       (SELECT COUNT(DISTINCT L2.CODIGO) FROM L L2) AS CATEGORIA_PEDIDO\n"
    "  FROM L\n"
    " ORDER BY CASE WHEN CAST(:modo AS integer) = 2 AND L.TIPO = 'R' THEN 0\n"
    "               WHEN CAST(:modo AS integer) = 3 AND L.TIPO = 'C' THEN 0 ELSE 1 END,\n"
    "          L.PADRAO DESC, L.CATEGORIA_DEFAULT DESC, L.CODIGO"};

// A price table the order may take: not cancelled, and the list's company's when tables are
// decentralised.
#define ORDAX_TABELA_VALIDA                                                                \
    "   AND COALESCE(TP.CANCELADO, 0) <> 1\n"                                              \
    "   AND (CAST(:descentralizada AS integer) <> 1 OR TP.CODIGO_EMPRESA = CAST(:empresa AS numeric))\n"

// The client's default table sorts first, then the lowest number, so the first row is the one to
// propose. QUANTIDADE repeats the total on each row, so one fetch shows whether there is a choice.
// A null CANCELADO counts as not cancelled. With :descentralizada at 0 the company is ignored;
// with 1, or null, the table's company must match.
const db::Statement kTabelasPrecoDoCliente{
    "orders.tabelas_preco_do_cliente",
    "/*PRG#270*/\n"
    "SELECT TP.NUMERO_TABELA, TP.DESCRICAO, TP.TIPO_QTDE_NEGOCIADA, TP.VARIACAO_UNIDADE_VENDIDA,\n"
    "       COUNT(*) OVER () AS QUANTIDADE\n"
    "  FROM ORDAX_FIN.CLIENTE_TABELA_PRECO CTP\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = CTP.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE CTP.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    ORDAX_TABELA_VALIDA
    " ORDER BY COALESCE(CTP.PADRAO, 0) DESC, TP.NUMERO_TABELA"};

// Returns the same columns as kTabelasPrecoDoCliente under the same validity filter, so the two
// results are interchangeable to a reader. There is no default mark here, so the first row is
// simply the lowest table number.
const db::Statement kTabelasPrecoDoRepresentante{
    "orders.tabelas_preco_do_representante",
    "/*PRG#270*/\n"
    "SELECT TP.NUMERO_TABELA, TP.DESCRICAO, TP.TIPO_QTDE_NEGOCIADA, TP.VARIACAO_UNIDADE_VENDIDA,\n"
    "       COUNT(*) OVER () AS QUANTIDADE\n"
    "  FROM ORDAX_VEN.TABELA_PRECO_REPRESENTANTE TPR\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = TPR.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE TPR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    ORDAX_TABELA_VALIDA
    " ORDER BY TP.NUMERO_TABELA"};

// The conditions of the client's situation that the order's price table (by number) admits: a
// table priced by condition lists it, a table priced per item has items with it, a unit-priced
// table admits every condition.
const db::Statement kCondicoesDaSituacao{
    "orders.condicoes_da_situacao",
    "/*PRG#270*/\n"
    "SELECT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO, COALESCE(CS.PRINCIPAL, 0) AS PRINCIPAL\n"
    "  FROM ORDAX_FIN.CLIENTE C\n"
    "  JOIN ORDAX_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "  JOIN ORDAX_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "   AND (EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO TP\n"
    "                  JOIN ORDAX_VEN.TABELA_PRECO_CONDICAO TPC\n"
    "                    ON TPC.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO\n"
    "                 WHERE TP.NUMERO_TABELA = CAST(:tabela AS numeric) AND TP.TIPO_PRECO = 'CA'\n"
    "                   AND TPC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
    "        OR EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO TP\n"
    "                     JOIN ORDAX_VEN.ITEM_PRECO IP ON IP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO\n"
    "                    WHERE TP.NUMERO_TABELA = CAST(:tabela AS numeric) AND TP.TIPO_PRECO = 'CO'\n"
    "                      AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
    "        OR EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO TP\n"
    "                    WHERE TP.NUMERO_TABELA = CAST(:tabela AS numeric) AND TP.TIPO_PRECO = 'UN'))\n"
    " ORDER BY CP.SEQUENCIAL_CONDICAO_PAGAMENTO"};

// If several conditions share the code, the lowest id wins: ids 12 and 40 give 12. The explicit
// order makes that choice repeatable, which LIMIT alone would not.
const db::Statement kCondicaoPagamentoDoCodigo{
    "orders.condicao_pagamento_do_codigo",
    "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM ORDAX_VEN.CONDICAO_PAGAMENTO\n"
    " WHERE CODIGO_CONDICAO_PAGAMENTO = :codigo ORDER BY SEQUENCIAL_CONDICAO_PAGAMENTO LIMIT 1"};

// Gives only the ids; kEspeciesRepresentanteCompletas returns the same agent's kinds with their
// details.
const db::Statement kEspeciesDoRepresentante{
    "orders.especies_do_representante",
    "SELECT ID_ESPECIE_COBRANCA FROM ORDAX_FIN.ESPECIE_COBRANCA_REPRES\n"
    " WHERE CODIGO_REPRESENTANTE = CAST(:representante AS numeric) ORDER BY ID_ESPECIE_COBRANCA"};

const db::Statement kEspecieCobrancaDoCodigo{
    "orders.especie_cobranca_do_codigo",
    "SELECT ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA\n"
    "  FROM ORDAX_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = CAST(:especie AS numeric)"};

// The database function drops kinds the payment condition does not permit, and the window sum runs
// after that filter. With PADRAO 1, 0 and 0, TOTAL_PADRAO is 1 on the three rows; if the first
// kind is refused, the two left show 0, meaning no usable default. Defaults sort first, so the
// first row is the default whenever the total is above zero.
const db::Statement kEspeciesClienteComCondicao{
    "orders.especies_cliente_com_condicao",
    "/*PRG#270*/\n"
    "SELECT EC.ID_ESPECIE_COBRANCA, EC.DESCRICAO, EC.TIPO, EC.VALIDA_MINIMO_PARCELAS, EC.VALOR_MINIMO_PARCELA,\n"
    "       COALESCE(ECC.PADRAO, 0) AS PADRAO, SUM(COALESCE(ECC.PADRAO, 0)) OVER () AS TOTAL_PADRAO\n"
    "  FROM ORDAX_FIN.ESPECIE_COBRANCA_CLIENTE ECC\n"
    "  JOIN ORDAX_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = ECC.ID_ESPECIE_COBRANCA\n"
    " WHERE ECC.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "   AND ORDAX_FIN.PKG_ESPECIE_COBRANCA__ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA,\n"
    "         CAST(:condicao AS numeric)) = 1\n"
    " ORDER BY COALESCE(ECC.PADRAO, 0) DESC, EC.ID_ESPECIE_COBRANCA"};

// Has the same five leading columns as the client's list but no PADRAO or TOTAL_PADRAO, and it
// does not test the payment condition. A caller that needs a permitted kind has to check that
// separately.
const db::Statement kEspeciesRepresentanteCompletas{
    "orders.especies_representante_completas",
    "/*PRG#270*/\n"
    "SELECT EC.ID_ESPECIE_COBRANCA, EC.DESCRICAO, EC.TIPO, EC.VALIDA_MINIMO_PARCELAS, EC.VALOR_MINIMO_PARCELA\n"
    "  FROM ORDAX_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
    "  JOIN ORDAX_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = ECR.ID_ESPECIE_COBRANCA\n"
    " WHERE ECR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    " ORDER BY EC.ID_ESPECIE_COBRANCA"};

#undef ORDAX_VINCULO_VIVO
#undef ORDAX_REGIOES
#undef ORDAX_TABELA_VALIDA

}  // namespace ordax::orders
