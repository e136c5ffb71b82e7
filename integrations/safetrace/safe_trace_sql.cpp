/*
 * Supplies the named SQL statements that collect the traceability data of a manifest's orders,
 * store the resulting XML and record its sending. The order statements pick the participants,
 * kCaixas lists their boxes with the batch of each, and kRegistros takes a list of such batches as
 * :lotes and walks back to the slaughter registrations. The kGrava, kLe and kXml statements write
 * and read the XML per manifest and per order, and the last ones feed a notification about it. The
 * texts are assembled from shared fragments while the program loads, in the order they stand here,
 * so a fragment held in a std::string must stay above the statement that joins it.
 */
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
// and deboned into the batches' production orders. The registrations stand in {PEC}.rastreio_abate
// (one row per registration with its documents), so the same records can be read from this
// plant's schema or, through a link, from another unit's: the unit then runs one statement,
// restricted to the registrations behind the batches (known here before it runs).
constexpr const char* kRegistrosAbate =
    R"(SELECT 1 AS codigo_arquivo, tp.id_tabela_pcp AS numero_pedido, r.data AS data_abate,
       r.sequencia AS lote_abate, r.sequencia_abate AS sequencial_abate_lote, r.sexo,
       q.banda AS id_banda, r.numero_dentes AS qtde_dentes, r.acabamento,
       CASE WHEN q.banda = 1 THEN r.peso1 ELSE r.peso2 END AS peso_carcaca_quente,
       pd.data_movimento AS data_desossa, pd.id_pesagem_desossa AS lote_desossa,
       f.descricao AS nome_quarto, r.sif AS sif_frigorifico,
       r.razao_social AS razao_social_frigorifico, ordax.so_numero(r.cgc) AS cnpj_frigorifico,
       r.uf AS uf_frigorifico, r.cidade AS municipio_frigorifico, r.nome_propriedade,
       CASE WHEN r.cnpj_propriedade IS NULL THEN r.nome ELSE r.nome_propriedade END
         AS razao_social_propriedade,
       ordax.so_numero(coalesce(r.cnpj_propriedade, r.cpf_cnpj)) AS cnpj_propriedade,
       r.uf_propriedade, r.nirf AS nirf_propriedade, r.municipio_propriedade,
       r.latitude AS latitude_propriedade, r.longitude AS longitude_propriedade, r.numero_car AS car,
       r.id_propriedade_rural AS cod_propriedade, r.nf_propriedade, r.gta,
       le.codigo_sif AS sif_desossa, r.tipo_proteina
  FROM ordax_pcp.tabela_pcp tp
  JOIN ordax_pcp.familia f ON f.id_familia = tp.id_familia
  JOIN ordax_pcp.ordem_producao op ON op.id_tabela_pcp = tp.id_tabela_pcp
  JOIN ordax_pec.pesagem_desossa pd ON pd.id_ordem_producao = op.id_ordem_producao
  JOIN ordax_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada
  JOIN ordax_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada
  JOIN (SELECT ra.id_registro_abate, ra.data, ra.sequencia, ra.sequencia_abate, ra.sexo,
               ra.numero_dentes, ra.acabamento, ra.peso1, ra.peso2, ra.sif, ra.razao_social, ra.cgc,
               ra.uf, ra.cidade, ra.nome_propriedade, ra.cnpj_propriedade, ra.nome, ra.cpf_cnpj,
               ra.uf_propriedade, ra.nirf, ra.municipio_propriedade, ra.latitude, ra.longitude,
               ra.numero_car, ra.id_propriedade_rural, ra.nf_propriedade, ra.gta, ra.tipo_proteina
          FROM {PEC}.rastreio_abate ra
         WHERE ra.id_registro_abate = ANY (ARRAY(
                 SELECT q2.id_registro_abate FROM ordax_pcp.ordem_producao op2
                   JOIN ordax_pec.pesagem_desossa pd2 ON pd2.id_ordem_producao = op2.id_ordem_producao
                   JOIN ordax_pcp.quarteio q2 ON q2.id_lote_entrada = pd2.id_lote_entrada
                  WHERE op2.id_tabela_pcp = ANY (CAST(:lotes AS numeric[]))))) r
    ON r.id_registro_abate = q.id_registro_abate
 WHERE tp.id_tabela_pcp = ANY (CAST(:lotes AS numeric[]))
)";

// Yields one branch of kRegistros with pec written as the schema of rastreio_abate. Only that
// table carries the marker: the batches, deboning weighings and quartering keep their fixed schema
// names, so they are read here even when the registrations come from another unit. The value is
// pasted in as SQL text, not bound, so it has to be a valid schema name as it stands, with its
// quotes if it needs them.
std::string registrosAbate(const std::string& pec) {
    std::string texto = kRegistrosAbate;
    const std::string marca = "{PEC}";
    // The search resumes after the text just written, so a replacement is not scanned again and
    // the loop ends even if pec contained the marker. With pec "ordax_pec" the five characters of
    // the marker become nine, the next search starts at at + 9, and the text reads "FROM
    // ordax_pec.rastreio_abate ra".
    for (std::size_t at = texto.find(marca); at != std::string::npos; at = texto.find(marca, at + pec.size()))
        texto.replace(at, marca.size(), pec);
    return texto;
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

// An aggregate without GROUP BY gives exactly one row, so an empty table reads as qtde 0 and not
// as a missing row.
const db::Statement kQtdeAbates{"integrations.safetrace_qtde_abates",
                                "SELECT count(1) AS qtde FROM ordax_pec.registro_abate"};

// Gives the order's data only when it belongs to the manifest, its company has the integration on
// (a null setting counts as off) and its client takes part; otherwise there is no row. Clients are
// matched on the head office's CNPJ, or on their own when that is null: a branch with cgc B and
// cgc_matriz A matches an active client with cgc A and no cgc_matriz, since both sides come to A.
// With both columns null the comparison is null and the client does not take part.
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

// One row per lot of an order item and outgoing invoice: three lots and two invoices give six
// rows, and an order with no invoice yet gives none. The conditions on produto_ean belong in the
// ON clause; moved to WHERE they would drop each box whose product has no such code, which now
// comes with a null codigo_ean. The company's integration setting is not tested here, unlike in
// kPedido. The ordering makes the sequence of boxes repeatable from one run to the next.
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
        "  JOIN ordax_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto\n"
        "  LEFT JOIN ordax_ven.produto_ean pe ON pe.codigo_produto = pr.codigo_produto\n"
        "   AND pe.codigo_empresa = pd.codigo_empresa AND pe.padrao = '13'\n"
        "  JOIN ordax_mat.nota_saida ns ON ns.sequencial_pedido = pd.sequencial_pedido\n"
        " WHERE pd.sequencial_pedido = :pedido\n"
        "   AND ") +
        kClienteParticipa +
        "\n ORDER BY ip.sequencial_item_pedido, ipl.sequencial_item_pedido_lote, ns.nota_saida, "
        "ns.sequencial_nota_saida"};

// The two halves exclude each other: a lot without a received item takes its data from the
// production orders of its batch, and a lot with one takes them from that item, the inner join
// leaving out the null case. In both, the lot's own slaughter date wins over the other source.
// LIMIT 1 applies to the whole union and keeps a single row when a batch has several production
// orders.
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

// Finds the link of the unit the batches' raw material was received from, by two routes. Route 1
// goes through a second deboning: received lot, intermediate batch, then a batch of the list, with
// no registration on the last weighing. Route 2 is the direct one, where both the quartering and
// the weighing carry a registration. Route 1 is preferred, but units without a link are discarded
// before the ordering, so an origin without one on route 1 does not hide a link found on route 2.
// At most one link comes back, even if the batches come from several units.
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

// Looks the name up in PostgreSQL's own catalogue of foreign servers. The comparison is exact,
// case included, and no row means there is no such server.
const db::Statement kServidorExiste{"integrations.safetrace_servidor_existe",
                                    "SELECT 1 FROM pg_catalog.pg_foreign_server WHERE srvname = :nome"};

// Changes the time limit and hands back the former one in the same round trip, as anterior, for
// kRestauraLimite to put back. The last argument, true, makes the change local to the transaction:
// it has to run inside an open one to affect the statements that follow, and it ends with that
// transaction at the latest.
const db::Statement kLimitaTempo{"integrations.safetrace_limita_tempo",
                                 "SELECT current_setting('statement_timeout') AS anterior, "
                                 "set_config('statement_timeout', :limite, true)"};
// Takes the text that kLimitaTempo returned as anterior; the server accepts its own notation back,
// units included. It matters when the transaction goes on after the limited statement. In a
// transaction that has failed it cannot run, but the rollback undoes the local setting anyway.
const db::Statement kRestauraLimite{"integrations.safetrace_restaura_limite",
                                    "SELECT set_config('statement_timeout', :limite, true)"};

// The three branches must keep the same 32 columns in the same order, since UNION pairs them by
// position and takes the names from the first. The PARTE_B marks enclose the first UNION together
// with the quoted branch, so cutting from one mark to the other still leaves a valid statement.
// Read as written, the quoted branch finds the same rows as the first and UNION merges them. qtde
// is counted over the merged result, so each row carries the total. The ordering leaves out column
// 1, which is constant; a new column needs its number added there.
const db::Statement kRegistros{"integrations.safetrace_registros",
                               "SELECT r.*, count(*) OVER () AS qtde\n"
                               "  FROM (" +
                                   registrosAbate("ordax_pec") + "/*PARTE_B(I)*/ UNION\n" +
                                   registrosAbate(kPec) + "/*PARTE_B(F)*/ UNION\n" + kCortesMenores +
                                   ") r\n"
                                   " ORDER BY 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, "
                                   "19, 20, 21, 22, 23, 24, 25, 26,\n"
                                   "          27, 28, 29, 30, 31, 32",
                               {{kPec, kPec}}};

// Reports whether a password is stored without fetching it: tem_senha is false for both null and
// empty. Here integra_safe_trace comes back as stored, so a null has to be read as off by the
// caller to agree with the order statements, which treat it as 0.
const db::Statement kParametrosEnvio{
    "integrations.safetrace_parametros_envio",
    "SELECT integra_safe_trace, url_safe_trace, usuario_safe_trace,\n"
    "       COALESCE(senha_safe_trace, '') <> '' AS tem_senha,\n"
    "       destinatario_safe_trace, id_auto_texto_safe_trace\n"
    "  FROM ordax_ven.parametros WHERE codigo_empresa = :empresa"};

// Kept apart from kParametrosEnvio so that the password is read only where it is needed. The value
// may be null or empty, the cases in which tem_senha is false there.
const db::Statement kSenhaEnvio{"integrations.safetrace_senha_envio",
                                "SELECT senha_safe_trace FROM ordax_ven.parametros WHERE codigo_empresa = :empresa"};

// Applies the manifest, setting and client conditions of kPedido to all orders of the manifest at
// once. The client rule is an EXISTS, so several active clients with the same CNPJ root do not
// repeat an order.
const db::Statement kPedidosParticipantes{
    "integrations.safetrace_pedidos_participantes",
    std::string("SELECT pd.sequencial_pedido\n"
                "  FROM ordax_ven.pedido pd\n"
                "  JOIN ordax_fin.cliente cl ON cl.codigo_cliente = pd.codigo_cliente\n"
                "  JOIN ordax_ven.parametros p ON p.codigo_empresa = pd.codigo_empresa\n"
                " WHERE pd.sequencial_romaneio = :romaneio\n"
                "   AND coalesce(p.integra_safe_trace, 0) = 1\n"
                "   AND ") +
        kClienteParticipa + "\n ORDER BY pd.sequencial_pedido"};

namespace {

// An order is sent and exported under the same rule it was built under: a client of its CNPJ root
// active in traceability.
std::string xmlPedidos(const char* filtro) {
    // filtro is pasted between two conditions, so it must be empty or a complete "AND ..." line
    // ending in a line break. Orders whose XML is still null are left out, so a caller sees no row
    // for them, not an empty text. The company's integra_safe_trace is not part of these
    // conditions.
    return std::string("SELECT pd.sequencial_pedido, sp.xml_remessa\n"
                       "  FROM ordax_ven.pedido pd\n"
                       "  JOIN ordax_fin.cliente cl ON cl.codigo_cliente = pd.codigo_cliente\n"
                       "  JOIN ordax_ven.safetrace_pedido sp ON sp.sequencial_pedido = pd.sequencial_pedido\n"
                       " WHERE pd.sequencial_romaneio = :romaneio\n") +
           filtro + "   AND sp.xml_remessa IS NOT NULL\n   AND " + kClienteParticipa +
           "\n ORDER BY pd.sequencial_pedido";
}

}  // namespace

// Needs both :romaneio and :pedido; an order that sits on another manifest gives no row even if
// its XML is stored.
const db::Statement kXmlPedido{"integrations.safetrace_xml_pedido",
                               xmlPedidos("   AND pd.sequencial_pedido = :pedido\n")};
// The empty filter leaves :romaneio as the only parameter and returns the manifest's stored orders
// by ascending order number.
const db::Statement kXmlPedidosRomaneio{"integrations.safetrace_xml_pedidos_romaneio", xmlPedidos("")};

// The manifest is the row's key: storing again keeps the row's situation and key.
const db::Statement kGravaXmlRomaneio{
    "integrations.safetrace_grava_xml_romaneio",
    "INSERT INTO ordax_ven.safetrace AS s (id_safetrace, sequencial_romaneio, xml_remessa, data_geracao,\n"
    "                                      usuario_geracao, situacao, enviado_manual)\n"
    "VALUES (nextval('ordax_ven.sq_safetrace'), :romaneio, :xml, ordax.sysdate(), ordax.usuario_banco(), 'E', 0)\n"
    "ON CONFLICT (sequencial_romaneio) DO UPDATE\n"
    "   SET xml_remessa = excluded.xml_remessa, data_geracao = excluded.data_geracao,\n"
    "       usuario_geracao = excluded.usuario_geracao,\n"
    "       id_safetrace = coalesce(s.id_safetrace, excluded.id_safetrace)"};

// The order is the row's key here, and ON CONFLICT relies on a unique constraint over
// sequencial_pedido. A first store creates the row with situacao 'E' and enviado_manual 0; a later
// one replaces the XML, its date and its user, and leaves the id and both of those columns alone.
// The sequence advances even when the row already exists, so gaps in the ids are normal.
const db::Statement kGravaXmlPedido{
    "integrations.safetrace_grava_xml_pedido",
    "INSERT INTO ordax_ven.safetrace_pedido AS s (id_safetrace_pedido, sequencial_pedido, xml_remessa,\n"
    "                                             data_geracao, usuario_geracao, situacao, enviado_manual)\n"
    "VALUES (nextval('ordax_ven.sq_safetrace_pedido'), CAST(:pedido AS numeric), :xml, ordax.sysdate(),\n"
    "        ordax.usuario_banco(), 'E', 0)\n"
    "ON CONFLICT (sequencial_pedido) DO UPDATE\n"
    "   SET xml_remessa = excluded.xml_remessa, data_geracao = excluded.data_geracao,\n"
    "       usuario_geracao = excluded.usuario_geracao"};

// No row means nothing was stored for the manifest, which differs from a row whose xml_remessa is
// null.
const db::Statement kLeXmlRomaneio{
    "integrations.safetrace_le_xml",
    "SELECT xml_remessa FROM ordax_ven.safetrace WHERE sequencial_romaneio = :romaneio"};

// Stamps the sending date and user whatever situation is given, unlike kAlteraSituacao. It only
// updates, so the manifest's row must already have been created by kGravaXmlRomaneio; without it
// the statement succeeds and changes nothing.
const db::Statement kGravaEnvio{
    "integrations.safetrace_grava_envio",
    "UPDATE ordax_ven.safetrace\n"
    "   SET data_envio = ordax.sysdate(), usuario_envio = ordax.usuario_banco(), situacao = :situacao\n"
    " WHERE sequencial_romaneio = :romaneio"};

// Sets the situation, but renews the sending date and user only for 'E'; with another value both
// keep what the row held before the update. The casts give the parameter, used three times, one
// definite type, which the server could not settle from the comparisons and the assignment alone.
const db::Statement kAlteraSituacao{
    "integrations.safetrace_altera_situacao",
    "UPDATE ordax_ven.safetrace\n"
    "   SET situacao = CAST(:situacao AS varchar),\n"
    "       data_envio = CASE WHEN CAST(:situacao AS varchar) = 'E' THEN ordax.sysdate() ELSE data_envio END,\n"
    "       usuario_envio = CASE WHEN CAST(:situacao AS varchar) = 'E' THEN ordax.usuario_banco()\n"
    "                            ELSE usuario_envio END\n"
    " WHERE sequencial_romaneio = :romaneio"};

// The inner join requires the text to be tied to a notification process: a text without one gives
// no row, just like an unknown id.
const db::Statement kModeloNotificacao{
    "integrations.safetrace_modelo_notificacao",
    "SELECT pn.remetente_default, pn.id_processo_notificacao, a.assunto, a.mensagem\n"
    "  FROM ordax.processo_notificacao pn\n"
    "  JOIN ordax.auto_texto a ON a.id_processo_notificacao = pn.id_processo_notificacao\n"
    " WHERE a.id_auto_texto = :auto_texto"};

// Reads the id of the manifest's row in the table that kInsereNotificacao names in its tabela
// column. It may be null on a row that lacked an id, until kGravaXmlRomaneio stores the XML again
// and fills it in.
const db::Statement kChaveSafeTrace{
    "integrations.safetrace_chave",
    "SELECT id_safetrace FROM ordax_ven.safetrace WHERE sequencial_romaneio = :romaneio"};

// Unlike the two XML inserts, this one draws no id from a sequence: the caller supplies :id, which
// has to be unused. The creation date is cut to the day by the cast, and the row starts as not
// sent (enviado 0).
const db::Statement kInsereNotificacao{
    "integrations.safetrace_insere_notificacao",
    "INSERT INTO ordax.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao,\n"
    "    tipo, remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)\n"
    "VALUES (:id, :processo, CAST(ordax.sysdate() AS date), trim(ordax.usuario_banco()), 'E', :remetente,\n"
    "        :destinatario, :assunto, :mensagem, 0, 'ORDAX_VEN.SAFETRACE', :chave, :empresa)"};

// Builds the local name of a schema reached through a link, the name that takes the place of the
// kPec marker in the second branch of kRegistros.
std::string esquemaDoLink(const std::string& link, const std::string& esquema) {
    // For example, link "filial" and schema "ordax_pec" give filial__ordax_pec. No quotes are
    // added, whereas kPec includes its own, so the whole marker, quotes included, is what has to
    // be replaced.
    return link + "__" + esquema;
}

}  // namespace ordax::integrations::safetrace::sql
