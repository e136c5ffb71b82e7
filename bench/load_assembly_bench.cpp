// Load assembly: "&Adiciona" of 1,000 selected available orders (the overdue check on, no customer
// in default) onto a manifest, through the dialog as the clerk presses it, against the same work
// through plain libpq: per order the check's query (it reads the user and the server's time as
// well), then in one committed transaction begun with its lock bound the order's row locked, the
// package call and its stamp update; afterwards the load list read again. Statements outside a
// transaction carry their lock bound, as the module sends them. The statements go with their
// values, unprepared; a second baseline prepares each one once, as the module does. Between
// repetitions the orders go back to no manifest and the dialog reads its list again, untimed.
// Connection settings come from the environment of scripts/bench (ORDAX_PGHOST, ...).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_db.h"
#include "framework/datamodule_library.h"
#include "manifests/montagem_carga_sql.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "platform/db/statement.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_interaction.h"

using namespace ordax;

namespace {

using ordax::bench::conninfo;
using ordax::bench::env;
using ordax::bench::exec;

const char* const kBanco = "ordax_bench_montagem";
constexpr int kPedidos = 1000;
constexpr int kRomaneio = 9000;

// A fresh copy of the template: 1,000 waiting orders of 50 customers, none in default, one line
// each, and the manifest they go onto.
PGconn* preparaBanco() {
    PGconn* c = bench::copiaDoModelo(kBanco);
    exec(c, R"SQL(
UPDATE ordax_ven.parametros SET valida_cliente_dev_romaneio = 1, dias_maximo_entrega = 7 WHERE codigo_empresa = 1;
INSERT INTO ordax_ven.transportadora (sequencial_transportadora, razao_social, utiliza_sistema_monitoramento)
  VALUES (10, 'Transportes Rapido Sul Ltda', 0);
INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (9001, 9001, 'CAMPINAS', 'SP')
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, ativo) VALUES (90, 'S90', 'SETOR', 1);
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, id_cidade, id_setor_entrega)
SELECT g, 'Cliente ' || g, 'C' || g, 9001, 90 FROM generate_series(1, 50) g;
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido,
    peso_bruto, quantidade_embalagem, quantidade_caixa) VALUES (1, 1, 'CORTE', 'CX', 9, 10, 1, 1);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida, sequencial_transportadora)
  VALUES (9000, 1, 'A', localtimestamp(0), current_date, 10);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
    data_emissao, data_chegada, ordem_carregamento, reentrega)
SELECT g, 1, 'P' || g, 1 + g % 50, 'A', 1, localtimestamp(0), localtimestamp(0) - g * interval '1 minute', 0, 0
  FROM generate_series(1, 1000) g;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    quantidade, quantidade_faturar, valor_unitario)
SELECT g, g, 1, 'U', 2, 2, 50 FROM generate_series(1, 1000) g;
ANALYZE;
)SQL");
    return c;
}

// Every order back to no manifest.
void solta(PGconn* c) {
    exec(c, "UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = 0,"
            " usuario_inclusao_romaneio = NULL, data_inclusao_romaneio = NULL WHERE sequencial_romaneio = 9000");
}

struct Ambiente {
    PGconn* sessao = nullptr;
    PGconn* cru = nullptr;
    std::unique_ptr<framework::TDataModule_Library> dm;
    std::unique_ptr<manifests::TF_Romaneio> lista;
    manifests::TF_Romaneio_Detalhe* editor = nullptr;
    manifests::TF_Romaneio_Detalhe_Pedido_Romaneio* montagem = nullptr;
};

Ambiente& ambiente() {
    static Ambiente* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "bench_load_assembly";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
        // Nothing is asked on this path; anything that asks ends the run.
        ui::setInteraction(std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { throw std::runtime_error(why.toStdString()); }));
        auto* amb = new Ambiente;
        amb->sessao = preparaBanco();
        amb->cru = PQconnectdb(conninfo(kBanco).c_str());
        amb->dm = std::make_unique<framework::TDataModule_Library>();
        amb->dm->Database1.adopt(amb->sessao);
        amb->lista = std::make_unique<manifests::TF_Romaneio>();
        amb->lista->show();
        amb->lista->B_Localiza->click();
        if (!amb->lista->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(kRomaneio)))
            throw std::runtime_error("manifest not listed");
        amb->editor = &dynamic_cast<manifests::TF_Romaneio_Detalhe&>(amb->lista->F_Romaneio_Detalhe());
        amb->montagem = amb->editor->F_Romaneio_Detalhe_Pedido_Romaneio.get();
        // As the editor's "&Montagem" opens it, without the modal loop.
        const db::Query& r = amb->lista->Q_Romaneio;
        amb->montagem->prepara({double(kRomaneio), 1, r.fieldByName("DATA_SAIDA").value(),
                                r.fieldByName("DATA").value(), true});
        amb->montagem->resize(1200, 760);
        amb->montagem->show();
        QApplication::processEvents();
        return amb;
    }();
    return *a;
}

void BM_AddThousandOrdersDialog(benchmark::State& state) {
    Ambiente& a = ambiente();
    auto& m = *a.montagem;
    for (auto _ : state) {
        state.PauseTiming();
        solta(a.cru);
        m.Filtrar();
        m.SelecionaTodos(m.grdPedidosDisponiveis);
        if (m.grdPedidosDisponiveis->selectedRows().size() != size_t(kPedidos))
            throw std::runtime_error("orders not listed: " + std::to_string(m.grdPedidosDisponiveis->selectedRows().size()) + " of " + std::to_string(m.Q_Pedido_Disponivel.rowCount()));
        state.ResumeTiming();
        m.B_Adiciona->click();
    }
    state.counters["orders"] = double(m.Q_Carga.rowCount());
}

std::string posicional(std::string sql, const std::vector<std::string>& nomes) {
    for (size_t i = 0; i < nomes.size(); ++i)
        for (size_t p = sql.find(":" + nomes[i]); p != std::string::npos; p = sql.find(":" + nomes[i]))
            sql.replace(p, nomes[i].size() + 1, "$" + std::to_string(i + 1));
    return sql;
}

PGresult* confere(PGresult* r) {
    const auto st = PQresultStatus(r);
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        const std::string erro = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(erro);
    }
    return r;
}

// The name of a statement prepared once on the session.
const std::string& preparada(PGconn* c, const std::string& sql) {
    static std::map<std::string, std::string> preparados;
    auto [it, novo] = preparados.try_emplace(sql, "s" + std::to_string(preparados.size()));
    if (novo) PQclear(confere(PQprepare(c, it->second.c_str(), sql.c_str(), 0, nullptr)));
    return it->second;
}

// Each statement sent with its values in one round trip: unprepared, or prepared once and run by
// name. One sent outside a transaction carries the bound of its wait for locked rows, set for its
// own implicit transaction, as the module sends it.
PGresult* roda(PGconn* c, const std::string& sql, const std::vector<std::string>& valores, bool preparado) {
    std::vector<const char*> v;
    for (const auto& s : valores) v.push_back(s.c_str());
    const bool limitada = PQtransactionStatus(c) == PQTRANS_IDLE;
    const std::string limite = "SELECT set_config('lock_timeout', $1, true)";
    const char* espera[] = {"5000ms"};
    // Prepared on the first run, before the round trip (a prepare of its own, once per session).
    const std::string nomeLimite = preparado && limitada ? preparada(c, limite) : std::string();
    const std::string nome = preparado ? preparada(c, sql) : std::string();
    PQenterPipelineMode(c);
    if (limitada) {
        if (preparado)
            PQsendQueryPrepared(c, nomeLimite.c_str(), 1, espera, nullptr, nullptr, 0);
        else
            PQsendQueryParams(c, limite.c_str(), 1, nullptr, espera, nullptr, nullptr, 0);
    }
    if (preparado)
        PQsendQueryPrepared(c, nome.c_str(), int(v.size()), v.data(), nullptr, nullptr, 0);
    else
        PQsendQueryParams(c, sql.c_str(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    PQpipelineSync(c);
    PGresult* resultado = nullptr;
    std::string erro;
    for (int resposta = 0;;) {
        PGresult* r = PQgetResult(c);
        if (!r) {
            ++resposta;
            continue;
        }
        const auto st = PQresultStatus(r);
        if (st == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK && erro.empty()) erro = PQresultErrorMessage(r);
        if (resposta == (limitada ? 1 : 0)) {
            resultado = r;
        } else {
            PQclear(r);
        }
    }
    PQexitPipelineMode(c);
    if (!erro.empty()) {
        PQclear(resultado);
        throw std::runtime_error(erro);
    }
    return resultado;
}

void adicionaPorLibpq(benchmark::State& state, bool preparado) {
    Ambiente& a = ambiente();
    PGconn* c = a.cru;
    const db::Statement* check = nullptr;
    for (const db::Statement* s : db::statementCatalogue())
        if (s->name() == "manifests.cliente_inadimplente") check = s;
    if (!check) throw std::runtime_error("overdue check not catalogued");
    const std::string sqlCheck = posicional(check->text(), {"cliente", "empresa"});
    const std::string sqlCarga = posicional(manifests::montagem::kCarga.text(),
                                            {"data_saida", "sequencial_romaneio", "ordem_carregamento_romaneio"});
    const std::string hoje = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    int carga = 0;
    for (auto _ : state) {
        state.PauseTiming();
        solta(c);
        state.ResumeTiming();
        for (int p = 1; p <= kPedidos; ++p) {
            const std::string pedido = std::to_string(p);
            PQclear(roda(c, sqlCheck, {std::to_string(1 + p % 50), "1"}, preparado));
            // The transaction begins with its lock bound, in one round trip; the order's row is
            // locked before anything is decided from it.
            exec(c, "BEGIN; SET LOCAL lock_timeout = '5000ms'");
            PQclear(roda(c,
                         "SELECT sequencial_romaneio, numero_pedido FROM ordax_ven.pedido"
                         " WHERE sequencial_pedido = $1 FOR UPDATE",
                         {pedido}, preparado));
            PQclear(roda(c, "SELECT ordax_ven.pkg_pedido__atribui_romaneio($1, $2)", {pedido, "9000"}, preparado));
            PQclear(roda(c,
                         "UPDATE ordax_ven.pedido SET usuario_inclusao_romaneio = $1, data_inclusao_romaneio = "
                         "ordax.sysdate() WHERE sequencial_pedido = $2",
                         {"ORDAX_SU", pedido}, preparado));
            exec(c, "COMMIT");
        }
        PGresult* r = roda(c, sqlCarga, {hoje, "9000", "0"}, preparado);
        carga = PQntuples(r);
        PQclear(r);
    }
    state.counters["orders"] = carga;
}

void BM_AddThousandOrdersLibpq(benchmark::State& state) {
    adicionaPorLibpq(state, false);
}

void BM_AddThousandOrdersLibpqPrepared(benchmark::State& state) {
    adicionaPorLibpq(state, true);
}

}  // namespace

BENCHMARK(BM_AddThousandOrdersDialog)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_AddThousandOrdersLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_AddThousandOrdersLibpqPrepared)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
