/*
 * Builds the SQL for the lookups behind an order header, from discounts, delivery place and
 * freight modality to agent, team, category, price table, payment condition, collection species,
 * return note and port. Nothing is executed here: two functions load a text into the caller's
 * query, and the other statements are left for callers to run. Several subjects have both a check,
 * which returns a row when the given code is acceptable, and a search list with captioned columns.
 * Conditions shared between statements are text fragments spliced in while the program starts,
 * whereas values stay named parameters. Fragments therefore depend on the table aliases and
 * parameter names of the statements that take them.
 */
#include "orders/core/pesquisas_pedido_sql.h"

namespace ordax::orders {

// The one-row subquery X at the root keeps a row coming back even when the agent or client code is
// unknown or null, since the real tables hang on left joins. The agent's own discounts and the
// package results then read 0, while SUFRAMA and its validity date stay NULL. TAXA_SUFRAMA takes
// the highest rate among the category's ICMS items whose destination is the region of the client's
// state, and 0 when none matches or the client has no known state.
const db::Statement kDescontosDoPedido{
    "orders.descontos_do_pedido",
    "SELECT /*PRG#270*/ COALESCE(R.DESCONTO_PROMOCIONAL, 0) AS AGENTE_PROMOCIONAL,\n"
    "       COALESCE(R.DESCONTO_CONCEDIDO, 0) AS AGENTE_CONCEDIDO, COALESCE(R.DESCONTO_ESPECIAL, 0) AS AGENTE_ESPECIAL,\n"
    "       COALESCE(C.PERMITIR_DESCONTO_ESPECIAL, 0) AS PERMITIR_DESCONTO_ESPECIAL,\n"
    "       COALESCE(ORDAX_VEN.PKG_CONDICAO_DESCONTO__DESCONTO_PROMOCIONAL(:empresa, :agente, :cliente, :especie, :condicao), 0)\n"
    "         AS PROMOCIONAL,\n"
    "       COALESCE(ORDAX_VEN.PKG_CONDICAO_DESCONTO__DESCONTO_PROMOCIONAL_ATE(:empresa, :agente, :cliente, :especie, :condicao), 0)\n"
    "         AS PROMOCIONAL_ATE,\n"
    "       COALESCE(ORDAX_VEN.PKG_CONDICAO_DESCONTO__DESCONTO_ESPECIAL(:empresa, :agente, :cliente, :especie, :condicao), 0)\n"
    "         AS ESPECIAL,\n"
    "       COALESCE(ORDAX_VEN.PKG_CONDICAO_DESCONTO__DESCONTO_ESPECIAL_ATE(:empresa, :agente, :cliente, :especie, :condicao), 0)\n"
    "         AS ESPECIAL_ATE,\n"
    "       COALESCE(ORDAX_VEN.PKG_CONDICAO_DESCONTO__DESCONTO_FINANCEIRO(:empresa, :agente, :cliente, :especie, :condicao), 0)\n"
    "         AS FINANCEIRO,\n"
    "       COALESCE(ORDAX_VEN.PKG_CONDICAO_DESCONTO__DESCONTO_FINANCEIRO_ATE(:empresa, :agente, :cliente, :especie, :condicao), 0)\n"
    "         AS FINANCEIRO_ATE,\n"
    "       C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,\n"
    "       COALESCE((SELECT MAX(I.DESCONTO_SUFRAMA) FROM ORDAX_VEN.ITEM_GRUPO_ICMS I\n"
    "                  WHERE I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria AND I.DESTINO = E.CODIGO_REGIAO_UF), 0)\n"
    "         AS TAXA_SUFRAMA\n"
    "  FROM (SELECT 1) X\n"
    "  LEFT JOIN ORDAX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CAST(:agente AS numeric)\n"
    "  LEFT JOIN ORDAX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "  LEFT JOIN ORDAX_MAT.ESTADO E ON E.UF = C.UF"};

namespace {

// An address line: its caption and parts, empty when its first part is.
std::string linha(const char* rotulo, const char* parte, const char* resto = nullptr) {
    // Returns SQL text, not an address: linha("UF: ", "CL.UF") gives CASE WHEN COALESCE(CL.UF, '')
    // = '' THEN NULL ELSE RTRIM(concat('UF: ', CL.UF)) END. An empty first part thus yields NULL
    // rather than a bare caption. The arguments are pasted in unquoted, so they must be column
    // expressions or captions written in the code, and a caption must not contain an apostrophe.
    std::string s = std::string("CASE WHEN COALESCE(") + parte + ", '') = '' THEN NULL ELSE RTRIM(concat('" + rotulo +
                    "', " + parte;
    // PostgreSQL's concat skips NULL arguments, so an address without a number still keeps its
    // street. What remains is the separating space at the end, which the RTRIM opened above
    // removes.
    if (resto) s += std::string(", ' ', ") + resto;
    return s + ")) END";
}

// Two parameters act separately. SEQUENCIAL_LOCAL_ENTREGA picks the rows: 0 returns each delivery
// place of the client, or one row with the client's address alone when it has none, while another
// number returns just that place and no row if the client lacks it. LOCAL_ENTREGA set to 0 only
// blanks the five place address columns and removes no row. The city shows the name from the city
// table and falls back to the text typed in the record.
const std::string kTextoLocalEntrega =
    "SELECT /*PRG#270*/ " + linha("Endereço: ", "CL.ENDERECO", "CL.NUMERO") + " AS ENDERECO_CLIENTE,\n       " +
    linha("Bairro: ", "CL.BAIRRO") + " AS BAIRRO_CLIENTE,\n       " +
    linha("Cidade: ", "COALESCE(CI.DESCRICAO, CL.CIDADE)") + " AS CIDADE_CLIENTE,\n       " +
    linha("Cep: ", "CL.CEP") + " AS CEP_CLIENTE,\n       " + linha("UF: ", "CL.UF") + " AS UF_CLIENTE,\n" +
    "       L.SEQUENCIAL_LOCAL_ENTREGA,\n"
    "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE " +
    linha("Endereço: ", "L.ENDERECO", "L.NUMERO") + " END AS ENDERECO_LOCAL_ENTREGA,\n" +
    "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE " + linha("Bairro: ", "L.BAIRRO") +
    " END AS BAIRRO_LOCAL_ENTREGA,\n" + "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE " +
    linha("Cidade: ", "COALESCE(CIL.DESCRICAO, L.CIDADE)") + " END AS CIDADE_LOCAL_ENTREGA,\n" +
    "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE " + linha("Cep: ", "L.CEP") +
    " END AS CEP_LOCAL_ENTREGA,\n" + "       CASE WHEN :LOCAL_ENTREGA = 0 THEN NULL ELSE " +
    linha("UF: ", "L.UF") + " END AS UF_LOCAL_ENTREGA,\n" +
    "       ORDAX_FIN.PKG_CLIENTE__RETORNA_LOCAL_ENTREGA(CL.CODIGO_CLIENTE, CAST(:SEQUENCIAL_LOCAL_ENTREGA AS numeric))\n"
    "         AS DESCRICAO_LOCAL_ENTREGA\n"
    "  FROM ORDAX_FIN.CLIENTE CL\n"
    "  LEFT JOIN ORDAX_FIN.CIDADE CI ON CI.ID_CIDADE = CL.ID_CIDADE\n"
    "  LEFT JOIN ORDAX_FIN.LOCAL_ENTREGA L ON L.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
    "  LEFT JOIN ORDAX_FIN.CIDADE CIL ON CIL.ID_CIDADE = L.ID_CIDADE\n"
    " WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "   AND (CAST(:SEQUENCIAL_LOCAL_ENTREGA AS numeric) = 0\n"
    "        OR COALESCE(L.SEQUENCIAL_LOCAL_ENTREGA, 0) = :SEQUENCIAL_LOCAL_ENTREGA)\n"
    " ORDER BY L.SEQUENCIAL_LOCAL_ENTREGA";

// Must stay below the text it uses: objects at namespace scope that need run-time construction are
// built in order of definition within a source file, so moving this above would hand over a string
// not yet constructed.
const db::Statement kLocalEntrega{"orders.local_entrega", kTextoLocalEntrega};

// The company's invoice layout allows modalities 3 and 4 from version 4 on.
const char* const kVersaoPermite =
    "(M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4) OR\n"
    "        CASE WHEN SUBSTR(P.VERSAO_XML_NFE, 1, 1) ~ '^[0-9]$' THEN CAST(SUBSTR(P.VERSAO_XML_NFE, 1, 1) AS integer)\n"
    "             ELSE 0 END >= 4)";

// The first half lists the permitted modalities except the client's own; the second adds the
// client's own with PADRAO 1 and its freight charging switch, so no modality appears twice through
// both halves. IS DISTINCT FROM matters for a client without a modality: a plain <> against NULL
// would discard the whole first half. In the version test '4.00' gives 4 and admits modalities 3
// and 4, '3.10' gives 3 and does not, and a missing or non-numeric version counts as 0. Rows with
// PADRAO 1 come first, then by code.
const std::string kTextoModalidadePadrao =
    std::string("SELECT /*PRG#270*/ M.CODIGO_MODALIDADE_FRETE,\n"
                "       SUBSTR(concat(M.CODIGO_MODALIDADE_FRETE, ' - ', M.DESCRICAO), 1, 120) AS DESC_MODALIDADE,\n"
                "       CASE WHEN M.CODIGO_MODALIDADE_FRETE = P.FRETE_PADRAO THEN 1 ELSE 0 END AS PADRAO,\n"
                "       0 AS COBRAR_FRETE_VENDA\n"
                "  FROM ORDAX_FIS.MODALIDADE_FRETE_NFE M\n"
                "  LEFT JOIN ORDAX_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
                " WHERE ") +
    kVersaoPermite +
    "\n   AND M.CODIGO_MODALIDADE_FRETE IS DISTINCT FROM\n"
    "       (SELECT CL.CODIGO_MODALIDADE_FRETE FROM ORDAX_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
    "UNION ALL\n"
    "SELECT M.CODIGO_MODALIDADE_FRETE,\n"
    "       SUBSTR(concat(M.CODIGO_MODALIDADE_FRETE, ' - ', M.DESCRICAO), 1, 120),\n"
    "       1, COALESCE(CL.COBRAR_FRETE_VENDA, 0)\n"
    "  FROM ORDAX_FIN.CLIENTE CL\n"
    "  JOIN ORDAX_FIS.MODALIDADE_FRETE_NFE M ON M.CODIGO_MODALIDADE_FRETE = CL.CODIGO_MODALIDADE_FRETE\n"
    "  LEFT JOIN ORDAX_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
    " WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE AND " +
    kVersaoPermite + "\n ORDER BY 3 DESC, 1";

const db::Statement kModalidadePadrao{"orders.modalidade_padrao", kTextoModalidadePadrao};

}  // namespace

// Sets just the dataset's name and text; it neither binds nor opens. Before opening, the caller
// has to supply CODIGO_CLIENTE, LOCAL_ENTREGA and SEQUENCIAL_LOCAL_ENTREGA, and the last two must
// be 0 rather than NULL to mean "none chosen", because comparisons with NULL do not count as true.
void preparaLocalEntrega(db::Query& local) {
    local.name = "Q_LocalEntrega";
    local.sql() = kLocalEntrega.text();
}

// The quoted aliases keep capitals and accents, which PostgreSQL would otherwise fold to lower
// case, so code that reads a column by name must use the exact spelling. The city is the text in
// the delivery place itself, not the city table's name as in the dataset above. No order is
// requested, so callers cannot count on one.
const db::Statement kPesquisaLocalEntrega{
    "orders.pesquisa_local_entrega",
    "SELECT /*PRG#270*/ L.SEQUENCIAL_LOCAL_ENTREGA AS \"Local\", L.ENDERECO AS \"Endereço\", L.NUMERO AS \"Número\",\n"
    "       L.BAIRRO AS \"Bairro\", L.CIDADE AS \"Cidade\"\n"
    "  FROM ORDAX_FIN.LOCAL_ENTREGA L\n"
    "  JOIN ORDAX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
    " WHERE C.CODIGO_CLIENTE = :cliente"};

// Expects CODIGO_EMPRESA and CODIGO_CLIENTE from the caller before opening. A company without a
// parameters row still gets modalities, but with no company default and without 3 and 4.
void preparaModalidadePadrao(db::Query& modalidades) {
    modalidades.name = "Q_ModalidadePadrao";
    modalidades.sql() = kModalidadePadrao.text();
}

}  // namespace ordax::orders

namespace ordax::orders {

namespace {

// Regions the connected user has rows in (every user's rows when :todas is 1).
const char* const kRegiaoComUsuario =
    "EXISTS (SELECT 1 FROM ORDAX_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
    "               AND (CAST(:todas AS integer) = 1 OR RU.USUARIO = ORDAX.USUARIO_BANCO()))";

// A category the company may use.
const char* const kCategoriaDaEmpresa =
    "COALESCE(CP.ATIVA, 0) = 1\n"
    "   AND (COALESCE(CP.PERMISSAO_EMPRESA, 0) = 0\n"
    "        OR EXISTS (SELECT 1 FROM ORDAX_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
    "                    WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "                      AND CE.CODIGO_EMPRESA = CAST(:empresa AS numeric)))";

// Holds everything but the ordering, which each of its two statements appends; the text ends
// inside the WHERE, so a further condition would need a leading AND. DISTINCT does not merge a
// category linked both ways, because "Tipo" differs: category 7 linked to agent and client comes
// out twice, once as 'R' and once as 'C'. A category whose PERMISSAO_EMPRESA is 0 or NULL is open
// to any company; otherwise it needs a row for :empresa.
const std::string kCategoriasAmbas =
    std::string("SELECT /*PRG#270*/ DISTINCT CP.SEQUENCIAL_CATEGORIA_PEDIDO AS \"Código\", CP.DESCRICAO AS \"Descrição\",\n"
                "       V.PADRAO AS \"Padrão\", CP.CATEGORIA_DEFAULT AS \"Principal\", V.TIPO AS \"Tipo\"\n"
                "  FROM ORDAX_VEN.CATEGORIA_PEDIDO CP\n"
                "  JOIN (SELECT R.SEQUENCIAL_CATEGORIA_PEDIDO, R.\"DEFAULT\" AS PADRAO, 'R' AS TIPO\n"
                "          FROM ORDAX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R WHERE R.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
                "        UNION ALL\n"
                "        SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO, C.\"DEFAULT\", 'C'\n"
                "          FROM ORDAX_VEN.CATEGORIA_PEDIDO_CLIENTE C WHERE C.CODIGO_CLIENTE = CAST(:cliente AS numeric)) V\n"
                "    ON V.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                " WHERE ") +
    kCategoriaDaEmpresa;

// Builds the category list for one kind of link. With CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE and
// cliente it joins that table as V and filters on V.CODIGO_CLIENTE = CAST(:cliente AS numeric);
// :empresa is needed as well through the shared condition. The ordering goes by column position,
// so adding or moving a selected column changes it. NULLS LAST is required because PostgreSQL puts
// NULL first in a descending sort, which would place links without a default flag above the real
// default.
std::string categoriasDe(const char* tabela, const char* chave, const char* parametro) {
    return std::string("SELECT /*PRG#270*/ DISTINCT CP.SEQUENCIAL_CATEGORIA_PEDIDO AS \"Código\", CP.DESCRICAO AS \"Descrição\",\n"
                       "       V.\"DEFAULT\" AS \"Padrão\", CP.CATEGORIA_DEFAULT\n"
                       "  FROM ORDAX_VEN.CATEGORIA_PEDIDO CP\n"
                       "  JOIN ORDAX_VEN.") +
           tabela + " V ON V.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n WHERE V." + chave +
           " = CAST(:" + parametro + " AS numeric)\n   AND " + kCategoriaDaEmpresa +
           "\n ORDER BY 3 DESC NULLS LAST, 4 DESC NULLS LAST";
}

// The agent's tables (cancelled ones left out), of the company when tables are decentralised.
const char* const kTabelasDoRepresentante =
    "  FROM ORDAX_VEN.TABELA_PRECO T\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE TR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    "   AND COALESCE(T.CANCELADO, 0) <> 1\n"
    "   AND (CAST(:descentralizada AS integer) <> 1 OR T.CODIGO_EMPRESA = CAST(:empresa AS numeric))\n"
    " ORDER BY T.NUMERO_TABELA";

// A condition that fits the price table of that number.
const char* const kCondicaoNaTabela =
    "(EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO T JOIN ORDAX_VEN.TABELA_PRECO_CONDICAO TC\n"
    "           ON TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "         WHERE T.NUMERO_TABELA = CAST(:numero AS numeric) AND T.TIPO_PRECO = 'CA'\n"
    "           AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
    "  OR EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO T JOIN ORDAX_VEN.ITEM_PRECO IP\n"
    "           ON IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "         WHERE T.NUMERO_TABELA = CAST(:numero AS numeric) AND T.TIPO_PRECO = 'CO'\n"
    "           AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
    "  OR EXISTS (SELECT 1 FROM ORDAX_VEN.TABELA_PRECO T\n"
    "         WHERE T.NUMERO_TABELA = CAST(:numero AS numeric) AND T.TIPO_PRECO = 'UN'))";

// A condition authorised for the client's credit situation, in the company, with instalments.
const char* const kCondicaoDoCliente =
    "EXISTS (SELECT 1 FROM ORDAX_FIN.CONDICAO_SITUACAO CS JOIN ORDAX_FIN.CLIENTE CL\n"
    "          ON CL.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "        WHERE CL.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "          AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "          AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = CAST(:empresa AS numeric)))\n"
    "   AND EXISTS (SELECT 1 FROM ORDAX_VEN.PARCELA_CONDICAO PC\n"
    "                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)";

// A type outside the five listed is shown as its raw code, and a NULL type stays NULL.
const char* const kTipoEspecie =
    "CASE EC.TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'\n"
    "       WHEN 'AV' THEN 'À Vista' WHEN 'CT' THEN 'Cartão de Crédito' ELSE EC.TIPO END";

// Counterpart of categoriasDe for collection species, with the link table taken from ORDAX_FIN and
// required to have an ID_ESPECIE_COBRANCA column. Besides the link, each species must be accepted
// by the database function for :condicao, so the same client can see different lists under
// different payment conditions. No ordering is added.
std::string especiesDe(const char* tabela, const char* chave, const char* parametro) {
    return std::string("SELECT /*PRG#270*/ DISTINCT EC.DESCRICAO AS \"Descrição\", EC.ID_ESPECIE_COBRANCA AS \"Código\",\n       ") +
           kTipoEspecie + " AS \"Tipo\"\n  FROM ORDAX_FIN.ESPECIE_COBRANCA EC\n  JOIN ORDAX_FIN." + tabela +
           " V ON V.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA\n WHERE V." + chave + " = CAST(:" + parametro +
           " AS numeric)\n   AND ORDAX_FIN.PKG_ESPECIE_COBRANCA__ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA,\n"
           "         CAST(:condicao AS numeric)) = 1";
}

}  // namespace

// An existence check: one row holding 1, or no row. Passing 0 in :regiao accepts any region, while
// NULL matches nothing. Setting :todas to 1 lifts the restriction to the connected user, yet the
// region must still have at least one user row. The spliced condition refers to alias RR, so the
// region link must keep that name here and in the search list.
const db::Statement kRepresentanteNaRegiao{
    "orders.representante_na_regiao",
    std::string("SELECT /*PRG#270*/ 1 FROM ORDAX_FIN.REPRESENTANTE R\n"
                "  JOIN ORDAX_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                "  JOIN ORDAX_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                " WHERE E.CODIGO_ENTIDADE = CAST(:entidade AS numeric)\n"
                "   AND (CAST(:regiao AS numeric) = 0 OR RR.SEQUENCIAL_REGIAO_VENDA = CAST(:regiao AS numeric))\n"
                "   AND ") +
        kRegiaoComUsuario + "\n LIMIT 1"};
// Agent and connected user must belong to the same team. Passing '0' drops the test on the team
// code but not the join to the user's teams, so it means any of the user's own teams. Codes are
// compared as text, hence '07' and '7' are different teams.
const db::Statement kRepresentanteNaEquipe{
    "orders.representante_na_equipe",
    "SELECT /*PRG#270*/ 1 FROM ORDAX_FIN.REPRESENTANTE R\n"
    "  JOIN ORDAX_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "  JOIN ORDAX_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
    "  JOIN ORDAX_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
    "  JOIN ORDAX_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND U.USERNAME = ORDAX.USUARIO_BANCO()\n"
    " WHERE E.CODIGO_ENTIDADE = CAST(:entidade AS numeric)\n"
    "   AND (CAST(:equipe AS varchar) = '0' OR EV.CODIGO_EQUIPE_VENDA = CAST(:equipe AS varchar))\n"
    " LIMIT 1"};
// The left join separates two answers: no row means the entity code is unknown, while a row with a
// NULL CODIGO_REPRESENTANTE means the entity exists but is not an agent. If several agents share
// the entity, the lowest code is taken.
const db::Statement kRepresentanteDaEntidade{
    "orders.representante_da_entidade",
    "SELECT /*PRG#270*/ E.ID_ENTIDADE, R.CODIGO_REPRESENTANTE, E.FANTASIA, R.VENDA_PADRAO\n"
    "  FROM ORDAX_VEN.V_ENTIDADE E LEFT JOIN ORDAX_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
    " WHERE E.CODIGO_ENTIDADE = CAST(:entidade AS numeric)\n"
    " ORDER BY R.CODIGO_REPRESENTANTE LIMIT 1"};
// Lists the agents that kRepresentanteNaEquipe accepts for the same :equipe. DISTINCT is needed
// because an agent in two of the user's teams would otherwise appear twice. The OR is the whole
// WHERE clause; adding another condition requires parentheses around it.
const db::Statement kPesquisaRepresentanteEquipe{
    "orders.pesquisa_representante_equipe",
    "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE AS \"Código\", E.FANTASIA AS \"Nome Fantasia\", E.NOME AS \"Razão Social\"\n"
    "  FROM ORDAX_FIN.REPRESENTANTE R\n"
    "  JOIN ORDAX_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "  JOIN ORDAX_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
    "  JOIN ORDAX_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
    "  JOIN ORDAX_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND U.USERNAME = ORDAX.USUARIO_BANCO()\n"
    " WHERE CAST(:equipe AS varchar) = '0' OR EV.CODIGO_EQUIPE_VENDA = CAST(:equipe AS varchar)"};
// Applies the region and user rules of kRepresentanteNaRegiao and adds an optional client filter.
// NULL in :entidade_cliente turns that filter off, whereas 0 is taken as a real entity code. A
// link to the client counts while both its exclusion date and exclusion user are empty. The CAST
// before IS NULL gives the parameter a type, which PostgreSQL cannot infer from IS NULL alone.
const db::Statement kPesquisaRepresentanteRegiao{
    "orders.pesquisa_representante_regiao",
    std::string("SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE AS \"Código\", E.FANTASIA AS \"Nome Fantasia\"\n"
                "  FROM ORDAX_FIN.REPRESENTANTE R\n"
                "  JOIN ORDAX_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                "  JOIN ORDAX_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
                "  JOIN ORDAX_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
                " WHERE ") +
        kRegiaoComUsuario +
        "\n   AND (CAST(:regiao AS numeric) = 0 OR RV.SEQUENCIAL_REGIAO_VENDA = CAST(:regiao AS numeric))\n"
        "   AND (CAST(:entidade_cliente AS numeric) IS NULL\n"
        "        OR EXISTS (SELECT 1 FROM ORDAX_FIN.CLIENTE_REPRESENTANTE CR\n"
        "                     JOIN ORDAX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
        "                     JOIN ORDAX_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "                    WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
        "                      AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
        "                      AND EC.CODIGO_ENTIDADE = CAST(:entidade_cliente AS numeric)))"};

// A team the connected user does not belong to gives no row, just like a code that does not exist.
// When the user has several teams under one code, the lowest ID_EQUIPE_VENDA wins, so the answer
// is repeatable.
const db::Statement kEquipeDoUsuario{
    "orders.equipe_do_usuario",
    "SELECT /*PRG#270*/ EV.DESCRICAO, EV.ID_EQUIPE_VENDA FROM ORDAX_VEN.EQUIPE_VENDA EV\n"
    "  JOIN ORDAX_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
    " WHERE U.USERNAME = ORDAX.USUARIO_BANCO() AND EV.CODIGO_EQUIPE_VENDA = CAST(:codigo AS varchar)\n"
    " ORDER BY EV.ID_EQUIPE_VENDA LIMIT 1"};
// Sorted by the second column, the description. Teams that share both code and description
// collapse into one line, since their internal id is not selected.
const db::Statement kPesquisaEquipe{
    "orders.pesquisa_equipe",
    "SELECT /*PRG#270*/ DISTINCT EV.CODIGO_EQUIPE_VENDA AS \"Código\", EV.DESCRICAO AS \"Descrição\"\n"
    "  FROM ORDAX_VEN.EQUIPE_VENDA EV\n"
    "  JOIN ORDAX_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
    " WHERE U.USERNAME = ORDAX.USUARIO_BANCO()\n"
    " ORDER BY 2"};

// Returns the section's name together with the price table set on the client's link to it. Both
// joins are inner, so a section not linked to the client, or a link without an existing price
// table, gives no row.
const db::Statement kSecaoDoCliente{
    "orders.secao_do_cliente",
    "SELECT /*PRG#270*/ S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO AS DESCRICAO_TABELA\n"
    "  FROM ORDAX_VEN.SECAO_COMERCIAL S\n"
    "  JOIN ORDAX_VEN.SECAO_COMERCIAL_CLIENTE SC ON SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE S.ID_SECAO_COMERCIAL = CAST(:secao AS numeric) AND SC.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    " LIMIT 1"};
// EXISTS asks for a link without joining it, which keeps one line per section however many link
// rows the client has. The link's price table plays no part here.
const db::Statement kPesquisaSecao{
    "orders.pesquisa_secao",
    "SELECT /*PRG#270*/ S.DESCRICAO AS \"Descrição\", S.ID_SECAO_COMERCIAL AS \"Código\"\n"
    "  FROM ORDAX_VEN.SECAO_COMERCIAL S\n"
    " WHERE EXISTS (SELECT 1 FROM ORDAX_VEN.SECAO_COMERCIAL_CLIENTE SC\n"
    "                WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL AND SC.CODIGO_CLIENTE = CAST(:cliente AS numeric))"};

// No row stands for an unknown category as well as an inactive one, and a NULL ATIVA counts as
// inactive. Company permission and links are not examined.
const db::Statement kDescricaoCategoriaAtiva{
    "orders.descricao_categoria_ativa",
    "SELECT /*PRG#270*/ DESCRICAO FROM ORDAX_VEN.CATEGORIA_PEDIDO\n"
    " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:categoria AS numeric) AND ATIVA = 1"};
// The row itself is the answer, since FATURAMENTO_PRODUTO_FALTA may be NULL. Mode 0 looks at the
// agent's links, 1 at the client's, and 2 or 3 accept either. A category linked only to the client
// therefore fails in mode 0 and passes in modes 1, 2 and 3. The outer parentheses keep the OR
// beneath the tests on the code and on ATIVA. Company permission is not part of this check, unlike
// in the search lists.
const db::Statement kCategoriaVinculada{
    "orders.categoria_vinculada",
    "SELECT /*PRG#270*/ CP.FATURAMENTO_PRODUTO_FALTA FROM ORDAX_VEN.CATEGORIA_PEDIDO CP\n"
    " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:categoria AS numeric) AND COALESCE(CP.ATIVA, 0) = 1\n"
    "   AND ((CAST(:modo AS integer) IN (0, 2, 3) AND EXISTS (SELECT 1 FROM ORDAX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R\n"
    "          WHERE R.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "            AND R.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)))\n"
    "     OR (CAST(:modo AS integer) IN (1, 2, 3) AND EXISTS (SELECT 1 FROM ORDAX_VEN.CATEGORIA_PEDIDO_CLIENTE C\n"
    "          WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "            AND C.CODIGO_CLIENTE = CAST(:cliente AS numeric))))"};
// Takes :representante and :empresa. The agent's default links come first, then the categories
// with the higher CATEGORIA_DEFAULT.
const db::Statement kPesquisaCategoriaRepresentante{
    "orders.pesquisa_categoria_representante",
    categoriasDe("CATEGORIA_PEDIDO_REPRESENTANTE", "CODIGO_REPRESENTANTE", "representante")};
const db::Statement kPesquisaCategoriaCliente{"orders.pesquisa_categoria_cliente",
                                              categoriasDe("CATEGORIA_PEDIDO_CLIENTE", "CODIGO_CLIENTE", "cliente")};
// Column 5 holds 'R' or 'C', so sorting it in descending order puts the agent's categories before
// the client's; defaults lead within each group.
const db::Statement kPesquisaCategoriaAmbas{"orders.pesquisa_categoria_ambas",
                                            kCategoriasAmbas + "\n ORDER BY 5 DESC, 3 DESC NULLS LAST, 4 DESC NULLS LAST"};
// Same rows as the statement above, but the ascending sort on the type brings the client's
// categories to the top. A caller that takes the first row gets a different preference depending
// on which of the two it runs.
const db::Statement kPesquisaCategoriaAmbasCliente{
    "orders.pesquisa_categoria_ambas_cliente", kCategoriasAmbas + "\n ORDER BY 5, 3 DESC NULLS LAST, 4 DESC NULLS LAST"};

// Gives the situation from the newest occurrence. NULLS LAST stops an undated occurrence from
// outranking dated ones, and the id settles equal dates in favour of the higher. No row means that
// no occurrence was found for that number.
const db::Statement kSituacaoTabelaPreco{
    "orders.situacao_tabela_preco",
    "SELECT /*PRG#270*/ O.SITUACAO FROM ORDAX_VEN.OCORRENCIA_TABELA_PRECO O\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE T.NUMERO_TABELA = CAST(:numero AS numeric)\n"
    " ORDER BY O.DATA DESC NULLS LAST, O.ID_OCORRENCIA_TABELA_PRECO DESC LIMIT 1"};
// At most one half can answer. The agent's half (ORDEM 1) is shut off as soon as the client has
// any table of its own, and the client's half (ORDEM 2) needs the requested number among those.
// For a client whose own table is 10, asking for 20 gives no row even if the agent has 20. The
// company is compared only when :descentralizada is 1. Missing negotiation type and variation read
// as 'I' and 0.
const db::Statement kTabelaPrecoDoPedido{
    "orders.tabela_preco_do_pedido",
    "SELECT /*PRG#270*/ T.NUMERO_TABELA, T.TIPO_PRECO, COALESCE(T.TIPO_QTDE_NEGOCIADA, 'I') AS TIPO_QTDE_NEGOCIADA,\n"
    "       COALESCE(T.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA, 1 AS ORDEM\n"
    "  FROM ORDAX_VEN.TABELA_PRECO T\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE T.NUMERO_TABELA = CAST(:numero AS numeric) AND TR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    "   AND NOT EXISTS (SELECT 1 FROM ORDAX_FIN.CLIENTE_TABELA_PRECO CT WHERE CT.CODIGO_CLIENTE = CAST(:cliente AS numeric))\n"
    "   AND (CAST(:descentralizada AS integer) <> 1 OR T.CODIGO_EMPRESA = CAST(:empresa AS numeric))\n"
    "UNION ALL\n"
    "SELECT T.NUMERO_TABELA, T.TIPO_PRECO, COALESCE(T.TIPO_QTDE_NEGOCIADA, 'I'), COALESCE(T.VARIACAO_UNIDADE_VENDIDA, 0), 2\n"
    "  FROM ORDAX_VEN.TABELA_PRECO T\n"
    "  JOIN ORDAX_FIN.CLIENTE_TABELA_PRECO CT ON CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE T.NUMERO_TABELA = CAST(:numero AS numeric) AND CT.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "   AND (CAST(:descentralizada AS integer) <> 1 OR T.CODIGO_EMPRESA = CAST(:empresa AS numeric))\n"
    " ORDER BY 5"};
// With :descentralizada at 1 the number is looked up inside the company; otherwise the company is
// ignored and the lowest sequential with that number supplies the name.
const db::Statement kDescricaoTabelaPreco{
    "orders.descricao_tabela_preco",
    "SELECT /*PRG#270*/ DESCRICAO FROM ORDAX_VEN.TABELA_PRECO\n"
    " WHERE NUMERO_TABELA = CAST(:numero AS numeric)\n"
    "   AND (CAST(:descentralizada AS integer) <> 1 OR CODIGO_EMPRESA = CAST(:empresa AS numeric))\n"
    " ORDER BY SEQUENCIAL_TABELA_PRECO LIMIT 1"};
// Here the company has to match whatever the decentralisation setting, and there is no parameter
// for it. A price table without a valid index gives no row because of the inner join. The
// negotiation defaults are those of kTabelaPrecoDoPedido.
const db::Statement kIndiceTabelaPreco{
    "orders.indice_tabela_preco",
    "SELECT /*PRG#270*/ I.DESCRICAO, I.CODIGO_INDICE, COALESCE(T.TIPO_QTDE_NEGOCIADA, 'I') AS TIPO_QTDE_NEGOCIADA,\n"
    "       COALESCE(T.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA\n"
    "  FROM ORDAX_FIN.INDICE I JOIN ORDAX_VEN.TABELA_PRECO T ON T.CODIGO_INDICE = I.CODIGO_INDICE\n"
    " WHERE T.NUMERO_TABELA = CAST(:numero AS numeric) AND T.CODIGO_EMPRESA = CAST(:empresa AS numeric)\n"
    " ORDER BY T.SEQUENCIAL_TABELA_PRECO LIMIT 1"};
// Asks the same question as the NOT EXISTS in kTabelaPrecoDoPedido: a row here means the agent's
// tables are not accepted for this client.
const db::Statement kTemTabelaPropria{
    "orders.tem_tabela_propria",
    "SELECT /*PRG#270*/ 1 FROM ORDAX_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = CAST(:cliente AS numeric) LIMIT 1"};
// Description and number are selected twice, once under captions and once under their plain names,
// so both sets of names must be kept. The negotiation type and variation come back raw and may be
// NULL, without the defaults that kTabelaPrecoDoPedido applies.
const db::Statement kPesquisaTabelaCliente{
    "orders.pesquisa_tabela_cliente",
    "SELECT /*PRG#270*/ T.DESCRICAO AS \"Descrição\", T.NUMERO_TABELA AS \"Número\", T.DESCRICAO, T.SEQUENCIAL_TABELA_PRECO,\n"
    "       T.NUMERO_TABELA, T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA\n"
    "  FROM ORDAX_FIN.CLIENTE_TABELA_PRECO CT\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO\n"
    " WHERE CT.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    " ORDER BY T.NUMERO_TABELA"};
// Filter and order come from the fragment shared with the next statement, so the two return the
// same tables. A NULL CANCELADO counts as not cancelled. With :descentralizada at 0 the tables of
// other companies are listed too; with 1 just those of :empresa.
const db::Statement kPesquisaTabelaRepresentante{
    "orders.pesquisa_tabela_representante",
    std::string("SELECT /*PRG#270*/ T.DESCRICAO AS \"Descrição\", T.NUMERO_TABELA AS \"Número\"\n") +
        kTabelasDoRepresentante};
// Differs from the search above in its columns alone: plain names, plus the sequential and the
// negotiation fields, which may be NULL.
const db::Statement kTabelasRepresentanteItens{
    "orders.tabelas_representante_itens",
    std::string("SELECT /*PRG#270*/ T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO, T.VARIACAO_UNIDADE_VENDIDA,\n"
                "       T.TIPO_QTDE_NEGOCIADA\n") +
        kTabelasDoRepresentante};

// Turns the typed code, compared as text, into the sequential that kCondicaoAutorizada and
// kCondicaoDaTabela expect. If the code is repeated, the lowest sequential is used.
const db::Statement kCondicaoDoCodigo{
    "orders.condicao_do_codigo",
    "SELECT /*PRG#270*/ SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM ORDAX_VEN.CONDICAO_PAGAMENTO\n"
    " WHERE CODIGO_CONDICAO_PAGAMENTO = CAST(:codigo AS varchar) ORDER BY SEQUENCIAL_CONDICAO_PAGAMENTO LIMIT 1"};
// A row requires two things: the client's credit situation is authorised for this condition, and
// the condition has at least one instalment. An authorisation with a NULL company holds for any
// company. The absence of a row does not tell which requirement failed, and a client without a
// credit situation gets none.
const db::Statement kCondicaoAutorizada{
    "orders.condicao_autorizada",
    std::string("SELECT /*PRG#270*/ 1 FROM ORDAX_VEN.CONDICAO_PAGAMENTO CP\n"
                " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:condicao AS numeric)\n   AND ") +
        kCondicaoDoCliente};
// Tests the instalments alone, and by the typed code rather than the sequential. It can tell a
// condition without instalments from one refused for the client's situation.
const db::Statement kParcelasDaCondicao{
    "orders.parcelas_da_condicao",
    "SELECT /*PRG#270*/ 1 FROM ORDAX_VEN.PARCELA_CONDICAO PC\n"
    "  JOIN ORDAX_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PC.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    " WHERE CP.CODIGO_CONDICAO_PAGAMENTO = CAST(:codigo AS varchar) LIMIT 1"};
// What "fits" means depends on the table's TIPO_PRECO: 'CA' needs the condition linked to the
// table, 'CO' needs at least one price item under that condition, and 'UN' admits any existing
// condition. An unknown table number, or a type outside these three, gives no row. The number is
// not narrowed by company.
const db::Statement kCondicaoDaTabela{
    "orders.condicao_da_tabela",
    std::string("SELECT /*PRG#270*/ 1 FROM ORDAX_VEN.CONDICAO_PAGAMENTO CP\n"
                " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:condicao AS numeric)\n   AND ") +
        kCondicaoNaTabela};
// An aggregate without grouping returns exactly one row, so an order without lines, or an unknown
// one, reads 0 rather than no row.
const db::Statement kItensDoPedido{
    "orders.itens_do_pedido",
    "SELECT /*PRG#4189*/ count(*) FROM ORDAX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = CAST(:pedido AS numeric)"};
// Joins the rules of kCondicaoAutorizada and kCondicaoDaTabela, so it needs :cliente, :empresa and
// :numero. Both fragments expect the condition table under alias CP. The table fragment carries
// its own outer parentheses; without them its OR branches would escape the client test.
const db::Statement kPesquisaCondicao{
    "orders.pesquisa_condicao",
    std::string("SELECT /*PRG#270*/ DISTINCT CP.DESCRICAO AS \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO AS \"Código\"\n"
                "  FROM ORDAX_VEN.CONDICAO_PAGAMENTO CP\n WHERE ") +
        kCondicaoDoCliente + "\n   AND " + kCondicaoNaTabela};

// No row means either that the species does not exist or that the database function does not
// permit it for :condicao. VALIDA_MINIMO_PARCELAS and VALOR_MINIMO_PARCELA are returned as stored,
// so they may be NULL.
const db::Statement kEspecieDaCondicao{
    "orders.especie_da_condicao",
    "SELECT /*PRG#270*/ DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA FROM ORDAX_FIN.ESPECIE_COBRANCA\n"
    " WHERE ID_ESPECIE_COBRANCA = CAST(:especie AS numeric)\n"
    "   AND ORDAX_FIN.PKG_ESPECIE_COBRANCA__ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, CAST(:condicao AS numeric)) = 1"};
// Needs :cliente and :condicao. Being linked to the client is not enough: a species not permitted
// for the condition is left out.
const db::Statement kPesquisaEspecieCliente{"orders.pesquisa_especie_cliente",
                                            especiesDe("ESPECIE_COBRANCA_CLIENTE", "CODIGO_CLIENTE", "cliente")};
// Same list taken from the agent's links, with :representante in place of :cliente.
const db::Statement kPesquisaEspecieRepresentante{
    "orders.pesquisa_especie_representante",
    especiesDe("ESPECIE_COBRANCA_REPRES", "CODIGO_REPRESENTANTE", "representante")};
// Permission is tested before the ordering, so a default species that the condition does not allow
// drops out and another takes its place. If the client has 3, 5 and 8 with 5 as default, and 5 is
// not permitted, the result is 3, the lowest remaining id. A NULL PADRAO counts as not default.
const db::Statement kEspeciePadraoDoCliente{
    "orders.especie_padrao_do_cliente",
    "SELECT /*PRG#270*/ EC.ID_ESPECIE_COBRANCA FROM ORDAX_FIN.ESPECIE_COBRANCA_CLIENTE ECC\n"
    "  JOIN ORDAX_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = ECC.ID_ESPECIE_COBRANCA\n"
    " WHERE ECC.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "   AND ORDAX_FIN.PKG_ESPECIE_COBRANCA__ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA, CAST(:condicao AS numeric)) = 1\n"
    " ORDER BY COALESCE(ECC.PADRAO, 0) DESC, EC.ID_ESPECIE_COBRANCA LIMIT 1"};
// "Last" goes by DATA_CRIACAO among the client's orders in situation 'F' with the same category
// and company; the higher sequential decides ties. The species may be NULL if that order had none,
// and it is not tested against a payment condition here.
const db::Statement kEspecieDoUltimoFaturado{
    "orders.especie_do_ultimo_faturado",
    "SELECT /*PRG#270*/ ID_ESPECIE_COBRANCA FROM ORDAX_VEN.PEDIDO\n"
    " WHERE CODIGO_CLIENTE = CAST(:cliente AS numeric) AND SITUACAO = 'F'\n"
    "   AND SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:categoria AS numeric) AND CODIGO_EMPRESA = CAST(:empresa AS numeric)\n"
    " ORDER BY DATA_CRIACAO DESC NULLS LAST, SEQUENCIAL_PEDIDO DESC LIMIT 1"};
// Looks up the name by id alone, so a species that is not permitted for the current condition
// still gets its description.
const db::Statement kDescricaoEspecie{
    "orders.descricao_especie",
    "SELECT /*PRG#270*/ DESCRICAO FROM ORDAX_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = CAST(:especie AS numeric)"};

// Confirms that the note belongs to the client, is in neither situation 'F' nor 'C', and has a
// category that asks for an occurrence report. The COALESCE to a space matters: NULL NOT IN (...)
// is not true, so notes without a situation would otherwise be dropped.
const db::Statement kNotaDevolucaoDoCliente{
    "orders.nota_devolucao_do_cliente",
    "SELECT /*PRG#270*/ N.NUMERO_NOTA, N.SERIE FROM ORDAX_MAT.NOTA_ENTRADA N\n"
    "  JOIN ORDAX_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENTRADA = N.SEQUENCIAL_CATEGORIA_NOTA_ENTRADA\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = CAST(:nota AS numeric) AND COALESCE(N.SITUACAO, ' ') NOT IN ('F', 'C')\n"
    "   AND C.SOLICITAR_BOLETIM_OCORRENCIA = 1 AND N.CODIGO_CLIENTE = CAST(:cliente AS numeric)"};
// Filters by company and not by client, showing the client in its columns instead. A note chosen
// here for a different client therefore returns no row from kNotaDevolucaoDoCliente. The latest
// entries come first, with undated ones at the end.
const db::Statement kPesquisaNotaDevolucao{
    "orders.pesquisa_nota_devolucao",
    "SELECT /*PRG#270*/ N.SEQUENCIAL_NOTA_ENTRADA AS \"Chave\", N.ESPECIE AS \"Espécie\", N.SERIE AS \"Série\",\n"
    "       N.NUMERO_NOTA AS \"Documento\", N.DATA_EMISSAO AS \"Data Emissão\", N.DATA_ENTRADA AS \"Data Entrada\",\n"
    "       CL.CODIGO_CLIENTE AS \"Código Cliente\", CL.NOME AS \"Razão Social\", CL.CGC AS \"CNPJ\"\n"
    "  FROM ORDAX_MAT.NOTA_ENTRADA N\n"
    "  JOIN ORDAX_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENTRADA = N.SEQUENCIAL_CATEGORIA_NOTA_ENTRADA\n"
    "  JOIN ORDAX_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    " WHERE COALESCE(N.SITUACAO, ' ') NOT IN ('F', 'C') AND C.SOLICITAR_BOLETIM_OCORRENCIA = 1\n"
    "   AND N.CODIGO_EMPRESA = CAST(:empresa AS numeric)\n"
    " ORDER BY N.DATA_ENTRADA DESC NULLS LAST"};
const db::Statement kDescricaoPorto{
    "orders.descricao_porto",
    "SELECT /*PRG#270*/ DESCRICAO FROM ORDAX_VEN.PORTO WHERE SEQUENCIAL_PORTO = CAST(:porto AS numeric)"};
const db::Statement kPesquisaPorto{
    "orders.pesquisa_porto",
    "SELECT /*PRG#270*/ SEQUENCIAL_PORTO AS \"Código\", DESCRICAO AS \"Descrição\", UF AS \"UF\"\n"
    "  FROM ORDAX_VEN.PORTO ORDER BY DESCRICAO"};
// Returns the client's registered name only while the client has a current link to the agent,
// meaning one with neither exclusion date nor exclusion user. An ended link, an unknown client and
// a client without an entity look the same: no row.
const db::Statement kClienteRemessaDoRepresentante{
    "orders.cliente_remessa_do_representante",
    "SELECT /*PRG#270*/ E.RAZAO_SOCIAL FROM ORDAX_FIN.CLIENTE C\n"
    "  JOIN ORDAX_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
    " WHERE C.CODIGO_CLIENTE = CAST(:cliente AS numeric)\n"
    "   AND EXISTS (SELECT 1 FROM ORDAX_FIN.CLIENTE_REPRESENTANTE CR\n"
    "                WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)\n"
    "                  AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL)"};

}  // namespace ordax::orders
