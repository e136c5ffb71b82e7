/*
 * Holds the two card payment queries as constant statements, each paired with a function that
 * loads its text into a caller's query.
 */
#include "orders/core/cartao_pedido_sql.h"

namespace ordax::orders {

const db::Statement kEspecieCobrancaCartao{
    "orders.especie_cobranca_cartao",
    "SELECT E.TIPO\n"
    "      ,E.ID_INTEGRACAO_API\n"
    "      ,E.TIPO_INTEGRACAO_API\n"
    "      ,E.ID_AUTO_TEXTO_INTEGRACAO\n"
    "  FROM ORDAX_FIN.ESPECIE_COBRANCA E\n"
    " WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"};

// Sets only the name and text; the caller still has to bind ID_ESPECIE_COBRANCA and open the
// query.
void preparaEspecieCobrancaCartao(db::Query& especie) {
    especie.name = "Q_EspecieCobranca";
    especie.sql() = kEspecieCobrancaCartao.text();
}

// The left join keeps a transaction whose answer code has no registered meaning, with MOTIVO null.
// DATA_EVENTO orders rows that share the same DATA.
const db::Statement kHistoricoTransacaoPagamento{
    "orders.historico_transacao_pagamento",
    "SELECT HTC.OPERACAO\n"
    "      ,HTC.DATA\n"
    "      ,HTC.DATA_EVENTO\n"
    "      ,HTC.VIGENCIA_AUTORIZACAO\n"
    "      ,HTC.VALOR\n"
    "      ,HTC.STATUS\n"
    "      ,M.SIGNIFICADO AS MOTIVO\n"
    "  FROM ORDAX_VEN.HISTORICO_TRANSACAO_CARTAO HTC\n"
    "  LEFT JOIN ORDAX_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = HTC.MOTIVO\n"
    " WHERE HTC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    " ORDER BY HTC.DATA, HTC.DATA_EVENTO ASC"};

void preparaHistoricoTransacaoPagamento(db::Query& historico) {
    historico.name = "Q_HistoricoTransacaoPagamento";
    historico.sql() = kHistoricoTransacaoPagamento.text();
}

}  // namespace ordax::orders
