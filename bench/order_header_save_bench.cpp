// An edited order header saved through the order editor, as the clerk's "Grava" does: the header
// posted (every save rule, the client's tax status already known), written and committed. Against
// the same statements, with the same values, sent through plain libpq, prepared once and run by
// name. Connection settings come from the environment of scripts/bench.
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
#include "platform/db/error.h"
#include "platform/ui/scripted_interaction.h"

using namespace ordax;

namespace {

const char* const kBanco = "ordax_bench_grava_cabecalho";
// The demo's order still being typed.
constexpr int kPedido = 21002;

PGconn* preparaBanco() {
    PGconn* c = bench::copiaDoModelo(kBanco);
    bench::carregaDemo(c, bench::todaDemo());
    bench::exec(c, "ANALYZE");
    return c;
}

struct Ambiente {
    PGconn* admin = nullptr;
    PGconn* sessao = nullptr;
    PGconn* cru = nullptr;
    std::unique_ptr<framework::TDataModule_Library> dm;
    ui::ScriptedInteraction* roteiro = nullptr;
    std::vector<db::Connection::SentStatement> gravacao;  // what one save sends
    int vez = 0;
};

void noEditor(Ambiente& a, const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& acao) {
    orders::TF_DigitacaoPedido lista;
    bench::noEditorDoPedido(lista, *a.roteiro, kPedido, bench::Emissao::hoje, acao);
}

// The clerk changes the freight value (another each time, so that the row is written) and saves.
void grava(Ambiente& a, orders::TF_DigitacaoPedidoDetalhe& e) {
    db::Dataset& q = *e.MainTable;
    if (!q.editing()) q.edit();
    q.fieldByName("VALOR_FRETE").setDouble(10 + (++a.vez % 50));
    e.Grava();
}

std::string valor(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const std::string v =
        PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

Ambiente& ambiente() {
    static Ambiente* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "bench_order_header_save";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
        auto* amb = new Ambiente;
        // A question nobody answers (a refused save) is a failure.
        auto roteiro = std::make_unique<ui::ScriptedInteraction>([](const QString&) {});
        amb->roteiro = roteiro.get();
        ui::setInteraction(std::move(roteiro));
        amb->admin = preparaBanco();
        amb->sessao = bench::sessaoDoHost(kBanco);
        amb->cru = bench::sessaoDoHost(kBanco);
        amb->dm = std::make_unique<framework::TDataModule_Library>();
        amb->dm->Database1.adopt(amb->sessao);
        // A first save prepares the editor's statements on its session; the second shows what it sends.
        noEditor(*amb, [amb](orders::TF_DigitacaoPedidoDetalhe& e) {
            try {
                grava(*amb, e);
            } catch (const db::SilentAbort&) {
                QStringList ditos;
                for (const auto& p : amb->roteiro->questions()) ditos << p.text;
                throw std::runtime_error("the save was refused: " + ditos.join(" / ").toStdString());
            }
            amb->dm->Database1.onStatementSent = [amb](const db::Connection::SentStatement& s) {
                amb->gravacao.push_back(s);
            };
            grava(*amb, e);
            amb->dm->Database1.onStatementSent = nullptr;
        });
        if (!amb->roteiro->failures().isEmpty())
            throw std::runtime_error("the editor asked: " +
                                     amb->roteiro->failures().join(" / ").toStdString());
        const std::string frete = valor(amb->admin,
                                        "SELECT CAST(valor_frete AS integer) FROM ordax_ven.pedido "
                                        "WHERE sequencial_pedido = " +
                                            std::to_string(kPedido));
        if (frete != std::to_string(10 + amb->vez % 50))
            throw std::runtime_error("the header was not saved: " + frete);
        return amb;
    }();
    return *a;
}

void BM_OrderHeaderSave(benchmark::State& state) {
    Ambiente& a = ambiente();
    noEditor(a, [&](orders::TF_DigitacaoPedidoDetalhe& e) {
        for (auto _ : state) grava(a, e);
    });
    if (!a.roteiro->failures().isEmpty()) state.SkipWithError("the editor asked a question");
    state.counters["statements"] = double(a.gravacao.size());
}

// The recorded statements, prepared before the timing as the editor's were: the rules' look-ups, the
// row read under its lock, the row written, the row read again, the commit.
void BM_OrderHeaderSaveLibpq(benchmark::State& state) {
    Ambiente& a = ambiente();
    static bench::Replay r(a.cru);
    for (auto _ : state) {
        for (const auto& x : a.gravacao) r.run(x);
    }
    state.counters["statements"] = double(a.gravacao.size());
}

}  // namespace

BENCHMARK(BM_OrderHeaderSave)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_OrderHeaderSaveLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
