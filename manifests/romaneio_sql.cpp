/*
 * Supplies the SQL with which the manifest list reads and stores its rows, and a count of a
 * manifest's orders. preparaRomaneios puts the select on the query and the insert, update and
 * delete on the update object, then links the two. The select adds flags, counts and descriptions
 * to the stored columns, and those computed values are never written back. Transshipment children
 * are kept out of this list; RegrasRomaneioTransbordo::prepara reads them by their master.
 */
#include "manifests/romaneio_sql.h"

#include <string>

namespace ordax::manifests {

// The caller must bind the company, both dates, the situation and the manifest number before
// opening the query. Number 0 means all manifests, while null would return no rows. The other
// filters apply even when a number is given, so manifest 500 is not found if its date lies outside
// the period. Both ends of the period are included and the time of day is ignored: a manifest of
// 18:30 on the last day is listed. A manifest with a null situation is found under 'A'.
void preparaRomaneios(db::Query& romaneios, db::UpdateSql& atualizacao) {
    romaneios.name = "Q_Romaneio";
    // The inner select exists so that the outer one can use its aliases: sequencial_nota_saida
    // takes the re-delivery flag when it is 1, else the invoice flag, so flags 0 and 1 give 1. It
    // is a flag, not an invoice number. altera_transbordo also looks at the children: an invoice
    // on child 501 of master 500 counts for 500, unless it is a re-delivery on that same child.
    // The spliced kTem constants must stay boolean conditions that fit this select's aliases. A
    // new join must match at most one row, or the manifest appears twice.
    romaneios.sql() =
        "/*PRG # 4232*/\n"
        "SELECT x.*,\n"
        "       CASE WHEN x.sequencial_nota_reentrega > 0 THEN x.sequencial_nota_reentrega\n"
        "            ELSE x.sequencial_notasaida END AS sequencial_nota_saida\n"
        "  FROM (\n"
        "SELECT r.sequencial_romaneio, r.codigo_empresa, r.situacao, r.data_cancelamento, r.usuario_cancelamento,\n"
        "       r.id_motivo_cancelamento, r.data, r.data_saida, r.horario_saida, r.data_remessa, r.horario_saida_remessa,\n"
        "       r.sequencial_transportadora, r.tipo_transporte, r.codigo_veiculo, r.placa_veiculo, r.placa_carreta,\n"
        "       r.placa_carreta2, r.uf_placa, r.codigo_motorista, r.codigo_entregador, r.codigo_entregador2,\n"
        "       r.sequencial_regiao_venda, r.observacoes, r.observacao_nota_geral, r.exportacao, r.embarcacao,\n"
        "       r.numero_container, r.numero_lacre_agencia, r.numero_lacre, r.selo_fiscal_numero, r.selo_fiscal_digito,\n"
        "       r.selo_fiscal_serie, r.frete, r.valor_frete, r.codigo_modalidade_frete, r.liberado, r.expedido,\n"
        "       r.carregamento, r.local_expedicao, r.id_armazem_exportacao, r.id_setor_entrega,\n"
        "       r.sequencial_romaneio_mestre, COALESCE(r.transbordo_carga, 0) AS transbordo_carga,\n"
        "       COALESCE(r.possui_romaneio_transbordo, 0) AS possui_romaneio_transbordo, r.id_pesagem, r.id_cte_pedido,\n"
        "       r.id_tipo_operacao_transp, r.status_monitoramento, r.data_envio_monitoramento,\n"
        "       r.usuario_envio_monitoramento, r.data_cancelamento_moni, r.usuario_cancelamento_moni,\n"
        "       r.protocolo_envio_moni, r.usuario_visto, r.km_inicial, r.km_final, r.data_baixa, r.usuario_baixa,\n"
        "       r.data_visto, r.vale, r.data_retorno, r.data_financeiro,\n"
        "       substr(r.observacoes, 1, 100) AS obs_carga,\n"
        "       CASE WHEN r.exportacao = 1 THEN 'S' ELSE 'N' END AS descricao_exportacao,\n"
        "       rv.nome AS nome_regiao, ae.nome AS nome_armazem, se.codigo_setor_entrega,\n"
        "       se.descricao AS descricao_setor_entrega,\n"
        "       CASE WHEN pe.id_pesagem IS NOT NULL THEN\n"
        "            trim(pe.placa) || ' - ' || to_char(pe.data_tara, 'DD/MM/YYYY HH24:MI:SS') END AS descricao_pesagem,\n"
        "       CASE WHEN " + std::string(sql::kTemNotaSaida) + " THEN 1 ELSE 0 END AS sequencial_notasaida,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns\n"
        "                           JOIN ordax_ven.romaneio rf ON rf.sequencial_romaneio = ns.sequencial_romaneio\n"
        "                          WHERE COALESCE(rf.sequencial_romaneio_mestre, rf.sequencial_romaneio) = r.sequencial_romaneio\n"
        "                            AND ns.situacao = 'I'\n"
        "                            AND NOT EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce\n"
        "                                             WHERE ce.sequencial_pedido = ns.sequencial_pedido\n"
        "                                               AND ce.sequencial_romaneio_reentrega = rf.sequencial_romaneio))\n"
        "            THEN 1 ELSE 0 END AS altera_transbordo,\n"
        "       CASE WHEN " + std::string(sql::kTemNotaReentrega) + " THEN 1 ELSE 0 END AS sequencial_nota_reentrega,\n"
        "       (SELECT count(*) FROM ordax_ven.pedido p WHERE p.sequencial_romaneio = r.sequencial_romaneio) AS consulta_sefaz,\n"
        "       (SELECT count(*) FROM ordax_ven.pedido p\n"
        "         WHERE p.sequencial_romaneio = r.sequencial_romaneio\n"
        "           AND EXISTS (SELECT 1 FROM ordax_ven.item_pedido i\n"
        "                        WHERE i.sequencial_pedido = p.sequencial_pedido\n"
        "                          AND COALESCE(i.rotulo, ' ') <> 'CANCELADO')\n"
        "           AND NOT EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns\n"
        "                            WHERE ns.sequencial_pedido = p.sequencial_pedido)) AS possui_pedido_sem_faturar,\n"
        "       CASE WHEN r.sequencial_transportadora IS NULL THEN NULL\n"
        "            WHEN COALESCE(r.status_monitoramento, 'P') = 'A' THEN 'Enviado'\n"
        "            WHEN COALESCE(r.status_monitoramento, 'P') = 'M' THEN 'Enviado Manualmente'\n"
        "            WHEN COALESCE(r.status_monitoramento, 'P') = 'C' THEN 'Cancelado'\n"
        "            WHEN COALESCE(t.utiliza_sistema_monitoramento, 0) = 0 THEN NULL\n"
        "            ELSE 'Pendente' END AS situacao_integracao,\n"
        "       CASE st.situacao WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Enviado' ELSE 'N/A' END AS situacao_safetrace,\n"
        "       CASE WHEN r.sequencial_romaneio_mestre IS NOT NULL THEN\n"
        "            COALESCE(m.placa_veiculo, ' ') || ' - ' || COALESCE(fm.nome, ' ') END AS descricao_romaneio_mestre,\n"
        "       t.razao_social AS razao_social_transportadora, mot.nome AS motorista_nome,\n"
        "       e1.nome AS entregador_nome, e2.nome AS entregador_nome2,\n"
        "       substr(ordax_fro.descricao_equipamento(r.codigo_veiculo), 1, 100) AS veiculo_descricao,\n"
        "       CASE WHEN COALESCE(r.situacao, 'A') = 'C' THEN 'CANCELADO' ELSE 'APROVADO' END AS desc_situacao_romaneio,\n"
        "       mc.descricao AS motivo_cancelamento, pa.ativar_controle_pallet\n"
        "  FROM ordax_ven.romaneio r\n"
        "  LEFT JOIN ordax_ven.transportadora t ON t.sequencial_transportadora = r.sequencial_transportadora\n"
        "  LEFT JOIN ordax_rh.funcionario mot ON mot.codigo_funcionario = r.codigo_motorista\n"
        "  LEFT JOIN ordax_rh.funcionario e1 ON e1.codigo_funcionario = r.codigo_entregador\n"
        "  LEFT JOIN ordax_rh.funcionario e2 ON e2.codigo_funcionario = r.codigo_entregador2\n"
        "  LEFT JOIN ordax_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda\n"
        "  LEFT JOIN ordax_ven.armazem_exportacao ae ON ae.id_armazem_exportacao = r.id_armazem_exportacao\n"
        "  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = r.id_setor_entrega\n"
        "  LEFT JOIN ordax_pec.pesagem pe ON pe.id_pesagem = r.id_pesagem\n"
        "  LEFT JOIN ordax_ven.safetrace st ON st.sequencial_romaneio = r.sequencial_romaneio\n"
        "  LEFT JOIN ordax_ven.romaneio m ON m.sequencial_romaneio = r.sequencial_romaneio_mestre\n"
        "  LEFT JOIN ordax_rh.funcionario fm ON fm.codigo_funcionario = m.codigo_motorista\n"
        "  LEFT JOIN ordax_ven.motivo_cancelamento_romaneio mc ON mc.id_motivo_cancelamento = r.id_motivo_cancelamento\n"
        "  LEFT JOIN ordax_ven.parametros pa ON pa.codigo_empresa = r.codigo_empresa\n"
        " WHERE r.codigo_empresa = :CODIGO_EMPRESA\n"
        "   AND CAST(r.data AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)\n"
        "   AND COALESCE(r.situacao, 'A') = :SITUACAO\n"
        "   AND (CAST(:SEQUENCIAL_ROMANEIO AS numeric) = 0 OR r.sequencial_romaneio = CAST(:SEQUENCIAL_ROMANEIO AS numeric))\n"
        "   AND COALESCE(r.transbordo_carga, 0) = 0\n"
        ") x\n"
        " ORDER BY x.sequencial_romaneio DESC";
    // Changes to the rows are held back and written later through the statements set below. The
    // select is built from joins and computed columns, so the write statements have to name the
    // table and its columns themselves.
    romaneios.setCachedUpdates(true);
    // Only the address is passed on, and the statements are filled in after this line. The caller
    // must keep atualizacao alive while the query may still write through it.
    romaneios.setUpdateObject(&atualizacao);

    // LIBERADO and EXPEDIDO are written as 0 when empty.
    const std::string colunas =
        "codigo_empresa = :CODIGO_EMPRESA, sequencial_transportadora = :SEQUENCIAL_TRANSPORTADORA, data = :DATA,\n"
        "observacoes = :OBSERVACOES, exportacao = :EXPORTACAO, data_saida = :DATA_SAIDA, frete = :FRETE,\n"
        "embarcacao = :EMBARCACAO, data_remessa = :DATA_REMESSA, placa_veiculo = :PLACA_VEICULO, uf_placa = :UF_PLACA,\n"
        "placa_carreta = :PLACA_CARRETA, placa_carreta2 = :PLACA_CARRETA2, numero_lacre = :NUMERO_LACRE,\n"
        "tipo_transporte = :TIPO_TRANSPORTE, codigo_veiculo = :CODIGO_VEICULO, codigo_motorista = :CODIGO_MOTORISTA,\n"
        "codigo_entregador = :CODIGO_ENTREGADOR, codigo_entregador2 = :CODIGO_ENTREGADOR2,\n"
        "sequencial_regiao_venda = :SEQUENCIAL_REGIAO_VENDA, liberado = COALESCE(:LIBERADO, 0),\n"
        "sequencial_romaneio_mestre = :SEQUENCIAL_ROMANEIO_MESTRE, observacao_nota_geral = :OBSERVACAO_NOTA_GERAL,\n"
        "expedido = COALESCE(:EXPEDIDO, 0), valor_frete = :VALOR_FRETE, carregamento = :CARREGAMENTO,\n"
        "id_pesagem = :ID_PESAGEM, id_cte_pedido = :ID_CTE_PEDIDO, selo_fiscal_numero = :SELO_FISCAL_NUMERO,\n"
        "selo_fiscal_digito = :SELO_FISCAL_DIGITO, selo_fiscal_serie = :SELO_FISCAL_SERIE,\n"
        "local_expedicao = :LOCAL_EXPEDICAO, id_armazem_exportacao = :ID_ARMAZEM_EXPORTACAO,\n"
        "possui_romaneio_transbordo = :POSSUI_ROMANEIO_TRANSBORDO, id_setor_entrega = :ID_SETOR_ENTREGA,\n"
        "status_monitoramento = :STATUS_MONITORAMENTO, data_envio_monitoramento = :DATA_ENVIO_MONITORAMENTO,\n"
        "usuario_envio_monitoramento = :USUARIO_ENVIO_MONITORAMENTO, data_cancelamento_moni = :DATA_CANCELAMENTO_MONI,\n"
        "usuario_cancelamento_moni = :USUARIO_CANCELAMENTO_MONI, protocolo_envio_moni = :PROTOCOLO_ENVIO_MONI,\n"
        "codigo_modalidade_frete = :CODIGO_MODALIDADE_FRETE, situacao = :SITUACAO,\n"
        "horario_saida = :HORARIO_SAIDA, horario_saida_remessa = :HORARIO_SAIDA_REMESSA,\n"
        "id_tipo_operacao_transp = :ID_TIPO_OPERACAO_TRANSP";
    // The row is found by the number it had when it was read, and the number itself is not among
    // the columns set. Several columns of the select, such as km_inicial, data_baixa, vale and the
    // cancellation date, user and reason, are not in this list, so editing them in the row does
    // not store them. A new stored column has to be added to the select, to colunas and to both
    // lists of the insert.
    atualizacao.modifySql = "/*PRG # 4232*/\nUPDATE ordax_ven.romaneio SET\n" + colunas +
                             ",\nnumero_container = :NUMERO_CONTAINER, numero_lacre_agencia = :NUMERO_LACRE_AGENCIA\n"
                             "WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO";
    // Columns and values are matched by position, so both lists must keep the same order; a
    // parameter out of place would store its value in a neighbouring column. transbordo_carga is
    // not among them: if it stays null, the select reads it as 0 and the new manifest belongs to
    // this list. In the same way, a manifest stored with a null situation is listed under 'A' and
    // described as APROVADO.
    atualizacao.insertSql =
        "/*PRG # 4232*/\n"
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora, data,\n"
        "  observacoes, exportacao, data_saida, frete, embarcacao, data_remessa, placa_veiculo, uf_placa, placa_carreta,\n"
        "  placa_carreta2, numero_lacre, tipo_transporte, codigo_veiculo, codigo_motorista, codigo_entregador,\n"
        "  codigo_entregador2, sequencial_regiao_venda, liberado, sequencial_romaneio_mestre, observacao_nota_geral,\n"
        "  expedido, valor_frete, carregamento, id_pesagem, id_cte_pedido, selo_fiscal_numero, selo_fiscal_digito,\n"
        "  selo_fiscal_serie, local_expedicao, id_armazem_exportacao, possui_romaneio_transbordo, id_setor_entrega,\n"
        "  status_monitoramento, data_envio_monitoramento, usuario_envio_monitoramento, data_cancelamento_moni,\n"
        "  usuario_cancelamento_moni, protocolo_envio_moni, codigo_modalidade_frete, situacao, horario_saida,\n"
        "  horario_saida_remessa, id_tipo_operacao_transp)\n"
        "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, :SEQUENCIAL_TRANSPORTADORA, :DATA,\n"
        "  :OBSERVACOES, :EXPORTACAO, :DATA_SAIDA, :FRETE, :EMBARCACAO, :DATA_REMESSA, :PLACA_VEICULO, :UF_PLACA,\n"
        "  :PLACA_CARRETA, :PLACA_CARRETA2, :NUMERO_LACRE, :TIPO_TRANSPORTE, :CODIGO_VEICULO, :CODIGO_MOTORISTA,\n"
        "  :CODIGO_ENTREGADOR, :CODIGO_ENTREGADOR2, :SEQUENCIAL_REGIAO_VENDA, COALESCE(:LIBERADO, 0),\n"
        "  :SEQUENCIAL_ROMANEIO_MESTRE, :OBSERVACAO_NOTA_GERAL, COALESCE(:EXPEDIDO, 0), :VALOR_FRETE, :CARREGAMENTO,\n"
        "  :ID_PESAGEM, :ID_CTE_PEDIDO, :SELO_FISCAL_NUMERO, :SELO_FISCAL_DIGITO, :SELO_FISCAL_SERIE,\n"
        "  :LOCAL_EXPEDICAO, :ID_ARMAZEM_EXPORTACAO, :POSSUI_ROMANEIO_TRANSBORDO, :ID_SETOR_ENTREGA,\n"
        "  :STATUS_MONITORAMENTO, :DATA_ENVIO_MONITORAMENTO, :USUARIO_ENVIO_MONITORAMENTO, :DATA_CANCELAMENTO_MONI,\n"
        "  :USUARIO_CANCELAMENTO_MONI, :PROTOCOLO_ENVIO_MONI, :CODIGO_MODALIDADE_FRETE, :SITUACAO, :HORARIO_SAIDA,\n"
        "  :HORARIO_SAIDA_REMESSA, :ID_TIPO_OPERACAO_TRANSP)";
    // The number is the only condition, so this statement does not look at orders, invoices or
    // transshipment children. A rule that forbids deleting a manifest has to be checked before the
    // pending deletion is written.
    atualizacao.deleteSql =
        "/*PRG # 4232*/\nDELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO";
}

// Gives one row in every case, with 0 for a manifest without orders and also for a null number. It
// counts orders whatever the state of their items, unlike possui_pedido_sem_faturar in the select,
// which needs an item that is not cancelled and no invoice. Orders on transshipment children are
// left out: with 2 orders on master 500 and 3 on its child 501, the count for 500 is 2.
const db::Statement kPedidosDoRomaneio{
    "manifests.pedidos_do_romaneio",
    "/*PRG # 4232*/ SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_romaneio = :romaneio"};

}  // namespace ordax::manifests
