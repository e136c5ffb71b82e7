// 200 lines posted, one after another, through the order editor's lines of an order opened for
// changes as order entry opens it: each line checked by the save rules and written at once, the
// order's weight and credit refreshed. Against the same statements, with the same values, sent
// through plain libpq, prepared once and run by name. The lines are taken away again between
// iterations, outside the timing. Connection settings come from the environment of scripts/bench.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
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

const char* const kBanco = "ordax_bench_grava_linha";
constexpr int kPedido = 99101;
constexpr int kLinhas = 200;

// A fresh copy of the template with the demo's orders, price items and what a line's save reads,
// and an open order with no lines on price table 1. The administrator's session is kept to take
// the posted lines away.
PGconn* preparaBanco() {
    PGconn* c = bench::copiaDoModelo(kBanco);
    bench::carregaDemo(c,
                       {"200_manifests.sql", "300_orders.sql", "310_order_editor.sql", "320_order_header.sql",
                        "322_order_lines.sql", "325_line_save.sql", "326_order_save.sql"});
    exec(
        c,
        "INSERT INTO ordax_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, "
        "data_criacao, usuario_digitacao, codigo_cliente, codigo_representante, sequencial_categoria_pedido, "
        "sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, "
        "sequencial_regiao_venda, "
        "situacao, fechado, situacao_sintegra, codigo_modalidade_frete, quantidade_prevista) VALUES "
        "(" +
            std::to_string(kPedido) + ", '" + std::to_string(kPedido) +
            "', 1, current_date, ordax.sysdate(), "
            "'ORDAX_HOST', 3001, 3101, 301, 1, 1, 1, 1, 'A', 0, 'H', 0, NULL)");
    exec(c, "ANALYZE");
    return c;
}

struct Ambiente {
    PGconn* admin = nullptr;
    PGconn* sessao = nullptr;
    PGconn* cru = nullptr;
    std::unique_ptr<framework::TDataModule_Library> dm;
    ui::ScriptedInteraction* roteiro = nullptr;
    std::vector<db::Connection::SentStatement> postagem;  // what posting the 200 lines sends
};

// Opens the order in the order editor as order entry does ("CA") and runs `acao` on it.
void noEditor(Ambiente& a, const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& acao) {
    orders::TF_DigitacaoPedido lista;
    bench::noEditorDoPedido(lista, *a.roteiro, kPedido, bench::Emissao::hoje, acao);
}

// 200 lines of the demo's sausage, as the line editor leaves each before its save, posted.
void postaLinhas(orders::TF_DigitacaoPedidoDetalhe& e) {
    db::Query& q = e.Q_Item_Pedido;
    for (int i = 0; i < kLinhas; ++i) {
        q.append();
        q.fieldByName("CODIGO_PRODUTO").setInt(1002);
        q.fieldByName("QUANTIDADE").setDouble(2);
        q.fieldByName("VALOR_UNITARIO").setDouble(12.9);
        q.fieldByName("VALOR_TOTAL").setDouble(25.8);
        q.post();
    }
}

// The first value of a one-row query.
std::string valor(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const std::string v =
        PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

// The posted lines taken away, so every iteration posts onto an order with none.
void tiraLinhas(Ambiente& a) {
    exec(a.admin, "DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = " + std::to_string(kPedido));
}

Ambiente& ambiente() {
    static Ambiente* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "bench_line_post";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
        auto* amb = new Ambiente;
        // A question nobody answers (a refused line) is a failure.
        auto roteiro = std::make_unique<ui::ScriptedInteraction>([](const QString&) {});
        amb->roteiro = roteiro.get();
        ui::setInteraction(std::move(roteiro));
        amb->admin = preparaBanco();
        amb->sessao = bench::sessaoDoHost(kBanco);
        amb->cru = bench::sessaoDoHost(kBanco);
        amb->dm = std::make_unique<framework::TDataModule_Library>();
        amb->dm->Database1.adopt(amb->sessao);
        // A first posting prepares the editor's statements on its session; the second shows what it sends.
        noEditor(*amb, [amb](orders::TF_DigitacaoPedidoDetalhe& e) {
            postaLinhas(e);
            tiraLinhas(*amb);
            e.Q_Item_Pedido.close();
            e.Q_Item_Pedido.open();
            amb->dm->Database1.onStatementSent = [amb](const db::Connection::SentStatement& s) {
                amb->postagem.push_back(s);
            };
            postaLinhas(e);
            amb->dm->Database1.onStatementSent = nullptr;
            // Read again, as the line editor leaves them after each line: leaving checks the
            // order's total against the agent's minimum.
            e.Q_Item_Pedido.close();
            e.Q_Item_Pedido.open();
        });
        const std::string n =
            valor(amb->admin, "SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = " +
                                  std::to_string(kPedido));
        if (n != std::to_string(kLinhas)) {
            std::string ditas;
            for (const auto& q : amb->roteiro->questions()) ditas += " / " + q.text.toStdString();
            throw std::runtime_error("the lines were not written: " + n + ditas);
        }
        tiraLinhas(*amb);
        if (!amb->roteiro->failures().isEmpty())
            throw std::runtime_error("the editor asked: " +
                                     amb->roteiro->failures().join(" / ").toStdString());
        return amb;
    }();
    return *a;
}

void BM_LinePost(benchmark::State& state) {
    Ambiente& a = ambiente();
    noEditor(a, [&](orders::TF_DigitacaoPedidoDetalhe& e) {
        for (auto _ : state) {
            postaLinhas(e);
            state.PauseTiming();
            tiraLinhas(a);
            e.Q_Item_Pedido.close();
            e.Q_Item_Pedido.open();
            state.ResumeTiming();
        }
    });
    state.counters["statements"] = double(a.postagem.size());
}

// The recorded statements, prepared before the timing as the editor's were.
void BM_LinePostLibpq(benchmark::State& state) {
    Ambiente& a = ambiente();
    static bench::Replay r(a.cru);
    for (const auto& x : a.postagem) r.run(x);
    tiraLinhas(a);
    for (auto _ : state) {
        for (const auto& x : a.postagem) r.run(x);
        state.PauseTiming();
        tiraLinhas(a);
        state.ResumeTiming();
    }
    state.counters["statements"] = double(a.postagem.size());
}

}  // namespace

BENCHMARK(BM_LinePost)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_LinePostLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
