// The traceability tree of an order of 2,000 boxes (200 batches, two quarters each) whose slaughter
// records are held by another unit of 200,000 registrations and read through its database link,
// against the same order with the same tables held here. One database holds both orders: this
// plant's registrations and the unit's have the same shape and size, the unit's keys are offset.
// Connection settings come from the environment of scripts/bench (ORDAX_PGHOST, ...).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "integrations/safetrace/u_integracao_safe_trace.h"
#include "platform/db/db.h"

using namespace ordax;

namespace {

// preparada drops and recreates both databases, so neither name may belong to one whose contents
// matter.
constexpr const char* kBase = "bench_safetrace";
constexpr const char* kUnidade = "bench_safetrace_unidade";
// The other generated ranges depend on this count: abate makes 2,000 lots of 100, which is just
// enough for 200,000, and pedido refers to registrations up to `o` + 100,000.
constexpr int kRegistros = 200000;

// A variable that is set but empty counts as unset, so the default applies to it too.
std::string env(const char* n, const char* d) {
    const char* v = std::getenv(n);
    return v && *v ? v : d;
}

// Doubles each single quote so that the text stays one SQL literal: O'Neil becomes 'O''Neil'.
std::string literal(const std::string& s) {
    std::string out = "'";
    for (char ch : s) out += ch == '\'' ? std::string("''") : std::string(1, ch);
    return out + "'";
}

// Runs a script of statements separated by ';' (none of them holds one in a literal).
void executa(db::Connection& c, const std::string& script) {
    // For "a;b" the first pass runs "a" and moves to index 2; the second finds no ';', takes the
    // end of the text as the limit, runs "b" and moves past the end. A last statement therefore
    // needs no ';', and pieces of blanks and newlines are skipped.
    std::size_t de = 0;
    while (de < script.size()) {
        std::size_t ate = script.find(';', de);
        if (ate == std::string::npos) ate = script.size();
        const std::string comando = script.substr(de, ate - de);
        if (comando.find_first_not_of(" \n") != std::string::npos) c.execute(comando);
        de = ate + 1;
    }
}

// Opens a connection under the given name with the administrative user, which preparada needs to
// drop and create databases. The caller owns the result.
std::unique_ptr<db::Connection> abre(const std::string& nome, const std::string& banco) {
    auto c = std::make_unique<db::Connection>(nome);
    c->setParams({"host=" + env("ORDAX_PGHOST", "127.0.0.1"), "port=" + env("ORDAX_PGPORT", "54329"),
                  "dbname=" + banco, "user=" + env("ORDAX_PG_ADMIN_USER", "ordax_su"),
                  "password=" + env("ORDAX_PG_ADMIN_PASSWORD", "")});
    c->open();
    return c;
}

// The slaughter side of one unit: purchase orders, properties and their documents, 200,000
// registrations in lots of 100, one carcass weighing each. Keys start after `o`.
std::string abate(long o, int empresa) {
    // `o` shifts the generated keys, while the few shared rows such as species and quality keep
    // key 1 and tolerate being there already. Postal codes are `o` + g padded to eight digits, so
    // 1000001 becomes '01000001'; properties build theirs with the same expression and so find
    // their row. lpad cuts longer text, so `o` + 2000 must stay within eight digits. City keys are
    // `o` + 1 + g % 500, which stays within the 500 cities made: g = 499 gives `o` + 500 and g =
    // 500 gives `o` + 1. The lot is `o` + 1 + (g - 1) / 100, so registrations 1 to 100 share the
    // first one.
    const std::string O = std::to_string(o), E = std::to_string(empresa);
    return "INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social, cgc, sif, uf, cidade) VALUES (" + E +
           ", 'Frigorifico', '12345678000195', '1234', 'SP', 'Cidade') ON CONFLICT (codigo_empresa) DO UPDATE"
           " SET cgc = excluded.cgc, sif = excluded.sif, uf = excluded.uf, cidade = excluded.cidade;"
           "INSERT INTO ordax_pec.qualidade_carcaca VALUES (1, 'Mediana') ON CONFLICT DO NOTHING;"
           "INSERT INTO ordax_pec.grupo_especie VALUES (1, 'BOVINOS') ON CONFLICT DO NOTHING;"
           "INSERT INTO ordax_pec.especie_gado VALUES (1, 'Bovino', 1) ON CONFLICT DO NOTHING;"
           "INSERT INTO ordax_fin.cidade (id_cidade, descricao, uf, latitude, longitude)"
           " SELECT " +
           O +
           " + g, 'Cidade ' || g, 'SP', -23.5 - g / 1000.0, -46.6 FROM generate_series(1, 500) g;"
           "INSERT INTO ordax_fin.cep (cep, codigo_cidade)"
           " SELECT lpad((" +
           O + " + g)::text, 8, '0'), " + O +
           " + 1 + g % 500 FROM generate_series(1, 2000) g;"
           "INSERT INTO ordax_ven.entidade (id_entidade, descricao, nome, cpf_cnpj)"
           " SELECT " +
           O +
           " + g, 'Produtor', 'Produtor ' || g, lpad(g::text, 11, '0') FROM generate_series(1, 2000) g;"
           "INSERT INTO ordax_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, nirf, "
           "numero_car, cep)"
           " SELECT " +
           O + " + g, 'Fazenda ' || g, " + O + " + g, 'N' || g, 'CAR-' || g, lpad((" + O +
           " + g)::text, 8, '0') FROM generate_series(1, 2000) g;"
           "INSERT INTO ordax_pec.ordem_compra_gado SELECT " +
           O + " + g, " + O + " + g, " + O +
           " + g FROM generate_series(1, 2000) g;"
           "INSERT INTO ordax_pec.recebimento_gado SELECT " +
           O + " + g, " + O +
           " + g FROM generate_series(1, 2000) g;"
           "INSERT INTO ordax_pec.nota_fiscal_produtor SELECT " +
           O + " + g, " + O +
           " + g, g FROM generate_series(1, 2000) g;"
           "INSERT INTO ordax_pec.gta SELECT " +
           O + " + g, " + O +
           " + g, g FROM generate_series(1, 2000) g;"
           "INSERT INTO ordax_pec.item_recebimento_gado SELECT " +
           O + " + g, " + O +
           " + g, 1 FROM generate_series(1, 2000) g;"
           "INSERT INTO ordax_pec.lote_abate SELECT " +
           O + " + g, date '2026-11-01' + g % 30, g, " + O +
           " + g FROM generate_series(1, 2000) g;"
           "INSERT INTO ordax_pec.registro_abate SELECT " +
           O + " + g, " + E + ", " + O + " + 1 + (g - 1) / 100, g % 100, 'M', 4 FROM generate_series(1, " +
           std::to_string(kRegistros) +
           ") g;"
           "INSERT INTO ordax_pec.carcaca_pesagem SELECT " +
           O + " + g, " + O + " + g, 1, 120 + g % 50, 121 + g % 50 FROM generate_series(1, " +
           std::to_string(kRegistros) +
           ") g;"
           "ANALYZE;";
}

// One order of 2,000 boxes in 200 batches; each batch deboned from two quarters of one
// registration (key `o` + 500 * batch). Received quarters come from company 2's unit.
std::string pedido(int numero, int primeiroLote, long o, bool recebido) {
    // L is one less than the first batch because the series start at 1: the second order passes
    // 201 and fills batches 201 to 400. Box i goes to batch L + 1 + (i - 1) / 10, ten boxes to a
    // batch. Boxes are numbered from N * 100000 and quarters from N * 10000, so order 1 uses
    // 100001 to 102000 and 10001 to 10400, and order 2 uses 200001 to 202000 and 20001 to 20400,
    // with no overlap in lote_entrada.
    const std::string N = std::to_string(numero), L = std::to_string(primeiroLote - 1), O = std::to_string(o);
    // Received quarters point to reception item 1, which preparada inserts before it calls this
    // function; the others carry NULL there. In the quarter rows below, q = 1 and q = 2 both give
    // (q + 1) / 2 = 1, so they share a batch and registration `o` + 500, with banda 1 for the odd
    // q and 2 for the even one. The batch counted here is the one within the order, so order 2's
    // batch 201 also starts at `o` + 500.
    const std::string item = recebido ? "1" : "NULL";
    return "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, "
           "codigo_cliente)"
           " VALUES (" +
           N +
           ", 1, 1, 1);"
           "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, "
           "nota_saida)"
           " VALUES (" +
           N + ", 1, " + N + ", " + N +
           ");"
           "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
           "sequencial_produto) "
           "VALUES (" +
           N + ", " + N +
           ", 1);"
           "INSERT INTO ordax_pcp.tabela_pcp (id_tabela_pcp, id_familia) SELECT " +
           L +
           " + b, 1 FROM generate_series(1, 200) b;"
           "INSERT INTO ordax_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sif) SELECT " +
           L + " + b, " + L +
           " + b, '1234' FROM generate_series(1, 200) b;"
           "INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, numero_caixa, "
           "data_producao, data_abate,"
           " codigo_sif, id_pallet_expedicao, id_tabela_pcp)"
           " SELECT " +
           N +
           " * 100000 + i, 1, 'CX' || i, timestamp '2026-12-01 08:00' + i * interval '1 minute',"
           " date '2026-11-30', '1234', i / 40, " +
           L +
           " + 1 + (i - 1) / 10 FROM generate_series(1, 2000) i;"
           "INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido, "
           "id_lote_entrada, peso)"
           " SELECT " +
           N + " * 100000 + i, " + N + ", " + N +
           " * 100000 + i, 20 + i % 7 FROM generate_series(1, 2000) i;"
           "INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, codigo_sif, "
           "id_item_recepcao_produto)"
           " SELECT " +
           N + " * 10000 + q, 1, '1234', " + item +
           " FROM generate_series(1, 400) q;"
           "INSERT INTO ordax_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda)"
           " SELECT " +
           N + " * 10000 + q, " + N + " * 10000 + q, " + O +
           " + 500 * ((q + 1) / 2), 2 - q % 2"
           " FROM generate_series(1, 400) q;"
           "INSERT INTO ordax_pec.pesagem_desossa (id_pesagem_desossa, id_lote_entrada, id_ordem_producao,"
           " id_registro_abate, data_movimento)"
           " SELECT " +
           N + " * 10000 + q, " + N + " * 10000 + q, " + L + " + (q + 1) / 2, " + O +
           " + 500 * ((q + 1) / 2), timestamp '2026-12-01 06:00' FROM generate_series(1, 400) q;"
           "ANALYZE;";
}

// Builds both databases on the first call and returns the same connection afterwards. If a step
// throws, the static stays uninitialised and the next call starts again from the drop.
db::Connection& preparada() {
    static db::Connection* base = [] {
        const std::string modelo = env("ORDAX_TEMPLATE_DB", "ordax_template");
        {
            // The session sits in the postgres database because PostgreSQL cannot drop the one it
            // is connected to. FORCE ends sessions left in the old copies, and the template must
            // have no other session while it is copied.
            auto admin = abre("BenchAdmin", "postgres");
            for (const char* b : {kBase, kUnidade}) {
                // Dropping and creating are separate calls because PostgreSQL accepts neither
                // inside a transaction block.
                admin->execute(std::string("DROP DATABASE IF EXISTS ") + b + " WITH (FORCE)");
                admin->execute(std::string("CREATE DATABASE ") + b + " TEMPLATE " + modelo);
            }
        }
        {
            auto unidade = abre("BenchUnidade", kUnidade);
            // The unit's registrations are 1000001 to 1200000 and the local ones 1 to 200000, so a
            // key such as 1000500 exists in the unit's database alone and cannot be answered from
            // the local tables.
            executa(*unidade, abate(1000000, 2));
        }
        // Released from its owner on purpose of lifetime: the connection stays open for all the
        // benchmarks and is not destroyed at exit.
        auto* c = abre("Data_Base", kBase).release();
        executa(*c, abate(0, 1));
        // These rows come before the orders, whose inserts refer by key 1 to the client, shipment,
        // product, family and reception item. The first update has no WHERE, so each company row
        // gets the same registration numbers.
        executa(*c,
                "UPDATE ordax_fis.empresa SET sif = '1234', cgc = '12345678000195';"
                "UPDATE ordax_ven.parametros SET integra_safe_trace = 1;"
                "INSERT INTO ordax_fin.cliente (codigo_cliente, cgc, ativo_safe_trace) VALUES (1, "
                "'01234567000189', 1);"
                "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (1, 1);"
                "INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barra) VALUES (1, 1, "
                "'Contrafile', '789');"
                "INSERT INTO ordax_pcp.familia VALUES (1, 'Dianteiro');"
                "INSERT INTO ordax_ven.item_recepcao_produto VALUES (1, date '2026-11-20', '9999');"
                "INSERT INTO ordax_ven.consistencia_item_recepcao VALUES (1, 1, 2);"
                "INSERT INTO ordax.unidade (codigo_empresa, descricao, dblink) VALUES (2, 'Unidade', "
                "'BENCH_UNIDADE');");
        executa(*c, pedido(1, 1, 0, false));
        executa(*c, pedido(2, 201, 1000000, true));
        // Sent whole through execute rather than executa, because a password or host from the
        // environment may hold a ';', which executa would take for the end of a statement.
        c->execute("CALL ordax.liga_unidade('bench_unidade', " + literal(env("ORDAX_PGHOST", "127.0.0.1")) +
                   ", " + literal(env("ORDAX_PGPORT", "54329")) + ", " + literal(kUnidade) + ", " +
                   literal(env("ORDAX_LINK_PASSWORD", "")) + ")");
        return c;
    }();
    return *base;
}

// Times the building of one order's tree. Setup stays outside the loop, so copying and filling the
// databases is not measured, while destroying each tree is. The size check runs in each pass: an
// incomplete tree would be faster to build and would make the comparison meaningless.
void arvore(benchmark::State& state, int numero) {
    preparada();
    std::size_t entradas = 0;
    for (auto _ : state) {
        const auto r = integrations::GeraRomaneioSafeTrace(numero, 1);
        entradas = r->pedidos()[0]->entradas().size();
        if (r->pedidos()[0]->caixas().size() != 2000 || entradas != 400)
            throw std::runtime_error("the bench order's tree is not the expected one");
    }
    state.counters["entradas"] = double(entradas);
}

// Order 2, whose quarters were received and whose registrations are in the unit's key range.
void BM_SafeTraceTreeLink(benchmark::State& state) {
    arvore(state, 2);
}
// Order 1, with the same number of boxes, batches and quarters, on local registrations.
void BM_SafeTraceTreeLocal(benchmark::State& state) {
    arvore(state, 1);
}

}  // namespace

// At least two seconds of measurement each. The library may call a benchmark function several
// times to settle its iteration count; the static in preparada keeps that from rebuilding the
// databases.
BENCHMARK(BM_SafeTraceTreeLink)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeTraceTreeLocal)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
