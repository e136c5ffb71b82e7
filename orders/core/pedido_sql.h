#pragma once
// The order header's statements: the order list query with its derived columns and situation, the
// update object that writes the row, the remarks, the lines under the listed orders, the list's
// auxiliary datasets and the single statements of the order routines.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::orders {

// The tail of a statement over a company's sales parameters (columns before it, its WHERE after):
// the company's credit control and whether the connected user may request credit in it, both 0 for
// a user without a credit permission row in that company.
inline constexpr const char kCreditoDosParametros[] =
    "       CASE WHEN CR.PERMITIDO_USUARIO IS NULL THEN 0\n"
    "            ELSE COALESCE(ATIVAR_CONTROLE_ANALI_CREDITO, 0) END AS ATIVAR_CONTROLE_ANALI_CREDITO,\n"
    "       COALESCE(CR.SOLICITA_CREDITO_USUARIO, 0) AS SOLICITAR_CREDITO\n"
    "  FROM ORDAX_VEN.PARAMETROS\n"
    "  LEFT JOIN LATERAL (SELECT PAC.USUARIO AS PERMITIDO_USUARIO, PAC.SOLICITAR_CREDITO AS SOLICITA_CREDITO_USUARIO\n"
    "                       FROM ORDAX_VEN.PERMISSAO_ANALISE_CREDITO PAC\n"
    "                      WHERE PAC.CODIGO_EMPRESA = PARAMETROS.CODIGO_EMPRESA\n"
    "                        AND PAC.USUARIO = ORDAX.USUARIO_BANCO() LIMIT 1) CR ON TRUE\n";

// The orders of one company the connected user may see, one row per order and invoice (parameters
// DATA, DATA_FINAL, REGIAO_VENDA, CODIGO_EQUIPE_VENDA, CONSULTA, CODIGO_EMPRESA,
// SOMENTE_AGUARDANDO_LIBERACAO; markers /*FILTRO_DATA*/, /*FILTRO_PEDIDO*/, /*FILTRO_ROMANEIO*/ on
// the order and manifest rows, /*FILTRO*/ and /*FILTRO_SITUACAO*/ on the outer columns), with cached
// updates written through `atualizacao`.
void preparaPedidos(db::Query& pedidos, db::UpdateSql& atualizacao);
extern const db::Statement kPedidos;

// The seven remarks of one order (parameter SEQUENCIAL_PEDIDO); one row of blanks with that number
// while the order is not saved (PEDIDO_LIDO 0). Only gravaObservacoes writes them.
void preparaObservacoes(db::Query& observacoes, db::UpdateSql& atualizacao);
// Writes the posted remarks of the remarks dataset (nothing while it is in edit) that differ from what
// was read, each on its own: a remark another session changed meanwhile refuses the write with the
// row guard's message, and the remarks the clerk left alone keep what is stored. The header dataset
// (when given and on the same order) takes the written remarks as their stored values. Runs in the
// caller's transaction.
void gravaObservacoes(db::Connection& c, db::Query& observacoes, db::Query* cabecalho);

// The lines of the orders listed under key 2 of the IN-list (marker /*FILTRO*/; parameters
// SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_INDICE).
void preparaItensPedido(db::Query& itens);
// What replaces /*FILTRO*/ in the lines' query: lines of the orders under key 2.
inline constexpr const char* kFiltroItensListados =
    " AND IP.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM ORDAX.CLAUSULA_IN CI WHERE CI.CHAVE = 2) ";

// The list's auxiliary datasets.
void preparaEmpresas(db::Query& empresas);
void preparaParametros(db::Query& parametros);        // CODIGO_EMPRESA
// The connected user's rights and switches, and the agent the user is (empty agent columns when none).
void preparaVerificaPermissao(db::Query& permissao);
void preparaFuncionario(db::Query& funcionario);      // the connected user
// The configuration the order screens read, in one row.
extern const db::Statement kConfiguracaoPedidos;
// CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,
// SEQUENCIAL_CONDICAO_PAGAMENTO, ID_SECAO_COMERCIAL; the first row is the order's agreement.
void preparaAcordoComercial(db::Query& acordo);
extern const db::Statement kAcordoComercial;
// SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA (0: any).
void preparaEspecieCobranca(db::Query& especie);
extern const db::Statement kEspecieCobranca;

// Single statements of the order routines.
extern const db::Statement kSequenciaPedidoDaEmpresa;   // empresa
extern const db::Statement kIdEquipeVenda;              // codigo
extern const db::Statement kInsereOcorrenciaPedido;     // id, pedido, empresa
extern const db::Statement kExcluiReservasNota;         // pedido
extern const db::Statement kPedidosPendentes;           // empresa
extern const db::Statement kPedidosEntregaFutura;       // empresa
extern const db::Statement kRegistraLog;                // form, action, observacao
extern const db::Statement kExcluiItensPedido;          // pedido
extern const db::Statement kExcluiIntegracaoPedido;     // pedido
extern const db::Statement kExcluiCabecalhoPedido;      // empresa, pedido
extern const db::Statement kExcluiRetornoRoteirizador;  // empresa, id

// The post-save rules: the company's business day, the reserved invoice numbers, the client's
// registration data and the remittance category's switch.
extern const db::Statement kVencimentoProrrogado;       // empresa, data
extern const db::Statement kTravaNumeroReservado;       // serie, numero
extern const db::Statement kNumeroReservadoDeOutro;     // serie, numero, pedido
extern const db::Statement kInsereNumeroReservado;      // id, serie, numero, motivo, empresa, pedido
extern const db::Statement kDocumentoDoCliente;         // cliente
extern const db::Statement kCategoriaGeraRemessa;       // categoria
extern const db::Statement kClienteBloqueadoNaSefaz;    // cliente

}  // namespace ordax::orders
