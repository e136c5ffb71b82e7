/*
 * Holds the SQL of the order list, its header writes, its side datasets and the single statements
 * around saving and deleting an order, plus the routine that saves remarks. The list's text is
 * assembled from fragments of columns, joins and conditions, then wrapped in outer queries that
 * name situations and add totals. The prepare functions only load text and options, so parameters
 * are set and datasets opened afterwards. Header changes wait in a cache and go through explicit
 * insert, update and delete statements. Remarks take another path: gravaObservacoes compares them
 * with what was read, writes the changed ones under a condition and then refreshes the header's
 * copy.
 */
#include "orders/core/pedido_sql.h"

#include <cctype>
#include <string>

#include "platform/db/error.h"
#include "platform/db/messages.h"

namespace ordax::orders {

namespace {

// The order row's columns as the list reads them, each read plainly so that the update object
// checks every one before writing (FECHADO and REENTREGA may be empty: the rules read empty as 0).
const char* const kColunasPedido =
    "       PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, PEDIDO.CODIGO_EMPRESA, PEDIDO.DATA_EMISSAO,\n"
    "       PEDIDO.DATA_CRIACAO, PEDIDO.USUARIO_CRIACAO, PEDIDO.USUARIO_DIGITACAO, PEDIDO.DATA_ALTERACAO,\n"
    "       PEDIDO.USUARIO_ALTERACAO, PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO, PEDIDO.CODIGO_CLIENTE,\n"
    "       PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.ID_EQUIPE_VENDA,\n"
    "       PEDIDO.ID_SECAO_COMERCIAL, PEDIDO.SEQUENCIAL_TABELA_PRECO, "
    "PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "       PEDIDO.ID_ESPECIE_COBRANCA, PEDIDO.COMISSAO, PEDIDO.DESCONTO_PROMOCIONAL, "
    "PEDIDO.DESCONTO_CONCEDIDO,\n"
    "       PEDIDO.DESCONTO_ESPECIAL, PEDIDO.DESCONTO_DUPLICATA, PEDIDO.CONDICAO_DESCONTO_VALOR,\n"
    "       PEDIDO.CONDICAO_DESCONTO_ACRESCER, PEDIDO.PEDIDO_CLIENTE, PEDIDO.MERCADO, PEDIDO.TIPO_FRETE,\n"
    "       PEDIDO.CODIGO_MODALIDADE_FRETE, PEDIDO.COBRAR_FRETE_VENDA, PEDIDO.VALOR_FRETE, "
    "PEDIDO.PERCENTUAL_FRETE,\n"
    "       PEDIDO.VALOR_SEGURO, PEDIDO.DESPESA_ADICIONAL, PEDIDO.SEQUENCIAL_TRANSPORTADORA,\n"
    "       PEDIDO.SEQUENCIAL_REDESPACHO, PEDIDO.SEQUENCIAL_COTA, PEDIDO.DATA_CHEGADA, PEDIDO.HORA_CHEGADA,\n"
    "       PEDIDO.DATA_ENTREGA, PEDIDO.DATA_FATURAMENTO, PEDIDO.SEQUENCIAL_LOCAL_ENTREGA,\n"
    "       PEDIDO.PREFERENCIA_FATURAMENTO, PEDIDO.SITUACAO, PEDIDO.FECHADO,\n"
    "       PEDIDO.REVALIDAR_PEDIDO, PEDIDO.SITUACAO_SINTEGRA, PEDIDO.SITUACAO_SEFAZ_REMESSA,\n"
    "       PEDIDO.SITUACAO_SEFAZ_EXPEDICAO, PEDIDO.SITUACAO_SEFAZ_FATURAMENTO, "
    "PEDIDO.CODIGO_CLIENTE_REMESSA,\n"
    "       PEDIDO.NOTA_DEVOLUCAO, PEDIDO.SEQUENCIAL_PORTO, PEDIDO.DATA_EMBARQUE,\n"
    "       PEDIDO.DESTACA_FRETE_SEGURO_NOTA_EXP, PEDIDO.SERIE_RESERVADO_NOTA, "
    "PEDIDO.NUMERO_RESERVADO_NOTA,\n"
    "       PEDIDO.QUANTIDADE_PREVISTA, PEDIDO.DISTRIBUICAO_REDE, PEDIDO.PEDIDO_PLATAFORMA,\n"
    "       PEDIDO.REENTREGA, PEDIDO.ORIGEM, PEDIDO.OBS_CONT, "
    "PEDIDO.CARTAO_SITUACAO,\n"
    // The remarks are written by the remarks' own statement, which then takes what it stored as
    // these columns' originals (gravaObservacoes).
    "       PEDIDO.OBSERVACAO, PEDIDO.OBSERVACAO_NOTA, PEDIDO.OBSERVACAO_CORPO_NOTA, "
    "PEDIDO.OBSERVACAO_CERTIFICADO,\n"
    "       PEDIDO.OBSERVACAO_FRETE, PEDIDO.OBSERVACAO_PEDIDO, PEDIDO.OBSERVACAO_NOTA_REMESSA,\n"
    "       PEDIDO.SEQUENCIAL_ROMANEIO, PEDIDO.ORDEM_CARREGAMENTO, PEDIDO.USUARIO_INCLUSAO_ROMANEIO,\n"
    "       PEDIDO.DATA_INCLUSAO_ROMANEIO, PEDIDO.SEQUENCIAL_ROMANEIO_ANTERIOR,\n"
    "       PEDIDO.SEQUENCIAL_ROMANEIO_ANTECIPADO, PEDIDO.DATA_CANCELAMENTO, PEDIDO.USUARIO_CANCELAMENTO,\n"
    "       PEDIDO.SEQUENCIAL_MOTIVO_CANCELAMENTO, PEDIDO.PERCENTUAL_FATURAMENTO, "
    "PEDIDO.PERCENTUAL_RECEBIMENTO,\n"
    "       PEDIDO.CODIGO_NATUREZA_OPERACAO, PEDIDO.CODIGO_NATUREZA_REMESSA, PEDIDO.SEQUENCIAL_FATURA,\n"
    "       PEDIDO.IMPRESSO, PEDIDO.FORMA_PEDIDO, PEDIDO.DATA_AGENDAMENTO, PEDIDO.USUARIO_AGENDAMENTO,\n"
    "       PEDIDO.MOTIVO_AGENDAMENTO, PEDIDO.CODIGO_ERRO, PEDIDO.HORA_INICIAL, PEDIDO.HORA_FINAL,\n"
    "       PEDIDO.REIMPRIMIR_NOTA, PEDIDO.SEQUENCIAL_PEDIDO_ORIGEM, PEDIDO.DATA_IMPRESSAO_NOTA,\n"
    "       PEDIDO.MOTIVO_PENDENCIA, PEDIDO.DATA_APROVACAO, PEDIDO.USUARIO_APROVACAO,\n"
    "       PEDIDO.SEQUENCIAL_PEDIDO_PRINCIPAL, PEDIDO.ID_MOVIMENTO_CHEQUE, PEDIDO.FORMATO_TROCA,\n"
    "       PEDIDO.ID_CHEQUE_TROCA, PEDIDO.DATA_VENCIMENTO, PEDIDO.ID_SAFRA_CULTURA, "
    "PEDIDO.ID_TIPO_FATURAMENTO,\n"
    "       PEDIDO.ID_PROPRIEDADE_RURAL, PEDIDO.QUANTIDADE_ITENS, PEDIDO.ENTREGA_IMEDIATA, "
    "PEDIDO.VALOR_NEGOCIADO,\n"
    "       PEDIDO.CODIGO_EMPRESA_TRANSFERENCIA, PEDIDO.MARGEM_PEDIDO, PEDIDO.ID_CONTRATO, PEDIDO.EXPEDIDO,\n"
    "       PEDIDO.BK_USUARIO_APROVACAO, PEDIDO.BK_USUARIO_CANCELAMENTO, PEDIDO.ABATIMENTO_TITULO,\n"
    "       PEDIDO.ABATIMENTO_TITULO_DEVOLUCAO, PEDIDO.NUMERO_PEDIDO_AFV, PEDIDO.CAIXA_POSTAL,\n"
    "       PEDIDO.ACEITA_PEDIDO_PARCIAL, PEDIDO.CODIGO_INDICE, PEDIDO.CODIGO_EMPRESA_DESTINO,\n"
    "       PEDIDO.DATA_DESTINO, PEDIDO.USUARIO_DESTINO, PEDIDO.VALOR,\n";

// The derived and joined columns, per order and invoice.
const char* const kColunasDerivadas =
    "       COALESCE(PEDIDO.DESCONTO_PROMOCIONAL, 0) + COALESCE(PEDIDO.DESCONTO_CONCEDIDO, 0)\n"
    "         + COALESCE(PEDIDO.DESCONTO_ESPECIAL, 0) + COALESCE(PEDIDO.DESCONTO_DUPLICATA, 0) AS "
    "TOTAL_DESCONTOS,\n"
    "       COALESCE(IT.VALOR_TOTAL, 0) AS VALOR_TOTAL, IT.PESO, IT.QUANTIA_ITENS, IT.COUNT_EXPEDIDO,\n"
    "       IT.QUANTIDADE_PESO, IT.QUANTIDADE_EXPEDIDO, IT.MODO_EMBARQUE,\n"
    "       (SELECT COUNT(*) FROM ORDAX_MAT.NOTA_SAIDA N2 WHERE N2.SEQUENCIAL_PEDIDO = "
    "PEDIDO.SEQUENCIAL_PEDIDO)\n"
    "         AS NOTA_SAIDA,\n"
    "       COALESCE((SELECT ECR.PEDIDO_MINIMO FROM ORDAX_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
    "                  WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
    "                    AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) AS PEDIDO_MINIMO,\n"
    "       (SELECT COUNT(*) FROM ORDAX_FIN.ESPECIE_COBRANCA_CLIENTE ECC\n"
    "         WHERE ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) AS ESPCOB_CLIENTE,\n"
    "       CASE WHEN PEDIDO.PEDIDO_PLATAFORMA = 1 AND EXISTS (SELECT 1 FROM "
    "ORDAX_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP\n"
    "                                                          WHERE IDP.SEQUENCIAL_PEDIDO = "
    "PEDIDO.SEQUENCIAL_PEDIDO)\n"
    "            THEN 1 ELSE 0 END AS V_PEDIDO_PLATAFORMA,\n"
    "       CASE WHEN TP.VARIACAO_UNIDADE_VENDIDA = 0\n"
    "              OR (TP.VARIACAO_UNIDADE_VENDIDA = 1 AND TP.TIPO_QTDE_NEGOCIADA <> 'P') THEN 0\n"
    "            WHEN TP.TIPO_QTDE_NEGOCIADA = 'P' AND TP.VARIACAO_UNIDADE_VENDIDA = 1 THEN 1 END AS "
    "PEDIDO_MIX,\n"
    "       COALESCE(PEDIDO.QUANTIDADE_PREVISTA, 0) - COALESCE(IT.QTDE_MIX, 0) AS RESTANTE_MIX_PRODUTO,\n"
    "       CASE WHEN CAST(:SOMENTE_AGUARDANDO_LIBERACAO AS numeric) = 1 AND F.PERMITE_LIBERAR_PRECO_VENDA "
    "<> 0\n"
    "            THEN ORDAX_VEN.PKG_ITEM_PEDIDO__AGUARDANDO_LIBERACAO_PRECO(PEDIDO.SEQUENCIAL_PEDIDO,\n"
    "                   PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.CODIGO_EMPRESA, PEDIDO.CODIGO_CLIENTE,\n"
    "                   PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO, PEDIDO.DATA_EMISSAO, "
    "PEDIDO.SEQUENCIAL_REGIAO_VENDA,\n"
    "                   PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.ID_ESPECIE_COBRANCA, PEDIDO.ID_SECAO_COMERCIAL,\n"
    "                   PEDIDO.QUANTIDADE_PREVISTA)\n"
    "            ELSE 0 END AS QTDE_AGUARDANDO_LIBERACAO,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM ORDAX_VEN.BOLETIM_PEDIDO_REFATURADO BPR\n"
    "                          WHERE BPR.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END\n"
    "         AS PEDIDO_REFATURADO,\n"
    "       concat(TP.DESCRICAO, CASE WHEN CFG.CODIGO_PAIS_EMPRESA = 5860 THEN concat(' - ', IND.DESCRICAO) END)\n"
    "         AS DESCRICAO_TABELA_PRECO,\n"
    "       CASE WHEN CFG.CALCULO_FATURAMENTO = 'METODO_M' THEN CAT.INFORMAR_QTDE_AUX_MOV_ESTOQUE ELSE 0 "
    "END\n"
    "         AS INFORMAR_QTDE_AUX_MOV_ESTOQUE,\n"
    "       CAT.NECESSITA_APROVACAO AS CATG_NECESSITA_APROVACAO, CAT.TOLERANCIA, CAT.UTILIZA_COTA_ESTOQUE,\n"
    "       CAT.BLOQUEIO_POR_LIMITE, COALESCE(CAT.GERAR_NOTA_REMESSA, 0) AS GERAR_NOTA_REMESSA,\n"
    "       COALESCE(PAR.CORTE_AUTOMATICO_PEDIDO, 0) AS CORTE_AUTOMATICO_PEDIDO, "
    "PAR.BLOQUEIA_FORMA_EXPEDICAO,\n"
    "       PAR.MODELO_IMPRESSAO_PEDIDO,\n"
    "       CASE WHEN CLI.TIPO_PESSOA = 'F' THEN 'Física' ELSE 'Jurídica' END AS TIPO_PESSOA,\n"
    "       NS.NUMERO_NOTA AS NR_NF, NS.ESPECIE, NS.SERIE,\n"
    "       CASE WHEN NFE.ID_NFE IS NOT NULL THEN\n"
    "            CASE NFE.SITUACAO WHEN 'G' THEN 'Gerada' WHEN 'I' THEN 'Autorizada' WHEN 'C' THEN "
    "'Cancelada'\n"
    "                              WHEN 'R' THEN 'Denegada' ELSE 'Divergente' END END AS SITUACAO_NF,\n"
    "       (SELECT MD.CODIGO FROM ORDAX_FIS.MODELO_DOCUMENTO_EFD MD\n"
    "         WHERE MD.ID_MODELO_DOCUMENTO_EFD = COALESCE(NFE.ID_MODELO_DOCUMENTO_EFD, "
    "CAT.ID_MODELO_DOCUMENTO_EFD))\n"
    "         AS MODELO_NF,\n"
    "       CASE WHEN NE.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL\n"
    "            THEN concat('Nota: ', NE.NUMERO_NOTA, ' Série: ', NE.SERIE)\n"
    "            END AS DESC_ENTRADA_DEV,\n"
    "       NE.NUMERO_NOTA AS NRO_NOTA_DEV,\n"
    "       CASE PEDIDO.CARTAO_SITUACAO WHEN 'P' THEN 'Aguardando Aprovação Financeira'\n"
    "                                   WHEN 'A' THEN 'Financeiro Aprovado'\n"
    "                                   WHEN 'R' THEN 'Financeiro Reprovado'\n"
    "                                   WHEN 'C' THEN 'Aprovação Cancelado' END AS "
    "DESCRICAO_CARTAO_SITUACAO,\n"
    "       TO_CHAR(COALESCE(PEDIDO.DATA_CRIACAO, PEDIDO.DATA_EMISSAO), 'DD/MM/YYYY HH24:MI:SS') AS "
    "CRIACAO,\n"
    "       SUBSTR(ORDAX_FIN.PKG_CLIENTE__RETORNA_NOME_CLIENTE(PEDIDO.CODIGO_CLIENTE,\n"
    "                                                         CAST(:CODIGO_EMPRESA AS numeric)), 1, 60) AS "
    "NOME_CLIENTE,\n"
    "       RV.NOME AS REGIAO_VENDA, EC.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ AS "
    "CGC_CLIENTE,\n"
    "       EC.NOME_FANTASIA AS NOME_FANTASIA_CLIENTE, EC.RAZAO_SOCIAL AS RAZAO_SOCIAL_CLIENTE,\n"
    "       EC.CEP AS CLIENTE_CEP, EC.CIDADE AS CLIENTE_CIDADE, EC.UF AS CLIENTE_UF, EC.UF,\n"
    "       CONCAT(EC.ENDERECO, ' - ', EC.NUMERO, ' - ', EC.BAIRRO) AS ENDERECO_CLIENTE, CLI.CGC_MATRIZ,\n"
    "       CLI.SEQUENCIAL_SITUACAO_CLIENTE, CLI.SEQUENCIAL_TABELA_PRECO AS TABELA_CLIENTE,\n"
    "       SC.DESCRICAO AS DESCRICAO_SITUACAO_CLIENTE, TP.NUMERO_TABELA, TP.TIPO_PRECO, "
    "TP.TIPO_QTDE_NEGOCIADA,\n"
    "       TP.VARIACAO_UNIDADE_VENDIDA, CP.CODIGO_CONDICAO_PAGAMENTO,\n"
    "       CP.DESCRICAO AS DESCRICAO_CONDICAO_PAGAMENTO, ER.CODIGO_ENTIDADE AS "
    "CODIGO_ENTIDADE_REPRESENTANTE,\n"
    "       ER.RAZAO_SOCIAL AS RAZAO_SOCIAL_REPRESENTANTE, ER.NOME_FANTASIA AS NOME_FANTASIA_REPRESENTANTE,\n"
    "       ER.CPF_CNPJ AS CGC_CPF_REPRESENTANTE, ECB.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA,\n"
    "       ECB.TIPO AS TIPO_ESPECIE_COBRANCA, ECB.VALIDA_MINIMO_PARCELAS, ECB.VALOR_MINIMO_PARCELA,\n"
    "       CAT.DESCRICAO AS DESCRICAO_CATEGORIA,\n"
    "       concat(CAT.SEQUENCIAL_CATEGORIA_PEDIDO, ' - ', CAT.DESCRICAO) AS DESCRICAO_CATEGORIA_GRID,\n"
    "       IND.CIFRA, ROMANEIO.NUMERO_LACRE, ROMANEIO.EXPEDIDO AS ROM_EXPEDIDO,\n"
    "       SCO.DESCRICAO AS DESCRICAO_SECAO_COMERCIAL, PO.DESCRICAO AS DESCRICAO_PORTO,\n"
    "       ERE.RAZAO_SOCIAL AS RAZAO_CLIENTE_REMESSA, EST.CODIGO_REGIAO_UF, RV.SEQUENCIAL_SETOR_VENDA,\n"
    "       F.PERMITE_LIBERAR_PRECO_VENDA,\n";

// What the orders join. The lines' totals come from one pass over the order's lines.
const char* const kJuncoes =
    "  JOIN ORDAX_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
    "  JOIN ORDAX_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = REP.ID_ENTIDADE\n"
    "  JOIN ORDAX_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
    "  JOIN ORDAX_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = CLI.ID_ENTIDADE\n"
    "  JOIN ORDAX_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = "
    "CLI.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "  JOIN ORDAX_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
    "  JOIN ORDAX_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = "
    "PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  JOIN ORDAX_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = "
    "PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "  JOIN ORDAX_FIN.ESPECIE_COBRANCA ECB ON ECB.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
    "  JOIN ORDAX_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA\n"
    "  JOIN ORDAX_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
    "  CROSS JOIN ORDAX.CONFIG_ORDAX CFG\n"
    "  LEFT JOIN ORDAX_RH.FUNCIONARIO F ON F.USERNAME = ORDAX.USUARIO_BANCO()\n"
    "  LEFT JOIN ORDAX_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN ORDAX_VEN.SECAO_COMERCIAL SCO ON SCO.ID_SECAO_COMERCIAL = PEDIDO.ID_SECAO_COMERCIAL\n"
    "  LEFT JOIN ORDAX_VEN.PORTO PO ON PO.SEQUENCIAL_PORTO = PEDIDO.SEQUENCIAL_PORTO\n"
    "  LEFT JOIN ORDAX_FIN.CLIENTE CRE ON CRE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE_REMESSA\n"
    "  LEFT JOIN ORDAX_VEN.ENTIDADE ERE ON ERE.ID_ENTIDADE = CRE.ID_ENTIDADE\n"
    "  LEFT JOIN ORDAX_FIN.INDICE IND ON IND.CODIGO_INDICE = TP.CODIGO_INDICE\n"
    "  LEFT JOIN ORDAX_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = PEDIDO.NOTA_DEVOLUCAO\n"
    "  LEFT JOIN ORDAX_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
    "  LEFT JOIN ORDAX_MAT.ESTADO EST ON EST.UF = EC.UF\n"
    "  LEFT JOIN ORDAX_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN ORDAX_NFE.NFE NFE ON NFE.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN LATERAL (\n"
    "    SELECT SUM(ORDAX_VEN.PKG_ITEM_PEDIDO__CALCULAR_VALOR_TOTAL(IP.EXPEDIDO, IP.TIPO_UNIDADE_MEDIDA,\n"
    "                 IP.QUANTIDADE_PESO, IP.VALOR_UNITARIO, IP.QUANTIDADE_EXPEDIDO, IP.QUANTIDADE,\n"
    "                 IP.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, "
    "PR.PESO_LIQUIDO,\n"
    "                 CFG.CODIGO_PAIS_EMPRESA, TP.CODIGO_INDICE, CFG.MOEDA_ESTRANGEIRA1, 2)) AS "
    "VALOR_TOTAL,\n"
    "           SUM(CASE WHEN IP.EXPEDIDO = 1 AND IP.QUANTIDADE_PESO > 0 THEN IP.QUANTIDADE_PESO\n"
    "                    WHEN IP.TIPO_UNIDADE_MEDIDA = 'U'\n"
    "                      THEN IP.QUANTIDADE * COALESCE(IP.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0)\n"
    "                    ELSE IP.QUANTIDADE END) AS PESO,\n"
    "           COUNT(*) AS QUANTIA_ITENS,\n"
    "           COUNT(CASE WHEN IP.EXPEDIDO = 1 THEN 1 END) AS COUNT_EXPEDIDO,\n"
    "           COALESCE(SUM(IP.QUANTIDADE_PESO), 0) AS QUANTIDADE_PESO,\n"
    "           COALESCE(SUM(IP.QUANTIDADE_EXPEDIDO), 0) AS QUANTIDADE_EXPEDIDO,\n"
    "           COUNT(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN 1 END) AS MODO_EMBARQUE,\n"
    // A weight line counts its quantity in units of the product: divided by its unit weight, the
    // product's net weight standing in for a stock average of 0. A cancelled line counts nothing,
    // as in the order's lines.
    "           SUM(CASE WHEN COALESCE(IP.ROTULO, ' ') = 'CANCELADO' THEN 0 ELSE\n"
    "               ORDAX_VEN.PKG_ITEM_PRECO__CALCULA_FATOR(PEDIDO.SEQUENCIAL_TABELA_PRECO, "
    "IP.SEQUENCIAL_PRODUTO,\n"
    "                 CASE WHEN IP.EXPEDIDO = 1 THEN\n"
    "                        CASE WHEN COALESCE(IP.QUANTIDADE_EXPEDIDO, 0) = 0 THEN IP.QUANTIDADE\n"
    "                             ELSE IP.QUANTIDADE_EXPEDIDO END\n"
    "                      WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE\n"
    "                      ELSE IP.QUANTIDADE / NULLIF(COALESCE(NULLIF(COALESCE(IP.PESO_MEDIO_ESTOQUE,\n"
    "                                                                             PR.PESO_LIQUIDO, 0), 0),\n"
    "                                                           PR.PESO_LIQUIDO), 0) END) END) AS QTDE_MIX\n"
    "      FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
    "      JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "     WHERE IP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) IT ON TRUE\n";

// The company's orders, export orders only when asked for, and the markers.
const char* const kCondicoesComuns =
    "   AND PEDIDO.SEQUENCIAL_PEDIDO > 0\n"
    "   AND PEDIDO.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
    "   AND (CAST(:CONSULTA AS numeric) = 1\n"
    "        OR NOT EXISTS (SELECT 1 FROM ORDAX_VEN.CONTAINER CT WHERE CT.SEQUENCIAL_PEDIDO = "
    "PEDIDO.SEQUENCIAL_PEDIDO))\n"
    "   /*FILTRO_DATA*/\n"
    "   /*FILTRO_PEDIDO*/\n"
    "   /*FILTRO_ROMANEIO*/\n";

// The orders of the company the user sees, one row per order and invoice. An order entered by
// region (no team) is seen by a user who sees every order, or whose regions include the order's;
// limited to the user's own (entered, or as the agent) when the staff row says so. An order entered
// by team is seen by the team's members: their own, or the whole team's when their membership says
// so. The two kinds exclude each other, so one statement lists both and each row still shows where
// its header columns come from (the update object checks them before writing).
std::string pedidosVisiveis() {
    // The fragments fit only in this order: both column lists end in a comma, so the team columns
    // must close the SELECT, and kCondicoesComuns starts with AND, so it needs the WHERE before
    // it. The staff row F is left joined: for a user without one the region branch is not met,
    // while team orders stay visible through the membership row EVU. The lateral totals are joined
    // ON TRUE, so an order without lines stays listed, with 0 lines and a VALOR_TOTAL coalesced to
    // 0.
    return std::string("SELECT\n") + kColunasPedido + kColunasDerivadas +
           "       EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO AS DESCRICAO_EQUIPE_VENDA\n"
           "  FROM ORDAX_VEN.PEDIDO PEDIDO\n"
           "  LEFT JOIN ORDAX_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA\n"
           "  LEFT JOIN ORDAX_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA\n"
           "                                             AND EVU.USERNAME = ORDAX.USUARIO_BANCO()\n" +
           kJuncoes +
           " WHERE ((PEDIDO.ID_EQUIPE_VENDA IS NULL\n"
           "         AND (F.VISUALIZAR_PEDIDOS = 1\n"
           "              OR (F.VISUALIZAR_PEDIDOS = 0\n"
           "                  AND PEDIDO.SEQUENCIAL_REGIAO_VENDA IN (SELECT RU.SEQUENCIAL_REGIAO_VENDA\n"
           "                                                           FROM ORDAX_FIN.REGIAO_USUARIO RU\n"
           "                                                          WHERE RU.USUARIO = "
           "ORDAX.USUARIO_BANCO())))\n"
           "         AND (COALESCE(F.VISUALIZA_PEDIDOS_USUARIO, 0) <> 1\n"
           "              OR PEDIDO.USUARIO_DIGITACAO = ORDAX.USUARIO_BANCO() OR REP.ID_ENTIDADE = "
           "F.ID_ENTIDADE))\n"
           "        OR (EV.ID_EQUIPE_VENDA IS NOT NULL AND EVU.USERNAME IS NOT NULL\n"
           "            AND (EVU.VISUALIZA_PEDIDO_EQUIPE = 1 OR PEDIDO.USUARIO_DIGITACAO = "
           "ORDAX.USUARIO_BANCO())))\n" +
           kCondicoesComuns;
}

// Builds the list in layers because SQL cannot use a column alias in the same level's WHERE. L1 is
// the visible orders, L2 adds the situation names, and L3 adds the window totals; the outermost
// WHERE can then filter on names such as SITUACAO_PED. The totals are computed inside L3, so they
// cover what the innermost conditions let through, before the outer conditions narrow the rows.
// DATA, DATA_FINAL, RE and EV merely return the parameters as columns and filter nothing by
// themselves.
std::string textoPedidos() {
    // The situation branches are read top down. Take an approved order, closed, above its minimum
    // and without a registry failure: with 4 of 4 lines dispatched it is 'Expedido', with 2 of 4
    // and some weighed quantity 'Em Expedição', with nothing weighed or dispatched 'Aprovado'. If
    // the same order were not closed, the earlier 'Incompleto' branch would take it first.
    // QTDE_AGUARDANDO_LIBERACAO is worked out only with the waiting-for-release switch on and for
    // a user who may release prices; otherwise it is 0, so with the switch on a user without that
    // right gets an empty list.
    return "/*PRG# 0263*/\n"
           "SELECT L3.*\n"
           "  FROM (SELECT 0 AS SELECIONA, L2.*,\n"
           "               SUM(L2.VALOR_TOTAL) OVER () AS VALOR_TOTAL_GERAL, SUM(L2.PESO) OVER () AS "
           "TOTAL_PESO,\n"
           "               COUNT(*) OVER () AS TOTAL_PEDIDO, 1 AS QTD_PEDIDOS, L2.VALOR_TOTAL AS "
           "VALOR_TOTAL_GRID,\n"
           "               CAST(:DATA AS date) AS DATA, CAST(:DATA_FINAL AS date) AS DATA_FINAL,\n"
           "               CAST(:REGIAO_VENDA AS numeric) AS RE, CAST(:CODIGO_EQUIPE_VENDA AS numeric) AS "
           "EV\n"
           "          FROM (SELECT L1.*,\n"
           // The first matching case names the order's situation.
           "                       CASE WHEN COALESCE(L1.FECHADO, 0) = 1 AND L1.SITUACAO = 'E' AND L1.QUANTIA_ITENS > 0\n"
           "                             AND L1.PEDIDO_MIX IN (0, 1)\n"
           "                             AND (L1.VALOR_TOTAL >= L1.PEDIDO_MINIMO OR "
           "L1.CORTE_AUTOMATICO_PEDIDO = 1)\n"
           "                              THEN 'Pendente'\n"
           "                            WHEN L1.SITUACAO NOT IN ('C', 'F', 'R')\n"
           "                             AND (COALESCE(L1.FECHADO, 0) = 0 OR L1.QUANTIA_ITENS = 0\n"
           "                                  OR (L1.ESPCOB_CLIENTE <> 1 AND L1.VALOR_TOTAL < "
           "L1.PEDIDO_MINIMO\n"
           "                                      AND L1.CORTE_AUTOMATICO_PEDIDO = 0)\n"
           "                                  OR L1.SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'\n"
           "                            WHEN L1.SITUACAO = 'A' AND L1.QUANTIA_ITENS = L1.COUNT_EXPEDIDO THEN "
           "'Expedido'\n"
           "                            WHEN L1.SITUACAO = 'A' AND (L1.QUANTIDADE_EXPEDIDO <> 0 OR "
           "L1.QUANTIDADE_PESO <> 0)\n"
           "                              THEN 'Em Expedição'\n"
           "                            WHEN L1.SITUACAO = 'A' THEN 'Aprovado'\n"
           "                            WHEN L1.SITUACAO = 'C' THEN 'Cancelado'\n"
           "                            WHEN L1.SITUACAO = 'F' THEN 'Faturado'\n"
           "                            WHEN L1.SITUACAO = 'R' THEN 'Reprovado' END AS SITUACAO_PED,\n"
           "                       CASE L1.SITUACAO_SINTEGRA WHEN 'N' THEN 'Não foi possível consultar...'\n"
           "                            WHEN 'H' THEN 'HABILITADO' WHEN 'B' THEN 'NÃO HABILITADO - VENDA "
           "BLOQUEADA!'\n"
           "                            WHEN 'F' THEN 'HABILITADO PELO USUÁRIO' END AS "
           "DESCRICAO_SITUACAO_SINTEGRA,\n"
           "                       CASE L1.SITUACAO_SEFAZ_REMESSA WHEN 'N' THEN 'Não foi possível "
           "consultar...'\n"
           "                            WHEN 'H' THEN 'HABILITADO' WHEN 'B' THEN 'NÃO HABILITADO - VENDA "
           "BLOQUEADA!'\n"
           "                            WHEN 'F' THEN 'HABILITADO PELO USUÁRIO' END AS "
           "DESCR_SITUACAO_SEFAZ_REMESSA,\n"
           "                       CASE WHEN L1.SITUACAO = 'C' THEN 'CA'\n"
           "                            WHEN L1.QUANTIA_ITENS > 0 AND L1.VALOR_TOTAL >= L1.PEDIDO_MINIMO "
           "THEN 'C'\n"
           "                            ELSE 'E' END AS SITUACAO_PEDIDO,\n"
           "                       CASE WHEN L1.SITUACAO = 'C' THEN 'CANCELADO'\n"
           "                            WHEN L1.NOTA_SAIDA > 0 OR L1.V_PEDIDO_PLATAFORMA = 1\n"
           "                              OR (L1.DESCONTO_ESPECIAL = 100 AND L1.SITUACAO = 'F') THEN "
           "'FATURADO'\n"
           "                            WHEN L1.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'\n"
           "                            ELSE 'EXPEDIDO' END AS CONDICAO_PEDIDO,\n"
           // Decimal comma and thousands point whatever the server's locale.
           "                       CASE WHEN COALESCE(L1.VALIDA_MINIMO_PARCELAS, 0) = 1\n"
           "                            THEN TRANSLATE(TO_CHAR(L1.VALOR_MINIMO_PARCELA, 'FM999,999,990.00'), "
           "',.', '.,')\n"
           "                            ELSE 'Não há' END AS DESCR_VALOR_MIN_PARCELA\n"
           "                  FROM (\n" +
           pedidosVisiveis() +
           "                       ) L1) L2) L3\n"
           " WHERE (CAST(:SOMENTE_AGUARDANDO_LIBERACAO AS numeric) = 0 OR L3.QTDE_AGUARDANDO_LIBERACAO > 0)\n"
           "   /*FILTRO*/\n"
           "   /*FILTRO_SITUACAO*/\n"
           " ORDER BY L3.NUMERO_PEDIDO DESC";
}

// Each column written with the value the dataset holds, NULL written as the value given.
const char* const kInserePedido =
    "/*PRG# 0263*/\n"
    "INSERT INTO ORDAX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO,\n"
    "  SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "  CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL,\n"
    "  DESCONTO_DUPLICATA, PEDIDO_CLIENTE, USUARIO_DIGITACAO, FORMA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO,\n"
    "  MERCADO, ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA, TIPO_FRETE,\n"
    "  SEQUENCIAL_LOCAL_ENTREGA, ID_SECAO_COMERCIAL, PEDIDO_PLATAFORMA, ID_EQUIPE_VENDA, VALOR_FRETE,\n"
    "  SITUACAO_SINTEGRA, SEQUENCIAL_PORTO, CODIGO_CLIENTE_REMESSA, ORIGEM, CONDICAO_DESCONTO_VALOR,\n"
    "  CONDICAO_DESCONTO_ACRESCER, DATA_EMBARQUE, NUMERO_RESERVADO_NOTA, NOTA_DEVOLUCAO, OBS_CONT,\n"
    "  SERIE_RESERVADO_NOTA, QUANTIDADE_PREVISTA, FECHADO, DISTRIBUICAO_REDE, CODIGO_MODALIDADE_FRETE,\n"
    "  COBRAR_FRETE_VENDA, REENTREGA, SITUACAO_SEFAZ_REMESSA)\n"
    "VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO,\n"
    "  :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, "
    ":SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "  :CODIGO_REPRESENTANTE, :DATA_CHEGADA, COALESCE(CAST(:DESCONTO_PROMOCIONAL AS numeric), 0), "
    "COALESCE(CAST(:DESCONTO_CONCEDIDO AS numeric), 0),\n"
    "  COALESCE(CAST(:DESCONTO_ESPECIAL AS numeric), 0), COALESCE(CAST(:DESCONTO_DUPLICATA AS numeric), 0), "
    "COALESCE(:PEDIDO_CLIENTE, 'S/N'),\n"
    "  :USUARIO_DIGITACAO, :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO,\n"
    "  :MERCADO, :ORDEM_CARREGAMENTO, :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, "
    ":TIPO_FRETE,\n"
    "  :SEQUENCIAL_LOCAL_ENTREGA, :ID_SECAO_COMERCIAL, :PEDIDO_PLATAFORMA, :ID_EQUIPE_VENDA, "
    "COALESCE(CAST(:VALOR_FRETE AS numeric), 0),\n"
    "  :SITUACAO_SINTEGRA, :SEQUENCIAL_PORTO, :CODIGO_CLIENTE_REMESSA, :ORIGEM, :CONDICAO_DESCONTO_VALOR,\n"
    "  :CONDICAO_DESCONTO_ACRESCER, :DATA_EMBARQUE, :NUMERO_RESERVADO_NOTA, :NOTA_DEVOLUCAO, :OBS_CONT,\n"
    "  :SERIE_RESERVADO_NOTA, :QUANTIDADE_PREVISTA, :FECHADO, :DISTRIBUICAO_REDE, :CODIGO_MODALIDADE_FRETE,\n"
    "  :COBRAR_FRETE_VENDA, COALESCE(CAST(:REENTREGA AS numeric), 0), :SITUACAO_SEFAZ_REMESSA)";

// SITUACAO, FECHADO and ORIGEM are changed by statements of their own, never through the list.
const char* const kAlteraPedido =
    "/*PRG# 0263*/\n"
    "UPDATE ORDAX_VEN.PEDIDO SET\n"
    "  DATA_EMISSAO = :DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
    "  CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,\n"
    "  SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE = "
    ":CODIGO_REPRESENTANTE,\n"
    "  COMISSAO = COALESCE(CAST(:COMISSAO AS numeric), 0), DATA_CHEGADA = :DATA_CHEGADA, SEQUENCIAL_COTA = "
    ":SEQUENCIAL_COTA,\n"
    "  SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO, DESCONTO_PROMOCIONAL = "
    "COALESCE(CAST(:DESCONTO_PROMOCIONAL AS numeric), 0),\n"
    "  DESCONTO_CONCEDIDO = COALESCE(CAST(:DESCONTO_CONCEDIDO AS numeric), 0), DESCONTO_ESPECIAL = "
    "COALESCE(CAST(:DESCONTO_ESPECIAL AS numeric), 0),\n"
    "  DESCONTO_DUPLICATA = COALESCE(CAST(:DESCONTO_DUPLICATA AS numeric), 0), PEDIDO_CLIENTE = "
    "COALESCE(:PEDIDO_CLIENTE, 'S/N'),\n"
    "  PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO, MERCADO = COALESCE(:MERCADO, 'I'),\n"
    "  VALOR_FRETE = :VALOR_FRETE, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
    "  CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA, USUARIO_DIGITACAO = :USUARIO_DIGITACAO,\n"
    "  FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,\n"
    "  SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO = :DATA_CANCELAMENTO,\n"
    "  DATA_ENTREGA = :DATA_ENTREGA, TIPO_FRETE = :TIPO_FRETE, SEQUENCIAL_LOCAL_ENTREGA = "
    ":SEQUENCIAL_LOCAL_ENTREGA,\n"
    "  ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO,\n"
    "  PEDIDO_PLATAFORMA = COALESCE(CAST(:PEDIDO_PLATAFORMA AS numeric), 0), ID_EQUIPE_VENDA = "
    ":ID_EQUIPE_VENDA,\n"
    "  SITUACAO_SINTEGRA = :SITUACAO_SINTEGRA, SEQUENCIAL_PORTO = :SEQUENCIAL_PORTO,\n"
    "  CODIGO_CLIENTE_REMESSA = :CODIGO_CLIENTE_REMESSA, CONDICAO_DESCONTO_VALOR = "
    ":CONDICAO_DESCONTO_VALOR,\n"
    "  CONDICAO_DESCONTO_ACRESCER = :CONDICAO_DESCONTO_ACRESCER, DATA_EMBARQUE = :DATA_EMBARQUE,\n"
    "  SERIE_RESERVADO_NOTA = :SERIE_RESERVADO_NOTA, NOTA_DEVOLUCAO = :NOTA_DEVOLUCAO, OBS_CONT = "
    ":OBS_CONT,\n"
    "  NUMERO_RESERVADO_NOTA = :NUMERO_RESERVADO_NOTA, QUANTIDADE_PREVISTA = :QUANTIDADE_PREVISTA,\n"
    "  DISTRIBUICAO_REDE = :DISTRIBUICAO_REDE, CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE,\n"
    "  COBRAR_FRETE_VENDA = :COBRAR_FRETE_VENDA, REENTREGA = COALESCE(CAST(:REENTREGA AS numeric), 0),\n"
    "  SITUACAO_SEFAZ_REMESSA = :SITUACAO_SEFAZ_REMESSA\n"
    " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO";

}  // namespace

const db::Statement kPedidos{"orders.pedidos",
                             textoPedidos(),
                             {{"/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA "},
                              {"/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "},
                              {"/*FILTRO_ROMANEIO*/", " AND ROMANEIO.SEQUENCIAL_ROMANEIO = 1 "},
                              {"/*FILTRO*/", " AND L3.SITUACAO_PED = 'Pendente' "},
                              {"/*FILTRO_SITUACAO*/", " AND L3.SITUACAO = 'A' "}}};

// The update object's statements, catalogued so that the schema check prepares them too.
const db::Statement kInserePedidoSql{"orders.insere_pedido", kInserePedido};
// The row is found by the key as it was read (OLD_), not by the current field. Number and company
// are written on insert only, so changing them in the dataset does not reach the table, and the
// remark columns appear in neither statement because gravaObservacoes writes them. NULL is not
// treated alike in both: an empty VALOR_FRETE becomes 0 on insert and stays NULL on update, while
// an empty MERCADO becomes 'I' on update only. A new header column needs adding to the select list
// as well as here.
const db::Statement kAlteraPedidoSql{"orders.altera_pedido", kAlteraPedido};
// Names the header table alone; the order's lines, integration rows and number reservations have
// delete statements of their own further down.
const db::Statement kExcluiPedidoSql{
    "orders.exclui_pedido",
    "/*PRG# 0263*/ DELETE FROM ORDAX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"};

// Ties the list to its update object. The list is a join with many computed columns, so writes are
// spelled out against PEDIDO alone, and each parameter of the three statements must be a column of
// the list, or such a name after OLD_.
void preparaPedidos(db::Query& pedidos, db::UpdateSql& atualizacao) {
    pedidos.name = "MainTable";
    pedidos.sql() = kPedidos.text();
    // With cached updates a post changes only the dataset; nothing reaches the table until the
    // updates are applied.
    pedidos.setCachedUpdates(true);
    // The query receives the address of the caller's object, so that object has to outlive the
    // query's use of it.
    pedidos.setUpdateObject(&atualizacao);
    atualizacao.insertSql = kInserePedidoSql.text();
    atualizacao.modifySql = kAlteraPedidoSql.text();
    atualizacao.deleteSql = kExcluiPedidoSql.text();
}

// The two halves exclude each other, so the editor gets a row whether or not the order is stored.
// PEDIDO_LIDO tells them apart: 1 for stored remarks, 0 for the blank row, and gravaObservacoes
// decides by it whether the originals are worth checking. The blanks are one space, not empty
// text, so a box left untouched still equals its original and is not taken for a change.
const db::Statement kObservacoes{
    "orders.observacoes",
    "/*PRG# 0263*/\n"
    "SELECT P.SEQUENCIAL_PEDIDO, P.OBSERVACAO, P.OBSERVACAO_NOTA, P.OBSERVACAO_CORPO_NOTA,\n"
    "       P.OBSERVACAO_CERTIFICADO, P.OBSERVACAO_FRETE, P.OBSERVACAO_PEDIDO, P.OBSERVACAO_NOTA_REMESSA,\n"
    "       1 AS PEDIDO_LIDO\n"
    "  FROM ORDAX_VEN.PEDIDO P\n"
    " WHERE P.SEQUENCIAL_PEDIDO = CAST(:SEQUENCIAL_PEDIDO AS numeric)\n"
    "UNION ALL\n"
    // An order not saved yet: one row of blanks, so its remarks can be typed before the header.
    "SELECT CAST(:SEQUENCIAL_PEDIDO AS numeric), ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0\n"
    " WHERE NOT EXISTS (SELECT 1 FROM ORDAX_VEN.PEDIDO P2\n"
    "                    WHERE P2.SEQUENCIAL_PEDIDO = CAST(:SEQUENCIAL_PEDIDO AS numeric))"};

// Each remark the clerk changed (muda_*) is written on its own, and only while it still holds what
// was read (lida_*) unless the remarks were read before the order existed (confere 0); the other
// remarks keep whatever is stored. No row: the order is gone or a changed remark was changed
// meanwhile by another session.
const db::Statement kGravaObservacoes{
    "orders.grava_observacoes",
    "/*PRG# 0263*/\n"
    "UPDATE ORDAX_VEN.PEDIDO P SET\n"
    "  OBSERVACAO = CASE WHEN CAST(:muda_observacao AS integer) = 1 THEN CAST(:observacao AS varchar)\n"
    "                    ELSE P.OBSERVACAO END,\n"
    "  OBSERVACAO_NOTA = CASE WHEN CAST(:muda_observacao_nota AS integer) = 1\n"
    "                         THEN CAST(:observacao_nota AS varchar) ELSE P.OBSERVACAO_NOTA END,\n"
    "  OBSERVACAO_CORPO_NOTA = CASE WHEN CAST(:muda_observacao_corpo_nota AS integer) = 1\n"
    "                               THEN CAST(:observacao_corpo_nota AS varchar) ELSE P.OBSERVACAO_CORPO_NOTA END,\n"
    "  OBSERVACAO_CERTIFICADO = CASE WHEN CAST(:muda_observacao_certificado AS integer) = 1\n"
    "                                THEN CAST(:observacao_certificado AS varchar)\n"
    "                                ELSE P.OBSERVACAO_CERTIFICADO END,\n"
    "  OBSERVACAO_FRETE = CASE WHEN CAST(:muda_observacao_frete AS integer) = 1\n"
    "                          THEN CAST(:observacao_frete AS varchar) ELSE P.OBSERVACAO_FRETE END,\n"
    "  OBSERVACAO_PEDIDO = CASE WHEN CAST(:muda_observacao_pedido AS integer) = 1\n"
    "                           THEN CAST(:observacao_pedido AS varchar) ELSE P.OBSERVACAO_PEDIDO END,\n"
    "  OBSERVACAO_NOTA_REMESSA = CASE WHEN CAST(:muda_observacao_nota_remessa AS integer) = 1\n"
    "                                 THEN CAST(:observacao_nota_remessa AS varchar)\n"
    "                                 ELSE P.OBSERVACAO_NOTA_REMESSA END\n"
    " WHERE P.SEQUENCIAL_PEDIDO = CAST(:pedido AS numeric)\n"
    "   AND (CAST(:confere AS integer) = 0 OR (\n"
    "        (CAST(:muda_observacao AS integer) = 0\n"
    "         OR P.OBSERVACAO IS NOT DISTINCT FROM CAST(:lida_observacao AS varchar))\n"
    "    AND (CAST(:muda_observacao_nota AS integer) = 0\n"
    "         OR P.OBSERVACAO_NOTA IS NOT DISTINCT FROM CAST(:lida_observacao_nota AS varchar))\n"
    "    AND (CAST(:muda_observacao_corpo_nota AS integer) = 0\n"
    "         OR P.OBSERVACAO_CORPO_NOTA IS NOT DISTINCT FROM CAST(:lida_observacao_corpo_nota AS varchar))\n"
    "    AND (CAST(:muda_observacao_certificado AS integer) = 0\n"
    "         OR P.OBSERVACAO_CERTIFICADO IS NOT DISTINCT FROM CAST(:lida_observacao_certificado AS varchar))\n"
    "    AND (CAST(:muda_observacao_frete AS integer) = 0\n"
    "         OR P.OBSERVACAO_FRETE IS NOT DISTINCT FROM CAST(:lida_observacao_frete AS varchar))\n"
    "    AND (CAST(:muda_observacao_pedido AS integer) = 0\n"
    "         OR P.OBSERVACAO_PEDIDO IS NOT DISTINCT FROM CAST(:lida_observacao_pedido AS varchar))\n"
    "    AND (CAST(:muda_observacao_nota_remessa AS integer) = 0\n"
    "         OR P.OBSERVACAO_NOTA_REMESSA IS NOT DISTINCT FROM CAST(:lida_observacao_nota_remessa AS varchar))))"};
// Asked after an update touched no row, to tell an order that is gone from one whose remarks were
// changed.
const db::Statement kPedidoExiste{"orders.pedido_existe",
                                  "SELECT 1 FROM ORDAX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido"};

// Only the modify statement is given, because kObservacoes supplies the row to edit, even for an
// order not saved yet. That statement is a bare SQL comment, so applying the cache in the ordinary
// way would store nothing: the writing has to go through gravaObservacoes.
void preparaObservacoes(db::Query& observacoes, db::UpdateSql& atualizacao) {
    observacoes.name = "Q_Observacoes";
    observacoes.sql() = kObservacoes.text();
    observacoes.setCachedUpdates(true);
    observacoes.setUpdateObject(&atualizacao);
    // Posted remarks stay in the cache until gravaObservacoes writes them.
    atualizacao.modifySql = "/* gravaObservacoes */";
}

namespace {
// Each name is used three ways: as a field of the remarks dataset, as a field of the header and,
// in lower case, as the stem of three parameters. OBSERVACAO_NOTA gives observacao_nota,
// muda_observacao_nota and lida_observacao_nota. A new remark therefore needs an entry here, a
// column in both halves of kObservacoes and its three parameters in kGravaObservacoes.
const char* const kColunasObservacao[] = {"OBSERVACAO",         "OBSERVACAO_NOTA",         "OBSERVACAO_CORPO_NOTA",
                                          "OBSERVACAO_CERTIFICADO", "OBSERVACAO_FRETE", "OBSERVACAO_PEDIDO",
                                          "OBSERVACAO_NOTA_REMESSA"};

// Empty text is stored as NULL.
db::Value comoGravado(const db::Value& v) {
    // Makes NULL and empty text compare equal, so a remark read as NULL and left as '' does not
    // count as changed. A single space is not empty and stays a value of its own.
    return v.isNull() || v.asString().empty() ? db::Value() : v;
}
}  // namespace

// Writes the changed remarks in one conditional update, closes the cache, then brings the header's
// originals up to date. For a new order, call it after the header row has been inserted: before
// that the update finds no row, and the remarks are passed over without an error. The header may
// be null when no header dataset needs refreshing.
void gravaObservacoes(db::Connection& c, db::Query& observacoes, db::Query* cabecalho) {
    // Returns quietly when the dataset is closed, has no row or is still being edited. The caller
    // must post the edit first, or nothing is written.
    if (!observacoes.active() || observacoes.isEmpty() || observacoes.editing()) return;
    // The key comes from the remarks row itself; the blank row of an unsaved order carries it too,
    // since kObservacoes returns its parameter there.
    const db::Value pedido = observacoes.fieldByName("SEQUENCIAL_PEDIDO").value();
    // For a blank row the originals are the placeholder spaces, not stored text. Comparing them
    // with the NULLs of an order inserted meanwhile would refuse a valid save, so confere is sent
    // as 0 and the update goes by the key alone.
    const bool lida = observacoes.fieldByName("PEDIDO_LIDO").asInt() == 1;
    db::Args args{{"pedido", pedido}, {"confere", int64_t(lida ? 1 : 0)}};
    // Remembers which columns were written, for the header refresh at the end. The pointers refer
    // to string literals, so they stay valid throughout.
    std::vector<const char*> mudadas;
    for (const char* coluna : kColunasObservacao) {
        const db::Field& f = observacoes.fieldByName(coluna);
        // Both sides pass through comoGravado: NULL read and '' now is no change, while 'abc' read
        // and '' now is one, a remark being cleared.
        const bool muda = !(comoGravado(f.value()) == comoGravado(f.oldValue()));
        if (muda) mudadas.push_back(coluna);
        std::string nome(coluna);
        // The cast to unsigned char is required: std::tolower has undefined behaviour for a
        // negative char other than EOF.
        for (char& ch : nome) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        // Three arguments go in for each column, changed or not, because the statement names them
        // all: 7 remarks make 21, and with pedido and confere 23.
        args.push_back({"muda_" + nome, int64_t(muda ? 1 : 0)});
        // For an unchanged remark this value is ignored: with its muda_ at 0 the CASE keeps what
        // the table holds.
        args.push_back({nome, f.value()});
        // The value as read is what the row must still hold. The statement compares with IS NOT
        // DISTINCT FROM, so a remark read as NULL and still NULL passes, where a plain = would
        // reject it.
        args.push_back({"lida_" + nome, f.oldValue()});
    }
    // With nothing changed the database is not touched. Check and write are one UPDATE, so no
    // other session can slip in between them; a single changed remark that no longer matches stops
    // the whole update, and none of the others is written either.
    if (!mudadas.empty() && db::run(c, kGravaObservacoes, args) == 0) {
        // Remarks typed before the order existed have nothing to go to.
        const bool existe = db::atMostOne(c, kPedidoExiste, {{"pedido", pedido}}).has_value();
        // Why no row was updated: order found, the row changed, or it appeared just after the
        // update; not found but read earlier, it was deleted. Not found and not read earlier means
        // the header has not been saved, which is no error, so the code goes on.
        if (existe || lida) {
            const char* mensagem = existe ? db::kRowChangedMessage : db::kRowDeletedMessage;
            // Both cases carry the same SQLSTATE, so a handler tells them apart by the message.
            // The throw comes before commitUpdates, which leaves the typed remarks in the cache.
            throw db::DbError(mensagem, db::kSqlStateRowChanged, mensagem, "tabela ordax_ven.pedido (observações)");
        }
        // Nothing was stored, so the header must not take these texts as its originals; an empty
        // list makes the loop at the end do nothing.
        mudadas.clear();
    }
    // Must follow the comparison loop and the update, since both rely on the old values that the
    // cache still holds until here.
    observacoes.commitUpdates();
    // The header that shows the same order now holds what was stored as these columns' originals.
    if (!cabecalho || !cabecalho->active() || cabecalho->isEmpty() ||
        cabecalho->state() == db::DatasetState::Insert || !(cabecalho->fieldByName("SEQUENCIAL_PEDIDO").value() == pedido))
        return;
    // The header selects the remark columns too and checks its originals before writing. Without
    // this step its next save would compare outdated remarks with the row and take this session's
    // own change for someone else's. Only the written columns are refreshed, so a change made
    // elsewhere to another remark is still noticed. findField lets a header without a given column
    // pass, and comoGravado hands over NULL for empty text.
    for (const char* coluna : mudadas)
        if (cabecalho->findField(coluna))
            cabecalho->takeStoredValue(coluna, comoGravado(observacoes.fieldByName(coluna).value()));
}

// Shows each line in both units. With a net weight of 2.5, 10 units give a QUANTIDADE_PESO_PEDIDO
// of 25, and a weight line of 25 gives a QUANTIDADE_UND_PEDIDO of 10; NULLIF turns a net weight of
// 0 into NULL instead of a division error. PESO takes the weighed quantity first and otherwise
// depends on the order's state, whereas PESO_LIQUIDO uses the weighed quantity only for a
// dispatched line and falls back to the stock average or net weight. LIBERADO and TEM_ITEM_LOTE
// are counts, not 0/1 flags.
const db::Statement kItensPedido{
    "orders.itens_pedido",
    "/*PRG# 0263*/\n"
    "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,\n"
    "       PR.DESCRICAO AS NOME,\n"
    "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' OR PR.PERMITE_PESO_PADRAO = 1 THEN 0\n"
    "            ELSE COALESCE(PR.PESO_BRUTO, 0) END AS FAIXA_LIMITE,\n"
    "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN 'Und' ELSE 'Peso' END AS TIPO_UNIDADE,\n"
    "       IP.TIPO_UNIDADE_MEDIDA, IP.EXPEDIDO, IP.QUANTIDADE, COALESCE(IP.QUANTIDADE_ORIGINAL, 0) AS "
    "QUANTIDADE_ORIGINAL,\n"
    "       COALESCE(IP.QUANTIDADE_CORTE, 0) AS QUANTIDADE_CORTE,\n"
    "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE\n"
    "            ELSE IP.QUANTIDADE / NULLIF(PR.PESO_LIQUIDO, 0) END AS QUANTIDADE_UND_PEDIDO,\n"
    "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE * PR.PESO_LIQUIDO\n"
    "            ELSE IP.QUANTIDADE END AS QUANTIDADE_PESO_PEDIDO,\n"
    "       IP.QUANTIDADE_EXPEDIDO,\n"
    "       CASE WHEN COALESCE(IP.QUANTIDADE_PESO, 0) > 0 THEN IP.QUANTIDADE_PESO\n"
    "            WHEN P.SITUACAO = 'F' THEN COALESCE(IP.QUANTIDADE_PESO_BRUTO, 0)\n"
    "            WHEN P.SITUACAO = 'C' AND COALESCE(IP.QUANTIDADE_PESO_BRUTO, 0) = 0 THEN\n"
    "                 CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN PR.PESO_LIQUIDO * IP.QUANTIDADE\n"
    "                      ELSE IP.QUANTIDADE END\n"
    "            WHEN P.SITUACAO = 'C' THEN PR.PESO_LIQUIDO\n"
    "            WHEN IP.TIPO_UNIDADE_MEDIDA = 'U'\n"
    "              THEN COALESCE(IP.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) * IP.QUANTIDADE\n"
    "            ELSE IP.QUANTIDADE END AS PESO,\n"
    "       IP.QUANTIDADE_EXPEDIDO AS PESADO_UND, IP.QUANTIDADE_PESO AS PESADO_PESO,\n"
    "       CASE WHEN IP.EXPEDIDO = 1 AND IP.QUANTIDADE_PESO > 0 THEN IP.QUANTIDADE_PESO\n"
    "            WHEN IP.TIPO_UNIDADE_MEDIDA = 'U'\n"
    "              THEN IP.QUANTIDADE * COALESCE(IP.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0)\n"
    "            ELSE IP.QUANTIDADE END AS PESO_LIQUIDO,\n"
    "       IP.VALOR_UNITARIO,\n"
    "       ORDAX_VEN.PKG_ITEM_PEDIDO__CALCULAR_VALOR_TOTAL(IP.EXPEDIDO, IP.TIPO_UNIDADE_MEDIDA, "
    "IP.QUANTIDADE_PESO,\n"
    "         IP.VALOR_UNITARIO, IP.QUANTIDADE_EXPEDIDO, IP.QUANTIDADE, IP.PESO_MEDIO_ESTOQUE, "
    "PR.CODIGO_UNIDADE_PESO,\n"
    "         PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO, CFG.CODIGO_PAIS_EMPRESA, CAST(:CODIGO_INDICE AS "
    "numeric),\n"
    "         CFG.MOEDA_ESTRANGEIRA1, 2) AS VALOR_TOTAL,\n"
    "       (SELECT COUNT(*) FROM ORDAX_VEN.ITEM_PEDIDO_LOG IL\n"
    "         WHERE IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND IL.LIBERACAO = 1) AS "
    "LIBERADO,\n"
    "       (SELECT COUNT(*) FROM ORDAX_VEN.ITEM_PEDIDO_LOTE LT\n"
    "         WHERE LT.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO) AS TEM_ITEM_LOTE,\n"
    "       PR.ROMANEIO_COMPOSICAO AS COMPOSICAO,\n"
    "       CASE WHEN PR.ROMANEIO_COMPOSICAO = 0\n"
    "             AND EXISTS (SELECT 1 FROM ORDAX_VEN.COMPOSICAO CO WHERE CO.SEQUENCIAL_PRODUTO = "
    "IP.SEQUENCIAL_PRODUTO\n"
    "                            AND CO.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric))\n"
    "            THEN 1 ELSE 0 END AS CAPOTE,\n"
    "       IP.PESO_MINIMO_EXPEDICAO, PR.CODIGO_MATERIAL,\n"
    "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA <> 'U' THEN IP.QUANTIDADE\n"
    "            WHEN COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN IP.QUANTIDADE * "
    "PR.PESO_BRUTO\n"
    "            ELSE IP.QUANTIDADE * PR.PESO_BRUTO / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END AS PESO_BRUTO\n"
    "  FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
    "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "  JOIN ORDAX_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "  CROSS JOIN ORDAX.CONFIG_ORDAX CFG\n"
    // Left empty, the order parameter leaves the choice of orders to the marker.
    " WHERE (CAST(:SEQUENCIAL_PEDIDO AS numeric) IS NULL OR IP.SEQUENCIAL_PEDIDO = CAST(:SEQUENCIAL_PEDIDO "
    "AS numeric))\n"
    "   /*FILTRO*/\n"
    " ORDER BY IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_ITEM_PEDIDO",
    {{"/*FILTRO*/", kFiltroItensListados}}};

// Besides the order, the text takes CODIGO_INDICE, used in the line total, and CODIGO_EMPRESA,
// used only to look for a composition when working out CAPOTE. With the order left NULL and the
// marker left in place, the query would read the lines of every order.
void preparaItensPedido(db::Query& itens) {
    itens.name = "Q_ItemPedido";
    itens.sql() = kItensPedido.text();
    // Unlike the order list, no update object is attached here: edits to the lines stay in the
    // dataset's cache, and this function provides no statement to write them.
    itens.setCachedUpdates(true);
}

// The inner join leaves out a permitted company that has no parameter row. ORDER BY 2 sorts by the
// composed label, and the two-digit code at its start keeps numeric order: '(02)' comes before
// '(10)'. TIPO_NOME_CLIENTE other than 'R', NULL included, is described as 'Nome Fantasia'.
const db::Statement kEmpresas{
    "orders.empresas",
    "/*PRG# 0263*/\n"
    "SELECT E.CODIGO_EMPRESA, concat('(', TO_CHAR(E.CODIGO_EMPRESA, 'FM00'), ') ', E.RAZAO_SOCIAL) AS RAZAO_SOCIAL,\n"
    "       PA.UTILIZA_PROXY, PA.PROXY, PA.PORTA_INTERNET, PA.USUARIO_SINTEGRA, PA.HOST,\n"
    "       PA.FRETE_PADRAO AS CODIGO_MODALIDADE_FRETE, PA.TIPO_NOME_CLIENTE,\n"
    "       CASE WHEN PA.TIPO_NOME_CLIENTE = 'R' THEN 'Razão Social' ELSE 'Nome Fantasia' END AS "
    "DESC_NOME_CLIENTE,\n"
    "       COALESCE(PA.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) AS EXPEDICAO_MANUAL_SIMPLIFICADA\n"
    "  FROM ORDAX_FIS.EMPRESA E\n"
    "  JOIN ORDAX_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
    " WHERE E.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM ORDAX.EMPRESAS_PERMITIDAS EP)\n"
    " ORDER BY 2"};

// The statement takes no parameters, so the dataset can be opened as soon as it is prepared.
void preparaEmpresas(db::Query& empresas) {
    empresas.name = "Q_Empresa";
    empresas.sql() = kEmpresas.text();
}

// As in the editor's version, the list ends in a comma and kCreditoDosParametros brings the
// remaining columns and the FROM clause, so its shape matters to both. Some switches are
// coalesced, to 0 or to 'C' for TIPO_DIAS_MAXIMO_ENTREGA, but others, such as
// CORTE_AUTOMATICO_PEDIDO and UTILIZA_FRETE_PEDIDO, arrive as stored and may be NULL.
const db::Statement kParametros{
    "orders.parametros",
    "/*PRG# 0263*/\n"
    "SELECT UTILIZA_ORDEM_CARREGAMENTO, UTILIZA_LIMITE_CREDITO_RPL, CONSULTA_SINTEGRA, "
    "CONSULTA_SINTEGRA_MARCHANT,\n"
    "       UTILIZA_FRETE_PEDIDO, DIAS_MAXIMO_ENTREGA, TABELA_PRECO_DESCENTRALIZADA, "
    "FILTRO_DIGITACAO_PEDIDO,\n"
    "       VALIDAR_TIPO_FRETE_ROMANEIO, ALTERA_COMISSAO_ITEM_PEDIDO, CORTE_AUTOMATICO_PEDIDO,\n"
    "       COALESCE(LAYOUT_EXPORTACAO_DADOS, 0) AS LAYOUT_EXPORTACAO_DADOS,\n"
    "       COALESCE(EMITIR_ALERTA_PEDIDO_PENDENTE, 0) AS EMITIR_ALERTA_PEDIDO_PENDENTE,\n"
    "       COALESCE(EMITIR_ALERT_PEDIDO_DT_FUTURA, 0) AS EMITIR_ALERT_PEDIDO_DT_FUTURA,\n"
    "       COALESCE(CANCELAR_AUT_PEDIDOS, 0) AS CANCELAR_AUT_PEDIDOS,\n"
    "       COALESCE(BUSCA_ESPECIE_COBRANCA_VENDA, 0) AS BUSCA_ESPECIE_COBRANCA_VENDA,\n"
    "       COALESCE(PED_EXIBIR_OBS_CORPO, 0) AS PED_EXIBIR_OBS_CORPO,\n"
    "       COALESCE(UTILIZA_ESTOQUE_RESERVADO, 0) AS UTILIZA_ESTOQUE_RESERVADO,\n"
    "       COALESCE(PED_EXIBIR_OBS_FATURAMENTO, 0) AS PED_EXIBIR_OBS_FATURAMENTO,\n"
    "       ID_ESPECIE_COBRANCA_PADRAO, ITEM_PEDIDO_ABAIXO_TABELA,\n"
    "       COALESCE(TIPO_DIAS_MAXIMO_ENTREGA, 'C') AS TIPO_DIAS_MAXIMO_ENTREGA, VALIDAR_DUPLICIDADE_PEDIDO,\n"
    "       FILTRO_CATEGORIA_PEDIDO, COTA_ESTOQUE_SEGMENTAR,\n" +
        std::string(kCreditoDosParametros) + " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"};

// CODIGO_EMPRESA has to be set before opening: with it NULL, or for a company without a parameter
// row, the dataset is empty and not a row of defaults.
void preparaParametros(db::Query& parametros) {
    parametros.name = "Q_Parametros";
    parametros.sql() = kParametros.text();
}

// The session's row: the connected user's rights and agent and the session's company; one row even
// for a user who is no employee.
const db::Statement kVerificaPermissao{
    "orders.verifica_permissao",
    "/*PRG# 0263*/\n"
    "SELECT F.VISUALIZAR_PEDIDOS, F.VISUALIZA_PEDIDOS_USUARIO, F.ALTERAR_PEDIDOS, F.ALTERA_PEDIDO_APROVADO,\n"
    "       F.CANCELAR_PEDIDO, F.VISUALIZAR_REGIOES,\n"
    "       COALESCE(F.VISUALIZA_FRETE_PEDIDO, 0) AS VISUALIZA_FRETE_PEDIDO,\n"
    "       COALESCE(F.PERMITE_LIBERAR_PRECO_VENDA, 0) AS PERMITE_LIBERAR_PRECO_VENDA,\n"
    "       CASE WHEN R.CODIGO_REPRESENTANTE IS NULL THEN 0 ELSE 1 END AS REPRESENTANTE,\n"
    "       E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, E.FANTASIA, R.VENDA_PADRAO,\n"
    "       S.EMPRESA_ATUAL\n"
    "  FROM (SELECT ORDAX.USUARIO_BANCO() AS USUARIO, ORDAX.PKG_ORDAX__GET_EMPRESA() AS EMPRESA_ATUAL) S\n"
    "  LEFT JOIN ORDAX_RH.FUNCIONARIO F ON F.USERNAME = S.USUARIO\n"
    "  LEFT JOIN ORDAX_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
    "  LEFT JOIN LATERAL (SELECT * FROM ORDAX_FIN.REPRESENTANTE X WHERE X.ID_ENTIDADE = E.ID_ENTIDADE LIMIT 1) R ON TRUE"};

// Has no WHERE, so it relies on CONFIG_ORDAX holding a single row. The order list and the line
// query cross join the same table and rely on that too: a second row there would show each order
// and each line twice.
const db::Statement kConfiguracaoPedidos{
    "orders.configuracao_pedidos",
    "SELECT GERAR_ROMANEIO_PEDIDO, MULTI_TABELA_APP_PEDIDO, LIMITE_ITENS_PEDIDO, UTILIZA_REPLICACAO_DADOS,\n"
    "       CODIGO_PAIS_EMPRESA, TOTAL_ITENS_NOTA, CALCULO_FATURAMENTO, FORMA_FATURAMENTO, MOEDA_ESTRANGEIRA1,\n"
    "       UTILIZA_TABELA_PRECO, VALOR_UNITARIO_TABELA_PRECO, UTILIZA_PEDIDO_PLATAFORMA\n"
    "  FROM ORDAX.CONFIG_ORDAX"};

// User and company come from the database session and not from parameters, so an open dataset
// keeps the company it was read with until it is reopened. For a user without a staff row the
// freight and price-release rights and REPRESENTANTE read 0, while the other staff columns are
// NULL. The LIMIT 1 in the agent join keeps an entity with two agent records from doubling the
// row.
void preparaVerificaPermissao(db::Query& permissao) {
    permissao.name = "Q_VerificaPermissao";
    permissao.sql() = kVerificaPermissao.text();
}

// Unlike kVerificaPermissao, this gives no row for a user who is not staff, and the right is
// returned as stored, so it can be NULL. Readers have to take both as no permission or decide
// otherwise explicitly.
const db::Statement kFuncionario{
    "orders.funcionario",
    "/*PRG# 0263*/\n"
    "SELECT PERMITE_LIBERAR_PRECO_VENDA FROM ORDAX_RH.FUNCIONARIO WHERE USERNAME = ORDAX.USUARIO_BANCO()"};

// Needs no parameters: the user is the one of the database session.
void preparaFuncionario(db::Query& funcionario) {
    funcionario.name = "Q_Funcionario";
    funcionario.sql() = kFuncionario.text();
}

// The commercial agreements that match the order, an empty agreement column matching any value:
// the client's own (REDE 0), then those of its head office marked for the whole network (REDE 1);
// the most specific first.
const char* const kAcordoColunas =
    "       CD.CODIGO_EMPRESA, CD.CODIGO_CLIENTE, CD.CODIGO_REPRESENTANTE, CD.SEQUENCIAL_ESPECIE_COBRANCA,\n"
    "       CD.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "       CASE WHEN CD.DESCONTO_FINANCEIRO > 0 THEN CD.DESCONTO_FINANCEIRO\n"
    "            ELSE COALESCE(CD.DESCONTO_INSTRUCAO, 0) END AS CONDICAO_DESCONTO_VALOR,\n"
    "       CASE WHEN CD.DESCONTO_FINANCEIRO > 0 THEN CD.DESCONTO_FINANCEIRO_ACRESCIDO\n"
    "            ELSE COALESCE(CD.DESCONTO_INSTRUCAO_ACRESCIDO, 0) END AS CONDICAO_DESCONTO_ACRESCER\n";
// Both halves of the agreement query share these conditions, which start with AND and so must
// follow a WHERE. The section does not follow the rule of the other keys: with no section or
// section 0 in the order, agreements of any section match, but with section 3 only those of
// section 3 do, since an agreement without one counts as 0.
const char* const kAcordoChaves =
    "   AND (CD.CODIGO_EMPRESA IS NULL OR CD.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric))\n"
    "   AND (CD.CODIGO_REPRESENTANTE IS NULL OR CD.CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS "
    "numeric))\n"
    "   AND (CD.SEQUENCIAL_ESPECIE_COBRANCA IS NULL\n"
    "        OR CD.SEQUENCIAL_ESPECIE_COBRANCA = CAST(:ID_ESPECIE_COBRANCA AS numeric))\n"
    "   AND (CD.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL\n"
    "        OR CD.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:SEQUENCIAL_CONDICAO_PAGAMENTO AS numeric))\n"
    "   AND (COALESCE(CAST(:ID_SECAO_COMERCIAL AS numeric), 0) = 0\n"
    "        OR COALESCE(CD.ID_SECAO_COMERCIAL, 0) = CAST(:ID_SECAO_COMERCIAL AS numeric))\n";

// The two halves are joined with UNION ALL and told apart by REDE, which leads the sort so that
// the client's own agreements precede the network's. The second half finds the head office by
// comparing its CGC with the client's CGC_MATRIZ. The discount pair comes from one source: with
// DESCONTO_FINANCEIRO at 2 and its increase empty the row reads 2 and NULL, and the instruction
// discount is not mixed in; only at 0, below or NULL does the instruction pair apply.
const db::Statement kAcordoComercial{
    "orders.acordo_comercial",
    std::string("/*PRG# 0263*/\n"
                "SELECT X.* FROM (\n"
                "SELECT 0 AS REDE,\n") +
        kAcordoColunas +
        "  FROM ORDAX_VEN.CONDICAO_DESCONTO CD\n"
        " WHERE (CD.CODIGO_CLIENTE IS NULL OR CD.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric))\n" +
        kAcordoChaves +
        "UNION ALL\n"
        "SELECT 1 AS REDE,\n" +
        kAcordoColunas +
        "  FROM ORDAX_VEN.CONDICAO_DESCONTO CD\n"
        "  JOIN ORDAX_FIN.CLIENTE MATRIZ ON MATRIZ.CODIGO_CLIENTE = CD.CODIGO_CLIENTE\n"
        " WHERE CD.INCLUIR_REDE = 1\n"
        "   AND EXISTS (SELECT 1 FROM ORDAX_FIN.CLIENTE FILIAL\n"
        "                WHERE FILIAL.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)\n"
        "                  AND FILIAL.CGC_MATRIZ = MATRIZ.CGC)\n" +
        kAcordoChaves +
        ") X\n"
        " ORDER BY X.REDE, X.CODIGO_EMPRESA DESC, X.CODIGO_CLIENTE DESC, X.CODIGO_REPRESENTANTE DESC,\n"
        "          X.SEQUENCIAL_ESPECIE_COBRANCA DESC, X.SEQUENCIAL_CONDICAO_PAGAMENTO DESC"};

// An order field left NULL does not match everything: for agent, species, payment condition,
// company and client it leaves the agreements whose own column is empty. Only the section treats
// NULL as no restriction.
void preparaAcordoComercial(db::Query& acordo) {
    acordo.name = "Q_AcordoComercial";
    acordo.sql() = kAcordoComercial.text();
}

// The charge species allowed in a sales region (species 0: every one of the region's).
const db::Statement kEspecieCobranca{
    "orders.especie_cobranca",
    "/*PRG# 0263*/\n"
    "SELECT REC.SEQUENCIAL_REGIAO_VENDA, REC.ID_ESPECIE_COBRANCA\n"
    "  FROM ORDAX_FIN.REGIAO_ESPECIE_COBRANCA REC\n"
    " WHERE REC.SEQUENCIAL_REGIAO_VENDA = CAST(:SEQUENCIAL_REGIAO_VENDA AS numeric)\n"
    "   AND (CAST(:ID_ESPECIE_COBRANCA AS numeric) = 0\n"
    "        OR REC.ID_ESPECIE_COBRANCA = CAST(:ID_ESPECIE_COBRANCA AS numeric))"};

// Pass 0, not NULL, to get the region's whole list: a NULL species makes both comparisons unknown
// and returns no row.
void preparaEspecieCobranca(db::Query& especie) {
    especie.name = "Q_EspecieCobranca";
    especie.sql() = kEspecieCobranca.text();
}

// Only reads the company's stored value; it advances nothing, so running it reserves no order
// number.
const db::Statement kSequenciaPedidoDaEmpresa{
    "orders.sequencia_pedido_da_empresa",
    "SELECT SQ_PEDIDO FROM ORDAX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"};

// Orders store the team's id, whereas the list's team parameter is its code; this translates one
// into the other. There is no LIMIT, so it counts on a code belonging to one team.
const db::Statement kIdEquipeVenda{
    "orders.id_equipe_venda",
    "SELECT ID_EQUIPE_VENDA FROM ORDAX_VEN.EQUIPE_VENDA WHERE CODIGO_EQUIPE_VENDA = :codigo"};

// The caller supplies the id. Both dates are the server's clock at the moment of the insert, so
// DATA_PEDIDO is not the order's issue date, and both statuses start at 0.
const db::Statement kInsereOcorrenciaPedido{
    "orders.insere_ocorrencia_pedido",
    "INSERT INTO ORDAX_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA,\n"
    "       DATA_ULT_ALTERACAO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, STATUS_FATURAMENTO, DATA_PEDIDO)\n"
    "VALUES (:id, :pedido, :empresa, ORDAX.SYSDATE(), 0, ORDAX.USUARIO_BANCO(), 0, ORDAX.SYSDATE())"};

// Removes the order's rows whatever their MOTIVO, which frees the numbers: kNumeroReservadoDeOutro
// would otherwise keep finding them as held by another order. Rows without an order are left
// alone.
const db::Statement kExcluiReservasNota{
    "orders.exclui_reservas_nota",
    "/*PRG# 0263*/ DELETE FROM ORDAX_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :pedido"};

// Pending orders (entered or approved, on no manifest) of earlier days whose agent is the
// connected user, with the days left before they are cancelled; the soonest first.
const db::Statement kPedidosPendentes{
    "orders.pedidos_pendentes",
    "/*PRG# 0263*/\n"
    "SELECT GREATEST(CAST(COALESCE(P.DATA_ENTREGA, P.DATA_EMISSAO) AS date)\n"
    "                + CAST(COALESCE(EX.DIAS_CANCELAMENTO, PA.DIAS_CANCELAMENTO_PEDIDO, 0) AS integer)\n"
    "                - CAST(ORDAX.SYSDATE() AS date), 0) AS DIAS_CANCELAMENTO_AUTOMATICO\n"
    "  FROM ORDAX_VEN.PEDIDO P\n"
    "  JOIN ORDAX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "  JOIN ORDAX_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE AND F.USERNAME = ORDAX.USUARIO_BANCO()\n"
    "  JOIN ORDAX_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "  LEFT JOIN ORDAX_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX ON EX.CODIGO_REPRESENTANTE = "
    "P.CODIGO_REPRESENTANTE\n"
    "                                                     AND EX.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    " WHERE P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
    "   AND P.CODIGO_EMPRESA = :empresa\n"
    "   AND P.DATA_EMISSAO < CAST(ORDAX.SYSDATE() AS date)\n"
    " ORDER BY 1"};

// An existence test for the session user's own orders as agent; a user who is not an agent gets no
// row. Both dates are compared strictly: with today the 10th, an order created on the 9th for
// delivery on the 11th counts, but one created today does not. An order without a delivery date
// does not count either. It goes by the creation date, whereas kPedidosPendentes goes by the issue
// date.
const db::Statement kPedidosEntregaFutura{
    "orders.pedidos_entrega_futura",
    "/*PRG# 0263*/\n"
    "SELECT 1 FROM ORDAX_VEN.PEDIDO P\n"
    "  JOIN ORDAX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "  JOIN ORDAX_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE AND F.USERNAME = ORDAX.USUARIO_BANCO()\n"
    " WHERE P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
    "   AND P.CODIGO_EMPRESA = :empresa\n"
    "   AND CAST(P.DATA_CRIACAO AS date) < CAST(ORDAX.SYSDATE() AS date)\n"
    "   AND P.DATA_ENTREGA > CAST(ORDAX.SYSDATE() AS date)\n"
    " LIMIT 1"};

// A description longer than the log's column is cut to it: the row is always written.
const db::Statement kRegistraLog{
    "orders.registra_log",
    "/*PRG #0263*/ INSERT INTO ORDAX.LOG_ORDAX (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
    "VALUES (ORDAX.USUARIO_BANCO(), ORDAX.SYSDATE(), CAST(:form AS varchar), CAST(:action AS varchar),\n"
    "        CAST(LEFT(CAST(:observacao AS text), 4000) AS varchar))"};

// Removes the lines by order number; the statements that delete the header name no other table, so
// this one has to be run as well.
const db::Statement kExcluiItensPedido{"orders.exclui_itens_pedido",
                                       "DELETE FROM ORDAX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido"};
// Goes by the order number alone, with no condition on the company.
const db::Statement kExcluiIntegracaoPedido{
    "orders.exclui_integracao_pedido",
    "DELETE FROM ORDAX_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :pedido"};
// The company is a second condition: given an order of another company it deletes nothing and
// reports 0 rows. The line and integration deletes have no such condition, so the caller should
// settle the company before running them.
const db::Statement kExcluiCabecalhoPedido{
    "orders.exclui_cabecalho_pedido",
    "DELETE FROM ORDAX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido AND CODIGO_EMPRESA = :empresa"};
// The id is that of the routing return row, not the order number, and the company must match too.
const db::Statement kExcluiRetornoRoteirizador{
    "orders.exclui_retorno_roteirizador",
    "DELETE FROM ORDAX_VEN.RETORNO_ROTEIRIZADOR_PEDIDO\n"
    " WHERE ID_RETORNO_ROTEIRIZADOR_PEDIDO = :id AND CODIGO_EMPRESA = :empresa"};

// The given day, or the company's next business day when it is not one.
const db::Statement kVencimentoProrrogado{
    "orders.vencimento_prorrogado",
    "SELECT /*PRG#0263*/ ordax_fin.pkg_financeiro__vencimento_prorrogado(:empresa, CAST(:data AS date))"};
// Two saves reserving one invoice number take turns from the check to the end of their
// transactions, so the second sees the first one's row.
const db::Statement kTravaNumeroReservado{
    "orders.trava_numero_reservado",
    "SELECT /*PRG#0263*/ pg_advisory_xact_lock(hashtextextended(concat_ws('|', 'ordax_mat.inutilizacao_nfe',\n"
    "       CAST(:serie AS varchar), CAST(:numero AS varchar)), 0))"};
// A row holding the number for another order, or of another origin (no order at all); a row that
// refuses the number comes before one with the free reason "0", so an order that took a number over
// a "0" row keeps it from the next order.
const db::Statement kNumeroReservadoDeOutro{
    "orders.numero_reservado_de_outro",
    "SELECT /*PRG#0263*/ MOTIVO FROM ORDAX_MAT.INUTILIZACAO_NFE\n"
    " WHERE SERIE = :serie AND NUMERO_INICIAL = :numero\n"
    "   AND (SEQUENCIAL_PEDIDO IS NULL OR SEQUENCIAL_PEDIDO <> :pedido)\n"
    " ORDER BY CASE WHEN MOTIVO IS DISTINCT FROM '0' THEN 0 ELSE 1 END, ID_INUTILIZACAO_NFE LIMIT 1"};
// Run it after kTravaNumeroReservado and kNumeroReservadoDeOutro, within the same transaction: the
// advisory lock ends with the transaction, and only until then does it hold off another save of
// the same series and number. The number goes in as both start and end, so the row covers exactly
// one; the check compares NUMERO_INICIAL alone and finds it by that value.
const db::Statement kInsereNumeroReservado{
    "orders.insere_numero_reservado",
    "INSERT /*PRG#0263*/ INTO ORDAX_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL,\n"
    "  MOTIVO, USUARIO_CRIACAO, DATA_CRIACAO, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO)\n"
    "VALUES (:id, :serie, :numero, :numero, :motivo, ordax.usuario_banco(), ordax.sysdate(), :empresa, :pedido)"};
// Reads document, state and person type from the client's own row, while the order list takes
// CPF_CNPJ and UF from the linked entity row.
const db::Statement kDocumentoDoCliente{
    "orders.documento_do_cliente",
    "SELECT /*PRG#0263*/ CGC, UF, TIPO_PESSOA FROM ORDAX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :cliente"};
// An empty flag reads 0, but an unknown category gives no row at all, so the reader has to handle
// both.
const db::Statement kCategoriaGeraRemessa{
    "orders.categoria_gera_remessa",
    "SELECT /*PRG#0263*/ COALESCE(GERAR_NOTA_REMESSA, 0) FROM ORDAX_VEN.CATEGORIA_PEDIDO\n"
    " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"};
// A count, so there is one row even for a client with no entries, and 0 means not blocked. It
// tests the same history rows as kRemessaNegativada, which answers with a row or none; a change of
// condition belongs in both.
const db::Statement kClienteBloqueadoNaSefaz{
    "orders.cliente_bloqueado_na_sefaz",
    "SELECT /*PRG#0263*/ count(*) FROM ORDAX_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
    " WHERE CODIGO_CLIENTE = :cliente AND TIPO_MOTIVO = 7"};

}  // namespace ordax::orders
