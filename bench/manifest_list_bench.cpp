// The manifest list over 100,000 manifests of one company (orders on a third of them, invoices on a
// tenth), the period covering them all: from "&Localiza" to the grid's first screen painted,
// against the list's own statement run through plain libpq with the same parameters and every row
// fetched. The database is a copy of the template made for the run.
// Connection settings come from the environment of scripts/bench (ORDAX_PGHOST, ...).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QDateEdit>
#include <QTableView>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_db.h"
#include "framework/datamodule_library.h"
#include "manifests/tf_romaneio.h"
#include "platform/ui/data_grid.h"

using namespace ordax;

namespace {

using ordax::bench::conninfo;
using ordax::bench::env;
using ordax::bench::exec;

const char* const kBanco = "ordax_bench_romaneios";

// A fresh copy of the template with the manifests, orders and invoices.
PGconn* preparaBanco() {
    PGconn* c = bench::copiaDoModelo(kBanco);
    exec(c, R"SQL(
INSERT INTO ordax_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, utiliza_sistema_monitoramento)
  VALUES (10, 'Transportes Rapido Sul Ltda', NULL, 1);
INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome) VALUES (20, 'Carlos Motorista');
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida, sequencial_transportadora,
    placa_veiculo, uf_placa, codigo_motorista, valor_frete, observacoes, liberado, transbordo_carga)
SELECT g, 1, 'A', CAST(current_date AS timestamp) - (g % 100) * interval '1 day' + (g % 600) * interval '1 minute',
       current_date - (g % 100), 10, 'ABC1D23', 'SP', 20, (g % 5000) + 0.5, 'Carga ' || g, g % 2, 0
  FROM generate_series(1, 100000) g;
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, expedido)
SELECT g, 1, g, 1 FROM generate_series(1, 100000) g WHERE g % 3 = 0;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido)
SELECT g, g FROM generate_series(1, 100000) g WHERE g % 3 = 0;
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao)
SELECT g, g, g, 'I' FROM generate_series(1, 100000) g WHERE g % 30 = 0;
ANALYZE;
)SQL");
    return c;
}

struct Ambiente {
    PGconn* sessao = nullptr;
    std::unique_ptr<framework::TDataModule_Library> dm;
    std::unique_ptr<manifests::TF_Romaneio> lista;
};

Ambiente& ambiente() {
    static Ambiente* a = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "bench_manifest_list";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
        auto* amb = new Ambiente;
        amb->sessao = preparaBanco();
        amb->dm = std::make_unique<framework::TDataModule_Library>();
        amb->dm->Database1.adopt(amb->sessao);
        amb->lista = std::make_unique<manifests::TF_Romaneio>();
        amb->lista->resize(1380, 640);
        amb->lista->show();
        QApplication::processEvents();
        amb->lista->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-120));
        amb->lista->AdrockDateTimeEdit2->setDate(QDate::currentDate());
        return amb;
    }();
    return *a;
}

void BM_ManifestListFirstScreen(benchmark::State& state) {
    Ambiente& a = ambiente();
    QTableView* grade = a.lista->grdRomaneio->view();
    for (auto _ : state) {
        a.lista->B_Localiza->click();
        // The first screen of rows, painted.
        const QPixmap tela = grade->viewport()->grab();
        benchmark::DoNotOptimize(tela.cacheKey());
    }
    state.counters["rows"] = a.lista->Q_Romaneio.rowCount();
}

void BM_ManifestListStatementLibpq(benchmark::State& state) {
    Ambiente& a = ambiente();
    // The list's own statement, its named parameters as positional ones, the same values.
    std::string sql = a.lista->Q_Romaneio.sql().text();
    const char* nomes[] = {":CODIGO_EMPRESA", ":DATA_INICIAL", ":DATA_FINAL", ":SITUACAO",
                           ":SEQUENCIAL_ROMANEIO"};
    for (int i = 0; i < 5; ++i)
        for (size_t p = sql.find(nomes[i]); p != std::string::npos; p = sql.find(nomes[i]))
            sql.replace(p, std::string(nomes[i]).size(), "$" + std::to_string(i + 1));
    const std::string inicio = QDate::currentDate().addDays(-120).toString("yyyy-MM-dd").toStdString();
    const std::string fim = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    const char* valores[] = {"1", inicio.c_str(), fim.c_str(), "A", "0"};
    size_t linhas = 0;
    for (auto _ : state) {
        PGresult* r = PQexecParams(a.sessao, sql.c_str(), 5, nullptr, valores, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) throw std::runtime_error(PQresultErrorMessage(r));
        const int n = PQntuples(r), cols = PQnfields(r);
        size_t soma = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < cols; ++j)
                if (!PQgetisnull(r, i, j))
                    soma += size_t(PQgetlength(r, i, j)) + size_t(*PQgetvalue(r, i, j));
        benchmark::DoNotOptimize(soma);
        linhas = size_t(n);
        PQclear(r);
    }
    state.counters["rows"] = double(linhas);
}

}  // namespace

BENCHMARK(BM_ManifestListFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ManifestListStatementLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
