#include "integrations/safetrace/safe_trace_sql.h"

namespace ordax::integrations::safetrace::sql {

namespace {

// The customer takes part when some client sharing its CNPJ root (the head office's CNPJ, or its
// own) is active in traceability.
constexpr const char* kClienteParticipa =
    "EXISTS (SELECT 1 FROM ordax_fin.cliente cl2\n"
    "         WHERE coalesce(cl2.ativo_safe_trace, 0) = 1\n"
    "           AND coalesce(cl2.cgc_matriz, cl2.cgc) = coalesce(cl.cgc_matriz, cl.cgc))";

// The records of the batch list reached from the raw lots quartered from a slaughter registration
// and deboned into the batches' production orders. The slaughter tables are named by schema so the
// same records can be read from this plant's tables or, through a link, from another unit's.
std::string registrosAbate(const std::string& pec, const std::string& ven, const std::string& fin,
                           const std::string& fis) {
    return "SELECT 1 AS codigo_arquivo, tp.id_tabela_pcp AS numero_pedido, la.data AS data_abate,\n"
           "       la.sequencia AS lote_abate, ra.sequencia_abate AS sequencial_abate_lote, ra.sexo,\n"
           "       q.banda AS id_banda, ra.numero_dentes AS qtde_dentes, qc.descricao AS acabamento,\n"
           "       CASE WHEN q.banda = 1 THEN cp.peso1 ELSE cp.peso2 END AS peso_carcaca_quente,\n"
           "       pd.data_movimento AS data_desossa, pd.id_pesagem_desossa AS lote_desossa,\n"
           "       f.descricao AS nome_quarto, e.sif AS sif_frigorifico,\n"
           "       e.razao_social AS razao_social_frigorifico, ordax.so_numero(e.cgc) AS cnpj_frigorifico,\n"
           "       e.uf AS uf_frigorifico, e.cidade AS municipio_frigorifico,\n"
           "       prr.descricao AS nome_propriedade,\n"
           "       CASE WHEN prr.cnpj_propriedade IS NULL THEN et.nome ELSE prr.descricao END\n"
           "         AS razao_social_propriedade,\n"
           "       ordax.so_numero(coalesce(prr.cnpj_propriedade, et.cpf_cnpj)) AS cnpj_propriedade,\n"
           "       cd.uf AS uf_propriedade, prr.nirf AS nirf_propriedade,\n"
           "       cd.descricao AS municipio_propriedade, cd.latitude AS latitude_propriedade,\n"
           "       cd.longitude AS longitude_propriedade, prr.numero_car AS car,\n"
           "       prr.id_propriedade_rural AS cod_propriedade,\n"
           "       (SELECT max(nfp.numero_nota_fiscal_produtor) FROM " +
           pec +
           ".recebimento_gado rg\n"
           "          JOIN " +
           pec +
           ".nota_fiscal_produtor nfp ON nfp.id_recebimento_gado = rg.id_recebimento_gado\n"
           "         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado) AS nf_propriedade,\n"
           "       (SELECT max(g.numero_gta) FROM " +
           pec +
           ".recebimento_gado rg\n"
           "          JOIN " +
           pec +
           ".gta g ON g.id_recebimento_gado = rg.id_recebimento_gado\n"
           "         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado) AS gta,\n"
           "       le.codigo_sif AS sif_desossa,\n"
           "       (SELECT max(ge.descricao) FROM " +
           pec +
           ".recebimento_gado rg\n"
           "          JOIN " +
           pec +
           ".item_recebimento_gado irg ON irg.id_recebimento_gado = rg.id_recebimento_gado\n"
           "          JOIN " +
           pec +
           ".especie_gado eg ON eg.id_especie_gado = irg.id_especie_gado\n"
           "          JOIN " +
           pec +
           ".grupo_especie ge ON ge.id_grupo_especie = eg.id_grupo_especie\n"
           "         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado) AS tipo_proteina\n"
           "  FROM ordax_pcp.tabela_pcp tp\n"
           "  JOIN ordax_pcp.familia f ON f.id_familia = tp.id_familia\n"
           "  JOIN ordax_pcp.ordem_producao op ON op.id_tabela_pcp = tp.id_tabela_pcp\n"
           "  JOIN ordax_pec.pesagem_desossa pd ON pd.id_ordem_producao = op.id_ordem_producao\n"
           "  JOIN ordax_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada\n"
           "  JOIN ordax_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada\n"
           "  JOIN " +
           pec +
           ".registro_abate ra ON ra.id_registro_abate = q.id_registro_abate\n"
           "  JOIN " +
           fis +
           ".empresa e ON e.codigo_empresa = ra.codigo_empresa\n"
           "  JOIN " +
           pec +
           ".carcaca_pesagem cp ON cp.id_registro_abate = ra.id_registro_abate\n"
           "  JOIN " +
           pec +
           ".qualidade_carcaca qc ON qc.id_qualidade_carcaca = cp.id_qualidade_carcaca\n"
           "  JOIN " +
           pec +
           ".lote_abate la ON la.id_lote_abate = ra.id_lote_abate\n"
           "  JOIN " +
           pec +
           ".ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
           "  JOIN " +
           pec +
           ".propriedade_rural prr ON prr.id_propriedade_rural = oc.id_propriedade_rural\n"
           "  JOIN " +
           ven +
           ".entidade et ON et.id_entidade = prr.id_entidade\n"
           "  LEFT JOIN " +
           fin +
           ".cep cep ON cep.cep = prr.cep\n"
           "  LEFT JOIN " +
           fin +
           ".cidade cd ON cd.id_cidade = cep.codigo_cidade\n"
           " WHERE tp.id_tabela_pcp = ANY (CAST(:lotes AS numeric[]))\n";
}

// Lower cuts: raw lots quartered from a slaughter registration, deboned into a batch whose lots
// were deboned again (without a registration) into the batches of the list. The owner is the
// purchase order's.
const std::string kCortesMenores =
    "SELECT 1, opcmenor.id_tabela_pcp, la.data, la.sequencia, ra.sequencia_abate, ra.sexo,\n"
    "       q.banda, ra.numero_dentes, qc.descricao,\n"
    "       CASE WHEN q.banda = 1 THEN cp.peso1 ELSE cp.peso2 END,\n"
    "       pdcmenor.data_movimento, pdcmenor.id_pesagem_desossa, f.descricao, e.sif, e.razao_social,\n"
    "       ordax.so_numero(e.cgc), e.uf, e.cidade, prr.descricao,\n"
    "       CASE WHEN prr.cnpj_propriedade IS NULL THEN et.nome ELSE prr.descricao END,\n"
    "       ordax.so_numero(coalesce(prr.cnpj_propriedade, et.cpf_cnpj)), cd.uf, prr.nirf,\n"
    "       cd.descricao, cd.latitude, cd.longitude, prr.numero_car, prr.id_propriedade_rural,\n"
    "       (SELECT max(nfp.numero_nota_fiscal_produtor) FROM ordax_pec.recebimento_gado rg\n"
    "          JOIN ordax_pec.nota_fiscal_produtor nfp ON nfp.id_recebimento_gado = rg.id_recebimento_gado\n"
    "         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado),\n"
    "       (SELECT max(g.numero_gta) FROM ordax_pec.recebimento_gado rg\n"
    "          JOIN ordax_pec.gta g ON g.id_recebimento_gado = rg.id_recebimento_gado\n"
    "         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado),\n"
    "       lcmenor.codigo_sif,\n"
    "       (SELECT max(ge.descricao) FROM ordax_pec.recebimento_gado rg\n"
    "          JOIN ordax_pec.item_recebimento_gado irg ON irg.id_recebimento_gado = rg.id_recebimento_gado\n"
    "          JOIN ordax_pec.especie_gado eg ON eg.id_especie_gado = irg.id_especie_gado\n"
    "          JOIN ordax_pec.grupo_especie ge ON ge.id_grupo_especie = eg.id_grupo_especie\n"
    "         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado)\n"
    "  FROM ordax_pcp.tabela_pcp tp\n"
    "  JOIN ordax_pcp.familia f ON f.id_familia = tp.id_familia\n"
    "  JOIN ordax_pcp.ordem_producao op ON op.id_tabela_pcp = tp.id_tabela_pcp\n"
    "  JOIN ordax_pec.pesagem_desossa pd ON pd.id_ordem_producao = op.id_ordem_producao\n"
    "   AND pd.id_registro_abate IS NULL\n"
    "  JOIN ordax_pcp.lote_entrada lcmenor ON lcmenor.id_lote_entrada = pd.id_lote_entrada\n"
    "  JOIN ordax_ven.produto pcmenor ON pcmenor.codigo_produto = lcmenor.codigo_produto\n"
    "  JOIN ordax_pcp.ordem_producao opcmenor ON opcmenor.id_tabela_pcp = lcmenor.id_tabela_pcp\n"
    "  JOIN ordax_pec.pesagem_desossa pdcmenor ON pdcmenor.id_ordem_producao = opcmenor.id_ordem_producao\n"
    "  JOIN ordax_pcp.lote_entrada lmp ON lmp.id_lote_entrada = pdcmenor.id_lote_entrada\n"
    "  JOIN ordax_pcp.quarteio q ON q.id_lote_entrada = lmp.id_lote_entrada\n"
    "  JOIN ordax_pec.registro_abate ra ON ra.id_registro_abate = q.id_registro_abate\n"
    "  JOIN ordax_fis.empresa e ON e.codigo_empresa = ra.codigo_empresa\n"
    "  JOIN ordax_pec.carcaca_pesagem cp ON cp.id_registro_abate = ra.id_registro_abate\n"
    "  JOIN ordax_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = cp.id_qualidade_carcaca\n"
    "  JOIN ordax_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate\n"
    "  JOIN ordax_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
    "  JOIN ordax_pec.propriedade_rural prr ON prr.id_propriedade_rural = oc.id_propriedade_rural\n"
    "  JOIN ordax_ven.entidade et ON et.id_entidade = oc.id_entidade_proprietario\n"
    "  JOIN ordax_fin.cep cep ON cep.cep = prr.cep\n"
    "  JOIN ordax_fin.cidade cd ON cd.id_cidade = cep.codigo_cidade\n"
    " WHERE tp.id_tabela_pcp = ANY (CAST(:lotes AS numeric[]))\n";

}  // namespace

// The other unit's part names its schemas quoted, so that the statement as written reads this
// plant's tables and prepares like any other; the quoted names are the markers that the link's
// schemas replace.
const char* const kPec = "\"ordax_pec\"";
const char* const kVen = "\"ordax_ven\"";
const char* const kFin = "\"ordax_fin\"";
const char* const kFis = "\"ordax_fis\"";

const db::Statement kQtdeAbates{"integrations.safetrace_qtde_abates",
                                "SELECT count(1) AS qtde FROM ordax_pec.registro_abate"};

const db::Statement kPedido{
    "integrations.safetrace_pedido",
    std::string("SELECT pd.sequencial_pedido, e.sif, p.destinatario_safe_trace\n"
                "  FROM ordax_ven.pedido pd\n"
                "  JOIN ordax_fin.cliente cl ON cl.codigo_cliente = pd.codigo_cliente\n"
                "  JOIN ordax_ven.parametros p ON p.codigo_empresa = pd.codigo_empresa\n"
                "  JOIN ordax_fis.empresa e ON e.codigo_empresa = pd.codigo_empresa\n"
                " WHERE pd.sequencial_romaneio = :romaneio\n"
                "   AND pd.sequencial_pedido = :pedido\n"
                "   AND coalesce(p.integra_safe_trace, 0) = 1\n"
                "   AND ") +
        kClienteParticipa};

const db::Statement kCaixas{
    "integrations.safetrace_caixas",
    std::string(
        "SELECT le.id_lote_entrada, pd.sequencial_pedido, pe.codigo_ean, pr.codigo_barra,\n"
        "       pr.descricao, ipl.peso, le.numero_caixa, le.data_producao, le.data_abate,\n"
        "       le.codigo_sif, ns.nota_saida, le.id_pallet_expedicao,\n"
        "       ordax.so_numero(cl.cgc) AS cnpj_destino, le.id_tabela_pcp\n"
        "  FROM ordax_ven.pedido pd\n"
        "  JOIN ordax_fin.cliente cl ON cl.codigo_cliente = pd.codigo_cliente\n"
        "  JOIN ordax_ven.item_pedido ip ON ip.sequencial_pedido = pd.sequencial_pedido\n"
        "  JOIN ordax_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido\n"
        "  JOIN ordax_pcp.lote_entrada le ON le.id_lote_entrada = ipl.id_lote_entrada\n"
        "  JOIN ordax_ven.produto pr ON pr.codigo_produto = ip.codigo_produto\n"
        "  LEFT JOIN ordax_ven.produto_ean pe ON pe.codigo_produto = pr.codigo_produto\n"
        "   AND pe.codigo_empresa = pd.codigo_empresa AND pe.padrao = '13'\n"
        "  JOIN ordax_mat.nota_saida ns ON ns.sequencial_pedido = pd.sequencial_pedido\n"
        " WHERE pd.sequencial_pedido = :pedido\n"
        "   AND ") +
        kClienteParticipa +
        "\n ORDER BY ip.sequencial_item_pedido, ipl.id_item_pedido_lote, ns.nota_saida, "
        "ns.sequencial_nota_saida"};

const db::Statement kMateriaPrima{
    "integrations.safetrace_materia_prima",
    "SELECT coalesce(le.data_abate, op.data_abate) AS data_abate, op.sif\n"
    "  FROM ordax_pcp.lote_entrada le\n"
    "  JOIN ordax_pcp.ordem_producao op ON op.id_tabela_pcp = le.id_tabela_pcp\n"
    " WHERE le.id_lote_entrada = :lote AND le.id_item_recepcao_produto IS NULL\n"
    "UNION ALL\n"
    "SELECT coalesce(le.data_abate, irp.data_abate), irp.sif\n"
    "  FROM ordax_pcp.lote_entrada le\n"
    "  JOIN ordax_ven.item_recepcao_produto irp ON irp.id_item_recepcao_produto = "
    "le.id_item_recepcao_produto\n"
    " WHERE le.id_lote_entrada = :lote\n"
    " LIMIT 1"};

const db::Statement kLinkOrigem{
    "integrations.safetrace_link_origem",
    "SELECT u.dblink\n"
    "  FROM (SELECT cir.codigo_empresa_origem, 1 AS caminho\n"
    "          FROM ordax_pcp.lote_entrada lr\n"
    "          JOIN ordax_ven.consistencia_item_recepcao cir\n"
    "            ON cir.id_item_recepcao_produto = lr.id_item_recepcao_produto\n"
    "          JOIN ordax_pec.pesagem_desossa pdr ON pdr.id_lote_entrada = lr.id_lote_entrada\n"
    "          JOIN ordax_pcp.ordem_producao opr ON opr.id_ordem_producao = pdr.id_ordem_producao\n"
    "          JOIN ordax_pcp.lote_entrada lc ON lc.id_tabela_pcp = opr.id_tabela_pcp\n"
    "          JOIN ordax_pec.pesagem_desossa pd ON pd.id_lote_entrada = lc.id_lote_entrada\n"
    "           AND pd.id_registro_abate IS NULL\n"
    "          JOIN ordax_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao\n"
    "         WHERE op.id_tabela_pcp = ANY (CAST(:lotes AS numeric[]))\n"
    "        UNION ALL\n"
    "        SELECT cir.codigo_empresa_origem, 2\n"
    "          FROM ordax_pcp.lote_entrada lr\n"
    "          JOIN ordax_ven.consistencia_item_recepcao cir\n"
    "            ON cir.id_item_recepcao_produto = lr.id_item_recepcao_produto\n"
    "          JOIN ordax_pcp.quarteio q ON q.id_lote_entrada = lr.id_lote_entrada\n"
    "           AND q.id_registro_abate IS NOT NULL\n"
    "          JOIN ordax_pec.pesagem_desossa pd ON pd.id_lote_entrada = lr.id_lote_entrada\n"
    "           AND pd.id_registro_abate IS NOT NULL\n"
    "          JOIN ordax_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao\n"
    "         WHERE op.id_tabela_pcp = ANY (CAST(:lotes AS numeric[]))) o\n"
    "  JOIN ordax.unidade u ON u.codigo_empresa = o.codigo_empresa_origem AND u.dblink IS NOT NULL\n"
    " ORDER BY o.caminho\n"
    " LIMIT 1"};

const db::Statement kServidorExiste{"integrations.safetrace_servidor_existe",
                                    "SELECT 1 FROM pg_catalog.pg_foreign_server WHERE srvname = :nome"};

const db::Statement kRegistros{"integrations.safetrace_registros",
                               "SELECT r.*, count(*) OVER () AS qtde\n"
                               "  FROM (" +
                                   registrosAbate("ordax_pec", "ordax_ven", "ordax_fin", "ordax_fis") +
                                   "/*PARTE_B(I)*/ UNION\n" + registrosAbate(kPec, kVen, kFin, kFis) +
                                   "/*PARTE_B(F)*/ UNION\n" + kCortesMenores +
                                   ") r\n"
                                   " ORDER BY 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, "
                                   "19, 20, 21, 22, 23, 24, 25, 26,\n"
                                   "          27, 28, 29, 30, 31, 32",
                               {{kPec, kPec}, {kVen, kVen}, {kFin, kFin}, {kFis, kFis}}};

std::string esquemaDoLink(const std::string& link, const std::string& esquema) {
    return link + "__" + esquema;
}

}  // namespace ordax::integrations::safetrace::sql
