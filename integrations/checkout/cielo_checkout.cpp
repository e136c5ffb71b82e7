/*
 * Runs the payment-link and card-transaction operations of the checkout service for one sales
 * order and records their outcome on the order and in its card history. Each operation is a
 * constant Operacao record handed to executa, which reads the order, checks it, builds path and
 * body, renews the token when needed and sends the request. One of four readers then interprets
 * the reply and writes it in a single transaction. Callers get "OK" or a message to show. The
 * newest history row matters later: its amount is what the next operation treats as the amount
 * sent.
 */
#include "integrations/checkout/cielo_checkout.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "integrations/checkout/kandimor_checkout_conn.h"
#include "platform/db/connection.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ordax::integrations {

namespace {

const db::Statement kAtualizaPercentual{
    "integrations.checkout_atualiza_perc_pre_autorizacao",
    "SELECT ordax_ven.pkg_pedido__atualiza_perc_pre_autorizacao(:p_sequencial_pedido)"};

// valor_enviado is the amount of the history row with the highest id, or 0 without history.
// valor_titulos stays null when the order has no receivable titles, and LePedido relies on that
// null to choose a fallback. The outer joins keep an order that has no charge type or payment
// condition, so executa can answer with a fitting message.
const db::Statement kPedido{
    "integrations.checkout_pedido",
    "SELECT pd.numero_pedido, pd.sequencial_pedido, pd.id_link, pd.order_number_link, pd.situacao,\n"
    "       pd.cartao_situacao, ec.tipo_integracao_api, ec.id_integracao_api, "
    "ec.prec_acresc_pre_autorizado,\n"
    "       ec.id_auto_texto_integracao,\n"
    "       coalesce(ordax_ven.pkg_pedido__busca_valor_pre_autorizacao(pd.sequencial_pedido), 0) AS "
    "valor_total,\n"
    "       coalesce((SELECT h.valor FROM ordax_ven.historico_transacao_cartao h\n"
    "                  WHERE h.sequencial_pedido = pd.sequencial_pedido\n"
    "                  ORDER BY h.id_historico_transacao_cartao DESC LIMIT 1), 0) AS valor_enviado,\n"
    "       (SELECT sum(t.valor) FROM ordax_fin.relacionamento_titulo_receber r\n"
    "          JOIN ordax_fin.titulo_receber t ON t.id_titulo_receber = r.id_titulo_receber\n"
    "         WHERE r.sequencial_pedido = pd.sequencial_pedido) AS valor_titulos,\n"
    "       cp.numero_parcelas AS parcelas\n"
    "  FROM ordax_ven.pedido pd\n"
    "  LEFT JOIN ordax_fin.especie_cobranca ec ON ec.id_especie_cobranca = pd.id_especie_cobranca\n"
    "  LEFT JOIN ordax_ven.condicao_pagamento cp\n"
    "         ON cp.sequencial_condicao_pagamento = pd.sequencial_condicao_pagamento\n"
    " WHERE pd.sequencial_pedido = :sequencial_pedido"};

// The unit is put in capitals so that kg and KG compare alike in LePedido. Items whose product is
// missing still count, and the sort keeps the description in item order.
const db::Statement kItens{
    "integrations.checkout_itens",
    "SELECT coalesce(pr.descricao, pr.descricao_faturamento) AS descricao, i.expedido, "
    "i.tipo_unidade_medida,\n"
    "       i.quantidade, i.quantidade_peso, i.quantidade_expedido, i.peso_medio_estoque, pr.peso_liquido,\n"
    "       upper(coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida)) AS unidade_peso, i.embalagem,\n"
    "       i.valor_unitario\n"
    "  FROM ordax_ven.item_pedido i\n"
    "  LEFT JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    " WHERE i.sequencial_pedido = :sequencial_pedido\n"
    " ORDER BY i.sequencial_item_pedido"};

// Gives a row only while the stored token is valid. A null expiry compares as unknown and gives no
// row, so ValidaToken then asks for a new token.
const db::Statement kTokenVigente{"integrations.checkout_token_vigente",
                                  "SELECT 1 FROM ordax_mat.integracao_api\n"
                                  " WHERE id_integracao_api = :id_integracao_api\n"
                                  "   AND ordax.sysdate() < validade_token"};

// The token is stored through the host's routine: the module's role may not update the API's row.
const db::Statement kGravaToken{
    "integrations.checkout_grava_token",
    "SELECT ordax_mat.grava_token_integracao_api(:ID_INTEGRACAO_API, CAST(:TOKEN AS text), :EXPIRA_EM)"};

// Gives a row while the latest validity among the operations marked A has not passed, with the
// delivery date standing in when none of them has a validity. The selected date is cut to the day,
// but the test uses the full time. An order with no such operation gives no row.
const db::Statement kAutorizacaoVigente{
    "integrations.checkout_autorizacao_vigente",
    "SELECT coalesce(max(date_trunc('day', h.vigencia_autorizacao)), p.data_entrega) AS "
    "vigencia_autorizacao\n"
    "  FROM ordax_ven.pedido p\n"
    "  JOIN ordax_ven.historico_transacao_cartao h ON h.sequencial_pedido = p.sequencial_pedido\n"
    " WHERE p.sequencial_pedido = :sequencial_pedido\n"
    "   AND h.operacao = 'A'\n"
    " GROUP BY p.data_entrega\n"
    "HAVING coalesce(max(h.vigencia_autorizacao), p.data_entrega) >= ordax.sysdate()"};

// A null situacao keeps the order's present one, while a null id_link or url_link clears the
// column. The deletion of a link depends on both.
const db::Statement kGravaLink{
    "integrations.checkout_grava_link",
    "UPDATE ordax_ven.pedido\n"
    "   SET id_link = :id_link, url_link = :url_link,\n"
    "       situacao = coalesce(:situacao, situacao), cartao_situacao = :cartao_situacao\n"
    " WHERE sequencial_pedido = :sequencial_pedido"};

const db::Statement kNotificaLink{
    "integrations.checkout_notifica_link",
    "SELECT ordax_ven.pkg_pedido__inserir_notificacao_link_pgto(:sequencial_pedido)"};

// Validity: the given one, else (when asked) 360 hours from now.
const db::Statement kInsereHistorico{
    "integrations.checkout_insere_historico",
    "INSERT INTO ordax_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,\n"
    "       operacao, data, data_evento, vigencia_autorizacao, valor, status, bandeira, codigo_autorizacao,\n"
    "       link_preautorizacao)\n"
    "VALUES (nextval('ordax_ven.sq_historico_transacao_cartao'), :sequencial_pedido, :operacao, "
    "ordax.sysdate(),\n"
    "       coalesce(CAST(:data_evento AS timestamp), ordax.sysdate()),\n"
    "       coalesce(CAST(:vigencia AS timestamp),\n"
    "                CASE WHEN :vigencia_padrao = 1 THEN ordax.sysdate() + interval '360 hours' END),\n"
    "       :valor, :status, :bandeira, :codigo_autorizacao, :link_preautorizacao)"};

const db::Statement kEntraReplicacao{"integrations.checkout_entra_replicacao",
                                     "SELECT ordax.pkg_rpl__enable_replication_mode()"};
const db::Statement kSaiReplicacao{"integrations.checkout_sai_replicacao",
                                   "SELECT ordax.pkg_rpl__disable_replication_mode()"};

const db::Statement kGravaPagamentoLink{
    "integrations.checkout_grava_pagamento_link",
    "UPDATE ordax_ven.pedido\n"
    "   SET order_number_link = coalesce(:order_number_link, order_number_link), situacao = :situacao,\n"
    "       cartao_situacao = :cartao_situacao, data_alteracao = ordax.sysdate()\n"
    " WHERE sequencial_pedido = :sequencial_pedido"};

// A card situation still unknown counts as different too.
const db::Statement kGravaCartaoSeDifere{"integrations.checkout_grava_cartao_se_difere",
                                         "UPDATE ordax_ven.pedido SET cartao_situacao = :cartao_situacao\n"
                                         " WHERE sequencial_pedido = :sequencial_pedido\n"
                                         "   AND cartao_situacao IS DISTINCT FROM :cartao_situacao"};

const db::Statement kGravaCartao{"integrations.checkout_grava_cartao",
                                 "UPDATE ORDAX_VEN.PEDIDO\n"
                                 "   SET CARTAO_SITUACAO = :CARTAO_SITUACAO\n"
                                 " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"};

const char* const kRetornoVazio = "Retorno da API vazio. Por favor verifique.";

using Json = nlohmann::ordered_json;

// Strips blanks, tabs and line ends from both ends. A text made of nothing else gives an empty
// string.
std::string aparado(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// An amount as the acquirer takes it: whole units of the last place kept (cents, grams).
int64_t emInteiros(const db::Decimal& v, int casas) {
    // Setting the scale first makes units() count in the last place kept: 12.34 with two places
    // gives 1234, and 1.5 with three gives 1500.
    return int64_t(v.withScale(casas).units());
}

// A null column counts as zero in the sums and products of LePedido.
db::Decimal decimal(const db::Value& v) {
    return v.isNull() ? db::Decimal() : v.asDecimal();
}

// A line's kilogram weight or value, in the masks the description uses; a value too wide for the
// mask shows as '#', as the database's number formatting does.
std::string formata(const db::Decimal& v, int casas, const db::Decimal& limite, const char* mascara,
                    int largura) {
    // The value is brought to the shown number of places before the comparison, so the limit
    // applies to what would be printed. With the weight limit of 9999.999, a line of 12000 kg
    // shows as ten '#'.
    const db::Decimal r = v.withScale(casas);
    const db::Decimal absoluto = r.isNegative() ? -r : r;
    if (absoluto > limite) return std::string(size_t(largura), '#');
    return db::formatNumber(r, mascara);
}

db::Decimal jsonDecimal(const Json& j) {
    // Tested before the signed branch, because an unsigned number also counts as an integer there
    // and would turn negative when read as int64.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        throw std::runtime_error("Valor inválido no retorno da API: " + j.dump());
    if (j.is_number_integer()) return db::Decimal::fromInt(j.get<int64_t>());
    if (j.is_number()) return db::Decimal::fromDouble(j.get<double>());
    if (j.is_string()) {
        const std::string s = aparado(j.get<std::string>());
        // Blank text and null read as zero, whereas text that is no number, true, false, lists and
        // objects end in the exception below.
        if (s.empty()) return db::Decimal();
        if (auto d = db::Decimal::parse(s)) return *d;
    }
    if (j.is_null()) return db::Decimal();
    throw std::runtime_error("Valor inválido no retorno da API: " + j.dump());
}

// An amount in cents as currency units.
db::Decimal deCentavos(const Json& j) {
    const db::Decimal c = jsonDecimal(j);
    // Moving the decimal point instead of dividing keeps the amount exact: 12345 with scale 0
    // becomes 123.45.
    return db::Decimal(c.units(), c.scale() + 2);
}

// Text comes back without its quotes and null as empty. Anything else keeps its JSON spelling, so
// 7 gives 7 and true gives true.
std::string jsonTexto(const Json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_null()) return {};
    return j.dump();
}

// A whole number of the acquirer that fits an int; anything else is refused, never narrowed (a
// status of 2^32 + 2 must not read as 2).
int jsonInteiro(const Json& j) {
    // Going through text accepts both 2 and "2". The whole text must be used up, so 2.0 and 2x are
    // refused.
    const std::string s = aparado(jsonTexto(j));
    int n = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty())
        throw std::runtime_error("Status inválido no retorno da API: " + j.dump());
    return n;
}

// A date-time of the acquirer (ISO 8601), as UTC wall-clock time; one without a zone is UTC.
db::DateTime dataIso(const Json& j) {
    const QString texto = QString::fromStdString(jsonTexto(j)).trimmed();
    QDateTime d = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!d.isValid()) throw std::runtime_error("Data inválida no retorno da API: " + texto.toStdString());
    // setTimeZone keeps the clock reading, so 10:00 without a zone becomes 10:00 UTC. The
    // conversion below then moves times that carry an offset: 10:00-03:00 becomes 13:00.
    if (d.timeSpec() == Qt::LocalTime) d.setTimeZone(QTimeZone::utc());
    d = d.toUTC();
    const QDate dt = d.date();
    const QTime tm = d.time();
    // The last part is in microseconds, hence the factor of 1000.
    return db::DateTime::fromParts(dt.year(), dt.month(), dt.day(), tm.hour(), tm.minute(), tm.second(),
                                   tm.msec() * 1000);
}

Json leJson(const std::string& texto) {
    // A blank reply gets its own message, apart from one that is not JSON. Past the check below,
    // callers can count on an object and look members up by name.
    if (aparado(texto).empty()) throw std::runtime_error(kRetornoVazio);
    Json j = leJsonLimitado(texto);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("Retorno da API inválido.");
    return j;
}

// A member holding a text or a number, as text; absent, null or anything else reads as empty.
std::string textoSimples(const Json& j, const char* nome) {
    const auto it = j.find(nome);
    if (it == j.end() || !(it->is_string() || it->is_number())) return {};
    return jsonTexto(*it);
}

void insereHistorico(db::Connection& c, int64_t pedido, const char* operacao, const db::Value& dataEvento,
                     const db::Value& vigencia, bool vigenciaPadrao, const db::Value& valor, int status,
                     const db::Value& bandeira = {}, const db::Value& codigoAutorizacao = {},
                     const db::Value& link = {}) {
    // Opens no transaction of its own. Each reader calls it inside one, so the history row and the
    // change to the order are committed together. An omitted brand, authorization code or link is
    // stored as null.
    db::run(c, kInsereHistorico,
            {{"sequencial_pedido", pedido},
             {"operacao", operacao},
             {"data_evento", dataEvento},
             {"vigencia", vigencia},
             {"vigencia_padrao", vigenciaPadrao ? 1 : 0},
             {"valor", valor},
             {"status", status},
             {"bandeira", bandeira},
             {"codigo_autorizacao", codigoAutorizacao},
             {"link_preautorizacao", link}});
}

bool membroIgual(const std::string& nome, const std::string& procurado) {
    // The key from the reply is trimmed but the searched name is not, so callers must pass it
    // trimmed.
    const std::string a = aparado(nome);
    if (a.size() != procurado.size()) return false;
    // The casts matter because tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(procurado[i])))
            return false;
    return true;
}

const Json* procuraMembro(const Json& j, const std::string& nome, int profundidade) {
    // Deeper than any answer of the acquirer: not searched.
    if (profundidade > 512) return nullptr;
    // Searches depth first in document order, testing a key before looking inside its value. In
    // {"a":{"id":1},"id":2} a search for id therefore finds 1. The pointer returned points into j
    // and lasts as long as j does.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (membroIgual(it.key(), nome)) return &it.value();
            if (const Json* achado = procuraMembro(it.value(), nome, profundidade + 1)) return achado;
        }
    } else if (j.is_array() && !j.empty()) {
        // Of a list only the first element is searched.
        return procuraMembro(j.front(), nome, profundidade + 1);
    }
    return nullptr;
}

}  // namespace

// What tells the operations apart: the resource, the method letter, the path after the resource,
// what must be present, the body and the reader.
struct TCieloCheckout::Operacao {
    // Says what follows the service address in the path. Captura and Anulacao also switch on the
    // comparison of amounts in executa.
    enum class Sufixo { Nenhum, IdLink, Pagamentos, OrderNumber, Captura, Anulacao };
    enum class Leitor { Link, PagamentoLink, PagamentoOrderNumber, Transacao };
    const char* recurso;
    // One of I, U, G or D, passed to RequestJson. GravaRetornoLink also looks for D, since a
    // deletion is recorded without reading the reply.
    char letra;
    Sufixo sufixo;
    bool exigeLink, exigeOrderNumber;
    bool corpoLink, criacao;  // criacao: the link is created (description shown, increase refreshed)
    // Chooses the reader in executa. PagamentoLink also makes executa look up whether the
    // authorization is still valid before the request.
    Leitor leitor;
};

// Collects what the operations need from two queries: the order's own row, then its items for the
// description and the weight. An unknown order gives no value, and executa turns that into a
// message.
std::optional<DadosPedido> TCieloCheckout::LePedido(db::Connection& c, int64_t sequencialPedido) {
    const auto r = db::atMostOne(c, kPedido, {{"sequencial_pedido", sequencialPedido}});
    if (!r) return std::nullopt;
    DadosPedido p;
    p.NUMERO_PEDIDO = (*r)["numero_pedido"].asString();
    p.SEQUENCIAL_PEDIDO = (*r)["sequencial_pedido"].asInt();
    p.ID_LINK = (*r)["id_link"].asString();
    p.ORDER_NUMBER_LINK = (*r)["order_number_link"].asString();
    p.SITUACAO = (*r)["situacao"].asString();
    p.CARTAO_SITUACAO = (*r)["cartao_situacao"].asString();
    p.TIPO_INTEGRACAO_API = (*r)["tipo_integracao_api"];
    p.ID_INTEGRACAO_API = (*r)["id_integracao_api"];
    p.PREC_ACRESC_PRE_AUTORIZADO = (*r)["prec_acresc_pre_autorizado"];
    p.ID_AUTO_TEXTO_INTEGRACAO = (*r)["id_auto_texto_integracao"];
    p.PARCELAS = (*r)["parcelas"];

    const db::Value titulos = (*r)["valor_titulos"];
    // Amounts travel as whole cents in text, so 150.75 becomes 15075. The integer copies kept
    // beside them serve the comparisons in executa.
    p.VALOR_TOTAL = std::to_string(emInteiros(decimal((*r)["valor_total"]), 2));
    p.valorEnviadoCentavos = emInteiros(decimal((*r)["valor_enviado"]), 2);
    // Without titles the invoice total is taken to equal the amount sent. Capture and cancellation
    // then pass the amount check and apply to the full value.
    p.valorTotalNotaCentavos = titulos.isNull() ? p.valorEnviadoCentavos : emInteiros(decimal(titulos), 2);
    p.VALOR_ENVIADO = std::to_string(p.valorEnviadoCentavos);
    p.VALOR_TOTAL_NOTA = std::to_string(p.valorTotalNotaCentavos);

    db::Decimal pesoTotal;
    QString descricao;
    for (const db::Row& i : db::all(c, kItens, {{"sequencial_pedido", sequencialPedido}})) {
        const bool expedido = !i["expedido"].isNull() && i["expedido"].asInt() == 1;
        const bool unidade = i["tipo_unidade_medida"].asString() == "U";
        const bool quilo = i["unidade_peso"].asString() == "KG";
        const bool pesadaNaExpedicao = i["embalagem"].asString() == "L";
        const db::Decimal quantidade = decimal(i["quantidade"]);
        // The average weight recorded for the stock comes first, then the product's net weight.
        // With neither, the average is zero and so is the weight of a line counted in units.
        const db::Value pesoMedio =
            i["peso_medio_estoque"].isNull() ? i["peso_liquido"] : i["peso_medio_estoque"];
        const db::Decimal media = decimal(pesoMedio);
        // A recorded quantity of 0 counts as not recorded.
        auto ouQuantidade = [&](const db::Value& v, const db::Decimal& senao) {
            const db::Decimal d = decimal(v);
            return v.isNull() || d.isZero() ? senao : d;
        };
        // What was weighed at shipping, or the ordered quantity when no weight was recorded.
        const db::Decimal pesada = ouQuantidade(i["quantidade_peso"], quantidade);
        // The estimated weight: 10 units with an average of 2.5 give 25, while a quantity not
        // counted in units is taken as it stands.
        const db::Decimal naoPesada = unidade ? quantidade * media : quantidade;

        // The total takes the weighed figure of each shipped item, but the printed line does so
        // only for packaging L. For 10 shipped units averaging 2.5 and weighed at 24.8 in other
        // packaging, the total gains 24.8 and the line shows 25.000, so lines need not add up to
        // the total.
        pesoTotal = pesoTotal + (expedido ? pesada : naoPesada);
        const db::Decimal pesoLinha = expedido && pesadaNaExpedicao ? pesada : naoPesada;

        db::Decimal base;
        // base is the quantity the unit price multiplies. Items counted in units but priced by the
        // kilogram use weight, other unit items use the count, and the rest use the quantity,
        // weighed if shipped. For 10 unshipped units averaging 2.5 at 8.00 per KG, the base is 25
        // and the line comes to 200.00.
        if (expedido) {
            if (unidade && quilo)
                base = ouQuantidade(i["quantidade_peso"], quantidade * media);
            else if (unidade)
                base = ouQuantidade(i["quantidade_expedido"], quantidade);
            else
                base = pesada;
        } else {
            base = unidade && quilo ? quantidade * media : quantidade;
        }
        const db::Decimal valorLinha = (decimal(i["valor_unitario"]) * base).withScale(2);

        // Names are cut or padded to exactly 20 characters so that the columns line up. Working on
        // a QString counts an accented letter as one character, not as its UTF-8 bytes.
        const QString produto =
            QString::fromStdString(i["descricao"].asString()).left(20).leftJustified(20, ' ');
        if (!descricao.isEmpty()) descricao += ',';
        descricao += produto + " - " +
                     QString::fromStdString(
                         formata(pesoLinha, 3, db::Decimal(9999999, 3), "#,##0.000", 10) + "(KG) - R$" +
                         formata(valorLinha, 2, db::Decimal(99999999, 2), "#,##0.00", 12)) +
                     '|';
    }
    // Each item ends in '|' and is joined to the next by a comma, which the next step removes:
    // "A|,B|" becomes "A|B|". The cut comes first, so those commas use up part of the 512
    // characters and the final text can be shorter.
    descricao = descricao.left(512);
    descricao.replace("|,", "|");
    p.DESCRICAO_PRODUTOS = descricao.toStdString();
    // The weight goes out in whole grams: 25.5 kg becomes 25500.
    p.PESO = std::to_string(emInteiros(pesoTotal, 3));
    return p;
}

std::string TCieloCheckout::executa(const Operacao& op, const std::string& AIdPedido,
                                    std::string& AJsonRetorno) {
    // Cleared before anything can fail, so a caller never mistakes an earlier reply for the answer
    // to this call.
    AJsonRetorno.clear();
    try {
        // Each operation works on a connection object of its own, which ends with the call, and
        // passes this object's HTTP options on to it.
        TKandimorCheckoutConn conn;
        conn.httpOptions() = httpOptions;
        db::Connection& c = conn.FDConnection();

        const std::string id = aparado(AIdPedido);
        int64_t sequencial = 0;
        {
            const auto [p, ec] = std::from_chars(id.data(), id.data() + id.size(), sequencial);
            // The whole text must be a number: 12a is read as 0, not as 12, so a mistyped id does
            // not reach another order.
            if (ec != std::errc() || p != id.data() + id.size()) sequencial = 0;
        }
        // Must run before LePedido, so that the order's amounts are read after the refresh.
        if (op.criacao && !id.empty() && id != "0")
            db::run(c, kAtualizaPercentual, {{"p_sequencial_pedido", sequencial}});

        const std::optional<DadosPedido> pedido = LePedido(c, sequencial);
        if (!pedido) return "Pedido não foi encontrado, Verifique.";
        // Null is tested before the number is read. Only integration type 1 belongs to this
        // checkout.
        if (pedido->TIPO_INTEGRACAO_API.isNull() || pedido->TIPO_INTEGRACAO_API.asInt() != 1)
            return "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.";
        if (op.exigeLink && aparado(pedido->ID_LINK).empty())
            return "ID Link Checkout Cielo não localizado, Verifique.";
        if (op.exigeOrderNumber && aparado(pedido->ORDER_NUMBER_LINK).empty())
            return "Order Number Link não gerado para o pedido, Verifique.";

        // Values from the acquirer's answers go into the path as one segment each; the amount is
        // written from the integer.
        std::string parametro;
        switch (op.sufixo) {
            case Operacao::Sufixo::Nenhum:
                break;
            case Operacao::Sufixo::IdLink:
                parametro = segmentoUrl(pedido->ID_LINK);
                break;
            case Operacao::Sufixo::Pagamentos:
                parametro = segmentoUrl(pedido->ID_LINK) + "/payments";
                break;
            case Operacao::Sufixo::OrderNumber:
                parametro = segmentoUrl(pedido->ORDER_NUMBER_LINK);
                break;
            case Operacao::Sufixo::Captura:
            case Operacao::Sufixo::Anulacao: {
                const bool captura = op.sufixo == Operacao::Sufixo::Captura;
                // Only a cancellation is stopped by a card situation of C. A capture goes on to
                // the amount check.
                if (!captura && pedido->CARTAO_SITUACAO == "C")
                    return "A Transação já está cancelado no sistema Cielo, Verifique.";
                // An amount above the one sent is refused. With 10000 cents sent, an invoice of
                // 10500 gives this message, one of 9500 adds ?amount=9500 for a partial operation,
                // and one of 10000 adds nothing, which leaves the amount out of the request.
                if (pedido->valorEnviadoCentavos < pedido->valorTotalNotaCentavos)
                    return "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão "
                           "de Crédito, "
                           "Verifique.";
                parametro = segmentoUrl(pedido->ORDER_NUMBER_LINK) + (captura ? "/capture" : "/void");
                if (pedido->valorEnviadoCentavos != pedido->valorTotalNotaCentavos)
                    parametro += "?amount=" + std::to_string(pedido->valorTotalNotaCentavos);
                break;
            }
        }

        // Operations without a body still pass an empty object to RequestJson.
        Json corpo = Json::object();
        if (op.corpoLink) {
            corpo["Type"] = "Asset";
            corpo["name"] = "Pedido (" + pedido->NUMERO_PEDIDO + ")";
            corpo["description"] = pedido->DESCRICAO_PRODUTOS;
            if (op.criacao) corpo["showDescription"] = "true";
            // Price and weight are sent as text holding whole cents and whole grams, as LePedido
            // prepared them.
            corpo["price"] = pedido->VALOR_TOTAL;
            corpo["weight"] = pedido->PESO;
            corpo["shipping"] = Json{{"type", "Free"}};
            corpo["SoftDescriptor"] = "Pedido" + pedido->NUMERO_PEDIDO;
        }

        const int64_t api = pedido->ID_INTEGRACAO_API.isNull() ? 0 : pedido->ID_INTEGRACAO_API.asInt();
        std::string resultado = "OK";
        if (conn.RecursoHabilitado(api, op.recurso)) {
            // Comes before the request, which is authenticated with the stored OAuth token.
            ValidaToken(conn, AIdPedido, api);
            const std::string servico = conn.RetornaNomeServico(api, op.recurso);
            // Only the payment query by link looks up the validity of the authorization. The other
            // operations pass true without a database query.
            const bool vigencia = op.leitor == Operacao::Leitor::PagamentoLink;
            const bool vigente = vigencia ? AutorizacaoVigente(c, pedido->SEQUENCIAL_PEDIDO) : true;
            int status = 0;
            const std::string letra(1, op.letra);
            resultado = conn.RequestJson(api, letra, servico, op.recurso, AIdPedido, corpo, parametro, status,
                                         AJsonRetorno, letra, TAutenticacao::OAUTH2, vigencia, vigente);
        }
        // A failed request returns its message before any reader runs, so the order and its
        // history stay as they were.
        if (resultado != "OK") return resultado;

        // The readers signal a bad reply by throwing, and the handler below turns that into the
        // returned message.
        switch (op.leitor) {
            case Operacao::Leitor::Link:
                GravaRetornoLink(c, *pedido, AJsonRetorno, op.letra);
                break;
            case Operacao::Leitor::PagamentoLink:
                GravaRetornoPagamentoLink(c, *pedido, AJsonRetorno);
                break;
            case Operacao::Leitor::PagamentoOrderNumber:
                GravaRetornoPagamentoOrderNumber(c, *pedido, AJsonRetorno);
                break;
            case Operacao::Leitor::Transacao:
                GravaRetornoTransacao(c, *pedido, AJsonRetorno, op.sufixo == Operacao::Sufixo::Captura);
                break;
        }
        return "OK";
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string TCieloCheckout::CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    // Needs neither a link nor an order number beforehand. The last flag before the reader makes
    // executa refresh the percentage and ask for the description to be shown.
    static const Operacao op{"CriarLinkPagamento",  'I', Operacao::Sufixo::Nenhum, false, false, true, true,
                             Operacao::Leitor::Link};
    return executa(op, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    // Sends the same body as the creation, without showDescription, to the link already stored on
    // the order.
    static const Operacao op{
        "AtualizarLinkPagamento", 'U', Operacao::Sufixo::IdLink, true, false, true, false,
        Operacao::Leitor::Link};
    return executa(op, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    // The reader is the one used for creation, so a query also rewrites the link on the order,
    // adds a history row and inserts the notification.
    static const Operacao op{
        "ConsultarLinkPagamento", 'G', Operacao::Sufixo::IdLink, true, false, false, false,
        Operacao::Leitor::Link};
    return executa(op, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    // The letter D leads the reader to clear the link from the order instead of parsing the reply.
    static const Operacao op{"ExcluirLinkPagamento", 'D', Operacao::Sufixo::IdLink, true, false, false, false,
                             Operacao::Leitor::Link};
    return executa(op, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ConsultarPagamentoIDLink(const std::string& AIdPedido,
                                                     std::string& AJsonRetorno) {
    // Asks for the payments made through the link. Its reader stores the order number that
    // ConsultarPagamentoCheckoutOrderNumber requires, so this query normally comes first.
    static const Operacao op{
        "ConsultarPagamentoIDLink",     'G', Operacao::Sufixo::Pagamentos, true, false, false, false,
        Operacao::Leitor::PagamentoLink};
    return executa(op, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido,
                                                                  std::string& AJsonRetorno) {
    // Addresses the payment by order number instead of link, so it refuses an order on which none
    // has been stored.
    static const Operacao op{"ConsultarPagamentoCheckoutOrderNumber",
                             'G',
                             Operacao::Sufixo::OrderNumber,
                             false,
                             true,
                             false,
                             false,
                             Operacao::Leitor::PagamentoOrderNumber};
    return executa(op, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) {
    // Sends no body: the amount, when it differs from the one sent, goes into the query part of
    // the path. The Captura suffix also tells the shared reader which of its two operations took
    // place.
    static const Operacao op{
        "CapturarTransacao",        'U', Operacao::Sufixo::Captura, false, false, false, false,
        Operacao::Leitor::Transacao};
    return executa(op, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) {
    // Takes the same path as the capture with /void at its end, and shares its amount check and
    // reader.
    static const Operacao op{
        "CancelarTransacao",        'U', Operacao::Sufixo::Anulacao, false, false, false, false,
        Operacao::Leitor::Transacao};
    return executa(op, AIdPedido, AJsonRetorno);
}

void TCieloCheckout::ValidaToken(TKandimorCheckoutConn& conn, const std::string& AIdPedido, int64_t AIdAPI) {
    // A token still valid is kept, so most of the work below is skipped on calls close together.
    if (db::atMostOne(conn.FDConnection(), kTokenVigente, {{"id_integracao_api", AIdAPI}})) return;
    try {
        GeraToken(conn, AIdPedido, AIdAPI);
    } catch (const std::exception&) {
        // The precise cause is replaced by one general message, which executa returns to the
        // caller.
        throw std::runtime_error("Falha ao gerar novo token.");
    }
}

void TCieloCheckout::GeraToken(TKandimorCheckoutConn& conn, const std::string& AIdPedido, int64_t AIdAPI) {
    // The token request runs on a connection object of its own, with the caller's HTTP options
    // copied over. The new token is stored through the caller's connection, ahead of the request
    // that needs it.
    TKandimorCheckoutConn tokenConn;
    tokenConn.httpOptions() = conn.httpOptions();
    const char* const falha = "Falha ao gerar o Token de Autenticação.";
    if (!tokenConn.RecursoHabilitado(AIdAPI, "Token")) throw std::runtime_error(falha);
    const std::string servico = tokenConn.RetornaNomeServico(AIdAPI, "Token");
    int status = 0;
    std::string retorno;
    // Basic authentication is used because this request is the one that obtains the OAuth token.
    const std::string resultado =
        tokenConn.RequestJson(AIdAPI, "I", servico, "Token", AIdPedido, Json::object(), "", status, retorno,
                              "I", TAutenticacao::BASIC, false, true);
    // Both conditions must hold: a result of "OK" with a status outside 200 to 299 is still a
    // failure.
    if (resultado != "OK" || status < 200 || status > 299) throw std::runtime_error(falha);
    const Json j = leJsonLimitado(retorno);
    if (j.is_discarded() || !j.is_object() || !j.contains("access_token")) throw std::runtime_error(falha);
    const std::string token = jsonTexto(j["access_token"]);
    // A missing lifetime is passed on as 0. Both 1200 and "1200" are accepted, and anything that
    // is no whole number throws.
    const int64_t expiraEm = j.contains("expires_in") ? jsonInteiro(j["expires_in"]) : 0;
    // This also catches an access_token of null, which jsonTexto turns into empty text.
    if (token.empty()) throw std::runtime_error(falha);
    db::run(conn.FDConnection(), kGravaToken,
            {{"TOKEN", token}, {"EXPIRA_EM", expiraEm}, {"ID_INTEGRACAO_API", AIdAPI}});
}

bool TCieloCheckout::AutorizacaoVigente(db::Connection& c, int64_t sequencialPedido) {
    return db::atMostOne(c, kAutorizacaoVigente, {{"sequencial_pedido", sequencialPedido}}).has_value();
}

void TCieloCheckout::GravaRetornoLink(db::Connection& c, const DadosPedido& pedido, const std::string& AJson,
                                      char letra) {
    // A deletion clears both link columns, keeps the order's situation by passing null and marks
    // the card C. Its history row carries status 5, the number RetornaStatusPagamento gives for
    // cancelled, and no amount, so the amount sent reads as 0 afterwards.
    if (letra == 'D') {
        db::Transaction t(c);
        db::run(c, kGravaLink,
                {{"id_link", db::Value()},
                 {"url_link", db::Value()},
                 {"situacao", db::Value()},
                 {"cartao_situacao", "C"},
                 {"sequencial_pedido", pedido.SEQUENCIAL_PEDIDO}});
        insereHistorico(c, pedido.SEQUENCIAL_PEDIDO, "C", {}, {}, false, {}, 5);
        t.commit();
        return;
    }
    const Json j = leJson(AJson);
    // An answer that names no link created or changed none: nothing is written.
    const std::string id = aparado(textoSimples(j, "id"));
    const std::string url = aparado(textoSimples(j, "shortUrl"));
    if (id.empty() || url.empty())
        throw std::runtime_error("Retorno da API sem o identificador e o endereço do link de pagamento.");
    // A missing price makes at() throw. The whole reply is read before the transaction opens, so a
    // faulty one writes nothing.
    const db::Decimal valor = deCentavos(j.at("price"));
    // Without an expiry date this stays null, and the insert below then sets the validity to 360
    // hours from now.
    const db::Value vigencia =
        j.contains("expirationDate") ? db::Value(dataIso(j["expirationDate"])) : db::Value();

    db::Transaction t(c);
    db::run(c, kGravaLink,
            {{"id_link", id},
             {"url_link", url},
             {"situacao", "E"},
             {"cartao_situacao", "P"},
             {"sequencial_pedido", pedido.SEQUENCIAL_PEDIDO}});
    // Operation A is what the validity query looks for, and status 1 stands for pending in the
    // table of RetornaStatusPagamento. The price stored here becomes the amount sent that later
    // captures and cancellations are compared with.
    insereHistorico(c, pedido.SEQUENCIAL_PEDIDO, "A", {}, vigencia, true, valor, 1, {}, {}, url);
    // Inside the transaction, so the notification is kept only if the link is saved too.
    db::run(c, kNotificaLink, {{"sequencial_pedido", pedido.SEQUENCIAL_PEDIDO}});
    t.commit();
}

void TCieloCheckout::GravaRetornoPagamentoLink(db::Connection& c, const DadosPedido& pedido,
                                               const std::string& AJson) {
    const Json j = leJson(AJson);
    const Json& pedidos = j.at("orders");
    std::string orderNumber, status;
    db::Value criado;
    db::Decimal valor;
    // An empty list means no payment yet: the status stays empty, its number is 0 and the method
    // returns below without writing. Otherwise the first order in the list counts.
    if (pedidos.is_array() && !pedidos.empty()) {
        const Json& primeiro = pedidos.front();
        orderNumber = primeiro.contains("orderNumber") ? jsonTexto(primeiro["orderNumber"]) : std::string();
        const Json& pagamento = primeiro.at("payment");
        criado = dataIso(pagamento.at("createdDate"));
        status = jsonTexto(pagamento.at("status"));
        valor = deCentavos(pagamento.at("price"));
    }
    const int numero = RetornaStatusPagamento(status);
    const char *situacao, *cartao, *operacao;
    // The numbers come from RetornaStatusPagamento. Denied closes the order with card R; expired,
    // cancelled and charged back close it with card C; paid and authorized give A for both. For
    // pending, not finished and unknown nothing is written, and the caller still gets "OK".
    switch (numero) {
        case 3:
            situacao = "C", cartao = "R", operacao = "C";
            break;
        case 4:
        case 5:
        case 8:
            situacao = "C", cartao = "C", operacao = "C";
            break;
        case 2:
        case 7:
            situacao = "A", cartao = "A", operacao = "P";
            break;
        default:
            return;
    }
    // The mode is entered and left inside the transaction, so a failure leaves none behind.
    db::Transaction t(c);
    // The order is updated and the history row added between these two calls, so both writes
    // happen in replication mode. Code added here must stay before the call that leaves it.
    db::run(c, kEntraReplicacao);
    db::run(c, kGravaPagamentoLink,
            {{"order_number_link", orderNumber},
             {"situacao", situacao},
             {"cartao_situacao", cartao},
             {"sequencial_pedido", pedido.SEQUENCIAL_PEDIDO}});
    // No validity is given, so the row gets the default of 360 hours from now, while the event
    // date is the payment's creation date.
    insereHistorico(c, pedido.SEQUENCIAL_PEDIDO, operacao, criado, {}, true, valor, numero);
    db::run(c, kSaiReplicacao);
    t.commit();
}

void TCieloCheckout::GravaRetornoPagamentoOrderNumber(db::Connection& c, const DadosPedido& pedido,
                                                      const std::string& AJson) {
    const Json j = leJson(AJson);
    const Json& itens = j.at("cart").at("items");
    db::Decimal valor;
    // The amount is the unit price of the first cart item, and stays zero when the cart is empty
    // or names no price.
    if (itens.is_array() && !itens.empty() && itens.front().is_object() &&
        itens.front().contains("unitPrice"))
        valor = deCentavos(itens.front()["unitPrice"]);
    const Json& pagamento = j.at("payment");
    const db::DateTime criado = dataIso(pagamento.at("createdDate"));
    const db::DateTime concluido = dataIso(pagamento.at("finishedDate"));
    const int numero = RetornaStatusPagamento(jsonTexto(pagamento.at("status")));
    // An absent authorization code or brand is stored as null, not as an empty text.
    const db::Value autorizacao = pagamento.contains("authorizationCode")
                                      ? db::Value(jsonTexto(pagamento["authorizationCode"]))
                                      : db::Value();
    const db::Value bandeira =
        pagamento.contains("brand") ? db::Value(jsonTexto(pagamento["brand"])) : db::Value();
    const char *cartao, *operacao;
    // Uses the same grouping of numbers as the reader of link payments, but leaves the order's own
    // situation alone and records a successful payment as F instead of P.
    switch (numero) {
        case 3:
            cartao = "R", operacao = "C";
            break;
        case 4:
        case 5:
        case 8:
            cartao = "C", operacao = "C";
            break;
        case 2:
        case 7:
            cartao = "A", operacao = "F";
            break;
        default:
            return;
    }
    // The validity runs from the end of the payment, not from now: finished on 1 March at 10:00,
    // it lasts until 16 March at 10:00. The product is 1296000000000 microseconds, too large for
    // 32 bits, hence the LL.
    const db::DateTime vigencia = concluido.addUsecs(360LL * 3600 * 1000000);
    db::Transaction t(c);
    db::run(c, kGravaCartaoSeDifere,
            {{"cartao_situacao", cartao}, {"sequencial_pedido", pedido.SEQUENCIAL_PEDIDO}});
    // Added even when the statement above changed nothing, so each query of a finished payment
    // leaves a row.
    insereHistorico(c, pedido.SEQUENCIAL_PEDIDO, operacao, criado, vigencia, false, valor, numero, bandeira,
                    autorizacao);
    t.commit();
}

void TCieloCheckout::GravaRetornoTransacao(db::Connection& c, const DadosPedido& pedido,
                                           const std::string& AJson, bool captura) {
    const Json j = leJson(AJson);
    // Here the status arrives as a number, so the text table of RetornaStatusPagamento is not
    // needed.
    const int status = jsonInteiro(j.at("status"));
    // A capture is recorded only for a status that names no obstacle. For 1, 3, 4, 5, 6 and 8 the
    // exception carries the reason to the caller and nothing is written.
    if (captura) {
        const char* motivo = nullptr;
        switch (status) {
            case 1:
            case 6:
                motivo = "Transação em processamento";
                break;
            case 3:
                motivo = "Transação não autorizada";
                break;
            case 4:
                motivo = "Transação expirada";
                break;
            case 5:
                motivo = "Transação cancelada pelo logista";
                break;
            case 8:
                motivo = "Transação cancelada pelo cliente";
                break;
            default:
                break;
        }
        if (motivo) throw std::runtime_error(std::string("Erro ao capturar a transação: ") + motivo);
    }
    // A number outside 1 to 8 changes nothing, and the caller still gets "OK". After a capture,
    // just 2 and 7 get past this point.
    if (status < 1 || status > 8) return;
    // The amount recorded is the invoice total read before the request, not one taken from the
    // reply: 9500 cents become 95.00.
    const db::Decimal valor(pedido.valorTotalNotaCentavos, 2);
    db::Transaction t(c);
    db::run(c, kGravaCartao,
            {{"CARTAO_SITUACAO", captura ? "A" : "C"}, {"SEQUENCIAL_PEDIDO", pedido.SEQUENCIAL_PEDIDO}});
    // V marks a capture and C a cancellation. No validity is stored, since the default is switched
    // off.
    insereHistorico(c, pedido.SEQUENCIAL_PEDIDO, captura ? "V" : "C", {}, {}, false, valor, status);
    t.commit();
}

// Maps the Portuguese and English status words to one set of numbers. An unknown or empty word
// gives 0, for which both payment readers write nothing.
int TCieloCheckout::RetornaStatusPagamento(const std::string& status) {
    // Upper case is made by QString because it also handles accented letters, so "não finalizado"
    // matches its entry.
    const QString s = QString::fromStdString(status).toUpper();
    static const struct {
        const char* texto;
        int numero;
    } tabela[] = {{"PENDENTE", 1},       {"PENDING", 1},      {"PAGO", 2},       {"PAID", 2},
                  {"NEGADO", 3},         {"DENIED", 3},       {"EXPIRADO", 4},   {"EXPIRED", 4},
                  {"CANCELADO", 5},      {"CANCELED", 5},     {"ANULADO", 5},    {"VOIDED", 5},
                  {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7}, {"AUTHORIZED", 7},
                  {"CHARGEBACK", 8}};
    for (const auto& t : tabela)
        if (s == QString::fromUtf8(t.texto)) return t.numero;
    return 0;
}

std::string TCieloCheckout::getCamposJsonString(const std::string& json, const std::string& value) {
    // Every character outside 7-bit ASCII becomes one '?'.
    std::string ascii;
    ascii.reserve(json.size());
    // In UTF-8 a character starts with one lead byte and goes on with bytes of the form 10xxxxxx.
    // The lead byte yields the '?' and the others are dropped, so "São" becomes "S?o". The value
    // returned has passed through this too.
    for (unsigned char ch : json) {
        if (ch < 0x80)
            ascii += char(ch);
        else if ((ch & 0xC0) != 0x80)
            ascii += '?';
    }
    const Json j = leJsonLimitado(ascii);
    if (j.is_discarded() || !j.is_object()) return {};
    // The name is trimmed here because membroIgual trims only the keys. Letter case is ignored,
    // and the member may lie at a deeper level.
    const Json* achado = procuraMembro(j, aparado(value), 0);
    // The text is copied out while j still exists. An absent member and one that is null both give
    // an empty string, so callers cannot tell them apart.
    return achado ? jsonTexto(*achado) : std::string();
}

}  // namespace ordax::integrations
