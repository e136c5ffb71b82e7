// The SOAP runtime against a plain libxml2 streaming pass over the same text:
// - writing and reading back a fully populated load-integration record with 150 items per array;
// - the reader's peak heap against the size of that text;
// - hostile replies: how long each takes and how much heap it takes before it is read or refused.
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <QXmlStreamReader>

#include <cstdio>
#include <functional>

#include "heap_meter.h"
#include "platform/soap/message.h"
#include "platform/soap/registry.h"
#include "service_clients/isdmcep.h"
#include "service_clients/registration.h"

using namespace ordax::soap;

namespace {

constexpr std::size_t kItems = 150;

const UnitInfo& cargas() {
    ordax::clients::registerAll();
    return *Registry::instance().unit("WSCargas");
}

const ClassInfo& cargaIntegracao() { return *Registry::instance().classByName(cargas(), "CargaIntegracao2"); }

// Sets every property: texts of a realistic length, numbers, dates; record members filled in turn
// (down to a few levels, the catalogue's classes refer to one another); arrays with kItems items
// at the top and a couple further down.
void populate(Remotable& r, int depth) {
    const ClassInfo& c = r.typeInfo();
    for (std::size_t i = 0; i < c.totalPropCount(); ++i) {
        const PropInfo& p = c.prop(i);
        switch (p.kind) {
        case Kind::String: r.assign(i, std::string("Texto de exemplo ") + std::to_string(i)); break;
        case Kind::Int:
        case Kind::Short:
        case Kind::Long: r.assign(i, std::int64_t(1000 + i)); break;
        case Kind::UnsignedByte: r.assign(i, std::int64_t(7)); break;
        case Kind::Double: r.assign(i, 1234.5 + double(i)); break;
        case Kind::Boolean: r.assign(i, i % 2 == 0); break;
        case Kind::Enum: r.assign(i, std::int64_t(i % p.enm->memberCount)); break;
        case Kind::Decimal: r.assign(i, std::optional<Decimal>(Decimal::parse("98765.4321"))); break;
        case Kind::DateTime: r.assign(i, std::optional<DateTime>(DateTime::parse("2026-12-17T10:30:00-03:00"))); break;
        case Kind::Any: r.assign(i, AnyValue(std::int32_t(i))); break;
        case Kind::Record: {
            RecordPtr m(p.cls->create());
            if (depth < 2) populate(*m, depth + 1);
            r.assign(i, std::move(m));
            break;
        }
        case Kind::Array: {
            const std::size_t n = depth == 0 ? kItems : 2;
            if (p.arr->itemKind == Kind::Record) {
                RecordArray a;
                for (std::size_t k = 0; k < n; ++k) {
                    a.emplace_back(p.arr->itemClass->create());
                    if (depth < 2) populate(*a.back(), depth + 1);
                }
                r.assign(i, std::move(a));
            } else {
                ValueArray a;
                for (std::size_t k = 0; k < n; ++k) {
                    switch (p.arr->itemKind) {
                    case Kind::String: a.emplace_back("item " + std::to_string(k)); break;
                    case Kind::Long: a.emplace_back(std::int64_t(k)); break;
                    case Kind::Double: a.emplace_back(double(k) + 0.5); break;
                    case Kind::Boolean: a.emplace_back(k % 2 == 0); break;
                    case Kind::Enum: a.emplace_back(std::int32_t(k % p.arr->itemEnum->memberCount)); break;
                    case Kind::UnsignedByte: a.emplace_back(std::int32_t(k % 256)); break;
                    case Kind::Any: a.emplace_back(std::int32_t(k)); break;
                    default: a.emplace_back(std::int32_t(k));
                    }
                }
                r.assign(i, std::move(a));
            }
            break;
        }
        }
    }
}

const Remotable& fullRecord() {
    static RecordPtr r = [] {
        RecordPtr obj(cargaIntegracao().create());
        populate(*obj, 0);
        return obj;
    }();
    return *r;
}

const QByteArray& fullText() {
    static const QByteArray text = writeObjectXml(fullRecord());
    return text;
}

ReaderLimits roomy() {
    ReaderLimits l;
    l.maxBytes = 64 * 1024 * 1024;
    return l;
}

void BM_SoapWriteRead(benchmark::State& state) {
    const Remotable& obj = fullRecord();
    const ReaderLimits limits = roomy();
    for (auto _ : state) {
        QByteArray text = writeObjectXml(obj);
        RecordPtr back = readObjectXml(obj.typeInfo(), text, &cargas(), limits);
        benchmark::DoNotOptimize(back.get());
    }
    state.counters["text_bytes"] = double(fullText().size());
}

// The two halves of the above, to see where the time goes.
void BM_SoapWrite(benchmark::State& state) {
    const Remotable& obj = fullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(writeObjectXml(obj).size());
}

void BM_SoapRead(benchmark::State& state) {
    const QByteArray& text = fullText();
    const ReaderLimits limits = roomy();
    for (auto _ : state) benchmark::DoNotOptimize(readObjectXml(cargaIntegracao(), text, &cargas(), limits).get());
}

// The reference: libxml2's streaming reader over the same text, touching every node's name and value.
void BM_Libxml2Pass(benchmark::State& state) {
    const QByteArray& text = fullText();
    for (auto _ : state) {
        xmlTextReaderPtr r = xmlReaderForMemory(text.constData(), int(text.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        std::size_t chars = 0;
        while (xmlTextReaderRead(r) == 1) {
            if (const xmlChar* n = xmlTextReaderConstLocalName(r)) chars += n[0];
            if (const xmlChar* v = xmlTextReaderConstValue(r)) chars += v[0];
        }
        xmlFreeTextReader(r);
        benchmark::DoNotOptimize(chars);
    }
    state.counters["text_bytes"] = double(text.size());
}

// Qt's stream reader alone over the same text (what the SOAP reader is built on).
void BM_QtStreamPass(benchmark::State& state) {
    const QByteArray& text = fullText();
    for (auto _ : state) {
        QXmlStreamReader r(text);
        std::size_t n = 0;
        while (!r.atEnd()) n += r.readNext();
        benchmark::DoNotOptimize(n);
    }
}

// Peak heap while reading the record, against the size of its text (the text itself not counted).
void BM_SoapReadHeap(benchmark::State& state) {
    const QByteArray& text = fullText();
    const ReaderLimits limits = roomy();
    std::size_t added = 0;
    for (auto _ : state) {
        const std::size_t before = ordax::bench::heapInUse();
        ordax::bench::resetHeapPeak();
        RecordPtr back = readObjectXml(cargaIntegracao(), text, &cargas(), limits);
        added = std::max(added, ordax::bench::heapPeak() - before);
        benchmark::DoNotOptimize(back.get());
    }
    state.counters["heap_bytes"] = double(added);
    state.counters["text_bytes"] = double(text.size());
}

// ---------------------------------------------------------------- hostile replies

const char kRpcStart[] =
    "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><env:Body><n1:ConsultaCepResponse xmlns:n1=\"urn:U_SDM-ISDMCep\">";
const char kRpcEnd[] = "</n1:ConsultaCepResponse></env:Body></env:Envelope>";

QByteArray cepReply(const QByteArray& inner) { return kRpcStart + inner + kRpcEnd; }

QByteArray repeated(const QByteArray& piece, qsizetype bytes) {
    QByteArray out;
    out.reserve(bytes);
    while (out.size() + piece.size() <= bytes) out += piece;
    return out;
}

struct Hostile {
    const char* name;
    std::function<QByteArray()> make;
    std::function<void(const QByteArray&)> read;
};

void readCep(const QByteArray& reply, const ReaderLimits& limits = {}) {
    Registry::instance().registerUnit(ordax::clients::isdmcep::unitInfo());
    const InterfaceInfo& intf = *ordax::clients::isdmcep::unitInfo().interfaces[0];
    readResponse(intf, *intf.operation("ConsultaCep"), reply, limits);
}

void readCargas(const QByteArray& reply) {
    const InterfaceInfo& intf = *Registry::instance().interface("ICargas");
    (void)cargas();
    readResponse(intf, *intf.operation("BuscarCarga"), reply);
}

QByteArray cepItems(int n) {
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += "<item><cod_munic>4205407</cod_munic><cep>88000-000</cep><endereco>Rua " + QByteArray::number(i) +
                 "</endereco><uf>SC</uf><nome_munic>Florianopolis</nome_munic><bairro>Centro</bairro></item>";
    return "<return>" + items + "</return>";
}

const std::vector<Hostile>& hostiles() {
    static const std::vector<Hostile> all = {
        {"attribute_bomb_200k", [] {
             QByteArray el = "<return";
             for (int i = 0; i < 200000; ++i) el += " a" + QByteArray::number(i) + "=\"\"";
             return cepReply(el + "/>");
         }, [](const QByteArray& r) { readCep(r); }},
        {"empty_carga_flood_1MiB", [] {
             const QByteArray head =
                 "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><BuscarCargaResponse xmlns=\"http://tempuri.org/\">"
                 "<BuscarCargaResult xmlns:a=\"http://schemas.datacontract.org/2004/07/ZEV.WebService\"><a:Objeto "
                 "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\">";
             return head + repeated("<b:CargaIntegracao/>", 1024 * 1024) + "</a:Objeto></BuscarCargaResult></BuscarCargaResponse></s:Body></s:Envelope>";
         }, [](const QByteArray& r) { readCargas(r); }},
        {"postal_item_flood_16MiB", [] {
             return cepReply("<return>" + repeated("<item/>", 16 * 1024 * 1024 - 200) + "</return>");
         }, [](const QByteArray& r) { readCep(r); }},
        {"postal_answer_1MiB", [] { return cepReply(cepItems(7000)); }, [](const QByteArray& r) { readCep(r); }},
        {"truncated_1MiB", [] { QByteArray r = cepReply(cepItems(7000)); return r.left(r.size() - 40); },
         [](const QByteArray& r) { readCep(r); }},
        {"trailing_garbage_1MiB", [] { return cepReply(cepItems(7000)) + "<lixo/>"; }, [](const QByteArray& r) { readCep(r); }},
        {"missing_return", [] { return cepReply(""); }, [](const QByteArray& r) { readCep(r); }},
        {"raised_depth_20000", [] { return cepReply(repeated("<x>", 60000)); },
         [](const QByteArray& r) {
             ReaderLimits l;
             l.maxDepth = 20000;
             readCep(r, l);
         }},
    };
    return all;
}

void BM_HostileReply(benchmark::State& state) {
    const Hostile& h = hostiles()[std::size_t(state.range(0))];
    const QByteArray reply = h.make();
    std::size_t added = 0;
    bool refused = false;
    for (auto _ : state) {
        const std::size_t before = ordax::bench::heapInUse();
        ordax::bench::resetHeapPeak();
        try {
            h.read(reply);
            refused = false;
        } catch (const SoapError&) {
            refused = true;
        }
        added = std::max(added, ordax::bench::heapPeak() - before);
    }
    state.SetLabel(h.name);
    state.counters["text_bytes"] = double(reply.size());
    state.counters["heap_bytes"] = double(added);
    state.counters["refused"] = refused ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_SoapWriteRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SoapWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SoapRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QtStreamPass)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Libxml2Pass)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SoapReadHeap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HostileReply)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
