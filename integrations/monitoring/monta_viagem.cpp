// The trip message of a manifest: header, deliveries, their invoices and the invoices' lines, read
// with four statements on the shared connection.
#include <stdexcept>

#include "framework/base_dados.h"
#include "integrations/monitoring/u_integracao_monitoramento.h"
#include "platform/db/db.h"

namespace ordax::integrations {

namespace {

// The manifests whose invoices the trip carries: the manifest itself when it has no transshipment
// manifests, else its transshipment children, never both.
#define COBERTOS                                                                                     \
    "WITH cobertos AS (\n"                                                                           \
    "  SELECT r.sequencial_romaneio FROM ordax_ven.romaneio r\n"                                     \
    "   WHERE r.sequencial_romaneio = :romaneio AND coalesce(r.possui_romaneio_transbordo, 0) = 0\n" \
    "  UNION\n"                                                                                      \
    "  SELECT t.sequencial_romaneio FROM ordax_ven.romaneio t\n"                                     \
    "   WHERE t.sequencial_romaneio_mestre = :romaneio AND t.transbordo_carga = 1)\n"

// The inner joins make company, CEP, city, sales region and parameters mandatory: if one is
// missing, no row comes back and MontaViagem leaves the trip as it was. Driver, phone and weighing
// are left joins and may be null. The phone is reached through the driver's employee record, so
// there is none without a driver.
const db::Statement kCabecalhoViagem{
    "integrations.viagem_cabecalho",
    "SELECT CAST(r.sequencial_romaneio AS text) AS identificador, e.cgc AS cnpj_unidade,\n"
    "       r.sequencial_transportadora AS id_transportadora,\n"
    "       CAST(cd.codigo_municipio_ibge AS text) AS codigo_origem,\n"
    "       CAST(rv.sequencial_regiao_venda AS text) AS codigo_destino, rv.nome AS destino,\n"
    "       pr.temperatura_minima, pr.temperatura_maxima, pr.tipo_monitoramento AS tipo,\n"
    "       f.nome AS motorista, r.placa_veiculo AS placa, et.fone AS fone_motorista, ps.peso_bruto AS peso\n"
    "  FROM ordax_ven.romaneio r\n"
    "  JOIN ordax_fis.empresa e ON e.codigo_empresa = r.codigo_empresa\n"
    "  JOIN ordax_fin.cep cep ON cep.cep = e.cep\n"
    "  JOIN ordax_fin.cidade cd ON cd.codigo = cep.codigo_cidade\n"
    "  JOIN ordax_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda\n"
    "  JOIN ordax_ven.parametros pr ON pr.codigo_empresa = r.codigo_empresa\n"
    "  LEFT JOIN ordax_rh.funcionario f ON f.codigo_funcionario = r.codigo_motorista\n"
    "  LEFT JOIN ordax_ven.entidade et ON et.id_entidade = f.id_entidade\n"
    "  LEFT JOIN ordax_pec.pesagem ps ON ps.id_pesagem = r.id_pesagem\n"
    " WHERE r.sequencial_romaneio = :romaneio"};

// One delivery per place: the order's delivery location, or the client's own address when the
// order has none ("C" and the client code as key). The time window is the whole trip's.
const db::Statement kEntregas{
    "integrations.viagem_entregas", COBERTOS
    ", linhas AS (\n"
    "  SELECT coalesce(CAST(pd.sequencial_local_entrega AS text), concat('C', pd.codigo_cliente)) AS "
    "chave,\n"
    "         CASE WHEN pd.sequencial_local_entrega IS NULL THEN cl.bairro ELSE le.bairro END AS bairro,\n"
    "         CASE WHEN pd.sequencial_local_entrega IS NULL THEN cl.cidade ELSE le.cidade END AS cidade,\n"
    "         CASE WHEN pd.sequencial_local_entrega IS NULL THEN cl.cgc ELSE le.codigo_local END AS codigo,\n"
    "         CASE WHEN pd.sequencial_local_entrega IS NULL\n"
    "              THEN concat(cl.endereco, ' ', cl.numero)\n"
    "              ELSE concat(le.endereco, ' ', le.numero) END AS endereco,\n"
    "         coalesce(CASE WHEN pd.sequencial_local_entrega IS NULL THEN cl.latitude ELSE le.latitude END, "
    "0)\n"
    "           AS latitude,\n"
    "         coalesce(CASE WHEN pd.sequencial_local_entrega IS NULL THEN cl.longitude ELSE le.longitude "
    "END, 0)\n"
    "           AS longitude,\n"
    "         cl.nome AS referencia, pd.ordem_carregamento AS sequencia, pd.codigo_cliente,\n"
    "         coalesce(pd.sequencial_local_entrega, 0) AS sequencial_local_entrega,\n"
    "         max(coalesce(pd.data_entrega, ns.data_saida)) OVER () AS estimativa\n"
    "    FROM ordax_mat.nota_saida ns\n"
    "    JOIN ordax_ven.pedido pd ON pd.sequencial_pedido = ns.sequencial_pedido\n"
    "    JOIN ordax_fin.cliente cl ON cl.codigo_cliente = pd.codigo_cliente\n"
    "    LEFT JOIN ordax_fin.local_entrega le ON le.sequencial_local_entrega = pd.sequencial_local_entrega\n"
    "   WHERE ns.situacao = 'I' AND pd.sequencial_romaneio IN (SELECT sequencial_romaneio FROM cobertos))\n"
    "SELECT chave, max(bairro) AS bairro, max(cidade) AS cidade, max(codigo) AS codigo, max(endereco) AS "
    "endereco,\n"
    "       max(latitude) AS latitude, max(longitude) AS longitude, max(referencia) AS referencia,\n"
    "       max(sequencia) AS sequencia, max(codigo_cliente) AS codigo_cliente,\n"
    "       max(sequencial_local_entrega) AS sequencial_local_entrega, max(estimativa) AS "
    "estimativa_inicio,\n"
    "       max(estimativa) AS estimativa_fim, count(*) OVER () AS qtde_reg\n"
    "  FROM linhas\n"
    " GROUP BY chave\n"
    " ORDER BY max(sequencia), chave"};

// The invoices of one delivery place: of the location's orders, or of the client's orders without
// a location.
const db::Statement kNotas{
    "integrations.viagem_notas", COBERTOS
    "SELECT ns.sequencial_nota_saida, CAST(ns.nota_saida AS text) AS numero, CAST(ns.serie AS integer) AS "
    "serie,\n"
    "       concat(ns.observacoes_corpo, ' ', ns.observacoes_adicionais) AS "
    "observacoes,\n"
    "       ns.peso_bruto, ns.peso_liquido, ns.valor_total, CAST(pd.codigo_representante AS text) AS "
    "codigo_vendedor,\n"
    "       pd.ordem_carregamento AS sequencia, cl.nome AS referencia, rp.razao_social AS "
    "nome_vendedor,\n"
    "       rp.fone AS fone_vendedor, rp.e_mail AS email_vendedor,\n"
    "       max(coalesce(pd.data_entrega, ns.data_saida)) OVER () AS estimativa, count(*) OVER () AS "
    "qtde_reg\n"
    "  FROM ordax_mat.nota_saida ns\n"
    "  JOIN ordax_ven.pedido pd ON pd.sequencial_pedido = ns.sequencial_pedido\n"
    "  JOIN ordax_fin.cliente cl ON cl.codigo_cliente = pd.codigo_cliente\n"
    "  LEFT JOIN ordax_fin.representante rp ON rp.codigo_representante = pd.codigo_representante\n"
    " WHERE ns.situacao = 'I' AND ns.sequencial_romaneio IN (SELECT sequencial_romaneio FROM cobertos)\n"
    "   AND ((CAST(:local AS numeric) <> 0 AND pd.sequencial_local_entrega = CAST(:local AS numeric))\n"
    "     OR (CAST(:local AS numeric) = 0 AND pd.sequencial_local_entrega IS NULL\n"
    "         AND pd.codigo_cliente = CAST(:cliente AS numeric)))\n"
    " ORDER BY ns.sequencial_nota_saida"};

// The invoice's lines, with a per-product summary of the lots and packaging of the order's lines:
// earliest production and expiry dates, lot weight, shipped gross weight and the two tares.
const db::Statement kItensNota{
    "integrations.viagem_itens",
    "WITH resumo AS (\n"
    "  SELECT pr.codigo_produto, min(le.data_producao) AS data_producao, min(le.data_validade) AS "
    "data_validade,\n"
    "         sum(coalesce(ipl.peso, 0)) AS peso,\n"
    "         sum(CASE WHEN ip.modo_embarque = 'B' THEN ip.quantidade_peso_bruto\n"
    "                  ELSE coalesce(ip.quantidade_peso, 0)\n"
    "                       + CASE WHEN pr.tipo_classificacao = 'CCO' THEN 0\n"
    "                              ELSE (coalesce(pr.peso_embalagem_individual, 0) * "
    "coalesce(pr.unidades_embalagem, 0)\n"
    "                                    + coalesce(em.peso, 0) + coalesce(pr.tara_producao, 0))\n"
    "                                   * coalesce(ip.quantidade_faturar, 0) END END) AS "
    "peso_bruto_expedido,\n"
    "         sum(le.tara_total) AS tara1,\n"
    "         sum(coalesce(le.quantidade, pr.unidades_embalagem, 1) * coalesce(pr.peso_embalagem_individual, "
    "0)\n"
    "             + coalesce(em.peso, 0) + coalesce(pr.peso_embalagem_coletiva, 0)) AS tara2\n"
    "    FROM ordax_mat.nota_saida ns\n"
    "    JOIN ordax_ven.item_pedido ip ON ip.sequencial_pedido = ns.sequencial_pedido\n"
    "    JOIN ordax_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto\n"
    "    LEFT JOIN ordax_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido\n"
    "    LEFT JOIN ordax_pcp.lote_entrada le ON le.id_lote_entrada = ipl.id_lote_entrada\n"
    "    LEFT JOIN ordax_ven.embalagem em ON em.codigo_embalagem = ip.codigo_embalagem\n"
    "   WHERE ns.sequencial_nota_saida = :nota\n"
    "   GROUP BY pr.codigo_produto)\n"
    "SELECT CAST(pr.codigo_produto AS text) AS codigo, pr.descricao, un.descricao AS unidade, isp.peso,\n"
    "       isp.quantidade, isp.valor_unitario,\n"
    "       row_number() OVER (ORDER BY isp.sequencial_item_saida) AS sequencia,\n"
    "       rs.data_producao, rs.data_validade,\n"
    "       trunc(extract(epoch FROM (rs.data_validade - ordax.sysdate())) / 86400) AS dias_validade,\n"
    "       CASE WHEN coalesce(rs.peso, 0) = 0 THEN rs.peso_bruto_expedido\n"
    "            ELSE coalesce(rs.tara1, rs.tara2) + rs.peso END AS peso_total_bruto,\n"
    "       count(*) OVER () AS qtde_reg\n"
    "  FROM ordax_mat.nota_saida ns\n"
    "  JOIN ordax_ven.item_saida_produto isp ON isp.sequencial_nota_saida = ns.sequencial_nota_saida\n"
    "  JOIN ordax_ven.produto pr ON pr.codigo_produto = isp.codigo_produto\n"
    "  LEFT JOIN ordax_mat.unidade_medida un\n"
    "         ON un.codigo_unidade_medida = coalesce(isp.codigo_unidade_medida, pr.codigo_unidade_medida)\n"
    "  LEFT JOIN resumo rs ON rs.codigo_produto = isp.codigo_produto\n"
    " WHERE ns.sequencial_nota_saida = :nota AND ns.situacao = 'I'\n"
    " ORDER BY isp.sequencial_item_saida"};

#undef COBERTOS

using framework::base;

std::string texto(const db::Row& r, const char* campo) {
    return r[campo].asString();
}

// A null reads as 0, as with dias_validade for a product without lots. Fitting the 64-bit result
// to a narrower field is left to naFaixa.
std::int64_t inteiro(const db::Row& r, const char* campo) {
    const db::Value v = r[campo];
    return v.isNull() ? 0 : v.asDecimal().toInt64();
}

// A number the service holds in a smaller field than the database: refused, never wrapped.
std::int64_t naFaixa(std::int64_t v, std::int64_t minimo, std::int64_t maximo, const std::string& oQue) {
    // Both bounds are allowed values. A loading order of 40000 against INT16_MAX, 32767, throws
    // with the field's name and the number; a bare cast to 16 bits would have sent -25536.
    if (v < minimo || v > maximo)
        throw std::runtime_error(oQue + " (" + std::to_string(v) + ") não cabe no campo do monitoramento.");
    return v;
}

// Goes from one decimal type to the other through text, so no binary floating point comes between
// and 0.1 stays exact. The result is dereferenced at once, so the text has to be one that
// soap::Decimal::parse accepts.
soap::Decimal decimal(const db::Decimal& d) {
    return *soap::Decimal::parse(d.normalized().toString());
}

// The optional holds a value in both cases: a null column becomes 0, not an absent field.
std::optional<soap::Decimal> decimal(const db::Row& r, const char* campo) {
    const db::Value v = r[campo];
    return decimal(v.isNull() ? db::Decimal() : v.asDecimal());
}

// A one-decimal total: summed exactly, rounded once, half away from zero.
std::optional<soap::Decimal> total(const db::Decimal& soma) {
    // Two invoices of 10.04 add up to 20.08 and give 20.1; rounding each first would have given
    // 20.0. Callers must therefore pass the full sum, not rounded parts.
    return decimal(soma.rounded(1));
}

// A database time is taken unchanged as a UTC instant; no date is the zero date-time.
std::optional<soap::DateTime> instante(const db::Row& r, const char* campo) {
    const db::Value v = r[campo];
    soap::DateTime out;
    // Offset 0 marks the fields as UTC without shifting them: 14:30 in the database leaves as
    // 14:30 UTC. antes relies on this, since it does not look at the offset.
    out.offsetMinutes = 0;
    if (v.isNull()) {
        // Null columns thus yield a value too, and MontaViagem can dereference the result without
        // a test.
        out.year = 1899, out.month = 12, out.day = 30;
        return out;
    }
    const db::DateTime t = v.asDateTime();
    int usec = 0;
    t.date().ymd(out.year, out.month, out.day);
    t.hms(out.hour, out.minute, out.second, usec);
    // Microseconds to nanoseconds: 250000 becomes 250000000, and the largest result, 999999000,
    // fits in 32 bits.
    out.nanosecond = std::uint32_t(usec) * 1000u;
    return out;
}

// std::tie compares from the year down and the first difference decides; equal times are not
// before each other. Both values must carry the same offset, as those from instante do.
bool antes(const soap::DateTime& a, const soap::DateTime& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second, a.nanosecond) <
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second, b.nanosecond);
}

// The lines come back in the order of sequencial_item_saida, owned by the caller; none found gives
// an empty list. The key travels as a double, which is exact for whole numbers up to 2^53.
// numeroNota serves the error text alone.
std::vector<std::unique_ptr<ravex::Item>> itensDaNota(double sequencialNota, const std::string& numeroNota) {
    std::vector<std::unique_ptr<ravex::Item>> itens;
    for (const db::Row& r : db::all(base(), kItensNota, {{"nota", sequencialNota}})) {
        const std::int64_t sequencia = inteiro(r, "sequencia");
        if (sequencia > 255)
            throw std::runtime_error("A nota fiscal " + numeroNota +
                                     " possui mais de 255 itens e não pode ser enviada ao monitoramento.");
        auto item = std::make_unique<ravex::Item>();
        item->setCodigo(texto(r, "codigo"));
        item->setDescricao(texto(r, "descricao"));
        item->setPesoUnitario(decimal(r, "peso"));
        item->setQuantidade(decimal(r, "quantidade"));
        item->setSequencia(std::uint8_t(sequencia));
        item->setUnidade(texto(r, "unidade"));
        item->setValorUnitario(decimal(r, "valor_unitario"));
        item->setCubagemUnitaria(soap::Decimal());
        item->setPesoLiquidoUnitario(soap::Decimal());
        // The query truncates toward zero: 36 hours left give 1, an expiry 12 hours ago gives 0
        // and one 36 hours ago gives -1. The lower bound is therefore not 0.
        item->setDiasValidade(
            std::int32_t(naFaixa(inteiro(r, "dias_validade"), INT32_MIN, INT32_MAX, "Dias de validade")));
        // The earliest production date among the product's lots; the expiry below is the earliest
        // one too. The summary is grouped by product, so two lines of one product carry the same
        // dates. Without lots, instante supplies its zero date.
        item->setFabricadoEm(instante(r, "data_producao"));
        item->setLote(" ");
        // To a lot weight other than 0 the query adds a tare, tara1 or, when that is null, tara2:
        // weight 100, no tara1 and a tara2 of 4 give 104. With a lot weight of 0 or null it takes
        // the shipped gross weight instead.
        item->setPesoTotalBruto(decimal(r, "peso_total_bruto"));
        item->setPesoTotalLiquido(decimal(r, "peso"));
        item->setValidoAte(instante(r, "data_validade"));
        itens.push_back(std::move(item));
    }
    return itens;
}

}  // namespace

// Fills Viagem in nested passes: header, delivery places, each place's invoices, each invoice's
// lines. Totals are gathered on the way back up, from invoice to delivery to trip. An unknown
// manifest leaves Viagem unchanged and raises no error. A number out of range or an invoice with
// too many lines throws; header fields are then already set but the deliveries are not, so the
// caller must not use the object after an exception.
void MontaViagem(ravex::Viagem& Viagem, double SequencialRomaneio) {
    const db::Rows cabecalho = db::all(base(), kCabecalhoViagem, {{"romaneio", SequencialRomaneio}});
    if (cabecalho.empty()) return;
    const db::Row h = cabecalho[0];
    Viagem.setIdentificador(texto(h, "identificador"));
    Viagem.setIdCliente(0);
    Viagem.setIdEmbarcador(0);
    Viagem.setIdUnidade(0);
    Viagem.setIdCooperativa(0);
    Viagem.setCNPJUnidade(texto(h, "cnpj_unidade"));
    Viagem.setIdTransportadora(
        std::int32_t(naFaixa(inteiro(h, "id_transportadora"), INT32_MIN, INT32_MAX, "Transportadora")));
    Viagem.setCodigoOrigem(texto(h, "codigo_origem"));
    // A single blank, not an empty text, goes into text fields the query has no column for; the
    // same holds in the invoices and lines.
    Viagem.setOrigem(" ");
    Viagem.setProduto(" ");
    Viagem.setObservacoes(" ");
    Viagem.setCodigoDestino(texto(h, "codigo_destino"));
    Viagem.setDestino(texto(h, "destino"));
    // The full signed range is allowed, so a limit below zero such as -18 goes through.
    Viagem.setTemperaturaMinima(
        std::int32_t(naFaixa(inteiro(h, "temperatura_minima"), INT32_MIN, INT32_MAX, "Temperatura mínima")));
    Viagem.setTemperaturaMaxima(
        std::int32_t(naFaixa(inteiro(h, "temperatura_maxima"), INT32_MIN, INT32_MAX, "Temperatura máxima")));
    Viagem.setMotorista(texto(h, "motorista"));
    Viagem.setPlaca(texto(h, "placa"));
    Viagem.setFoneMotorista(texto(h, "fone_motorista"));
    Viagem.setTipo(texto(h, "tipo"));
    // This weight comes from the manifest's weighing record, not from the invoices; without a
    // weighing it is 0.
    Viagem.setPeso(decimal(h, "peso"));
    Viagem.setCubagem(soap::Decimal());
    Viagem.setViagemPrioritaria(0);
    Viagem.setQtdCaixas(0);
    Viagem.setPossuiOrdemEspecial(false);

    std::vector<std::unique_ptr<ravex::Entrega>> entregas;
    db::Decimal valorViagem;
    std::optional<soap::DateTime> inicio, fim;
    // Places come sorted by loading order, then by key. The key keeps the two kinds apart:
    // location 12 is "12" and client 12's own address is "C12", so they form two deliveries.
    for (const db::Row& e : db::all(base(), kEntregas, {{"romaneio", SequencialRomaneio}})) {
        auto entrega = std::make_unique<ravex::Entrega>();
        // The highest loading order among the place's orders: orders with 2 and 5 make a delivery
        // with 5.
        entrega->setSequencia(
            std::int16_t(naFaixa(inteiro(e, "sequencia"), INT16_MIN, INT16_MAX, "Ordem de carregamento")));
        entrega->setCodigo(texto(e, "codigo"));
        entrega->setReferencia(texto(e, "referencia"));
        entrega->setLatitude(decimal(e, "latitude"));
        entrega->setLongitude(decimal(e, "longitude"));
        entrega->setEstimativaInicio(instante(e, "estimativa_inicio"));
        entrega->setEstimativaFim(instante(e, "estimativa_fim"));
        entrega->setCubagem(soap::Decimal());
        entrega->setEndereco(texto(e, "endereco"));
        entrega->setBairro(texto(e, "bairro"));
        entrega->setCidade(texto(e, "cidade"));
        // Widens the trip's window to the earliest start and the latest end. kEntregas gives its
        // rows one trip-wide date for both, so the two coincide; the comparison matters once the
        // query returns a date per place.
        if (!inicio || antes(*entrega->EstimativaInicio(), *inicio)) inicio = entrega->EstimativaInicio();
        if (!fim || antes(*fim, *entrega->EstimativaFim())) fim = entrega->EstimativaFim();

        std::vector<std::unique_ptr<ravex::NotaFiscal>> notas;
        db::Decimal peso, valor;
        // A local of 0 means the client's own address, and kNotas takes that client's orders
        // without a location. For local 7 it takes the orders for location 7 and ignores cliente,
        // so a place shared by several clients gets the invoices of all of them although the row
        // names one.
        const db::Args chave{{"romaneio", SequencialRomaneio},
                             {"local", e["sequencial_local_entrega"]},
                             {"cliente", e["codigo_cliente"]}};
        // One statement runs per place and one more per invoice: three places with four invoices
        // each take 1 + 1 + 3 + 12 = 17 statements for the trip.
        for (const db::Row& n : db::all(base(), kNotas, chave)) {
            auto nota = std::make_unique<ravex::NotaFiscal>();
            // Read ahead of the lines, since itensDaNota needs it for its error text.
            const std::string numero = texto(n, "numero");
            nota->setDivisaoEmpresarial(1);
            nota->setCodigoVendedor(texto(n, "codigo_vendedor"));
            nota->setCodigoPromotor(" ");
            nota->setCodigoSupervisor(" ");
            nota->setCodigoGerente(" ");
            nota->setCubagem(soap::Decimal());
            // The latest date among this place's invoices: the order's delivery date, or the
            // invoice's departure date where there is none. It can be earlier than the delivery's
            // estimate, which is taken over the whole trip.
            nota->setEstimativaInicio(instante(n, "estimativa"));
            nota->setEstimativaFim(instante(n, "estimativa"));
            nota->setItens(itensDaNota(n["sequencial_nota_saida"].asDouble(), numero));
            nota->setNumero(numero);
            nota->setObservacoes(texto(n, "observacoes"));
            nota->setPeso(decimal(n, "peso_bruto"));
            nota->setPesoLiquido(decimal(n, "peso_liquido"));
            nota->setReferencia(texto(n, "referencia"));
            nota->setSequencia(std::int16_t(
                naFaixa(inteiro(n, "sequencia"), INT16_MIN, INT16_MAX, "Ordem de carregamento")));
            nota->setValor(decimal(n, "valor_total"));
            nota->setNomeVendedor(texto(n, "nome_vendedor"));
            nota->setFoneVendedor(texto(n, "fone_vendedor"));
            nota->setEmailVendedor(texto(n, "email_vendedor"));
            // These nine contact fields have no column in kNotas. The list needs setters of one
            // and the same type, so a field with another parameter type cannot join it.
            for (auto set : {&ravex::NotaFiscal::setNomeSupervisor, &ravex::NotaFiscal::setFoneSupervisor,
                             &ravex::NotaFiscal::setEmailSupervisor, &ravex::NotaFiscal::setNomePromotor,
                             &ravex::NotaFiscal::setFonePromotor, &ravex::NotaFiscal::setEmailPromotor,
                             &ravex::NotaFiscal::setNomeGerente, &ravex::NotaFiscal::setFoneGerente,
                             &ravex::NotaFiscal::setEmailGerente})
                ((*nota).*set)(" ");
            nota->setTipoOperacao("E");
            nota->setSerie(std::int32_t(naFaixa(inteiro(n, "serie"), INT32_MIN, INT32_MAX, "Série")));
            nota->setQtdCaixas(0);
            nota->setOrdemEspecial(false);
            nota->setNumeroPedido(0);
            // Sums the columns themselves at the database's precision. A null adds nothing, in
            // line with the 0 that decimal sends for it.
            if (!n["peso_bruto"].isNull()) peso = peso + n["peso_bruto"].asDecimal();
            if (!n["valor_total"].isNull()) valor = valor + n["valor_total"].asDecimal();
            notas.push_back(std::move(nota));
        }
        entrega->setNotasFiscais(std::move(notas));
        // A place for which kNotas finds no invoices still becomes a delivery, with an empty list
        // and totals of 0.
        entrega->setPeso(total(peso));
        entrega->setValor(total(valor));
        entrega->setQtdCaixas(0);
        // Adds the unrounded sum: two deliveries of 5.25 show 5.3 each, while the trip shows 10.5
        // and not 10.6.
        valorViagem = valorViagem + valor;
        entregas.push_back(std::move(entrega));
    }
    // Handed over after the loop, so an exception on the way does not leave a partial list in the
    // trip.
    Viagem.setEntregas(std::move(entregas));
    Viagem.setValor(total(valorViagem));
    // Without deliveries both are empty and the trip keeps the estimates it had before the call,
    // while its value is still set, to 0.
    if (inicio) Viagem.setEstimativaInicio(inicio);
    if (fim) Viagem.setEstimativaFim(fim);
}

}  // namespace ordax::integrations
