// The traceability tree of one order: its boxes and, behind them, the slaughter and deboning records
// of the raw material, kept at this plant or at the unit of the group it was received from.
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "framework/base_dados.h"
#include "framework/errors.h"
#include "framework/sql_text.h"
#include "integrations/safetrace/safe_trace_sql.h"
#include "integrations/safetrace/safe_trace_textos.h"
#include "integrations/safetrace/u_integracao_safe_trace.h"
#include "platform/db/db.h"

namespace ordax::integrations {

namespace {

using namespace safetrace;

using framework::base;

std::string texto(const db::Row& r, const char* campo) {
    return r[campo].asString();
}

using sql::chave;

// The database link of a unit, as a foreign server of this database. The name comes from a table, so
// it is used only when it is a plain identifier naming an existing server; it then takes the
// lower case PostgreSQL gives unquoted names. Anything else fails the order.
std::string servidorDoLink(const std::string& dblink) {
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,49}$"));
    const QString nome = QString::fromStdString(dblink);
    if (!identificador.match(nome).hasMatch())
        throw framework::AppError("O link de banco de dados \"" + dblink +
                                  "\" da unidade de origem não é válido.");
    const std::string servidor = nome.toLower().toStdString();
    if (!db::atMostOne(base(), sql::kServidorExiste, {{"nome", servidor}}))
        throw framework::AppError("O link de banco de dados \"" + dblink +
                                  "\" da unidade de origem não existe.");
    return servidor;
}

QString citado(const std::string& identificador) {
    return QStringLiteral("\"") + QString::fromStdString(identificador) + QStringLiteral("\"");
}

// The records statement for the batches: with the other unit's part read through its link's
// schemas, or without that part.
std::string textoRegistros(const std::string& servidor) {
    QString texto = QString::fromStdString(sql::kRegistros.text());
    if (servidor.empty())
        return framework::AtivaBlocosTexto(texto, {QStringLiteral("PARTE_B")}, false).toStdString();
    texto = framework::SubstituiTexto(texto, QString::fromLatin1(sql::kPec),
                                      citado(sql::esquemaDoLink(servidor, "ordax_pec")));
    return texto.toStdString();
}

// How long the records statement may wait for the other unit: the connection parameter
// "LINK TIMEOUT" in seconds, 30 when absent or not a number above 0 and up to 3600.
double segundosDoLink() {
    constexpr double kPadrao = 30;
    const QString ajuste = QString::fromStdString(base().param("LINK TIMEOUT").value_or(std::string()));
    bool ok = false;
    const double segundos = ajuste.trimmed().toDouble(&ok);
    return ok && segundos > 0 && segundos <= 3600 ? segundos : kPadrao;
}

// The records read through the link within a bounded time: a lock or a stalled network at the
// other unit ends the statement (and its remote part) instead of holding the screen. Run in a unit
// of work of its own so that the bound goes with it.
db::Rows registrosPeloLink(const std::string& servidor, const std::string& lista) {
    const double segundos = segundosDoLink();
    db::Transaction t(base());
    const std::string limite = std::to_string(std::max(1, int(segundos * 1000))) + "ms";
    const std::string anterior =
        db::one(base(), sql::kLimitaTempo, {{"limite", limite}})["anterior"].asString();
    std::optional<db::Rows> registros;
    try {
        registros.emplace(db::all(base(), textoRegistros(servidor), {{"lotes", lista}}));
    } catch (const db::DbError& e) {
        if (e.sqlState() != "57014") throw;
        throw framework::AppError("A unidade de origem (link de banco de dados \"" + servidor +
                                  "\") não respondeu em " +
                                  QString::number(segundos).replace(u'.', u',').toStdString() + " segundos.");
    }
    db::run(base(), sql::kRestauraLimite, {{"limite", anterior}});
    t.commit();
    return std::move(*registros);
}

std::unique_ptr<entrada> novaEntrada(const db::Row& r) {
    auto e = std::make_unique<entrada>();
    e->setcodigoArquivo(1);
    e->setnumeroPedido(texto(r, "numero_pedido"));
    e->setdataAbate(textoDataHora(r["data_abate"]));
    e->setloteAbate(texto(r, "lote_abate"));
    e->setsequencialAbateLote(texto(r, "sequencial_abate_lote"));
    e->setsexo(texto(r, "sexo"));
    e->setidBanda(texto(r, "id_banda"));
    e->setqtdeDentes(std::int32_t(r["qtde_dentes"].asInt()));
    e->setacabamento(texto(r, "acabamento"));
    e->setpesoCarcacaQuente(textoPeso(r["peso_carcaca_quente"]));
    e->setdataDesossa(textoDataHora(r["data_desossa"]));
    e->setloteDesossa(texto(r, "lote_desossa"));
    e->setnomeQuarto(texto(r, "nome_quarto"));
    e->setsifFrigorifico(texto(r, "sif_frigorifico"));
    e->setrazaosocialFrigorifico(texto(r, "razao_social_frigorifico"));
    e->setcnpjFrigorifico(paraInt64(texto(r, "cnpj_frigorifico")));
    e->setufFrigorifico(texto(r, "uf_frigorifico"));
    e->setmunicipioFrigorifico(texto(r, "municipio_frigorifico"));
    e->setnomePropriedade(texto(r, "nome_propriedade"));
    e->setrazaoSocialPropriedade(texto(r, "razao_social_propriedade"));
    e->setcnpjPropriedade(paraInt64(texto(r, "cnpj_propriedade")));
    e->setufPropriedade(texto(r, "uf_propriedade"));
    e->setnirfPropriedade(texto(r, "nirf_propriedade"));
    e->setmunicipioPropriedade(texto(r, "municipio_propriedade"));
    e->setlatitudePropriedade(textoCoordenada(r["latitude_propriedade"]));
    e->setlongitudePropriedade(textoCoordenada(r["longitude_propriedade"]));
    e->setCAR(texto(r, "car"));
    e->setcodPropriedade(texto(r, "cod_propriedade"));
    e->setnfPropriedade(texto(r, "nf_propriedade"));
    e->setGTA(texto(r, "gta"));
    e->setsifDesossa(texto(r, "sif_desossa"));
    return e;
}

}  // namespace

void MontaRomaneioSafeTrace(romaneio& arvore, double SequencialPedido, double SequencialRomaneio) {
    // A plant without slaughter registrations only debones received raw material: the boxes'
    // slaughter date and inspection number come from the raw material.
    const bool abateNaPlanta = db::one(base(), sql::kQtdeAbates)[0].asInt() > 0;

    const auto cabecalho = db::atMostOne(
        base(), sql::kPedido, {{"romaneio", chave(SequencialRomaneio)}, {"pedido", chave(SequencialPedido)}});
    if (!cabecalho) return;
    auto p = std::make_unique<pedido>();
    p->setnumeroPedido(texto(*cabecalho, "sequencial_pedido"));
    p->setsifFrigorifico(texto(*cabecalho, "sif"));
    p->setemailRetorno(texto(*cabecalho, "destinatario_safe_trace"));
    p->setsiglaWebService("SAFETRACE");

    const db::Rows linhasCaixas = db::all(base(), sql::kCaixas, {{"pedido", chave(SequencialPedido)}});
    std::vector<std::unique_ptr<caixa>> caixas;
    caixas.reserve(std::size_t(linhasCaixas.size()));
    QStringList lotes;
    for (const db::Row& r : linhasCaixas) {
        auto c = std::make_unique<caixa>();
        c->setcodigoArquivo(2);
        c->setnumeroPedido(corta(texto(r, "sequencial_pedido"), 10));
        const std::string ean = texto(r, "codigo_ean");
        c->setcodigoProduto(paraInt64(ean.empty() ? texto(r, "codigo_barra") : corta(ean, 13)));
        c->setnomeProduto(corta(texto(r, "descricao"), 25));
        c->setpesoLiquidoProduto(textoPeso(r["peso"]));
        c->setidCaixa(corta(texto(r, "numero_caixa"), 15));
        c->setdataDesossa(textoDataHora(r["data_producao"]));
        auto lote = std::make_unique<loteDesossa>();
        if (abateNaPlanta) {
            lote->setinter(textoDataAbate(r["data_abate"]));
            c->setsifFrigorifico(texto(r, "codigo_sif"));
        } else {
            const db::Rows mp = db::all(base(), sql::kMateriaPrima, {{"lote", r["id_lote_entrada"]}});
            if (!mp.empty()) {
                lote->setinter(textoDataAbate(mp[0]["data_abate"]));
                c->setsifFrigorifico(texto(mp[0], "sif"));
            }
        }
        c->setloteDesossa(std::move(lote));
        c->setnumeroNota(texto(r, "nota_saida"));
        c->setpalete(texto(r, "id_pallet_expedicao"));
        c->setcnpjDestino(paraInt64(texto(r, "cnpj_destino")));
        // A box without a batch has no records behind it.
        if (!r["id_tabela_pcp"].isNull()) lotes << QString::fromStdString(texto(r, "id_tabela_pcp"));
        caixas.push_back(std::move(c));
    }

    std::vector<std::unique_ptr<entrada>> entradas;
    if (!lotes.isEmpty()) {
        const std::string lista = "{" + lotes.join(u',').toStdString() + "}";
        std::string servidor;
        if (const auto link = db::atMostOne(base(), sql::kLinkOrigem, {{"lotes", lista}}))
            servidor = servidorDoLink(texto(*link, "dblink"));
        const db::Rows registros = servidor.empty()
                                       ? db::all(base(), textoRegistros(servidor), {{"lotes", lista}})
                                       : registrosPeloLink(servidor, lista);
        entradas.reserve(registros.empty() ? 0 : std::size_t(registros[0]["qtde"].asInt()));
        for (const db::Row& r : registros) entradas.push_back(novaEntrada(r));
        if (!registros.empty()) p->settipoProteina(texto(registros[registros.size() - 1], "tipo_proteina"));
    }
    p->setentradas(std::move(entradas));
    p->setcaixas(std::move(caixas));

    std::vector<std::unique_ptr<pedido>> pedidos;
    pedidos.push_back(std::move(p));
    arvore.setpedidos(std::move(pedidos));
}

std::unique_ptr<romaneio> GeraRomaneioSafeTrace(double SequencialPedido, double SequencialRomaneio) {
    try {
        // The callers carry on after a failed order (the next order, the failure's notification):
        // inside their transaction a failed statement must undo only its own savepoint.
        db::Transaction leitura(base());
        auto arvore = std::make_unique<romaneio>();
        MontaRomaneioSafeTrace(*arvore, SequencialPedido, SequencialRomaneio);
        leitura.commit();
        return arvore;
    } catch (const std::exception& e) {
        // A lost session stays one: the caller ends its run on it instead of logging an order.
        if (db::sessionLost(std::current_exception())) throw;
        throw framework::AppError(std::string("Erro na geração dos dados de Integração Safe Trace: ") +
                                  e.what());
    }
}

}  // namespace ordax::integrations
