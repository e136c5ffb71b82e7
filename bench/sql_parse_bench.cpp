// Reading the parameters of a statement with 30,000 distinct names against one with 30,000 uses
// of a single name: the same text length, so the ratio shows what the name lookup costs.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/db/sql.h"

using namespace ordax::db;

namespace {

std::string statement(bool distinct) {
    std::string sql = "SELECT 1 FROM t WHERE k IN (";
    for (int i = 0; i < 30000; ++i) sql += ":p" + std::to_string(distinct ? 10000 + i : 10000) + ", ";
    return sql + "0)";
}

void parse(benchmark::State& state, bool distinct) {
    const std::string sql = statement(distinct);
    for (auto _ : state) benchmark::DoNotOptimize(parseSql(sql));
}

void BM_ParseDistinctNames(benchmark::State& state) {
    parse(state, true);
}
void BM_ParseRepeatedName(benchmark::State& state) {
    parse(state, false);
}

}  // namespace

BENCHMARK(BM_ParseDistinctNames)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRepeatedName)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
