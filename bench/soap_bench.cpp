// The SOAP runtime against a plain libxml2 streaming pass over the same text: writing and reading
// back a fully populated load-integration record with 150 items per array, its two halves, and
// Qt's stream tokenizer alone (what the runtime's reader stands on). The heap is measured apart, in
// bench_soap_heap, so that counting allocations costs these timings nothing.
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <QXmlStreamReader>

#include "soap_fixture.h"

using namespace ordax::soap;
using namespace ordax::bench;

namespace {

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
    for (auto _ : state)
        benchmark::DoNotOptimize(readObjectXml(cargaIntegracao(), text, &cargas(), limits).get());
}

// The reference: libxml2's streaming reader over the same text, touching every node's name and value.
void BM_Libxml2Pass(benchmark::State& state) {
    const QByteArray& text = fullText();
    for (auto _ : state) {
        xmlTextReaderPtr r =
            xmlReaderForMemory(text.constData(), int(text.size()), nullptr, "UTF-8", XML_PARSE_NONET);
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
}  // namespace

BENCHMARK(BM_SoapWriteRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SoapWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SoapRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_QtStreamPass)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Libxml2Pass)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
