// The manifests of re-invoiced orders: one manifest per return bulletin while one of its orders is
// alive, born released and shipped with the truck data of the manifest the goods came back on.
#include <chrono>
#include <functional>
#include <thread>

#include "fixture.h"
#include "manifests/refaturamento_romaneio.h"
#include "platform/db/query.h"

using namespace ordax;
using namespace ordax::test;
using namespace ordax::manifests;

namespace {

// The bulletin screen's three datasets, read from the database as that screen reads them.
class Boletim : public BoletimRefaturamento {
  public:
    // The three queries are opened here, so rows a test inserts or updates must be in the database
    // before it builds a Boletim. With the default null for empresa, the order keeps its own
    // company.
    Boletim(double boletim, double pedido, double romaneio, db::Value empresa = {}) {
        // The description is no column of the table: a null cast to varchar gives the dataset a
        // text field, empty on opening, which the undo test later reads back.
        bol_.sql() =
            "SELECT id_boletim_ocorrencia_dev, pendente_refaturamento, CAST(NULL AS varchar) AS "
            "desc_rafaturamento\n"
            "  FROM ordax_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = :B";
        bol_.paramByName("B").setDouble(boletim);
        // Cached updates are switched on before opening, so edits to the bulletin row are held in
        // the dataset and the tests read them from there.
        bol_.setCachedUpdates(true);
        bol_.open();
        // A company may be put in place of the order's, as the order editor's unsaved header has it.
        ped_.sql() =
            "SELECT COALESCE(CAST(:E AS numeric), codigo_empresa) AS codigo_empresa, data_emissao,\n"
            "       sequencial_regiao_venda FROM ordax_ven.pedido WHERE sequencial_pedido = :P";
        ped_.paramByName("P").setDouble(pedido);
        ped_.paramByName("E").setValue(empresa);
        ped_.open();
        rom_.sql() = "SELECT * FROM ordax_ven.romaneio WHERE sequencial_romaneio = :R";
        rom_.paramByName("R").setDouble(romaneio);
        rom_.open();
    }
    db::Dataset& MainTable() override { return bol_; }
    db::Dataset& Q_Pedido() override { return ped_; }
    // A null pointer stands for a bulletin without a return manifest. The flag is looked at on
    // each call, so a test may set it after construction, although the query itself has already
    // been opened.
    db::Dataset* Q_Romaneio() override { return semRomaneio ? nullptr : &rom_; }
    bool semRomaneio = false;

  private:
    db::Query bol_, ped_, rom_;
};

class Reinvoicing : public ManifestFixture {
  protected:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        exec(admin_, R"SQL(
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, placa_carreta, placa_carreta2,
  uf_placa, codigo_veiculo, numero_lacre, sequencial_transportadora) VALUES
  (8300, 1, localtimestamp(0) - interval '5 days', 'ABC1234  ', 'ABC-1234', NULL, 'SC', 100, 'L-77', 10);
INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, codigo_empresa, refaturamento, pendente_refaturamento)
  VALUES (831, 1, 1, 1), (832, 1, 1, 1);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, data_emissao, fechado)
  VALUES (83001, 1, 1, timestamp '2026-03-04 10:20:30', 0), (83002, 1, 2, localtimestamp(0), 0),
         (83003, 1, 3, localtimestamp(0), 0), (83004, 1, 4, localtimestamp(0), 0);
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido, quantidade_peso)
  VALUES (830041, 83004, NULL, 1, 12);
)SQL");
    }
    // The expression c is pasted into the SELECT as it is, so it can combine several columns. A
    // null result comes back as "-", and the cast to int64_t keeps the key free of decimals: 8300,
    // not 8300.000000.
    std::string romaneio(double r, const std::string& c) {
        return sql("SELECT COALESCE(CAST(" + c +
                   " AS text), '-') FROM ordax_ven.romaneio WHERE sequencial_romaneio = " +
                   std::to_string(int64_t(r)));
    }
};

TEST_F(Reinvoicing, OneManifestPerBulletinWhileAnOrderOfItIsAlive) {
    Boletim b(831, 83001, 8300);
    GeraRomaneioRefaturamento(b, 83001, 831);
    const double primeiro = BuscaRomaneioBoletim(831);
    // An assertion that ends the test, because every later check builds on this key.
    ASSERT_GT(primeiro, 0);
    // The truck of the returned goods, the plates as the manifest stores them.
    EXPECT_EQ(romaneio(primeiro,
                       "concat_ws('|', codigo_empresa, data_saida, placa_veiculo, placa_carreta, "
                       "COALESCE(placa_carreta2, '-'), uf_placa, codigo_veiculo, numero_lacre, "
                       "sequencial_transportadora, liberado, expedido, usuario_visto)"),
              "1|2026-03-04 10:20:30|ABC 1234|ABC-1234|-|SC|100|L-77|10|1|1|ORDAX_HOST");
    // Generating the manifest also closes the order, ties it to the new manifest and sets its
    // loading order to 0, hence "1/<key>/0".
    EXPECT_EQ(
        sql("SELECT fechado || '/' || sequencial_romaneio || '/' || ordem_carregamento FROM ordax_ven.pedido "
            "WHERE sequencial_pedido = 83001"),
        "1/" + std::to_string(int64_t(primeiro)) + "/0");
    // The list shows it as an active manifest: the table's default state.
    EXPECT_EQ(romaneio(primeiro, "COALESCE(situacao, 'A')"), "A");

    // A second order of bulletin 831 is generated while the first is still alive, so it has to
    // land on the same manifest.
    Boletim b2(831, 83002, 8300);
    GeraRomaneioRefaturamento(b2, 83002, 831);
    EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 83002"),
              std::to_string(int64_t(primeiro)));

    // Re-running the link keeps one row.
    RelacionaPedidoRefaturado(primeiro, 83002, 831);
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.boletim_pedido_refaturado WHERE sequencial_pedido = 83002"),
              "1");

    // Once the first order has a cancelled invoice and the second is invoiced away, a new one.
    admin(
        "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) VALUES "
        "(83001, 83001, 'C');"
        "UPDATE ordax_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 83002");
    // Zero means that no order keeps a manifest alive. Order 83001 drops out through its invoice
    // with status C, although its own row is unchanged, and 83002 through its own status F.
    EXPECT_EQ(BuscaRomaneioBoletim(831), 0);
    Boletim b3(831, 83003, 8300);
    b3.semRomaneio = true;
    GeraRomaneioRefaturamento(b3, 83003, 831);
    const double segundo = BuscaRomaneioBoletim(831);
    EXPECT_GT(segundo, primeiro);
    // Without a return manifest the truck data stay null. The expected text is two parts run
    // together: "-" for the missing plate and "-1" for the missing vehicle.
    EXPECT_EQ(romaneio(segundo, "COALESCE(placa_veiculo, '-') || COALESCE(codigo_veiculo, -1)"), "--1");
}

// Two clerks save orders of one bulletin at once: the second waits for the first's save and joins
// its manifest instead of creating another.
TEST_F(Reinvoicing, TwoOrdersOfOneBulletinSavedAtOnceShareOneManifest) {
    admin(
        "INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, codigo_empresa, refaturamento, "
        "pendente_refaturamento) VALUES (833, 1, 1, 1);"
        "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, data_emissao, fechado) "
        "VALUES (83301, 1, 31, localtimestamp(0), 0), (83302, 1, 32, localtimestamp(0), 0)");
    // The other clerk's save of 83301 is under way: the bulletin locked, its manifest written.
    PgConn outro = connectAdmin();
    // The explicit transaction keeps the row lock and hides the new rows from other sessions until
    // the COMMIT further down.
    exec(outro.get(), "BEGIN");
    exec(outro.get(),
         "SELECT 1 FROM ordax_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = 833 FOR UPDATE;"
         "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, liberado, expedido) "
         "VALUES (8390, 1, localtimestamp(0), 1, 1);"
         "INSERT INTO ordax_ven.boletim_pedido_refaturado VALUES (83301, 833, 8390, 83301);"
         "UPDATE ordax_ven.pedido SET fechado = 1, sequencial_romaneio = 8390 WHERE sequencial_pedido = 83301");

    // The backend's process id is read before the thread starts using the session, and it lets the
    // polling below pick out that one session.
    const std::string pid = std::to_string(PQbackendPID(session_));
    Boletim b(833, 83302, 8300);
    // An exception leaving a thread's function would terminate the whole test program, so it is
    // caught here and reported as a failure.
    std::thread meu([&b] {
        try {
            GeraRomaneioRefaturamento(b, 83302, 833);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    });
    // The watcher needs a connection of its own: one is blocked in the thread, and inside the
    // other's open transaction pg_stat_activity would keep repeating its first snapshot.
    PgConn olho = connectAdmin();
    auto espera = [&] {
        return scalar(olho.get(), "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND pid = " +
                                      pid);
    };
    std::string esperando = espera();
    // Polls up to 200 times at 20 ms, about four seconds plus query time, and stops as soon as the
    // session is seen waiting for a lock.
    for (int i = 0; i < 200 && esperando != "1"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        esperando = espera();
    }
    // The commit must come before the join: the thread is waiting for this lock, so joining first
    // would hang for good.
    exec(outro.get(), "COMMIT");
    meu.join();
    // Without this check the test could pass without any overlap, for instance if the thread only
    // reached the bulletin after the commit.
    EXPECT_EQ(esperando, "1");
    EXPECT_EQ(sql("SELECT sequencial_romaneio FROM ordax_ven.pedido WHERE sequencial_pedido = 83302"), "8390");
    // Distinct keys are joined with commas, so a second manifest for the bulletin would show up as
    // a longer list than "8390".
    EXPECT_EQ(sql("SELECT string_agg(DISTINCT CAST(sequencial_romaneio AS text), ',') FROM "
                  "ordax_ven.boletim_pedido_refaturado WHERE id_boletim_ocorrencia_dev = 833"),
              "8390");
}

TEST_F(Reinvoicing, EachStepFailsWithItsPrefix) {
    struct Caso {
        const char* prefixo;
        std::function<void()> passo;
    } casos[] = {
        // A company that does not exist: the manifest row cannot be written.
        {"Problemas ao Gerar o Romaneio! \r",
         [&] {
             Boletim outra(832, 83002, 8300, db::Value(int64_t(99)));
             GeraRomaneioRefaturamento(outra, 83002, 832);
         }},
        {"Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! \r",
         [&] { RelacionaPedidoRefaturado(8300, 83002, 1e12); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prefixo);
        try {
            c.passo();
            ADD_FAILURE() << "no error";
        } catch (const ErroRefaturamento& e) {
            // Searching backwards from position 0 can match only at the start, so the result is 0
            // when the message begins with the prefix and npos otherwise. The text after the
            // prefix is left open.
            EXPECT_EQ(std::string(e.what()).rfind(c.prefixo, 0), 0u) << e.what();
        }
    }
}

TEST_F(Reinvoicing, UndoDropsTheOrderAndRefreshesTheBulletin) {
    // Dropping the pending state gives "0" and SIM; keeping it gives "1" and NÃO for refaturamento
    // 0 or 1, while the value 2 leaves the description empty.
    struct Caso {
        bool manterPendencia;
        int refaturamento;
        std::string pendente, texto;
    } casos[] = {
        {false, 1, "0", "SIM"},
        {true, 1, "1", "NÃO"},
        {true, 0, "1", "NÃO"},
        {true, 2, "1", ""},
    };
    // Raised before use, so the four cases work on orders 83101 to 83104 and never share a key.
    int pedido = 83100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        ++pedido;
        const std::string p = std::to_string(pedido);
        // Each round puts the bulletin back to pending and creates an order with one item and one
        // link, using the same number as key for all of them.
        admin(
            "UPDATE ordax_ven.boletim_ocorrencia_dev SET refaturamento = " + std::to_string(c.refaturamento) +
            ", pendente_refaturamento = 1 WHERE id_boletim_ocorrencia_dev = 832;"
            "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, fechado) VALUES (" +
            p +
            ", 1, 1);"
            "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, expedido) VALUES "
            "(" +
            p + ", " + p +
            ", 1);"
            "INSERT INTO ordax_ven.boletim_pedido_refaturado VALUES (" +
            p + ", 832, 8300, " + p + ")");
        Boletim b(832, pedido, 8300);
        // The row is put in edit mode before the undo, and the checks below read the fields from
        // this dataset rather than from the table.
        b.MainTable().edit();
        DesfazRefaturamento(b, pedido, c.manterPendencia);
        // Three counts are joined as text, one digit each for order, items and links; a leftover
        // item alone would give "010".
        EXPECT_EQ(
            sql("SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_pedido = " + p) +
                sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = " + p) +
                sql("SELECT count(*) FROM ordax_ven.boletim_pedido_refaturado WHERE sequencial_pedido = " +
                    p),
            "000");
        const db::Field& texto = b.MainTable().fieldByName("DESC_RAFATURAMENTO");
        // A null description and an empty one count as the same here.
        EXPECT_EQ(texto.isNull() ? std::string() : texto.asString(), c.texto);
        EXPECT_EQ(b.MainTable().fieldByName("PENDENTE_REFATURAMENTO").asString(), c.pendente);
    }
}

TEST(ReinvoicingPlate, SevenCharactersGetTheirBlank) {
    // Trailing blanks don't count: "ABC1234  " has seven characters without them and gets a blank
    // after the third. The eight characters of "ABC-1234", the four of "AB12" and an empty plate
    // come back unchanged.
    const std::pair<QString, QString> casos[] = {
        {"ABC1234  ", "ABC 1234"}, {"ABC-1234", "ABC-1234"}, {"", ""}, {"AB12", "AB12"}};
    for (const auto& [placa, esperada] : casos)
        EXPECT_EQ(placaRefaturamento(placa), esperada) << placa.toStdString();
}

}  // namespace
