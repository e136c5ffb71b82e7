// The daily limit over a retail network: UltrapassouLimiteDia for a store of a network of 200
// stores with 20,000 orders that day (the credit row open, as the save's checks find it), against
// its statement prepared once and run by name through plain libpq on a session of its own.
// Connection settings come from the environment of scripts/bench.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_db.h"
#include "orders/core/cabecalho_pedido_sql.h"
#include "orders/core/credito_pedido_sql.h"
#include "orders/core/pedido_detalhe_sql.h"
#include "orders/core/regras_credito_pedido.h"
#include "platform/db/connection.h"
#include "platform/db/memory_dataset.h"
#include "platform/db/query.h"

using namespace ordax;

namespace {

const char* const kBanco = "ordax_bench_credito_dia";
// Spliced into the seed SQL as the headquarters' cgc and as cgc_matriz of the stores, and bound as
// $3 in the libpq run. All three must be the same text, since this value is what ties the stores
// into one network.
const char* const kMatriz = "55.000.000/0001-00";

// Headquarters 9000 (limit 10,000,000 a day for the network) and its stores 9001 to 9200; 100
// orders of one store each, emitted today, of two lines each.
PGconn* preparaBanco() {
    PGconn* c = bench::copiaDoModelo(kBanco);
    bench::exec(c, std::string(R"SQL(
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, codigo_unidade_peso,
                               peso_liquido) VALUES (1, 1, 'PICANHA', 'CX', 'KG', 2), (2, 2, 'LINGUICA', 'UN', NULL, 0.5);
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao)
  SELECT n, n, 'LOJA ' || n FROM generate_series(9000, 9200) n;
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, cgc, cgc_matriz, limite_pedido)
  SELECT n, n, CASE WHEN n = 9000 THEN ')SQL") + kMatriz + R"SQL(' ELSE 'LOJA-' || n END,
         CASE WHEN n = 9000 THEN NULL ELSE ')SQL" + kMatriz + R"SQL(' END, CASE WHEN n = 9000 THEN 10000000 ELSE 0 END
    FROM generate_series(9000, 9200) n;
INSERT INTO ordax_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, codigo_cliente, situacao)
  SELECT n, n, 1, current_date, 9001 + n % 200, CASE WHEN n % 50 = 0 THEN 'C' ELSE 'A' END
    FROM generate_series(1, 20000) n;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
                                   quantidade, valor_unitario)
  SELECT n * 10 + k, n, k, CASE WHEN k = 1 THEN 'U' ELSE 'K' END, 3 + n % 7, 12.5 + k
    FROM generate_series(1, 20000) n, generate_series(1, 2) k;
ANALYZE;
)SQL");
    return c;
}

// Both timed paths get their session here, so they run under the same role and company. Both
// settings belong to the session and have to be made on each new connection.
PGconn* sessao() {
    PGconn* c = bench::conecta(bench::conninfo(kBanco));
    bench::exec(c, "SET ROLE ordax_user");
    bench::exec(c, "SELECT ordax.pkg_ordax__set_empresa(1)");
    return c;
}

// What the rules read of the editor: the direct credit, no lines.
class Editor : public orders::ContextoCreditoPedido {
  public:
    bool utilizaLimiteCreditoRpl() const override { return false; }
    bool executouAtualizacaoLimiteCredito() const override { return true; }
    void marcaAtualizacaoLimiteCredito(bool) override {}
    void ajustaPainelSituacao() override {}
    void aguarda(int) override {}
    db::Dataset* itens() override { return nullptr; }
    std::string calculoFaturamento() override { return {}; }
    void avisa(const std::string&) override {}
};

// The queries are constructed from `base`, so it has to stay declared before them: members are
// initialised in declaration order.
struct Ambiente {
    PGconn* cru = nullptr;
    db::Connection base{"bench_credito"};
    db::MemoryDataset pedido;
    db::Query cliente{base}, credito{base}, categoria{base};
    Editor editor;
    std::string dia;
};

// Built on the first call and shared by both benchmarks; it is never freed, so the sessions last
// until the process ends.
Ambiente& ambiente() {
    static Ambiente* a = [] {
        // The seeding connection is closed once the data is in; the measurements use two new
        // sessions.
        PQfinish(preparaBanco());
        auto* amb = new Ambiente;
        amb->base.adopt(sessao());
        // A prepared statement exists only on the session that prepared it, so the raw path needs
        // its own PQprepare.
        amb->cru = sessao();
        for (auto [nome, tipo] : std::initializer_list<std::pair<const char*, db::FieldType>>{
                 {"SEQUENCIAL_PEDIDO", db::FieldType::Integer},
                 {"CODIGO_EMPRESA", db::FieldType::Integer},
                 {"CODIGO_ENTIDADE_CLIENTE", db::FieldType::Integer},
                 {"DATA_ENTREGA", db::FieldType::DateTime},
                 {"DATA_EMISSAO", db::FieldType::DateTime},
                 {"SEQUENCIAL_CONDICAO_PAGAMENTO", db::FieldType::Integer},
                 {"SEQUENCIAL_CATEGORIA_PEDIDO", db::FieldType::Integer},
                 {"TIPO_ESPECIE_COBRANCA", db::FieldType::Text},
                 {"VALOR_TOTAL", db::FieldType::Float}})
            amb->pedido.addField(nome, tipo);
        // The row is appended and filled but never posted, so the checks read it as an order still
        // being edited.
        amb->pedido.open();
        amb->pedido.append();
        // The day is the server's, as in the seeded orders, and is taken in two forms: a timestamp
        // for DATA_EMISSAO and text for the libpq parameter.
        const db::Row hoje = db::one(amb->base, "SELECT CAST(current_date AS timestamp), to_char(current_date, 'YYYY-MM-DD')");
        amb->dia = hoje[1].asString();
        // These values describe seeded order 1, whose client is 9001 + 1 % 200 = 9002. Fields not
        // set here, such as DATA_ENTREGA, keep no value.
        const auto set = [&](const char* c, db::Value v) { amb->pedido.fieldByName(c).setValue(std::move(v)); };
        set("SEQUENCIAL_PEDIDO", db::Value(int64_t(1)));
        set("CODIGO_EMPRESA", db::Value(int64_t(1)));
        set("CODIGO_ENTIDADE_CLIENTE", db::Value(int64_t(9002)));
        set("DATA_EMISSAO", hoje[0]);
        set("TIPO_ESPECIE_COBRANCA", db::Value(std::string("BL")));
        set("VALOR_TOTAL", db::Value(100.0));
        orders::preparaCliente(amb->cliente);
        orders::preparaCategoria(amb->categoria);
        return amb;
    }();
    return *a;
}

// Each check gets a new rules object, while the datasets belong to the Ambiente, so a credit row
// opened by one check is still open for the next.
orders::RegrasCreditoPedido regras(Ambiente& a) {
    return orders::RegrasCreditoPedido(a.pedido, a.cliente, a.credito, a.categoria, a.editor, a.base);
}

// The seed leaves room under the limit: plain quantity times unit price is at most 9 * (13.5 +
// 14.5) = 252 an order, or 5,040,000 for 20,000 orders, against 10,000,000.
void BM_CreditDayNetwork(benchmark::State& state) {
    Ambiente& a = ambiente();
    // The first check opens the credit row and prepares the day's statement on the session.
    if (regras(a).ultrapassouLimiteDia(0)) throw std::runtime_error("over the daily limit");
    for (auto _ : state) benchmark::DoNotOptimize(regras(a).ultrapassouLimiteDia(0));
}

// The day's statement with positional parameters, prepared once and run by name.
void BM_CreditDayNetworkLibpq(benchmark::State& state) {
    Ambiente& a = ambiente();
    std::string sql = orders::kPedidosDiaRede.text();
    // Each search restarts at the beginning and ends when the name is gone, which works because no
    // replacement contains a parameter name. A name used several times gets the same number
    // everywhere.
    for (const auto& [nome, posicao] : {std::pair<std::string, std::string>{":dia", "$1"}, {":pedido", "$2"},
                                        {":matriz", "$3"}})
        for (size_t p; (p = sql.find(nome)) != std::string::npos;) sql.replace(p, nome.size(), posicao);
    // The library may call this function several times while it settles the iteration count. The
    // static makes the preparation happen once; preparing the same name again on this session
    // would be an error.
    static const bool preparada = [&] {
        PGresult* p = PQprepare(a.cru, "dia_rede", sql.c_str(), 0, nullptr);
        if (PQresultStatus(p) != PGRES_COMMAND_OK) throw std::runtime_error(PQresultErrorMessage(p));
        PQclear(p);
        return true;
    }();
    benchmark::DoNotOptimize(preparada);
    const std::string dia = a.dia;
    // The order follows $1, $2 and $3: day, order, headquarters. `dia` is a local copy that
    // outlives the loop, so its pointer stays valid.
    const char* valores[] = {dia.c_str(), "1", kMatriz};
    for (auto _ : state) {
        PGresult* r = PQexecPrepared(a.cru, "dia_rede", 3, valores, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) throw std::runtime_error(PQresultErrorMessage(r));
        // The value points into the result, so it has to be used before PQclear.
        benchmark::DoNotOptimize(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
}

}  // namespace

// Wall time is measured because the process spends much of each iteration waiting for the server,
// which its own CPU time would leave out.
BENCHMARK(BM_CreditDayNetwork)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_CreditDayNetworkLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
