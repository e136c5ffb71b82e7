/*
 * Gives the order editor its SQL: the query that derives an order's situation, the queries behind
 * its tabs and side panel, and short lookups for its rules. The prepare functions name a dataset
 * and copy a statement's text into it; they neither set parameters nor open it, so the caller does
 * both afterwards. The other statements are run directly with named arguments, and several are
 * existence tests that answer with one row or none. The conditions sit in the SQL text, so
 * changing a rule often means changing a string here.
 */
#include "orders/core/pedido_detalhe_sql.h"
#include "orders/core/pedido_sql.h"

#include <string>

namespace ordax::orders {

namespace {

// One row per order: its stored state, its lines' count, value and dispatch, and the minimum its
// agent must reach with its charge species. The first matching case names the situation.
const char* const kTextoBuscaSituacao =
    "SELECT CASE WHEN S.FECHADO = 1 AND S.SITUACAO = 'E' AND S.QUANTIA_ITENS > 0\n"
    "             AND (S.PEDIDO_MIX = 0 OR (S.PEDIDO_MIX = 1 AND S.FECHADO = 1))\n"
    "             AND (S.VALOR_TOTAL >= S.PEDIDO_MINIMO OR S.CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'\n"
    "            WHEN S.SITUACAO <> 'C'\n"
    "             AND (S.FECHADO = 0 OR S.QUANTIA_ITENS = 0\n"
    "                  OR (S.VALOR_TOTAL < S.PEDIDO_MINIMO AND S.CORTE_AUTOMATICO_PEDIDO = 0)\n"
    "                  OR S.SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'\n"
    "            WHEN S.SITUACAO = 'A' AND (S.QUANTIDADE_EXPEDIDO <> 0 OR S.QUANTIDADE_PESO <> 0)\n"
    "             AND S.QUANTIA_ITENS = S.COUNT_EXPEDIDO AND S.VALOR_TOTAL >= S.PEDIDO_MINIMO THEN 'Em "
    "Expedição'\n"
    "            WHEN S.SITUACAO = 'A' AND S.QUANTIA_ITENS = S.COUNT_EXPEDIDO\n"
    "             AND S.VALOR_TOTAL >= S.PEDIDO_MINIMO THEN 'Expedido'\n"
    "            WHEN S.SITUACAO = 'A' THEN 'Aprovado'\n"
    "            WHEN S.SITUACAO = 'C' THEN 'Cancelado'\n"
    "            WHEN S.SITUACAO = 'F' THEN 'Faturado'\n"
    "            WHEN S.SITUACAO = 'R' THEN 'Reprovado' END AS SITUACAO_PED,\n"
    "       CASE WHEN S.SITUACAO = 'C' THEN 'CA'\n"
    "            WHEN S.QUANTIA_ITENS > 0 AND S.VALOR_TOTAL >= S.PEDIDO_MINIMO THEN 'C'\n"
    "            ELSE 'E' END AS SITUACAO_PEDIDO,\n"
    "       CASE WHEN S.SITUACAO = 'C' THEN 'CANCELADO'\n"
    "            WHEN S.NOTA_SAIDA > 0 OR S.V_PEDIDO_PLATAFORMA = 1\n"
    "              OR (S.DESCONTO_ESPECIAL = 100 AND S.SITUACAO = 'F') THEN 'FATURADO'\n"
    "            WHEN S.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'\n"
    "            ELSE 'EXPEDIDO' END AS CONDICAO_PEDIDO\n"
    "  FROM (SELECT P.SITUACAO, P.SITUACAO_SINTEGRA, P.SEQUENCIAL_ROMANEIO, P.DESCONTO_ESPECIAL,\n"
    "               COALESCE(P.FECHADO, 0) AS FECHADO,\n"
    "               COALESCE(PAR.CORTE_AUTOMATICO_PEDIDO, 0) AS CORTE_AUTOMATICO_PEDIDO,\n"
    "               (SELECT COUNT(*) FROM ORDAX_MAT.NOTA_SAIDA NS\n"
    "                 WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) AS NOTA_SAIDA,\n"
    "               CASE WHEN P.PEDIDO_PLATAFORMA = 1\n"
    "                     AND EXISTS (SELECT 1 FROM ORDAX_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP\n"
    "                                  WHERE IDP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END\n"
    "                 AS V_PEDIDO_PLATAFORMA,\n"
    "               IT.VALOR_TOTAL,\n"
    "               COALESCE((SELECT ECR.PEDIDO_MINIMO FROM ORDAX_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
    "                          WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "                            AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) AS PEDIDO_MINIMO,\n"
    "               IT.QUANTIA_ITENS, IT.COUNT_EXPEDIDO, IT.QUANTIDADE_PESO, IT.QUANTIDADE_EXPEDIDO,\n"
    "               CASE WHEN TP.VARIACAO_UNIDADE_VENDIDA = 0\n"
    "                      OR (TP.VARIACAO_UNIDADE_VENDIDA = 1 AND TP.TIPO_QTDE_NEGOCIADA <> 'P') THEN 0\n"
    "                    WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 AND TP.TIPO_QTDE_NEGOCIADA = 'P' THEN 1 END\n"
    "                 AS PEDIDO_MIX\n"
    "          FROM ORDAX_VEN.PEDIDO P\n"
    "          JOIN ORDAX_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
    "          LEFT JOIN ORDAX_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "          CROSS JOIN LATERAL (\n"
    "            SELECT COUNT(*) AS QUANTIA_ITENS, COUNT(CASE WHEN IP.EXPEDIDO = 1 THEN 1 END) AS "
    "COUNT_EXPEDIDO,\n"
    "                   COALESCE(SUM(IP.QUANTIDADE_PESO), 0) AS QUANTIDADE_PESO,\n"
    "                   COALESCE(SUM(IP.QUANTIDADE_EXPEDIDO), 0) AS QUANTIDADE_EXPEDIDO,\n"
    "                   COALESCE(SUM(ORDAX_VEN.PKG_ITEM_PEDIDO__CALCULAR_VALOR_TOTAL(IP.EXPEDIDO,\n"
    "                              IP.TIPO_UNIDADE_MEDIDA, IP.QUANTIDADE_PESO, IP.VALOR_UNITARIO,\n"
    "                              IP.QUANTIDADE_EXPEDIDO, IP.QUANTIDADE, IP.PESO_MEDIO_ESTOQUE,\n"
    "                              PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,\n"
    "                              NULL, NULL, NULL, 2)), 0) AS VALOR_TOTAL\n"
    "              FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
    "              JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "             WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) IT\n"
    "         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO > 0) S";

}  // namespace

// The inner query gathers the order's figures and the outer CASEs name them, so the order of the
// branches matters. Example: a closed order in 'E' with 3 lines, a total of 80 and a minimum of
// 100 misses the first branch and reads 'Incompleto' without automatic cut, but 'Pendente' with
// it; SITUACAO_PEDIDO is 'E' both ways. With no invoice, platform distribution or manifest, its
// CONDICAO_PEDIDO is 'ABERTO'.
const db::Statement kBuscaSituacao{"orders.busca_situacao", kTextoBuscaSituacao};

// Also selects the database by name, which the other prepare functions here leave out. An order
// number of 0 or less yields no row. An order without lines still yields one, because the lateral
// totals are an aggregate without GROUP BY and return a count and sums of 0.
void preparaBuscaSituacao(db::Query& situacao) {
    situacao.name = "Q_BuscaSituacao";
    situacao.setDatabaseName("data_base");
    situacao.sql() = kBuscaSituacao.text();
}

// The flags come as stored, without COALESCE, so an empty flag reaches the reader as NULL and not
// as 0.
const db::Statement kCategoria{
    "orders.categoria_do_pedido",
    "SELECT BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO, GERAR_NOTA_REMESSA,\n"
    "       INFORMAR_QTDE_AUX_MOV_ESTOQUE, UTILIZA_COTA_ESTOQUE, UTILIZA_NUMERACAO_NF_RESERVADA,\n"
    "       CONSULTA_SIT_CLIENTE_SEFAZ\n"
    "  FROM ORDAX_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"};

void preparaCategoria(db::Query& categoria) {
    categoria.name = "Q_Categoria";
    categoria.sql() = kCategoria.text();
}

// The delivery control row is matched on both order and bulletin, so an order with two bulletins
// does not pair the deliveries of one with the other. The joins are inner: a bulletin with no
// delivery control row is not listed.
const db::Statement kHistoricoReentrega{
    "orders.historico_reentrega",
    "SELECT CPE.SEQUENCIAL_ROMANEIO_REENTREGA, BO.ID_BOLETIM_OCORRENCIA_DEV,\n"
    "       CONCAT(MDV.CODIGO_MOTIVO, ' - ', MDV.DESCRICAO) AS MOTIVO, BO.OBSERVACAO, CPE.USUARIO, CPE.DATA\n"
    "  FROM ORDAX_VEN.BOLETIM_OCORRENCIA_DEV BO\n"
    "  JOIN ORDAX_VEN.MOTIVO_DEVOLUCAO_VENDA MDV ON MDV.CODIGO_MOTIVO = BO.CODIGO_MOTIVO\n"
    "  JOIN ORDAX_VEN.CONTROLE_PEDIDO_ENTREGAS CPE ON CPE.SEQUENCIAL_PEDIDO = BO.SEQUENCIAL_PEDIDO\n"
    "                                             AND CPE.ID_BOLETIM_OCORRENCIA_DEV = "
    "BO.ID_BOLETIM_OCORRENCIA_DEV\n"
    " WHERE BO.SEQUENCIAL_PEDIDO = :sequencial_pedido AND BO.OPERACAO = 'R'\n"
    " ORDER BY CPE.DATA DESC, BO.ID_BOLETIM_OCORRENCIA_DEV"};

void preparaHistoricoReentrega(db::Query& historico) {
    historico.name = "Q_HistoricoReentrega";
    historico.sql() = kHistoricoReentrega.text();
}

// The window sum has no partition, so each row carries the same TOTAL. A 'C' entry adds and any
// other operation subtracts: a 'C' of 50 and another entry of 20 give 30 on both rows, while VALOR
// itself stays as stored. With no entries there is no row, hence no total to read.
const db::Statement kItemComissao{
    "orders.comissao_do_pedido",
    "SELECT CCA.DATA_CRIACAO, CCA.DATA_LANCAMENTO AS DATA_LIBERACAO, EC.DESCRICAO AS ESPECIE, EC.OPERACAO,\n"
    "       CCA.DOCUMENTO, CCA.TITULO_LIBERACAO, CCA.VALOR_BASE, CCA.ALIQUOTA, CCA.VALOR,\n"
    "       SUM(CASE WHEN EC.OPERACAO = 'C' THEN CCA.VALOR ELSE -CCA.VALOR END) OVER () AS TOTAL\n"
    "  FROM ORDAX_FIN.CONTA_CORRENTE_AGENTE CCA\n"
    "  JOIN ORDAX_FIN.ESPECIE_COMISSAO EC ON EC.ID_ESPECIE_COMISSAO = CCA.ID_ESPECIE_COMISSAO\n"
    " WHERE CCA.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
    " ORDER BY CCA.DATA_CRIACAO, CCA.ID_CONTA_CORRENTE_AGENTE"};

void preparaItemComissao(db::Query& comissao) {
    comissao.name = "Q_ItemComissao";
    comissao.sql() = kItemComissao.text();
}

const db::Statement kUfCliente{"orders.uf_do_cliente",
                               "SELECT UF FROM ORDAX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :cliente"};

// The literal ends in a comma: kCreditoDosParametros has to supply the last columns and the FROM
// clause before the WHERE is added. The columns listed here are not coalesced, so the reader must
// turn NULL into 0 or empty text itself.
const db::Statement kParametrosDoEditor{
    "orders.parametros_do_editor",
    "SELECT ALTERA_COMISSAO_ITEM_PEDIDO, CORTE_AUTOMATICO_PEDIDO, PED_EXIBIR_OBS_CORPO, PED_EXIBIR_OBS_FATURAMENTO,\n"
    "       FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO, COTA_ESTOQUE_SEGMENTAR, LAYOUT_EXPORTACAO_DADOS,\n"
    "       UTILIZA_FRETE_PEDIDO, BUSCA_ESPECIE_COBRANCA_VENDA, TABELA_PRECO_DESCENTRALIZADA,\n" +
        std::string(kCreditoDosParametros) + " WHERE CODIGO_EMPRESA = :empresa"};

// One history entry of type 7 is enough, whatever its age; LIMIT 1 keeps a client with several
// entries to a single row.
const db::Statement kRemessaNegativada{
    "orders.remessa_negativada",
    "SELECT 1 FROM ORDAX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE TIPO_MOTIVO = 7 AND CODIGO_CLIENTE = :cliente "
    "LIMIT 1"};

// An agent of 0 switches the member condition off; a NULL agent matches nothing. DISTINCT folds
// the repeats that arise when a team has several members. QUANTIDADE repeats the number of
// distinct team codes on each row, so the first row already tells whether the user has a single
// team.
const db::Statement kEquipeVendaDoUsuario{
    "orders.equipe_venda_do_usuario",
    "WITH E AS (SELECT DISTINCT EV.ID_EQUIPE_VENDA, EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO\n"
    "          FROM ORDAX_VEN.EQUIPE_VENDA_MEMBRO M\n"
    "          JOIN ORDAX_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
    "          JOIN ORDAX_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
    "         WHERE (CAST(:agente AS numeric) = 0 OR M.CODIGO_REPRESENTANTE = CAST(:agente AS numeric))\n"
    "           AND U.USERNAME = ORDAX.USUARIO_BANCO())\n"
    "SELECT E.*, (SELECT COUNT(DISTINCT CODIGO_EQUIPE_VENDA) FROM E) AS QUANTIDADE FROM E"};

// Returns the index of the price table whatever it is, comparing it with no currency. A table
// without an index gives no row because the join is inner.
const db::Statement kIndiceDolar{
    "orders.indice_dolar",
    "SELECT I.CODIGO_INDICE FROM ORDAX_VEN.TABELA_PRECO TP\n"
    "  JOIN ORDAX_FIN.INDICE I ON I.CODIGO_INDICE = TP.CODIGO_INDICE\n"
    " WHERE TP.NUMERO_TABELA = :tabela AND TP.CODIGO_EMPRESA = :empresa\n"
    " LIMIT 1"};

// Being a plain count, it returns one row even when the client has no permitted species: the
// answer is then 0.
const db::Statement kEspeciesPermitidas{
    "orders.especies_permitidas",
    "SELECT COUNT(DISTINCT EC.ID_ESPECIE_COBRANCA)\n"
    "  FROM ORDAX_FIN.ESPECIE_COBRANCA EC\n"
    "  JOIN ORDAX_FIN.ESPECIE_COBRANCA_CLIENTE ECC ON ECC.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA\n"
    " WHERE ECC.CODIGO_CLIENTE = :cliente\n"
    "   AND ORDAX_FIN.PKG_ESPECIE_COBRANCA__ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA,\n"
    "         CAST(:condicao AS numeric)) = 1"};

const db::Statement kOrdemTransferencia{
    "orders.ordem_transferencia",
    "SELECT 1 FROM ORDAX_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = :pedido LIMIT 1"};

// One invoice in 'D' suffices, so an order with two invoices, one in 'D' and one in 'A', can match
// both this statement and kNotaAutorizada.
const db::Statement kNotaDenegada{
    "orders.nota_denegada",
    "SELECT 1 FROM ORDAX_MAT.NOTA_SAIDA NS\n"
    "  JOIN ORDAX_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE NS.SEQUENCIAL_PEDIDO = :pedido AND NF.SITUACAO = 'D' LIMIT 1"};

const db::Statement kNotaAutorizada{
    "orders.nota_autorizada",
    "SELECT 1 FROM ORDAX_MAT.NOTA_SAIDA NS\n"
    "  JOIN ORDAX_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE NS.SEQUENCIAL_PEDIDO = :pedido AND NF.TIPO_DOCUMENTO = 1 AND NF.SITUACAO = 'A' LIMIT 1"};

// Writes this one column without comparing the value read earlier. NULL passes through here, where
// the header's insert and update put 'S/N'.
const db::Statement kGravaPedidoCliente{
    "orders.grava_pedido_cliente",
    "UPDATE ORDAX_VEN.PEDIDO SET PEDIDO_CLIENTE = :pedido_cliente WHERE SEQUENCIAL_PEDIDO = :pedido"};

// A row holding NULL means the order is on no manifest; no row means the order does not exist.
const db::Statement kRomaneioDoPedido{
    "orders.romaneio_do_pedido",
    "SELECT SEQUENCIAL_ROMANEIO FROM ORDAX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido"};

const db::Statement kEspeciesDoCliente{
    "orders.especies_do_cliente",
    "SELECT ID_ESPECIE_COBRANCA FROM ORDAX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :cliente"};

const db::Statement kEspecieDoCliente{
    "orders.especie_do_cliente",
    "/*PRG# 0263*/ SELECT 1 FROM ORDAX_FIN.ESPECIE_COBRANCA_CLIENTE\n"
    " WHERE ID_ESPECIE_COBRANCA = :especie AND CODIGO_CLIENTE = :cliente LIMIT 1"};

const db::Statement kEspecieDoRepresentante{
    "orders.especie_do_representante",
    "SELECT 1 FROM ORDAX_FIN.ESPECIE_COBRANCA_REPRES\n"
    " WHERE ID_ESPECIE_COBRANCA = :especie AND CODIGO_REPRESENTANTE = :representante LIMIT 1"};

}  // namespace ordax::orders
