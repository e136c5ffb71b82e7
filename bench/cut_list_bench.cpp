// Product cuts: the cut list of a client with 5,000 pending cuts over 2,000 products opened from
// the order editor (both pages read), 1,000 of them ticked and rescued into the editor's order
// (the credit checks, then the rescue's transaction), against the same statements sent through
// plain libpq, each prepared once and run by name, with the same lock bound around those sent
// outside a transaction. The statements and their values are the ones the list sent on a first,
// untimed run. Between repetitions the rescued cuts and the order's lines go back, untimed.
// Connection settings come from the environment of scripts/bench.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_db.h"
#include "bench/order_editor_bench.h"
#include "bench/replay.h"
#include "framework/datamodule_library.h"
#include "orders/dialogs/tf_digitacao_pedido_lista_cortes_produtos.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/connection.h"
#include "platform/ui/scripted_interaction.h"

using namespace ordax;

namespace {

using ordax::bench::exec;

const char* const kBanco = "ordax_bench_cortes";
constexpr int kPedido = 21004;  // the demo's order of client 3001 the editor shows
constexpr int kResgatados = 1000;

// A fresh copy of the template with the demo's rows, and client 3001 with 50 more orders of 100
// cut lines each over 2,000 products that all have stock today.
PGconn* preparaBanco() {
    PGconn* c = bench::copiaDoModelo(kBanco);
    bench::carregaDemo(c, bench::todaDemo());
    // The client's credit lets the rescue through: no block, no limit per order.
    exec(c, R"SQL(
UPDATE ordax_fin.cliente SET bloqueio_limite = 0, limite_pedido = -1, tipo_limite_pedido = NULL
 WHERE codigo_cliente = 3001;
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, codigo_unidade_peso,
                               peso_liquido, codigo_material)
SELECT 50000 + g, 50000 + g, 'PRODUTO ' || g, 'CX', 'KG', 10, 50000 + g FROM generate_series(1, 2000) g;
INSERT INTO ordax_mat.saldo_disponivel_estoque (codigo_empresa, codigo_material, data, qtde_disponivel_producao,
                                                peso_disponivel_producao)
SELECT 1, 50000 + g, current_date, 1000, 10000 FROM generate_series(1, 2000) g;
INSERT INTO ordax_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, data_criacao,
    usuario_digitacao, codigo_cliente, codigo_representante, sequencial_categoria_pedido, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, sequencial_regiao_venda, situacao, fechado)
SELECT 60000 + g, CAST(60000 + g AS varchar), 1, current_date - 1, ordax.sysdate(), 'ORDAX_CLERK', 3001, 3101, 301,
       1, 1, 1, 1, 'A', 1
  FROM generate_series(1, 50) g;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    quantidade, quantidade_original, quantidade_corte, quantidade_resgatada, peso_medio_estoque, valor_unitario,
    valor_unitario_tabela, modo_embarque, data_corte, usuario_corte, justificativa_corte)
SELECT 600000 + g, 60001 + (g - 1) / 100, 50001 + (g - 1) % 2000, 'U', 5, 10, 5, 0, 10, 20, 21, 'B',
       ordax.sysdate() - g * interval '1 second', 'ORDAX_CLERK', 'FALTA'
  FROM generate_series(1, 5000) g;
ANALYZE;
)SQL");
    return c;
}

// The rescued cuts pending again and the order's lines as they were.
void volta(PGconn* c) {
    exec(c, "UPDATE ordax_ven.item_pedido SET quantidade_resgatada = 0 WHERE sequencial_item_pedido > 600000 "
            "AND quantidade_resgatada <> 0");
    exec(c, "DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = 21004 AND sequencial_item_pedido > 300000");
}

struct Ambiente {
    PGconn* sessao = nullptr;
    PGconn* cru = nullptr;
    PGconn* admin = nullptr;
    std::unique_ptr<framework::TDataModule_Library> dm;
    std::unique_ptr<orders::TF_DigitacaoPedido> lista;
    ui::ScriptedInteraction* roteiro = nullptr;
    std::vector<db::Connection::SentStatement> enviadas;  // by the list's first run
};

// The cut list opened from the editor, 1,000 cuts ticked and rescued; the list is freed.
void listaEResgata(orders::TF_DigitacaoPedidoDetalhe& editor) {
    orders::TF_DigitacaoPedidoListaCortesProdutos l(editor, nullptr);
    l.FormShow();
    db::Query& q = l.Q_Pendentes;
    if (q.rowCount() < kResgatados) throw std::runtime_error("cuts not listed: " + std::to_string(q.rowCount()));
    q.disableControls();
    for (int row = 0; row < kResgatados; ++row) {
        q.moveTo(row);
        q.edit();
        q.fieldByName("FLAG").setInt(1);
        q.post();
    }
    q.enableControls();
    l.btnRecuperarClick();
}

// Runs `acao` in the editor of order 21004, opened in order entry through the hidden list.
void noEditor(Ambiente& a, const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& acao) {
    a.lista = std::make_unique<orders::TF_DigitacaoPedido>();
    bench::noEditorDoPedido(*a.lista, *a.roteiro, kPedido, bench::Emissao::qualquer, acao);
}

Ambiente& ambiente() {
    static Ambiente* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "bench_cut_list";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
        auto* amb = new Ambiente;
        // A question on this path (a credit refusal) ends the run; leaving the editor asks nothing.
        auto roteiro = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { throw std::runtime_error(why.toStdString()); });
        amb->roteiro = roteiro.get();
        ui::setInteraction(std::move(roteiro));
        amb->admin = preparaBanco();
        amb->sessao = bench::sessaoDoHost(kBanco);
        amb->cru = bench::sessaoDoHost(kBanco);
        amb->dm = std::make_unique<framework::TDataModule_Library>();
        amb->dm->Database1.adopt(amb->sessao);
        return amb;
    }();
    return *a;
}

// The statements of one run of the list, as the module sent them (the first run prepares them).
const std::vector<db::Connection::SentStatement>& enviadas(Ambiente& a) {
    if (a.enviadas.empty()) {
        noEditor(a, [&](orders::TF_DigitacaoPedidoDetalhe& e) {
            listaEResgata(e);
            volta(a.admin);
            a.dm->Database1.onStatementSent = [&a](const db::Connection::SentStatement& s) {
                a.enviadas.push_back(s);
            };
            listaEResgata(e);
            a.dm->Database1.onStatementSent = nullptr;
            volta(a.admin);
        });
    }
    return a.enviadas;
}

void BM_CutListRescue(benchmark::State& state) {
    Ambiente& a = ambiente();
    const size_t n = enviadas(a).size();
    noEditor(a, [&](orders::TF_DigitacaoPedidoDetalhe& e) {
        for (auto _ : state) {
            listaEResgata(e);
            state.PauseTiming();
            volta(a.admin);
            state.ResumeTiming();
        }
    });
    state.counters["statements"] = double(n);
}

void BM_CutListRescueLibpq(benchmark::State& state) {
    Ambiente& a = ambiente();
    const auto& sentencas = enviadas(a);
    static bench::Replay replay(a.cru);
    // Prepared before the timing, as the list's were.
    for (const auto& s : sentencas) replay.run(s);
    volta(a.admin);
    for (auto _ : state) {
        for (const auto& s : sentencas) replay.run(s);
        state.PauseTiming();
        volta(a.admin);
        state.ResumeTiming();
    }
    state.counters["statements"] = double(sentencas.size());
}

}  // namespace

BENCHMARK(BM_CutListRescue)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_CutListRescueLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
