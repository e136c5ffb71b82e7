// The product tab of a 1,000-line order in the order editor, opened for changes as order entry
// opens it: the lines read, the footers summed and the tab painted for the first time, against the
// same statements, with the same values, sent through plain libpq, prepared once and run by name.
// Connection settings come from the environment of scripts/bench.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QPixmap>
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
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_interaction.h"

using namespace ordax;

namespace {

using ordax::bench::exec;

const char* const kBanco = "ordax_bench_grade_itens";
constexpr int kPedido = 99401;
constexpr int kLinhas = 1000;

// A fresh copy of the template with the demo's orders and what their headers and lines read, and
// an open order of 1,000 lines of the demo's two products.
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
            "', 1, current_date, ordax.sysdate(), 'ORDAX_HOST', 3001, 3101, 301, 1, 1, 1, 1, 'A', 0, 'H', 0, "
            "NULL);"
            "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
            "sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, valor_unitario_tabela, "
            "modo_embarque) "
            "SELECT 9940000 + n, " +
            std::to_string(kPedido) +
            ", CASE WHEN n % 2 = 0 THEN 1002 ELSE 1001 END, 'U', "
            "       n % 40 + 1, n % 40 + 1, 12.9, 12.9, 'L' FROM generate_series(1, " +
            std::to_string(kLinhas) + ") n");
    exec(c, "ANALYZE");
    return c;
}

struct Ambiente {
    PGconn* sessao = nullptr;
    PGconn* cru = nullptr;
    std::unique_ptr<framework::TDataModule_Library> dm;
    ui::ScriptedInteraction* roteiro = nullptr;
    std::vector<db::Connection::SentStatement> abertura;  // what showing the tab sends
};

// Opens the order in the order editor as order entry does ("CA"), shows it on its product tab, and
// runs `acao` on it.
void noEditor(Ambiente& a, const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& acao) {
    orders::TF_DigitacaoPedido lista;
    bench::noEditorDoPedido(lista, *a.roteiro, kPedido, bench::Emissao::hoje,
                            [&](orders::TF_DigitacaoPedidoDetalhe& e) {
                                e.resize(1024, 768);
                                e.show();
                                e.PageControl1->setCurrentWidget(e.Tab_Produto);
                                QApplication::processEvents();
                                acao(e);
                                e.hide();
                            });
}

// The product tab shown: the lines read, their footers summed and the tab painted once.
QPixmap mostraAba(orders::TF_DigitacaoPedidoDetalhe& e) {
    e.Q_Item_Pedido.close();
    e.Q_Item_Pedido.open();
    return e.Tab_Produto->grab();
}

Ambiente& ambiente() {
    static Ambiente* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "bench_order_lines_grid";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
        auto* amb = new Ambiente;
        // A question nobody answers is a failure.
        auto roteiro = std::make_unique<ui::ScriptedInteraction>([](const QString&) {});
        amb->roteiro = roteiro.get();
        ui::setInteraction(std::move(roteiro));
        PQfinish(preparaBanco());
        amb->sessao = bench::sessaoDoHost(kBanco);
        amb->cru = bench::sessaoDoHost(kBanco);
        amb->dm = std::make_unique<framework::TDataModule_Library>();
        amb->dm->Database1.adopt(amb->sessao);
        // A first showing prepares the editor's statements on its session; the second shows what it sends.
        noEditor(*amb, [amb](orders::TF_DigitacaoPedidoDetalhe& e) {
            mostraAba(e);
            amb->dm->Database1.onStatementSent = [amb](const db::Connection::SentStatement& s) {
                amb->abertura.push_back(s);
            };
            mostraAba(e);
            amb->dm->Database1.onStatementSent = nullptr;
            if (e.Q_Item_Pedido.rowCount() != kLinhas) throw std::runtime_error("the lines are not all read");
            if (e.cxGridItens->footerText(0) != QString::number(kLinhas).insert(1, '.') &&
                e.cxGridItens->footerText(0) != QString::number(kLinhas).insert(1, ','))
                throw std::runtime_error("the line count footer reads " +
                                         e.cxGridItens->footerText(0).toStdString());
        });
        if (!amb->roteiro->failures().isEmpty())
            throw std::runtime_error("the editor asked: " +
                                     amb->roteiro->failures().join(" / ").toStdString());
        return amb;
    }();
    return *a;
}

void BM_OrderLinesGrid(benchmark::State& state) {
    Ambiente& a = ambiente();
    noEditor(a, [&](orders::TF_DigitacaoPedidoDetalhe& e) {
        for (auto _ : state) benchmark::DoNotOptimize(mostraAba(e));
    });
    state.counters["statements"] = double(a.abertura.size());
}

// The recorded statements, prepared before the timing as the editor's were.
void BM_OrderLinesGridLibpq(benchmark::State& state) {
    Ambiente& a = ambiente();
    static bench::Replay r(a.cru);
    for (const auto& x : a.abertura) r.run(x);
    for (auto _ : state)
        for (const auto& x : a.abertura) r.run(x);
    state.counters["statements"] = double(a.abertura.size());
}

}  // namespace

BENCHMARK(BM_OrderLinesGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_OrderLinesGridLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
