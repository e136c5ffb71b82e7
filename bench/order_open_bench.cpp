// Opening one order from the manifest editor ("Detalhes da carga" on the order's row: the order
// list's statement, then the order editor shown and closed), against the same statements sent
// through plain libpq, each prepared once and run by name, with the same lock bound around those
// sent outside a transaction. The statements and their values are the ones the dialog sent on a
// first, untimed opening. Connection settings come from the environment of scripts/bench.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_db.h"
#include "bench/replay.h"
#include "framework/datamodule_library.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "orders/editor/detalhes_do_pedido.h"
#include "platform/db/connection.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripted_interaction.h"

using namespace ordax;

namespace {

using ordax::bench::exec;

const char* const kBanco = "ordax_bench_abre_pedido";
constexpr int kRomaneio = 1002;
constexpr int kPedido = 20001;

// A fresh copy of the template with the demo's manifests and orders.
PGconn* preparaBanco() {
    PGconn* c = bench::copiaDoModelo(kBanco);
    bench::carregaDemo(c, {"200_manifests.sql", "220_manifest_editor.sql", "230_manifest_orders.sql",
                           "300_orders.sql", "310_order_editor.sql"});
    exec(c, "ANALYZE");
    return c;
}

struct Ambiente {
    PGconn* sessao = nullptr;
    PGconn* cru = nullptr;
    std::unique_ptr<framework::TDataModule_Library> dm;
    std::unique_ptr<manifests::TF_Romaneio> lista;
    ui::ScriptedInteraction* roteiro = nullptr;
    std::vector<db::Connection::SentStatement> enviadas;  // by the dialog's first opening
};

// "Detalhes da carga" on the order's row of the manifest editor; the order editor is closed at once.
void abre(Ambiente& a, manifests::TF_Romaneio_Detalhe& editor) {
    a.roteiro->answerForm([](ui::Form&) { return ui::mrCancel; });
    editor.B_DetalhesCargaClick();
    if (a.roteiro->pendingAnswers() != 0) throw std::runtime_error("the order editor was not opened");
}

// Runs `acao` in the manifest's editor, opened from the list as the clerk opens it, on its orders' page.
void noEditor(Ambiente& a, const std::function<void(manifests::TF_Romaneio_Detalhe&)>& acao) {
    if (a.lista->Q_Romaneio.editing()) a.lista->Q_Romaneio.cancel();
    if (!a.lista->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(kRomaneio)))
        throw std::runtime_error("manifest not listed");
    a.roteiro->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<manifests::TF_Romaneio_Detalhe&>(f);
        e.PageControl1->setCurrentWidget(e.TabSheet2);
        if (!e.Q_Pedido.locate("SEQUENCIAL_PEDIDO", db::Value(kPedido)))
            throw std::runtime_error("the order is not on the manifest");
        acao(e);
        // Leaving the editor may warn and stay (outside the timing): it is closed all the same.
        ui::guarded([&] {
            if (a.lista->Q_Romaneio.editing()) a.lista->Q_Romaneio.cancel();
            e.Cancela();
        });
        return ui::mrCancel;
    });
    a.lista->B_Altera->click();
    if (a.roteiro->pendingAnswers() != 0) {
        a.roteiro->answer(ui::mrOk);
        std::string perguntas;
        for (const auto& q : a.roteiro->questions()) perguntas += q.text.toStdString() + " / ";
        throw std::runtime_error("the order was not opened: " + perguntas);
    }
}

Ambiente& ambiente() {
    static Ambiente* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "bench_order_open";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
        auto* amb = new Ambiente;
        // What the manifest editor says when it is left (outside the timing) goes unanswered.
        auto roteiro = std::make_unique<ui::ScriptedInteraction>([](const QString&) {});
        amb->roteiro = roteiro.get();
        ui::setInteraction(std::move(roteiro));
        orders::instalaDetalhesDoPedido();
        PQfinish(preparaBanco());
        amb->sessao = bench::sessaoDoHost(kBanco);
        amb->cru = bench::sessaoDoHost(kBanco);
        amb->dm = std::make_unique<framework::TDataModule_Library>();
        amb->dm->Database1.adopt(amb->sessao);
        amb->lista = std::make_unique<manifests::TF_Romaneio>();
        amb->lista->show();
        amb->lista->B_Localiza->click();
        QApplication::processEvents();
        // The first opening prepares the dialog's statements on its session, and shows what it sends.
        noEditor(*amb, [amb](manifests::TF_Romaneio_Detalhe& e) {
            amb->dm->Database1.onStatementSent = [amb](const db::Connection::SentStatement& s) {
                amb->enviadas.push_back(s);
            };
            abre(*amb, e);
            amb->dm->Database1.onStatementSent = nullptr;
        });
        return amb;
    }();
    return *a;
}

void BM_OrderOpenFromManifest(benchmark::State& state) {
    Ambiente& a = ambiente();
    noEditor(a, [&](manifests::TF_Romaneio_Detalhe& e) {
        for (auto _ : state) abre(a, e);
    });
    state.counters["statements"] = double(a.enviadas.size());
}

void BM_OrderOpenLibpqPrepared(benchmark::State& state) {
    Ambiente& a = ambiente();
    static bench::Replay replay(a.cru);
    for (const auto& s : a.enviadas) replay.run(s);  // prepared before the timing, as the dialog's were
    for (auto _ : state)
        for (const auto& s : a.enviadas) replay.run(s);
    state.counters["statements"] = double(a.enviadas.size());
}

}  // namespace

BENCHMARK(BM_OrderOpenFromManifest)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_OrderOpenLibpqPrepared)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
