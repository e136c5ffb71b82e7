#include "orders/core/pesquisas_pedido_sql.h"

namespace ordax::orders {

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
    std::string s = std::string("CASE WHEN COALESCE(") + parte + ", '') = '' THEN NULL ELSE RTRIM(concat('" + rotulo +
                    "', " + parte;
    if (resto) s += std::string(", ' ', ") + resto;
    return s + ")) END";
}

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

const db::Statement kLocalEntrega{"orders.local_entrega", kTextoLocalEntrega};

// The company's invoice layout allows modalities 3 and 4 from version 4 on.
const char* const kVersaoPermite =
    "(M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4) OR\n"
    "        CASE WHEN SUBSTR(P.VERSAO_XML_NFE, 1, 1) ~ '^[0-9]$' THEN CAST(SUBSTR(P.VERSAO_XML_NFE, 1, 1) AS integer)\n"
    "             ELSE 0 END >= 4)";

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

void preparaLocalEntrega(db::Query& local) {
    local.name = "Q_LocalEntrega";
    local.sql() = kLocalEntrega.text();
}

const db::Statement kPesquisaLocalEntrega{
    "orders.pesquisa_local_entrega",
    "SELECT /*PRG#270*/ L.SEQUENCIAL_LOCAL_ENTREGA AS \"Local\", L.ENDERECO AS \"Endereço\", L.NUMERO AS \"Número\",\n"
    "       L.BAIRRO AS \"Bairro\", L.CIDADE AS \"Cidade\"\n"
    "  FROM ORDAX_FIN.LOCAL_ENTREGA L\n"
    "  JOIN ORDAX_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
    " WHERE C.CODIGO_CLIENTE = :cliente"};

void preparaModalidadePadrao(db::Query& modalidades) {
    modalidades.name = "Q_ModalidadePadrao";
    modalidades.sql() = kModalidadePadrao.text();
}

}  // namespace ordax::orders
