// What the SOAP reader takes on the heap: its peak while reading the fully populated record, against
// the size of the text; and hostile replies, each with its size, time and the heap the reader added
// before it was read or refused.
#include <benchmark/benchmark.h>

#include <functional>

#include "heap_meter.h"
#include "platform/soap/registry.h"
#include "service_clients/isdmcep.h"
#include "soap_fixture.h"

using namespace ordax::soap;
using namespace ordax::bench;

namespace {

// Measures how far the heap rises above its level just before the read. The text and the limits
// are made earlier, so they belong to the starting level and not to the result. The record is
// still alive when the peak is taken and is freed at the end of the pass, before the next starting
// level is read.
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
    "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><env:Body><n1:ConsultaCepResponse "
    "xmlns:n1=\"urn:U_SDM-ISDMCep\">";
// Closes, in reverse order, the three elements that kRpcStart opens; the two must change together.
const char kRpcEnd[] = "</n1:ConsultaCepResponse></env:Body></env:Envelope>";

QByteArray cepReply(const QByteArray& inner) {
    return kRpcStart + inner + kRpcEnd;
}

// Joins as many whole copies as fit in the given number of bytes, so the result may be a little
// shorter: 10 bytes of "<x>" give three copies. The piece must not be empty, or the loop would
// never end.
QByteArray repeated(const QByteArray& piece, qsizetype bytes) {
    QByteArray out;
    out.reserve(bytes);
    while (out.size() + piece.size() <= bytes) out += piece;
    return out;
}

// One case: make builds the text before measuring starts, and read hands it to the reader. A
// refusal is a SoapError thrown from read; a normal return counts as accepted.
struct Hostile {
    const char* name;
    std::function<QByteArray()> make;
    std::function<void(const QByteArray&)> read;
};

// Reads the text as an answer to ConsultaCep and drops the result. Cases that pass no limits run
// under the reader's defaults.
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

// Well-formed answer of n items that differ in the street number alone. At about 164 bytes an
// item, 7000 of them make a little over 1 MiB.
QByteArray cepItems(int n) {
    QByteArray items;
    for (int i = 0; i < n; ++i)
        items += "<item><cod_munic>4205407</cod_munic><cep>88000-000</cep><endereco>Rua " +
                 QByteArray::number(i) +
                 "</endereco><uf>SC</uf><nome_munic>Florianopolis</nome_munic><bairro>Centro</bairro></item>";
    return "<return>" + items + "</return>";
}

const std::vector<Hostile>& hostiles() {
    // The benchmark's argument is an index into this list, so the range registered at the end, 0
    // to 7, must grow with it.
    static const std::vector<Hostile> all = {
        {"attribute_bomb_200k",
         [] {
             // The names run from a0 to a199999, all different, so the element breaks no XML rule
             // on repeated attributes and its sheer number of them is what gets tested.
             QByteArray el = "<return";
             for (int i = 0; i < 200000; ++i) el += " a" + QByteArray::number(i) + "=\"\"";
             return cepReply(el + "/>");
         },
         [](const QByteArray& r) { readCep(r); }},
        {"empty_carga_flood_1MiB",
         [] {
             const QByteArray head =
                 "<s:Envelope "
                 "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><BuscarCargaResponse "
                 "xmlns=\"http://tempuri.org/\">"
                 "<BuscarCargaResult "
                 "xmlns:a=\"http://schemas.datacontract.org/2004/07/ZEV.WebService\"><a:Objeto "
                 "xmlns:b=\"http://schemas.datacontract.org/2004/07/"
                 "Dominio.ObjetosDeValor.WebService.Carga\">";
             // The empty element takes 20 bytes, so 1 MiB holds 52,428 of them: very little text
             // for each record requested.
             return head + repeated("<b:CargaIntegracao/>", 1024 * 1024) +
                    "</a:Objeto></BuscarCargaResult></BuscarCargaResponse></s:Body></s:Envelope>";
         },
         [](const QByteArray& r) { readCargas(r); }},
        {"postal_item_flood_16MiB",
         [] { return cepReply("<return>" + repeated("<item/>", 16 * 1024 * 1024 - 1024) + "</return>"); },
         [](const QByteArray& r) { readCep(r); }},
        {"postal_answer_1MiB", [] { return cepReply(cepItems(7000)); },
         [](const QByteArray& r) { readCep(r); }},
        {"truncated_1MiB",
         [] {
             QByteArray r = cepReply(cepItems(7000));
             // kRpcEnd has 51 characters, so cutting 40 stops the text inside the first closing
             // tag, after "</n1:Consul". The reader has met all 7000 items by the time the end
             // turns out to be missing.
             return r.left(r.size() - 40);
         },
         [](const QByteArray& r) { readCep(r); }},
        {"trailing_garbage_1MiB", [] { return cepReply(cepItems(7000)) + "<lixo/>"; },
         [](const QByteArray& r) { readCep(r); }},
        {"missing_return", [] { return cepReply(""); }, [](const QByteArray& r) { readCep(r); }},
        {"raised_depth_20000", [] { return cepReply(repeated("<x>", 60000)); },
         [](const QByteArray& r) {
             ReaderLimits l;
             // The 60,000 bytes of "<x>" open 20,000 nested elements and close none, inside the
             // three of the envelope. The limit is raised to test the reader at a depth its caller
             // has asked for.
             l.maxDepth = 20000;
             readCep(r, l);
         }},
    };
    return all;
}

void BM_HostileReply(benchmark::State& state) {
    const Hostile& h = hostiles()[std::size_t(state.range(0))];
    // Built before the loop, so the reply's own memory is part of the starting level and not of
    // the heap reported.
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
        // Taken after the try block, so a refused reply is measured up to the point of refusal,
        // just as an accepted one is measured to its end.
        added = std::max(added, ordax::bench::heapPeak() - before);
    }
    state.SetLabel(h.name);
    state.counters["text_bytes"] = double(reply.size());
    state.counters["heap_bytes"] = double(added);
    // Holds the outcome of the last pass, 1 for refused and 0 for read.
    state.counters["refused"] = refused ? 1 : 0;
}

}  // namespace

// One pass is enough here, since the figure sought is the heap's peak and not an average time.
BENCHMARK(BM_SoapReadHeap)->Unit(benchmark::kMillisecond)->Iterations(1);
// DenseRange includes both ends, which gives one run for each of the eight cases, labelled with
// its name.
BENCHMARK(BM_HostileReply)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
