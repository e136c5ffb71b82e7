// The order editor's lines over 300-line orders, opened for changes as order entry opens them:
// "&Calcular" on a negotiated-mix order whose plan is reached (every line's minimum price asked of
// the price pipeline and written, the lines read again with their minimum prices), and the lines
// of an order priced by units sold read with each line's minimum price. Each against the same
// statements, with the same values, sent through plain libpq, prepared once and run by name.
// Connection settings come from the environment of scripts/bench.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QPushButton>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_db.h"
#include "bench/order_editor_bench.h"
#include "bench/replay.h"
#include "framework/datamodule_library.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/connection.h"
#include "platform/ui/scripted_interaction.h"

using namespace ordax;

namespace {

using ordax::bench::exec;

const char* const kBanco = "ordax_bench_itens_pedido";
constexpr int kPedidoMix = 99001;
constexpr int kPedidoUnidades = 99002;
constexpr int kLinhas = 300;

// A fresh copy of the template with the demo's orders and price items, and the two large orders:
// the mix order's 300 lines reach its plan, so "&Calcular" asks nothing.
PGconn* preparaBanco() {
    PGconn* c = bench::copiaDoModelo(kBanco);
    bench::carregaDemo(c, {"200_manifests.sql", "300_orders.sql", "310_order_editor.sql",
                           "320_order_header.sql", "322_order_lines.sql", "323_product_cuts.sql",
                           "324_order_lookups.sql", "325_line_save.sql", "326_order_save.sql"});
    const std::string linhas = std::to_string(kLinhas);
    exec(
        c,
        "INSERT INTO ordax_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, "
        "data_criacao, usuario_digitacao, codigo_cliente, codigo_representante, sequencial_categoria_pedido, "
        "sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, "
        "sequencial_regiao_venda, "
        "situacao, fechado, situacao_sintegra, codigo_modalidade_frete, quantidade_prevista) VALUES "
        "(99001, '99001', 1, current_date, ordax.sysdate(), 'ORDAX_HOST', 3001, 3101, 301, 2, 1, 1, 1, 'A', "
        "0, "
        "'H', 0, " +
            std::to_string(2 * kLinhas) +
            "), "
            "(99002, '99002', 1, current_date, ordax.sysdate(), 'ORDAX_HOST', 3002, 3101, 301, 3, 1, 1, 1, "
            "'A', 0, "
            "'H', 0, NULL);"
            "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
            "sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, valor_unitario_tabela, "
            "modo_embarque) "
            "SELECT 9900000 + n, 99001, CASE WHEN n % 2 = 0 THEN 1002 ELSE 1001 END, 'U', 2, 2, 12.5, 12.8, "
            "'L' "
            "  FROM generate_series(1, " +
            linhas +
            ") n "
            "UNION ALL "
            "SELECT 9910000 + n, 99002, CASE WHEN n % 3 = 0 THEN 1001 ELSE 1002 END, 'U', n % 40 + 1, n % 40 "
            "+ 1, "
            "       12.5, 12.9, 'L' FROM generate_series(1, " +
            linhas + ") n");
    exec(c, "ANALYZE");
    return c;
}

struct Ambiente {
    PGconn* sessao = nullptr;
    PGconn* cru = nullptr;
    std::unique_ptr<framework::TDataModule_Library> dm;
    ui::ScriptedInteraction* roteiro = nullptr;
    // What "&Calcular" and the lines' opening send, recorded once before any timing.
    std::vector<db::Connection::SentStatement> calcular, abertura;
};

// Opens the order in the order editor as order entry does ("CA") and runs `acao` on it.
void noEditor(Ambiente& a, int pedido, const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& acao) {
    orders::TF_DigitacaoPedido lista;
    bench::noEditorDoPedido(lista, *a.roteiro, pedido, bench::Emissao::hoje, acao);
}

// The lines read again, with each line's minimum price.
void reabreItens(orders::TF_DigitacaoPedidoDetalhe& e) {
    e.Q_Item_Pedido.close();
    e.Q_Item_Pedido.open();
}

// What `acao` sends, recorded on an untimed run.
std::vector<db::Connection::SentStatement> enviadas(Ambiente& a, const std::function<void()>& acao) {
    std::vector<db::Connection::SentStatement> s;
    a.dm->Database1.onStatementSent = [&](const db::Connection::SentStatement& x) { s.push_back(x); };
    acao();
    a.dm->Database1.onStatementSent = nullptr;
    return s;
}

Ambiente& ambiente() {
    static Ambiente* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "bench_order_lines";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
        auto* amb = new Ambiente;
        // A question nobody answers (Calcular's when the plan is not reached) is a failure.
        auto roteiro = std::make_unique<ui::ScriptedInteraction>([](const QString&) {});
        amb->roteiro = roteiro.get();
        ui::setInteraction(std::move(roteiro));
        PQfinish(preparaBanco());
        amb->sessao = bench::sessaoDoHost(kBanco);
        amb->cru = bench::sessaoDoHost(kBanco);
        amb->dm = std::make_unique<framework::TDataModule_Library>();
        amb->dm->Database1.adopt(amb->sessao);
        try {
            noEditor(*amb, kPedidoMix, [amb](orders::TF_DigitacaoPedidoDetalhe& e) {
                if (!e.B_Calcular->isEnabled()) throw std::runtime_error("Calcular is off");
                amb->calcular = enviadas(*amb, [&] { e.btnCalcularClick(); });
            });
        } catch (const std::exception& x) {
            std::string ditas;
            for (const auto& q : amb->roteiro->questions()) ditas += " / " + q.text.toStdString();
            throw std::runtime_error(x.what() + ditas);
        }
        noEditor(*amb, kPedidoUnidades, [amb](orders::TF_DigitacaoPedidoDetalhe& e) {
            amb->abertura = enviadas(*amb, [&] { reabreItens(e); });
            if (e.Q_Item_Pedido.rowCount() != kLinhas || e.precosMinimos.size() != size_t(kLinhas))
                throw std::runtime_error("the lines' minimum prices are missing");
        });
        if (!amb->roteiro->failures().isEmpty())
            throw std::runtime_error("the editor asked: " +
                                     amb->roteiro->failures().join(" / ").toStdString());
        return amb;
    }();
    return *a;
}

void BM_MixRecalculation(benchmark::State& state) {
    Ambiente& a = ambiente();
    noEditor(a, kPedidoMix, [&](orders::TF_DigitacaoPedidoDetalhe& e) {
        for (auto _ : state) e.btnCalcularClick();
    });
    state.counters["statements"] = double(a.calcular.size());
}

void BM_UnitsSoldOpen(benchmark::State& state) {
    Ambiente& a = ambiente();
    noEditor(a, kPedidoUnidades, [&](orders::TF_DigitacaoPedidoDetalhe& e) {
        for (auto _ : state) reabreItens(e);
    });
    state.counters["statements"] = double(a.abertura.size());
}

// The recorded statements, prepared before the timing as the editor's were.
void replay(benchmark::State& state, const std::vector<db::Connection::SentStatement>& s) {
    Ambiente& a = ambiente();
    static bench::Replay r(a.cru);
    for (const auto& x : s) r.run(x);
    for (auto _ : state)
        for (const auto& x : s) r.run(x);
    state.counters["statements"] = double(s.size());
}

void BM_MixRecalculationLibpq(benchmark::State& state) {
    replay(state, ambiente().calcular);
}
void BM_UnitsSoldOpenLibpq(benchmark::State& state) {
    replay(state, ambiente().abertura);
}

}  // namespace

BENCHMARK(BM_MixRecalculation)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MixRecalculationLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_UnitsSoldOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_UnitsSoldOpenLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
