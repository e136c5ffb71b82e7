// The assignment service over real rows: attaching and detaching through the order package or the
// caller's own statement, the stamps, re-deliveries and sectors, and two clerks on two sessions
// picking the same free order at the same moment.
#include <atomic>
#include <thread>

#include "fixture.h"
#include "manifests/atribuicao_romaneio.h"
#include "manifests/montagem_carga_sql.h"
#include "manifests/planejamento_sql.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

using namespace ordax;
using namespace ordax::test;
using manifests::AtribuicaoRomaneio;
using manifests::CarimboInclusao;

namespace {

// Writes the manifest and the position but no stamp columns, so the user and time seen after an
// attach through it cannot have come from this statement. Position 7 tells its result apart from
// an attach through the package, which leaves 0.
const db::Statement kAtribuiProprio{
    "tests.atribui_proprio",
    "UPDATE ordax_ven.pedido SET sequencial_romaneio = :romaneio, ordem_carregamento = 7\n"
    " WHERE sequencial_pedido = :pedido"};
// Calls the package function with no service in between. The target 2341 is fixed in the text, so
// the manifest has to exist first; the test that runs this inserts it.
const db::Statement kAtribuiPacote{"tests.atribui_pacote",
                                   "SELECT ordax_ven.pkg_pedido__atribui_romaneio(:pedido, 2341)"};
// Empties the manifest and the position and leaves user and time alone. The expected "-|0|-|-"
// after it therefore depends on the stamps being cleared by something other than this statement.
const db::Statement kDesvinculaProprio{
    "tests.desvincula_proprio",
    "UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = 0\n"
    " WHERE sequencial_pedido = :pedido"};

// Fixture whose rows are inserted once for the whole suite. The tests mostly work on order numbers
// of their own, and within a test the cases build on what the earlier ones left, so reusing a
// number or reordering cases changes the expected values.
class Assignment : public ManifestFixture {
  public:
    // The base setup has to run first, because the insert below already goes through admin_.
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // Both customers belong to sector 1 but live in cities 10 and 20, which lets the sector
        // test tell the two filters apart. Orders 23005, 23010 and 23011 are in situation F and
        // already on a manifest, the starting point of a re-delivery; 23010 has two bulletins for
        // two trips, and 23011 has none.
        exec(admin_, R"SQL(
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, id_setor_entrega, id_cidade) VALUES
  (1, 'Mercado Um', 1, 10), (2, 'Mercado Dois', 1, 20);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data)
  SELECT g, 1, 'A', localtimestamp(0) FROM generate_series(2301, 2309) g;
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data)
  SELECT g, 1, 'A', localtimestamp(0) FROM generate_series(2321, 2323) g;
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data)
  SELECT g, 1, 'A', localtimestamp(0) FROM generate_series(2331, 2333) g;
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao,
    sequencial_romaneio, ordem_carregamento, usuario_inclusao_romaneio, data_inclusao_romaneio) VALUES
  (23001, 1, 'A-1', 1, 'A', NULL, 0, NULL, NULL),
  (23002, 1, 'A-2', 1, 'A', 2301, 3, 'ORDAX_CLERK', localtimestamp(0)),
  (23003, 1, 'A-3', 1, 'A', 2302, 2, 'ORDAX_CLERK', localtimestamp(0)),
  (23004, 1, 'A-4', 1, 'A', NULL, 0, NULL, NULL),
  (23005, 1, 'A-5', 1, 'F', 2303, 1, 'ORDAX_CLERK', localtimestamp(0)),
  (23006, 1, 'S-1', 1, 'A', NULL, 0, NULL, NULL),
  (23007, 1, 'S-2', 2, 'A', NULL, 0, NULL, NULL),
  (23008, 1, 'S-3', 1, 'A', 2306, 1, 'ORDAX_CLERK', localtimestamp(0)),
  (23009, 1, 'R-1', 2, 'A', NULL, 0, NULL, NULL),
  (23010, 1, 'R-2', 2, 'F', 2321, 1, 'ORDAX_CLERK', localtimestamp(0)),
  (23011, 1, 'R-3', 2, 'F', 2331, 1, 'ORDAX_CLERK', localtimestamp(0));
INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, codigo_empresa, operacao)
  VALUES (51, 23005, 1, 'R'), (52, 23010, 1, 'R'), (53, 23010, 1, 'R');
)SQL");
    }

    // Reads an order back as one text joined by '|'. colunas is pasted into the SQL and may name
    // only the aliases of the inner query. Nulls become '-' there because concat_ws skips null
    // arguments, which would shift the fields: a free, unstamped order reads "-|0|-|-" for
    // manifest, position, user and time. The time is cut to the minute.
    std::string pedido(int p, const char* colunas) {
        return sql("SELECT concat_ws('|', " + std::string(colunas) +
                   ") FROM (SELECT COALESCE(CAST(sequencial_romaneio AS text), '-') AS romaneio,\n"
                   "  COALESCE(CAST(ordem_carregamento AS text), '-') AS ordem,\n"
                   "  COALESCE(usuario_inclusao_romaneio, '-') AS usuario,\n"
                   "  COALESCE(to_char(data_inclusao_romaneio, 'YYYY-MM-DD HH24:MI'), '-') AS data,\n"
                   "  COALESCE(CAST(sequencial_romaneio_anterior AS text), '-') AS anterior,\n"
                   "  COALESCE(CAST(reentrega AS text), '-') AS reentrega\n"
                   "  FROM ordax_ven.pedido WHERE sequencial_pedido = " +
                   std::to_string(p) + ") x");
    }
    // The moment is fixed, so the stamp can be compared as the literal "2026-06-15 10:30"; a
    // different time in the row means it was not written from this value.
    static CarimboInclusao carimbo(const char* usuario) {
        return {usuario, db::DateTime::fromParts(2026, 6, 15, 10, 30)};
    }
    // Passes no source list, so the service works with its constructor's default. Tests that
    // depend on a particular list build the service themselves.
    AtribuicaoRomaneio servico() { return AtribuicaoRomaneio(dm_->Database1); }
};

}  // namespace

// The cases run in order on the same rows. Order 23001 is attached, picked again and later
// detached, and 23004 is attached by one case and detached by another, so a case cannot be dropped
// or moved without changing the start of a later one.
TEST_F(Assignment, AttachAndDetachLeaveTheOrderWhereTheListSawIt) {
    struct Caso {
        const char* nome;
        std::function<bool(AtribuicaoRomaneio&)> acao;
        // The answer of the call itself: true when the order was moved, false when it was left
        // alone.
        bool feito;
        int pedido;
        // A value ending in '|' leaves the time out of the comparison, for rows stamped by the
        // setup with the database clock.
        const char* depois;  // manifest|position|user|time
        // Null means that no warning is expected, and then no answer is queued for one.
        const char* aviso;
    };
    // The optional fourth argument of atribui is the manifest the list showed for the order; left
    // out, the order was listed as free. A-3 sits on 2302, so it is refused both when listed free
    // and when listed on 2301, while A-2 really is on 2301 and moves.
    const std::vector<Caso> casos = {
        {"free order attached, no position yet, stamped",
         [](AtribuicaoRomaneio& s) { return s.atribui(23001, 2304, carimbo("ORDAX_SUPERVISOR")); }, true,
         23001, "2304|0|ORDAX_SUPERVISOR|2026-06-15 10:30", nullptr},
        {"the same pick again: already there",
         [](AtribuicaoRomaneio& s) { return s.atribui(23001, 2304, carimbo("ORDAX_HOST")); }, false, 23001,
         "2304|0|ORDAX_SUPERVISOR|2026-06-15 10:30",
         "Atenção! O Pedido A-1 já está no Romaneio 2304. Verifique!"},
        {"moved from the manifest the list showed",
         [](AtribuicaoRomaneio& s) { return s.atribui(23002, 2304, carimbo("ORDAX_HOST"), db::Value(2301)); },
         true, 23002, "2304|0|ORDAX_HOST|2026-06-15 10:30", nullptr},
        {"listed free but put on another manifest meanwhile",
         [](AtribuicaoRomaneio& s) { return s.atribui(23003, 2304, carimbo("ORDAX_HOST")); }, false, 23003,
         "2302|2|ORDAX_CLERK|", "Atenção! O Pedido A-3 já está no Romaneio 2302. Verifique!"},
        {"listed on one manifest, now on another",
         [](AtribuicaoRomaneio& s) { return s.atribui(23003, 2304, carimbo("ORDAX_HOST"), db::Value(2301)); },
         false, 23003, "2302|2|ORDAX_CLERK|", "Atenção! O Pedido A-3 já está no Romaneio 2302. Verifique!"},
        {"the caller's own statement, stamped by the service",
         [](AtribuicaoRomaneio& s) {
             // An empty db::Value() says the order was listed free; it has to be given here to
             // reach the last argument, the statement that replaces the package call. Position 7
             // in the result shows that this statement ran.
             return s.atribui(23004, 2305, carimbo("ORDAX_HOST"), db::Value(), &kAtribuiProprio);
         },
         true, 23004, "2305|7|ORDAX_HOST|2026-06-15 10:30", nullptr},
        {"detached through the package: no manifest, no stamps, no position",
         [](AtribuicaoRomaneio& s) { return s.desfaz(23001, 2304); }, true, 23001, "-|0|-|-", nullptr},
        {"detach of an order no longer on that manifest writes nothing",
         [](AtribuicaoRomaneio& s) { return s.desfaz(23003, 2304); }, false, 23003, "2302|2|ORDAX_CLERK|",
         nullptr},
        {"the caller's own detach empties the stamps too",
         [](AtribuicaoRomaneio& s) { return s.desfaz(23004, 2305, {}, &kDesvinculaProprio); }, true, 23004,
         "-|0|-|-", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The answer must be queued before the action, since the warning is raised while the
        // action runs.
        if (c.aviso) script_->answer(ui::mrOk);
        AtribuicaoRomaneio s = servico();
        EXPECT_EQ(c.acao(s), c.feito);
        // Read back after the action even when it was refused, so a call that answers false but
        // still writes is caught too.
        std::string depois = pedido(c.pedido, "romaneio, ordem, usuario, data");
        // A stamp the test did not write is only checked for being there.
        if (std::string(c.depois).ends_with("|")) depois = depois.substr(0, depois.rfind('|') + 1);
        EXPECT_EQ(depois, c.depois);
        // When a warning was expected, zero pending answers means the queued one was used up, so
        // the question really came.
        EXPECT_EQ(script_->pendingAnswers(), 0);
        if (c.aviso) EXPECT_EQ(script_->last().text.toStdString(), c.aviso);
        // Drops the recorded questions, so the next case starts with none of this one's.
        script_->clearQuestions();
    }
}

// Each list's conditions are checked again under the order's lock: an order changed since the
// list was read stays where it is, with a warning naming it.
TEST_F(Assignment, AnOrderNoLongerMeetingItsListsConditionsStaysWhereItIs) {
    // The rows already stand in their changed state, and the calls below supply what the list had
    // shown earlier. Each refused order breaks one condition: M-1 is in C, M-2 in F, M-3 has
    // shipped 4 of 10 on one of its two lines, M-4 is not closed, and M-5 has a bulletin but is in
    // A. M-6 is in F like M-2, yet closed and free, for the list that accepts it.
    exec(admin_, R"SQL(
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data)
  VALUES (2340, 1, 'A', localtimestamp(0)), (2341, 1, 'A', localtimestamp(0));
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
    sequencial_romaneio, ordem_carregamento) VALUES
  (23401, 1, 'M-1', 1, 'C', 1, NULL, 0),
  (23402, 1, 'M-2', 1, 'F', 1, 2340, 2),
  (23403, 1, 'M-3', 1, 'A', 1, 2340, 3),
  (23404, 1, 'M-4', 1, 'A', 0, NULL, 0),
  (23405, 1, 'M-5', 1, 'A', 1, 2340, 4),
  (23406, 1, 'M-6', 1, 'F', 1, NULL, 0);
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, quantidade_expedido)
  VALUES (234031, 23403, 10, 0), (234032, 23403, 10, 4), (234061, 23406, 10, 0);
INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, codigo_empresa, operacao)
  VALUES (54, 23405, 1, 'R');
)SQL");
    using manifests::ListaDeOrigem;
    struct Caso {
        const char* nome;
        // Decides which conditions apply. The same situation F is refused for Disponiveis (M-2)
        // and accepted for Planejamento (M-6).
        ListaDeOrigem lista;
        std::function<bool(AtribuicaoRomaneio&)> acao;
        bool feito;
        int pedido;
        // The position is compared as well, so a refused order must keep its place on the old
        // manifest and not just the manifest number.
        const char* depois;  // manifest|position
        const char* aviso;
    };
    const std::vector<Caso> casos = {
        {"listed free, cancelled meanwhile", ListaDeOrigem::Disponiveis,
         [](AtribuicaoRomaneio& s) { return s.atribui(23401, 2341, carimbo("ORDAX_HOST")); }, false, 23401, "-|0",
         "Atenção! O Pedido M-1 foi cancelado e não pode ir para o romaneio. Verifique!"},
        {"listed on another manifest, invoiced there meanwhile", ListaDeOrigem::Disponiveis,
         [](AtribuicaoRomaneio& s) { return s.atribui(23402, 2341, carimbo("ORDAX_HOST"), db::Value(2340)); },
         false, 23402, "2340|2", "Atenção! O Pedido M-2 foi faturado e não pode ir para o romaneio. Verifique!"},
        {"one of its lines started shipping", ListaDeOrigem::Disponiveis,
         [](AtribuicaoRomaneio& s) { return s.atribui(23403, 2341, carimbo("ORDAX_HOST"), db::Value(2340)); },
         false, 23403, "2340|3", "Atenção! O Pedido M-3 está em expedição e não pode ir para o romaneio. Verifique!"},
        {"day planning offers closed orders only", ListaDeOrigem::Planejamento,
         [](AtribuicaoRomaneio& s) { return s.atribui(23404, 2341, carimbo("ORDAX_HOST")); }, false, 23404, "-|0",
         "Atenção! O Pedido M-4 não está fechado e não pode ir para o romaneio. Verifique!"},
        {"day planning takes an invoiced order that is closed", ListaDeOrigem::Planejamento,
         [](AtribuicaoRomaneio& s) {
             // This statement assigns a position, unlike the package, which leaves 0. Manifest
             // 2341 is still empty because the cases before this one were refused, so the order
             // gets 1.
             return s.atribui(23406, 2341, carimbo("ORDAX_HOST"), {},
                              &manifests::planejamento::kAtribuiPedidoPlanejado);
         },
         true, 23406, "2341|1", nullptr},
        {"a re-delivery whose order is no longer invoiced", ListaDeOrigem::Disponiveis,
         [](AtribuicaoRomaneio& s) { return s.atribuiReentrega(23405, 2341, 54, carimbo("ORDAX_HOST")); }, false,
         23405, "2340|4", "Atenção! O Pedido M-5 está na situação A e não pode ir para o romaneio. Verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.aviso) script_->answer(ui::mrOk);
        // The source list is given to the constructor, so a service object is built for each case
        // instead of coming from servico().
        AtribuicaoRomaneio s(dm_->Database1, c.lista);
        EXPECT_EQ(c.acao(s), c.feito);
        EXPECT_EQ(pedido(c.pedido, "romaneio, ordem"), c.depois);
        EXPECT_EQ(script_->pendingAnswers(), 0);
        if (c.aviso) EXPECT_EQ(script_->last().text.toStdString(), c.aviso);
        script_->clearQuestions();
    }
    // The package procedure refuses the same on its own, for a caller that does not ask first.
    struct Recusa {
        int pedido;
        const char* erro;
    } recusas[] = {{23401, "O pedido M-1 está na situação C e não pode ir para o romaneio."},
                   {23403, "O pedido M-3 está em expedição e não pode ir para o romaneio."}};
    // Here the refusal arrives as a database exception and not as a dialog, so no answer is
    // queued.
    for (const Recusa& r : recusas) {
        try {
            // Has to throw: the next line is reached only if the package accepted the order, and
            // it records that as a failure.
            db::run(dm_->Database1, kAtribuiPacote, {{"pedido", r.pedido}});
            ADD_FAILURE() << r.pedido << " was attached";
        } catch (const db::DbError& e) {
            // Looks for the message inside the error text, because the exception may carry more
            // around it; on a mismatch the whole text is printed.
            EXPECT_NE(std::string(e.what()).find(r.erro), std::string::npos) << e.what();
        }
    }
    // M-3 had a manifest to lose: the refused call must not have moved it from 2340 to 2341.
    EXPECT_EQ(pedido(23403, "romaneio"), "2340");
}

// Order 23005 starts on 2303 and goes out again on 2307. The steps share that one order, so each
// starts from the state the previous one left.
TEST_F(Assignment, ReDeliveryTravelsAgainAndComesBack) {
    AtribuicaoRomaneio s = servico();
    // An ASSERT, because the rest of the test has no meaning if the order did not travel.
    ASSERT_TRUE(s.atribuiReentrega(23005, 2307, 51, carimbo("ORDAX_HOST")));
    // The old manifest 2303 moves to the previous-manifest column, the re-delivery mark becomes 1,
    // the position drops from 1 to 0, and the user is the one of the new stamp.
    EXPECT_EQ(pedido(23005, "romaneio, anterior, reentrega, ordem, usuario"), "2307|2303|1|0|ORDAX_HOST");
    // The control row keeps the trip as from 2303 to 2307 under bulletin 51; it is the record that
    // the undo has to remove again.
    EXPECT_EQ(sql("SELECT concat_ws('|', sequencial_romaneio, sequencial_romaneio_reentrega, situacao) "
                  "FROM ordax_ven.controle_pedido_entregas WHERE id_boletim_ocorrencia_dev = 51"),
              "2303|2307|P");
    // The same bulletin picked again from a list read before.
    script_->answer(ui::mrOk);
    // The order now sits on 2307, so the second pick is refused although it names another target,
    // 2308. The count below shows that no second control row was written for it.
    EXPECT_FALSE(s.atribuiReentrega(23005, 2308, 51, carimbo("ORDAX_HOST")));
    EXPECT_EQ(script_->last().text.toStdString(),
              "Atenção! O Pedido A-5 já está no Romaneio 2307. Verifique!");
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.controle_pedido_entregas WHERE sequencial_pedido = 23005"),
              "1");

    // Taken off a manifest it is not on: nothing.
    EXPECT_FALSE(s.desfazReentrega(23005, 2308, 51));
    ASSERT_TRUE(s.desfazReentrega(23005, 2307, 51));
    // The undo restores the manifest, not the whole earlier row: the position stays 0 where it was
    // 1 at first, and the stamp remains that of the re-delivery instead of going back to
    // ORDAX_CLERK.
    EXPECT_EQ(pedido(23005, "romaneio, anterior, reentrega, ordem, usuario, data"),
              "2303|-|0|0|ORDAX_HOST|2026-06-15 10:30");
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.controle_pedido_entregas WHERE sequencial_pedido = 23005"),
              "0");
}

// An order that comes back twice: each undo, with the bulletin the load list shows for the
// manifest the order is on, puts it back where it travelled before that re-delivery.
TEST_F(Assignment, ReDeliveriesOfOneOrderAreUndoneOneTripAtATime) {
    // The bulletin the load list of a manifest shows for the order ("-": the order is not in it).
    const auto boletimNaCarga = [&](int romaneio) -> std::string {
        // Runs the load-list query itself, so the undo gets the bulletin a user would be shown.
        // Three answers are kept apart: "-" when the order is not on the list, "null" when it is
        // there without a bulletin, otherwise the bulletin number.
        for (const db::Row& r :
             db::all(dm_->Database1, manifests::montagem::kCarga,
                     {{"data_saida", db::Value(db::DateTime::fromParts(2026, 6, 15, 0, 0))},
                      {"sequencial_romaneio", romaneio},
                      {"ordem_carregamento_romaneio", 0}}))
            if (r["sequencial_pedido"].asInt() == 23010)
                return r["id_boletim_ocorrencia_dev"].isNull() ? "null"
                                                               : r["id_boletim_ocorrencia_dev"].asString();
        return "-";
    };
    // Turns the text into the argument for the undo; an absent order and a missing bulletin both
    // become an empty value.
    const auto boletim = [&](int romaneio) {
        const std::string b = boletimNaCarga(romaneio);
        return b == "-" || b == "null" ? db::Value() : db::Value(std::stoi(b));
    };
    // Lists the control rows as from>to>bulletin, oldest first by id_controle. string_agg over no
    // rows gives null, which is shown as '-'.
    const auto controles = [&] {
        return sql(
            "SELECT COALESCE(string_agg(concat_ws('>', sequencial_romaneio, sequencial_romaneio_reentrega,\n"
            "  id_boletim_ocorrencia_dev), ' ' ORDER BY id_controle), '-')\n"
            "  FROM ordax_ven.controle_pedido_entregas WHERE sequencial_pedido = 23010");
    };
    AtribuicaoRomaneio s = servico();
    // What an undo writes beside it (a removal's history) runs only when the order left.
    int juntos = 0;
    // Counts its own runs, so a step can prove both that it ran once on success and that it did
    // not run on a refusal.
    const auto junto = [&] { ++juntos; };
    // Back from 2321, out again on 2322, back again and out on 2323.
    ASSERT_TRUE(s.atribuiReentrega(23010, 2322, 52, carimbo("ORDAX_HOST")));
    // After this second trip the previous-manifest column still says 2321, the first origin, and
    // not 2322. That column alone cannot bring the order back one trip; the way back to 2322 is in
    // the control row 2322>2323.
    ASSERT_TRUE(s.atribuiReentrega(23010, 2323, 53, carimbo("ORDAX_HOST")));

    struct Passo {
        const char* nome;
        std::function<bool()> acao;                       // none: the state to begin with
        bool feito;                                       // what the undo answers, and `junto` ran
        const char* pedido;                               // manifest|previous|re-delivery
        const char* controle;                             // from>to>bulletin, oldest first
        std::vector<std::pair<int, const char*>> cargas;  // manifest, bulletin its load list shows
    };
    // The steps run in sequence on one order. boletim(...) is called inside the lambdas, so it
    // reads the load list when the step runs and not when this table is built; after the second
    // trip is undone it finds 52 for manifest 2322.
    const std::vector<Passo> passos = {
        {"on its second re-delivery: the load list shows the second bulletin",
         nullptr,
         true,
         "2323|2321|1",
         "2321>2322>52 2322>2323>53",
         {{2323, "53"}, {2322, "-"}, {2321, "-"}}},
        {"undone with the first trip's bulletin, from a list read before: nothing moves",
         [&] { return s.desfazReentrega(23010, 2323, 52, junto); },
         false,
         "2323|2321|1",
         "2321>2322>52 2322>2323>53",
         {{2323, "53"}}},
        {"the second undone: back on the first re-delivery's manifest, its bulletin offered again",
         [&] { return s.desfazReentrega(23010, 2323, boletim(2323), junto); },
         true,
         "2322|2321|1",
         "2321>2322>52",
         {{2322, "52"}, {2323, "-"}}},
        {"the first undone: back on the manifest it came back from, no re-delivery left",
         [&] { return s.desfazReentrega(23010, 2322, boletim(2322), junto); },
         true,
         "2321|-|0",
         "-",
         {{2322, "-"}}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        if (p.acao) {
            // Reset for each step, since the check after the action expects exactly 1 or 0 and not
            // a running total.
            juntos = 0;
            EXPECT_EQ(p.acao(), p.feito);
            EXPECT_EQ(juntos, p.feito ? 1 : 0);
        }
        // The order, its control rows and the load lists are compared after the step without an
        // action too, which fixes the starting state for the undos.
        EXPECT_EQ(pedido(23010, "romaneio, anterior, reentrega"), p.pedido);
        EXPECT_EQ(controles(), p.controle);
        // Checks the manifests the order left as well as the one it is on; "-" there means it no
        // longer shows up on that load.
        for (const auto& [romaneio, esperado] : p.cargas)
            EXPECT_EQ(boletimNaCarga(romaneio), esperado) << romaneio;
    }
}

// Re-deliveries without a bulletin, back onto a manifest the order travelled on before: each undo
// takes only the newest trip's control row, so the earlier trip to that manifest keeps its way back.
TEST_F(Assignment, ReDeliveryBackOntoAnEarlierManifestIsUndoneOneTripAtATime) {
    // Calls the package directly with a null bulletin. Manifest 2332 comes twice, so two control
    // rows end with the same target and no bulletin tells them apart.
    for (int romaneio : {2332, 2333, 2332})
        sql("SELECT ordax_ven.pkg_pedido__atribui_romaneio_reentrega(23011, " + std::to_string(romaneio) +
            ", NULL, 'ORDAX_HOST', localtimestamp(0))");
    const auto controles = [&] {
        return sql(
            "SELECT COALESCE(string_agg(concat_ws('>', sequencial_romaneio, sequencial_romaneio_reentrega),\n"
            "  ' ' ORDER BY id_controle), '-')\n"
            "  FROM ordax_ven.controle_pedido_entregas WHERE sequencial_pedido = 23011");
    };
    // The undos below make sense only from this exact chain, so the test stops here if it differs.
    ASSERT_EQ(controles(), "2331>2332 2332>2333 2333>2332");
    AtribuicaoRomaneio s = servico();
    // The first undo takes the order off 2332 while both 2331>2332 and 2333>2332 exist. Had it
    // removed rows by target manifest alone, both would be gone, and the last step would have no
    // row left to lead back to 2331.
    const struct {
        int romaneio;          // the manifest the order is taken off
        const char* pedido;    // manifest|previous|re-delivery after it
        const char* controle;  // from>to, oldest first
    } passos[] = {
        {2332, "2333|2331|1", "2331>2332 2332>2333"},
        {2333, "2332|2331|1", "2331>2332"},
        {2332, "2331|-|0", "-"},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.romaneio);
        // An empty value stands for the missing bulletin, so the undo has to find the trip from
        // the order and the manifest.
        EXPECT_TRUE(s.desfazReentrega(23011, p.romaneio, db::Value()));
        EXPECT_EQ(pedido(23011, "romaneio, anterior, reentrega"), p.pedido);
        EXPECT_EQ(controles(), p.controle);
    }
}

// The callback decides per customer: a stamp lets that customer's orders go, nullopt refuses. A
// refusal makes the whole call return an empty optional, which is different from a list with no
// orders in it.
TEST_F(Assignment, SectorAttachesItsFreeOrdersOfThatCityAndStampsOnlyThem) {
    AtribuicaoRomaneio s = servico();
    // A refused customer leaves the whole sector as it was.
    EXPECT_FALSE(s.atribuiSetor(1, 1, 10, 2306, [](double) { return std::nullopt; }));
    EXPECT_EQ(pedido(23006, "romaneio, usuario"), "-|-");
    std::vector<double> clientes;
    // value_or turns a refusal into an empty list, so it shows up as failed expectations below and
    // not as an exception from reading an empty optional.
    const std::vector<double> feitos =
        s.atribuiSetor(1, 1, 10, 2306, [&](double cliente) -> std::optional<CarimboInclusao> {
             clientes.push_back(cliente);
             return carimbo("ORDAX_SUPERVISOR");
         }).value_or(std::vector<double>{});
    // Customer 1 is asked about once, however many of its orders are free, and customer 2 of the
    // other city is not asked about at all.
    EXPECT_EQ(clientes, std::vector<double>{1});
    // Of the sector's orders of city 10: the free ones (23006, and the free orders of the other
    // cases' client); the order of city 20 stays free, the one already on the manifest keeps its stamp.
    EXPECT_NE(std::find(feitos.begin(), feitos.end(), 23006.0), feitos.end());
    // Single order numbers are looked up instead of comparing the whole list, because free orders
    // of customer 1 left by other tests may be in it too.
    EXPECT_EQ(std::find(feitos.begin(), feitos.end(), 23007.0), feitos.end());
    EXPECT_EQ(pedido(23006, "romaneio, ordem, usuario"), "2306|0|ORDAX_SUPERVISOR");
    EXPECT_EQ(pedido(23007, "romaneio, usuario"), "-|-");
    // 23008 was already on 2306, the target of this call; its old user shows that the new stamp
    // went to the newly attached orders and not to everything on the manifest.
    EXPECT_EQ(pedido(23008, "romaneio, usuario"), "2306|ORDAX_CLERK");
}

// The overdue check of a customer may wait on the user (a question, a supervisor's login): all the
// while another clerk can take any of the sector's orders, since nothing is locked yet. A customer
// whose order comes in during the checks is checked too before anything goes, and a refusal of it
// leaves the whole sector as it was.
TEST_F(Assignment, SectorChecksCustomersWithNothingLockedAndChecksLateComersToo) {
    // Sector 2 keeps these rows apart from the sector test above, and cities 30 and 31 keep the
    // two cases apart. Customer 4 has two orders, to show one check for both; customers 6 and 8
    // have none yet and become the late comers.
    admin(R"SQL(
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, id_setor_entrega, id_cidade) VALUES
  (4, 'Mercado Quatro', 2, 30), (5, 'Mercado Cinco', 2, 30), (6, 'Mercado Seis', 2, 30),
  (7, 'Mercado Sete', 2, 31), (8, 'Mercado Oito', 2, 31);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data)
  VALUES (2310, 1, 'A', localtimestamp(0)), (2311, 1, 'A', localtimestamp(0));
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao,
    ordem_carregamento) VALUES
  (23021, 1, 'T-1', 4, 'A', 0), (23022, 1, 'T-2', 5, 'A', 0), (23023, 1, 'T-3', 4, 'A', 0),
  (23031, 1, 'U-1', 7, 'A', 0);
)SQL");
    struct Caso {
        const char* nome;
        double cidade, romaneio;
        // Neither the order nor its customer's place in the check exists at the start: the order
        // is inserted from inside the callback.
        int chega, clienteQueChega;  // the order that comes in while the first customer is checked
        bool aceitaQuemChega;
        std::vector<double> verificados;  // customers checked, in that order
        // In the order of doSetor: the orders present at the start by number, then the late one.
        std::vector<std::string> depois;  // each order of the sector: manifest|user
    };
    // In the first case customer 4 appears once in the checks although T-1 and T-3 are both its
    // orders, and both get CHECK_4. In the second, customer 7 is accepted and its order still
    // stays free, because customer 8 is refused afterwards.
    const std::vector<Caso> casos = {
        {"late comer accepted: everything goes, each with its own customer's stamp", 30, 2310, 23024, 6, true,
         {4, 5, 6}, {"2310|CHECK_4", "2310|CHECK_5", "2310|CHECK_4", "2310|CHECK_6"}},
        {"late comer refused: nothing goes", 31, 2311, 23032, 8, false, {7, 8}, {"-|-", "-|-"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Collected before the call, so the lock probe in the callback goes through the orders
        // that existed when the checks began.
        std::vector<int> doSetor;
        for (const auto& r : rows(admin_, "SELECT p.sequencial_pedido FROM ordax_ven.pedido p JOIN ordax_fin.cliente c"
                                          " USING (codigo_cliente) WHERE c.id_cidade = " +
                                              std::to_string(int(c.cidade)) + " ORDER BY 1"))
            doSetor.push_back(std::stoi(r[0]));
        std::vector<double> verificados;
        AtribuicaoRomaneio s = servico();
        auto verifica = [&](double cliente) -> std::optional<CarimboInclusao> {
            verificados.push_back(cliente);
            // A check that waits on a user inside an open transaction would hold its locks for as
            // long as the user takes.
            EXPECT_FALSE(dm_->Database1.inTransaction());
            // Probes every order known at the start, during each check, so a lock taken between
            // two customers would be noticed too.
            for (int p : doSetor) EXPECT_EQ(travaSemEsperar(p), "") << p;
            // Inserts the late order during the first check only. The callback runs again for the
            // other customers, and a repeated insert would use the same order number.
            if (verificados.size() == 1)
                admin("INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente,"
                      " situacao, ordem_carregamento) VALUES (" + std::to_string(c.chega) + ", 1, 'N-" +
                      std::to_string(c.chega) + "', " + std::to_string(c.clienteQueChega) + ", 'A', 0)");
            // Refuses just the late customer, so the refusal comes after others have been accepted
            // and shows that nothing was written for those in the meantime.
            if (cliente == c.clienteQueChega && !c.aceitaQuemChega) return std::nullopt;
            return carimbo(("CHECK_" + std::to_string(int(cliente))).c_str());
        };
        const auto feitos = s.atribuiSetor(1, 2, c.cidade, c.romaneio, verifica);
        EXPECT_EQ(verificados, c.verificados);
        EXPECT_EQ(feitos.has_value(), c.aceitaQuemChega);
        // Added only now: verifica reads doSetor by reference, and with the number in it from the
        // start the lock probe would have gone to a row not yet inserted.
        doSetor.push_back(c.chega);
        std::vector<std::string> depois;
        for (int p : doSetor) depois.push_back(pedido(p, "romaneio, usuario"));
        EXPECT_EQ(depois, c.depois);
        if (feitos) {
            // The returned list has to count the late order too: 4 in the accepted case, three
            // from the start and one that came in.
            EXPECT_EQ(feitos->size(), doSetor.size());
        }
    }
}

// Two clerks, each on a session of their own, pick the same free order for two manifests while a
// third session holds the row: when it lets go, exactly one attach wins and the other is warned.
TEST_F(Assignment, TwoSessionsRaceForOneFreeOrder) {
    PgConn travando = connectAdmin();
    exec(travando.get(), "BEGIN");
    // FOR UPDATE holds the row until this session ends its transaction, so both attaches stop at
    // the same point whichever thread starts first.
    exec(travando.get(), "SELECT 1 FROM ordax_ven.pedido WHERE sequencial_pedido = 23009 FOR UPDATE");

    // Members are destroyed in reverse order, so the db::Connection goes before the session handle
    // it works on. Swapping the two would turn that round.
    struct Clerk {
        PgConn pg;
        std::unique_ptr<db::Connection> c;
    };
    // Logs in under a role of its own and then switches to ordax_user. SET ROLE does not change
    // usename in pg_stat_activity, so the waiting sessions can still be counted by their login
    // names.
    auto clerk = [](const char* role, const char* nome) {
        Clerk k{connectAs(role), std::make_unique<db::Connection>(nome)};
        exec(k.pg.get(), "SET ROLE ordax_user");
        k.c->adopt(k.pg.get());
        return k;
    };
    Clerk a = clerk("ordax_clerk", "Corrida_A");
    Clerk b = clerk("ordax_supervisor", "Corrida_B");
    // One answer for the two threads, since a single loser is expected; it has to be queued before
    // either thread starts.
    script_->answer(ui::mrOk);  // the loser's warning
    std::atomic<int> venceu{0};
    // The catch is needed because an exception leaving a std::thread function ends the whole
    // process. The winner count is atomic since both threads may raise it.
    auto corre = [&venceu](db::Connection& c, double romaneio, const char* usuario) {
        try {
            if (AtribuicaoRomaneio(c).atribui(23009, romaneio, carimbo(usuario))) ++venceu;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    // std::thread copies its arguments, so the connection is passed through std::ref. Both threads
    // treat the order as listed free, which is no longer true for the second one once the first
    // has committed.
    std::thread ta(corre, std::ref(*a.c), 2308, "ORDAX_CLERK");
    std::thread tb(corre, std::ref(*b.c), 2309, "ORDAX_SUPERVISOR");
    // Both wait on the row before it is let go (otherwise the two attaches ran one after the other
    // and nothing raced).
    PgConn olho = connectAdmin();
    auto esperando = [&olho] {
        return scalar(olho.get(),
                      "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                      "AND datname = current_database() AND usename IN ('ordax_clerk', 'ordax_supervisor')");
    };
    std::string esperam = esperando();
    // Polls for at most 200 times 20 ms, about four seconds, and then goes on regardless. The
    // count is checked later, so a failed wait still releases the row and lets the threads end.
    for (int i = 0; i < 200 && esperam != "2"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        esperam = esperando();
    }
    // Has to come before the joins: the threads wait on this lock and would not finish while it is
    // held. The expectations follow the joins, so the results are read when both threads are done.
    exec(travando.get(), "COMMIT");
    ta.join();
    tb.join();

    EXPECT_EQ(esperam, "2");
    EXPECT_EQ(venceu.load(), 1);
    const std::string depois = pedido(23009, "romaneio, usuario");
    // Either clerk may win, but user and manifest must belong together; 2308 with the supervisor's
    // stamp would mean the two attaches had mixed.
    EXPECT_TRUE(depois == "2308|ORDAX_CLERK" || depois == "2309|ORDAX_SUPERVISOR") << depois;
    // Exactly one question, from the loser. An ASSERT, because the text of the last question is
    // read below.
    ASSERT_EQ(script_->questions().size(), 1u);
    // The first four characters are the manifest number. The warning must name the manifest that
    // won, as the loser finds it after its wait.
    const std::string vencedor = depois.substr(0, 4);
    EXPECT_EQ(script_->last().text.toStdString(),
              "Atenção! O Pedido R-1 já está no Romaneio " + vencedor + ". Verifique!");
}

// Two clerks add orders to one planned manifest at the same moment: each order takes the next
// position after the other's, never the same one.
TEST_F(Assignment, TwoSessionsAddingToOnePlannedManifestTakeDistinctPositions) {
    // P-0 already holds position 4 on 2350, so the two added orders are expected to take 5 and 6.
    // They are different orders, so the clerks do not meet on an order row but on the manifest.
    exec(admin_, R"SQL(
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data) VALUES (2350, 1, 'A', localtimestamp(0));
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
    sequencial_romaneio, ordem_carregamento) VALUES
  (23500, 1, 'P-0', 1, 'A', 1, 2350, 4), (23501, 1, 'P-1', 1, 'A', 1, NULL, 0), (23502, 1, 'P-2', 2, 'A', 1, NULL, 0);
)SQL");
    // A third session holds the manifest: both clerks read the position only once it is let go.
    PgConn travando = connectAdmin();
    exec(travando.get(), "BEGIN");
    exec(travando.get(), "SELECT 1 FROM ordax_ven.romaneio WHERE sequencial_romaneio = 2350 FOR UPDATE");
    struct Clerk {
        PgConn pg;
        std::unique_ptr<db::Connection> c;
    };
    auto clerk = [](const char* role, const char* nome) {
        Clerk k{connectAs(role), std::make_unique<db::Connection>(nome)};
        exec(k.pg.get(), "SET ROLE ordax_user");
        k.c->adopt(k.pg.get());
        return k;
    };
    Clerk a = clerk("ordax_clerk", "Planeja_A");
    Clerk b = clerk("ordax_supervisor", "Planeja_B");
    // travaRomaneioDestino comes before atribui so that the next position is worked out under the
    // manifest's lock. Without it both clerks could read 4 as the highest and both write 5.
    auto adiciona = [](db::Connection& c, double pedido) {
        try {
            AtribuicaoRomaneio s(c, manifests::ListaDeOrigem::Planejamento);
            s.travaRomaneioDestino();
            EXPECT_TRUE(
                s.atribui(pedido, 2350, carimbo("ORDAX_CLERK"), {}, &manifests::planejamento::kAtribuiPedidoPlanejado));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    // No dialog answer is queued in this test, as both attaches are expected to succeed.
    std::thread ta(adiciona, std::ref(*a.c), 23501);
    std::thread tb(adiciona, std::ref(*b.c), 23502);
    PgConn olho = connectAdmin();
    auto esperando = [&olho] {
        return scalar(olho.get(),
                      "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                      "AND datname = current_database() AND usename IN ('ordax_clerk', 'ordax_supervisor')");
    };
    std::string esperam = esperando();
    // The same bounded wait of about four seconds as in the race for one order; both clerks must
    // be blocked on the manifest before it is released, or they may simply have run one after the
    // other.
    for (int i = 0; i < 200 && esperam != "2"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        esperam = esperando();
    }
    exec(travando.get(), "COMMIT");
    ta.join();
    tb.join();
    EXPECT_EQ(esperam, "2");
    // Sorted by position and without order numbers, since either clerk may come first; a shared
    // position would read "4,5,5".
    EXPECT_EQ(sql("SELECT string_agg(CAST(ordem_carregamento AS text), ',' ORDER BY ordem_carregamento) "
                  "FROM ordax_ven.pedido WHERE sequencial_romaneio = 2350"),
              "4,5,6");
}

// Shipping writes the order's lines, not the order: a line that starts shipping while the clerk
// attaches the order is waited for, and the order, shipping by then, stays off the manifest.
TEST_F(Assignment, AnOrderWhoseLineStartsShippingMeanwhileStaysWhereItIs) {
    // The order meets the conditions at this point: situation A, closed, free, and 0 of 10 shipped
    // on its line.
    exec(admin_, R"SQL(
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data) VALUES (2360, 1, 'A', localtimestamp(0));
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
    sequencial_romaneio, ordem_carregamento) VALUES (23601, 1, 'E-1', 1, 'A', 1, NULL, 0);
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, quantidade_expedido)
  VALUES (236011, 23601, 10, 0);
)SQL");
    PgConn expedicao = connectAdmin();
    exec(expedicao.get(), "BEGIN");
    // Stays uncommitted, so other sessions still read 0 shipped. An attach that merely read the
    // line would let the order through; it has to wait for this row's lock to see the 4.
    exec(expedicao.get(),
         "UPDATE ordax_ven.item_pedido SET quantidade_expedido = 4 WHERE sequencial_item_pedido = 236011");
    PgConn pg = connectAs("ordax_clerk");
    exec(pg.get(), "SET ROLE ordax_user");
    db::Connection c("Expedicao_A");
    c.adopt(pg.get());
    script_->answer(ui::mrOk);
    // feito starts as true, so a thread that throws before storing an answer also fails the check
    // for false. acabou lets the loop below stop early if the attach did not wait.
    std::atomic<bool> feito{true}, acabou{false};
    std::thread t([&] {
        try {
            feito = AtribuicaoRomaneio(c).atribui(23601, 2360, carimbo("ORDAX_CLERK"));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        // Outside the try block, so it is set after an exception as well.
        acabou = true;
    });
    PgConn olho = connectAdmin();
    std::string espera = "0";
    // Ends when the clerk is seen waiting, when the thread is done, or after about four seconds.
    for (int i = 0; i < 200 && espera != "1" && !acabou; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        espera = scalar(olho.get(),
                        "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                        "AND datname = current_database() AND usename = 'ordax_clerk'");
    }
    // Makes the 4 shipped visible and frees the line. It must precede the join, since the thread
    // is waiting for this transaction.
    exec(expedicao.get(), "COMMIT");
    t.join();
    // Proves that the refusal came after a real wait; without it the clerk might have started only
    // after the commit and simply read the new quantity.
    EXPECT_EQ(espera, "1");
    EXPECT_FALSE(feito.load());
    EXPECT_EQ(pedido(23601, "romaneio"), "-");
    ASSERT_EQ(script_->questions().size(), 1u);
    EXPECT_EQ(script_->last().text.toStdString(),
              "Atenção! O Pedido E-1 está em expedição e não pode ir para o romaneio. Verifique!");
}
