// Opening 100,000 rows x 10 columns and reading every field as its typed value: the dataset layer
// against plain libpq (PQexec, then PQgetvalue converted to the same C++ types).
// Connection settings come from the environment of scripts/bench (ORDAX_PGHOST, ...).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/db/db.h"

using namespace ordax::db;

namespace {

// The column order matters to both readers' results: BM_RawLibpq picks a parser by column
// position, so a column moved or added here needs its case changed there.
const char* kSelect =
    "SELECT id, codigo, qtd, valor, preco, desconto, nome, descricao, criado, alterado FROM bench_walk ORDER "
    "BY id";

std::string env(const char* n, const char* d) {
    const char* v = std::getenv(n);
    // A variable set to an empty string counts as unset and gives the default.
    return v && *v ? v : d;
}

// Built on the first call and shared by both benchmarks. bench_walk is a temporary table, visible
// only to the session that created it, so both must query through this connection.
Connection& connection() {
    static Connection* c = [] {
        auto* cn = new Connection("Bench");
        cn->setParams({"host=" + env("ORDAX_PGHOST", "127.0.0.1"), "port=" + env("ORDAX_PGPORT", "54329"),
                       "dbname=" + env("ORDAX_BENCH_DB", "postgres"),
                       "user=" + env("ORDAX_PG_ADMIN_USER", "ordax_su"),
                       "password=" + env("ORDAX_PG_ADMIN_PASSWORD", "")});
        cn->open();
        // Row 10, for example, gets codigo 10000, qtd 10, valor 12.3450, preco 10.99, desconto
        // 1.50 (10 % 7 = 3, times 0.5) and a NULL alterado, as does every tenth row.
        cn->execute(
            "CREATE TEMP TABLE bench_walk AS SELECT g AS id, g::bigint * 1000 AS codigo, (g % 97)::integer "
            "AS qtd, "
            "(g * 1.2345)::numeric(15,4) AS valor, (g % 1000 + 0.99)::numeric(15,2) AS preco, "
            "(g % 7 * 0.5)::numeric(5,2) AS desconto, 'Produto ' || g AS nome, "
            "('Corte bovino embalado a vacuo lote ' || (g % 500))::varchar(60) AS descricao, "
            "timestamp '2026-01-01 08:00' + g * interval '1 minute' AS criado, "
            "CASE WHEN g % 10 = 0 THEN NULL ELSE timestamp '2026-06-30 17:45:12.5' - g * interval '1 second' "
            "END AS alterado "
            "FROM generate_series(1, 100000) g");
        // Autovacuum does not reach temporary tables, so the planner has no statistics for this
        // one until they are gathered here.
        cn->execute("ANALYZE bench_walk");
        return cn;
    }();
    return *c;
}

// glibc counts blocks it maps directly in hblkhd, apart from uordblks; large buffers would be
// missed without the sum.
size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The same typed values the dataset hands out, read straight from the result.
int64_t checksum(const Value& v) {
    // Text adds its length and a decimal its scaled units, as in the raw loop; a kind with no case
    // adds 0.
    switch (v.kind()) {
        case ValueKind::Int:
            return *v.get<int64_t>();
        case ValueKind::Decimal:
            return int64_t(v.get<Decimal>()->units());
        case ValueKind::Text:
            return int64_t(v.get<std::string>()->size());
        case ValueKind::DateTime:
            return v.get<DateTime>()->usecs();
        default:
            return 0;
    }
}

void BM_RawLibpq(benchmark::State& state) {
    PGconn* c = connection().handle();
    size_t bytes = 0;
    for (auto _ : state) {
        size_t before = heapInUse();
        PGresult* r = PQexec(c, kSelect);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) throw std::runtime_error(PQresultErrorMessage(r));
        // Taken while the result is still held and before any field is converted. Each pass
        // overwrites it, so the counter reports the last one.
        bytes = heapInUse() - before;
        const int rows = PQntuples(r), cols = PQnfields(r);
        int64_t sum = 0;
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j) {
                // libpq returns an empty string for NULL, which must not reach the timestamp
                // parser.
                if (PQgetisnull(r, i, j)) continue;
                // The view points into the result's own memory and is valid only until PQclear.
                std::string_view s(PQgetvalue(r, i, j), size_t(PQgetlength(r, i, j)));
                switch (j) {
                    case 0:
                    case 1:
                    case 2:
                        sum += parsePgInt(s);
                        break;
                    case 3:
                    case 4:
                    case 5:
                        sum += int64_t(parsePgNumeric(s).units());
                        break;
                    case 6:
                    case 7:
                        // The view already knows its size; building the string makes this side pay
                        // for an owned std::string too.
                        sum += int64_t(std::string(s).size());
                        break;
                    default:
                        sum += parsePgTimestamp(s).usecs();
                }
            }
        }
        // Without a use of the sum the compiler could drop the conversions being timed.
        benchmark::DoNotOptimize(sum);
        PQclear(r);
    }
    state.counters["result_bytes"] = double(bytes);
}

void BM_DatasetWalk(benchmark::State& state) {
    Connection& c = connection();
    size_t bytes = 0;
    for (auto _ : state) {
        size_t before = heapInUse();
        // Created inside the loop and after the heap reading, so the query object's own cost
        // counts in both time and bytes.
        Query q(c);
        q.sql() = kSelect;
        q.open();
        bytes = heapInUse() - before;
        const int cols = q.fieldCount();
        int64_t sum = 0;
        for (q.first(); !q.eof(); q.next())
            for (int j = 0; j < cols; ++j) sum += checksum(q.field(j).value());
        benchmark::DoNotOptimize(sum);
        q.close();
    }
    state.counters["result_bytes"] = double(bytes);
}

}  // namespace

// Without UseRealTime the one-second minimum is measured in CPU time, so waiting for the server
// does not count towards it.
BENCHMARK(BM_RawLibpq)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DatasetWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
