// The load tab's actions on the manifest's orders as a clerk reaches them: marking, removing with
// permission, login, reason and history, and moving an order earlier or later in the loading order.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <thread>

#include "fixture.h"
#include "manifests/tf_informar_motivo_remocao_pedido.h"
#include "manifests/tf_login_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "platform/ui/data_grid.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using ordax::ui::DlgType;

namespace {

// Drives the manifest editor through real clicks and key presses, then reads the tables to see
// what the removal or the move left behind. Dialogs are modal, so a test queues its answers on
// script_ before the click that raises them, in the order they will appear. altera opens the
// editor and runs the test's steps inside it, marca, login and motivo play the clerk, and pedido,
// historico and itens return database state as short strings. The seeded rows are shared by the
// whole suite, so the tests work on different manifests.
class LoadOrders : public ManifestFixture {
  public:
    // Runs once for the suite, so what one test changes in these rows is still changed for the
    // next. A new test that alters orders needs a manifest of its own.
    static void SetUpTestSuite() {
        // The base set-up must come first: the insert below already uses admin_.
        ManifestFixture::SetUpTestSuite();
        // Manifests 2400 to 2411 are created, but 2400 and 2409 get no orders: 2400 is where
        // re-delivered orders return to, 2409 is the empty manifest. Manifests 2401 to 2404 get
        // one item row each, so a count of "1" or "0" later tells whether the items survived. The
        // rows in retorno_roteirizador_pedido make 2405 and 2408 route-planned.
        exec(admin_, R"SQL(
INSERT INTO ordax_fin.cliente (codigo_cliente, nome) VALUES (1, 'Mercado Um');
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora)
  SELECT g, 1, 'A', localtimestamp(0), 10 FROM generate_series(2400, 2411) g;
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao,
    sequencial_romaneio, ordem_carregamento, reentrega, sequencial_romaneio_anterior,
    usuario_inclusao_romaneio, data_inclusao_romaneio) VALUES
  (24011, 1, 'N-1', 1, 'A', 2401, 1, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24012, 1, 'N-2', 1, 'A', 2401, 2, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24013, 1, 'N-3', 1, 'A', 2401, 3, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24021, 1, 'U-1', 1, 'A', 2402, 1, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24031, 1, 'R-1', 1, 'F', 2403, 1, 1, 2400, 'ORDAX_CLERK', localtimestamp(0)),
  (24041, 1, 'L-1', 1, 'A', 2404, 1, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24042, 1, 'L-2', 1, 'A', 2404, 2, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24043, 1, 'L-3', 1, 'A', 2404, 3, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24051, 1, 'T-1', 1, 'A', 2405, 1, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24052, 1, 'T-2', 1, 'A', 2405, 2, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24061, 1, 'F-1', 1, 'A', 2406, 1, 0, NULL, 'ORDAX_CLERK', localtimestamp(0)),
  (24071, 1, 'O-1', 1, 'A', 2407, 0, 0, NULL, NULL, NULL),
  (24072, 1, 'O-2', 1, 'A', 2407, 0, 0, NULL, NULL, NULL),
  (24073, 1, 'O-3', 1, 'A', 2407, 0, 0, NULL, NULL, NULL),
  (24081, 1, 'P-1', 1, 'A', 2408, 1, 0, NULL, NULL, NULL),
  (24101, 1, 'R-2', 1, 'F', 2410, 1, 1, 2400, 'ORDAX_CLERK', localtimestamp(0)),
  (24111, 1, 'K-1', 1, 'A', 2411, 1, 0, NULL, 'ORDAX_CLERK', localtimestamp(0));
INSERT INTO ordax_ven.controle_pedido_entregas (id_controle, sequencial_pedido, sequencial_romaneio,
    sequencial_romaneio_reentrega, id_boletim_ocorrencia_dev, situacao) VALUES (24031, 24031, 2400, 2403, 31, 'P'),
  (24101, 24101, 2400, 2410, NULL, 'P');
INSERT INTO ordax_ven.item_romaneio (id_item_romaneio, sequencial_romaneio) VALUES
  (1, 2401), (2, 2402), (3, 2403), (4, 2404);
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) VALUES (240421, 24042);
INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido) VALUES (1, 240421);
INSERT INTO ordax_ven.retorno_roteirizador_pedido (id_retorno, sequencial_pedido) VALUES (24051, 24051), (24081, 24081);
INSERT INTO ordax_ven.pedido_integracao (sequencial_pedido, situacao) VALUES (24081, 'E');
-- A history row that cannot be written, for the order whose removal must then stay undone.
CREATE FUNCTION ordax_ven.falha_historico() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.sequencial_pedido = 24061 THEN RAISE EXCEPTION 'historico indisponivel'; END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER falha_historico BEFORE INSERT ON ordax_ven.historico_remocao_pedidos
  FOR EACH ROW EXECUTE FUNCTION ordax_ven.falha_historico();
)SQL");
    }

    // Opens the editor on a manifest through the list's change button, on the load tab, runs
    // `acao` and leaves without saving.
    void altera(double romaneio, const std::function<void(TF_Romaneio_Detalhe&)>& acao) {
        lista_->B_LocalizaClick();
        // A failed ASSERT returns from altera alone. The calling test goes on, with acao never
        // run.
        ASSERT_TRUE(localiza(romaneio)) << romaneio;
        // Queued before the click on B_Altera because that click does not return until the editor
        // closes. The handler is the whole life of the form: acao runs while it is open, and any
        // dialogs it raises are answered from inside this one.
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
            e.PageControl1->setCurrentWidget(e.TabSheet2);
            acao(e);
            // An edit still pending on the list's query is dropped first, and cancel is called
            // only when the query really is in edit.
            if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
            e.Cancela();
            return ui::mrCancel;
        });
        lista_->B_Altera->click();
    }
    // Ticks "Remover" on the order's row with the space bar.
    static void marca(TF_Romaneio_Detalhe& e, const char* numero) {
        // The column is looked up by name once, then the rows are compared by value, so the seeded
        // position of an order does not matter.
        const int coluna = e.Q_Pedido.fieldByName("NUMERO_PEDIDO").index();
        for (int i = 0; i < e.Q_Pedido.rowCount(); ++i) {
            if (e.Q_Pedido.valueAt(i, coluna).asString() != numero) continue;
            QAbstractItemView* v = e.grdCarga->view();
            v->setFocus();
            // The space key acts on the current cell, so the row is made current first. Column 0
            // holds the tick, and row i of the query is taken as row i of the grid.
            v->setCurrentIndex(e.grdCarga->model()->index(i, 0));
            QTest::keyClick(v, Qt::Key_Space);
            return;
        }
        // Records a failure without stopping: the caller continues with the order unmarked.
        ADD_FAILURE() << "no row " << numero;
    }
    // Returns one field from the rows in their present order, as text. A position therefore
    // compares as "1", not 1, and the same call can check either the sequence of orders or their
    // numbers.
    static std::vector<std::string> pedidos(TF_Romaneio_Detalhe& e, const char* campo = "NUMERO_PEDIDO") {
        std::vector<std::string> r;
        const int coluna = e.Q_Pedido.fieldByName(campo).index();
        for (int i = 0; i < e.Q_Pedido.rowCount(); ++i) r.push_back(e.Q_Pedido.valueAt(i, coluna).asString());
        return r;
    }
    // The authorisation login: the connected user's password, Enter.
    void login() {
        // The cast is unchecked, so this answer must be queued at exactly the place where the
        // login form appears. Enter closes the form, and its own result is passed on rather than a
        // fixed one, so a refused password would not look like a success.
        script_->answerForm([](ui::Form& f) {
            auto& l = static_cast<manifests::TF_Login_Romaneio&>(f);
            QTest::keyClicks(l.EDT_Senha, QString::fromStdString(PgSettings::passwordOf("ordax_host")));
            QTest::keyClick(l.EDT_Senha, Qt::Key_Return);
            return f.modalResult();
        });
    }
    // The reason: the second one of the list, OK; `antes` is what happens meanwhile elsewhere.
    void motivo(std::function<void()> antes = {}) {
        // antes is captured by value because the handler runs long after motivo has returned. It
        // is called with the reason form already open, which is after the login and before any
        // order is unlinked.
        script_->answerForm([antes](ui::Form& f) {
            if (antes) antes();
            auto& m = static_cast<manifests::TF_InformarMotivoRemocaoPedido&>(f);
            m.DBLKMotivo->setFocus();
            // The first Down lands on the first reason and the second on the next, which is why
            // the history checks expect reason 2.
            QTest::keyClick(m.DBLKMotivo, Qt::Key_Down);
            QTest::keyClick(m.DBLKMotivo, Qt::Key_Down);
            m.B_OK->click();
            return f.modalResult();
        });
    }
    // Gives manifest, user and date as "2401|ORDAX_CLERK|<date>". concat_ws skips nulls, so each
    // is turned into "-" first and an emptied order reads "-|-|-" with its three places intact.
    // The date varies from run to run, so checks cut the string: 5 characters cover "2401|", 17
    // cover "2401|ORDAX_CLERK|".
    std::string pedido(int p) {
        return sql(
            "SELECT concat_ws('|', COALESCE(CAST(sequencial_romaneio AS text), '-'),"
            " COALESCE(usuario_inclusao_romaneio, '-'), COALESCE(CAST(data_inclusao_romaneio AS text), '-'))"
            " FROM ordax_ven.pedido WHERE sequencial_pedido = " +
            std::to_string(p));
    }
    // Rows are joined with ";", so a removal recorded twice would show up as a longer string. With
    // no rows string_agg yields null, which becomes "-".
    std::string historico(int p) {
        return sql(
            "SELECT COALESCE(string_agg(concat_ws('|', romaneio, id_motivo_remocao_rom, usuario), ';'), '-')"
            " FROM ordax_ven.historico_remocao_pedidos WHERE sequencial_pedido = " +
            std::to_string(p));
    }
    // The count comes back as text, to be compared with "0" or "1".
    std::string itens(int romaneio) {
        return sql("SELECT count(*) FROM ordax_ven.item_romaneio WHERE sequencial_romaneio = " +
                   std::to_string(romaneio));
    }
};

}  // namespace

// Runs a table of cases through one routine: mark, queue the answers, click remove, check. The
// cases are not independent. The first one grants the permission the rest need, and the first five
// share manifest 2401, where N-1 must stay in place until the fifth removes it.
TEST_F(LoadOrders, RemovalFromTheLoadTab) {
    const char* const kSemPermissao =
        "Usuário sem permissão para Remover Pedidos do Romaneios! Por favor, verifique as Permissões nos "
        "Parâmetros Comerciais!";
    const char* const kExpedidos =
        "Não é possível concluir a operação, pois existem Pedidos com Itens Expedidos para esse Romaneio!";
    struct Caso {
        const char* nome;
        double romaneio;
        std::vector<const char*> marcar;
        std::function<void()> respostas;    // what the clerk answers, in order
        std::vector<const char*> esperado;  // "order=manifest|history" checks, run afterwards
        std::function<void()> confere;
    };
    auto naoPermitido = [&] { script_->answer(ui::mrOk); };
    // Keep this order when adding cases. The ones that expect a refusal on 2401 come before the
    // one that really removes its orders.
    const std::vector<Caso> casos = {
        {"no permission row",
         2401,
         {"N-1"},
         naoPermitido,
         {},
         [&] {
             EXPECT_EQ(script_->last().text.toStdString(), kSemPermissao);
             EXPECT_EQ(pedido(24011).substr(0, 5), "2401|");
             // Grants the permission only after the refusal has been checked. From the next case
             // on, the click gets as far as the question.
             admin("INSERT INTO ordax_ven.permissao_remover_pedido_rom VALUES (1, 'ORDAX_HOST')");
         }},
        {"No to the question",
         2401,
         {"N-1"},
         [&] { script_->answer(ui::mrNo); },
         {},
         [&] { EXPECT_EQ(pedido(24011).substr(0, 5), "2401|"); }},
        {"login closed without connecting: nothing more",
         2401,
         {"N-1"},
         [&] {
             script_->answer(ui::mrYes);
             script_->answerForm([](ui::Form& f) {
                 // Closing the form without typing a password stands for a clerk who gives up at
                 // the login.
                 f.close();
                 return f.modalResult();
             });
         },
         {},
         [&] {
             // A form is recorded under its name, so the login still being last shows that the
             // reason form never opened.
             EXPECT_EQ(script_->last().text, "F_Login_Romaneio");
             EXPECT_EQ(pedido(24011).substr(0, 5), "2401|");
         }},
        {"nothing marked: warned after login and reason",
         2401,
         {},
         [&] {
             // The missing mark is noticed late: question, login and reason are all answered
             // before the warning, so four answers are needed here.
             script_->answer(ui::mrYes);
             login();
             motivo();
             script_->answer(ui::mrOk);
         },
         {},
         [&] {
             EXPECT_EQ(script_->last().text.toStdString(),
                       "Não existe nenhum Pedido Selecionado, verifique!");
             EXPECT_EQ(script_->last().type, DlgType::Warning);
         }},
        {"marked orders removed with history, stamps emptied",
         2401,
         {"N-1", "N-3"},
         [&] {
             script_->answer(ui::mrYes);
             login();
             motivo();
         },
         {},
         [&] {
             EXPECT_EQ(pedido(24011), "-|-|-");
             EXPECT_EQ(pedido(24013), "-|-|-");
             EXPECT_EQ(pedido(24012).substr(0, 5), "2401|");
             EXPECT_EQ(historico(24011), "2401|2|ORDAX_HOST");
             EXPECT_EQ(historico(24013), "2401|2|ORDAX_HOST");
             EXPECT_EQ(historico(24012), "-");
             // N-2 is still on the manifest, so its item row must stay.
             EXPECT_EQ(itens(2401), "1");
         }},
        {"the last order takes the manifest's items with it",
         2402,
         {"U-1"},
         [&] {
             script_->answer(ui::mrYes);
             login();
             motivo();
         },
         {},
         [&] {
             EXPECT_EQ(pedido(24021), "-|-|-");
             // U-1 was the only order of 2402. With the manifest empty, the item count falls from
             // 1 to 0.
             EXPECT_EQ(itens(2402), "0");
         }},
        {"a re-delivered order goes back, its manifest keeps its items",
         2403,
         {"R-1"},
         [&] {
             script_->answer(ui::mrYes);
             login();
             motivo();
         },
         {},
         [&] {
             // The order returns to 2400, its sequencial_romaneio_anterior, instead of being left
             // without a manifest.
             EXPECT_EQ(pedido(24031).substr(0, 17), "2400|ORDAX_CLERK|");  // keeps its stamps
             EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.controle_pedido_entregas WHERE sequencial_pedido "
                           "= 24031"),
                       "0");
             // The history names the manifest the order left, 2403, not the one it went back to.
             EXPECT_EQ(historico(24031), "2403|2|ORDAX_HOST");
             // R-1 was also the only order here, yet the items stay, unlike on 2402.
             EXPECT_EQ(itens(2403), "1");
         }},
        {"a re-delivery without a bulletin loses its control row too",
         2410,
         {"R-2"},
         [&] {
             // R-2 differs from R-1 in its control row, where id_boletim_ocorrencia_dev is null
             // instead of 31. Both must end with that row gone.
             script_->answer(ui::mrYes);
             login();
             motivo();
         },
         {},
         [&] {
             EXPECT_EQ(pedido(24101).substr(0, 17), "2400|ORDAX_CLERK|");  // keeps its stamps
             EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.controle_pedido_entregas WHERE sequencial_pedido "
                           "= 24101"),
                       "0");
         }},
        {"a picked lot stops the walk, the order before it stays removed",
         2404,
         {"L-1", "L-2", "L-3"},
         [&] {
             script_->answer(ui::mrYes);
             login();
             motivo();
             // Answers the refusal raised at L-2, the order seeded with a lot.
             script_->answer(ui::mrOk);
         },
         {},
         [&] {
             EXPECT_EQ(script_->last().text.toStdString(), kExpedidos);
             // Orders are handled one by one in loading order. L-1 is already gone when L-2 is
             // refused, and L-3 is never reached although it was marked. A single transaction
             // around the whole walk would bring L-1 back and fail here.
             EXPECT_EQ(pedido(24041), "-|-|-");
             EXPECT_EQ(pedido(24042).substr(0, 5), "2404|");
             EXPECT_EQ(pedido(24043).substr(0, 5), "2404|");
             EXPECT_EQ(historico(24043), "-");
         }},
        {"a route-planned manifest loses every order, marked or not",
         2405,
         {"T-2"},
         [&] {
             script_->answer(ui::mrYes);
             login();
             motivo();
             // This extra question comes from the planner row of T-1. Only T-2 was marked, and Yes
             // takes both orders off.
             script_->answer(ui::mrYes);  // all orders at once
         },
         {},
         [&] {
             EXPECT_EQ(pedido(24051), "-|-|-");
             EXPECT_EQ(pedido(24052), "-|-|-");
             EXPECT_EQ(historico(24051), "2405|2|ORDAX_HOST");
             EXPECT_EQ(historico(24052), "2405|2|ORDAX_HOST");
         }},
        {"a failure after the unlink leaves the order on the manifest, without history",
         2406,
         {"F-1"},
         [&] {
             script_->answer(ui::mrYes);
             login();
             motivo();
             script_->answer(ui::mrOk);  // the error
         },
         {},
         [&] {
             EXPECT_NE(script_->last().text.indexOf("historico indisponivel"), -1);
             // The seeded trigger raises an error when history for order 24061 is inserted.
             // Unlinking and history must succeed or fail together, so the manifest and the
             // clerk's stamp are both back.
             EXPECT_EQ(pedido(24061).substr(0, 17), "2406|ORDAX_CLERK|");
             EXPECT_EQ(historico(24061), "-");
         }},
    };
    abreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Forgets the dialogs of the previous case, so that last() cannot report one of them.
        script_->clearQuestions();
        altera(c.romaneio, [&](TF_Romaneio_Detalhe& e) {
            for (const char* n : c.marcar) marca(e, n);
            // Must come before the click, which runs the whole chain of dialogs before it returns.
            c.respostas();
            QTest::mouseClick(e.B_RemoverPedido, Qt::LeftButton);
            // An answer left over means an expected dialog never appeared, even if the database
            // looks right.
            EXPECT_EQ(script_->pendingAnswers(), 0);
            // Checked while the editor is still open and before it is cancelled, so the removal
            // has to be in the database without the manifest being saved.
            c.confere();
        });
        EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    }
}

// A lot picked by the warehouse while the clerk was answering the removal's questions: another
// session holds the order and commits the lot only once the removal waits on it.
TEST_F(LoadOrders, ALotPickedDuringTheRemovalKeepsTheOrder) {
    // The permission may already exist, depending on whether the removal test ran earlier. It is
    // added only when absent and taken away at the end only if added here, so this test also works
    // when run alone.
    const bool permitido = sql("SELECT count(*) FROM ordax_ven.permissao_remover_pedido_rom") != "0";
    if (!permitido) admin("INSERT INTO ordax_ven.permissao_remover_pedido_rom VALUES (1, 'ORDAX_HOST')");
    // The warehouse needs a session of its own, since a row lock does not block the session that
    // holds it.
    PgConn armazem = connectAdmin();
    std::thread libera;
    // While the clerk picks the reason, the warehouse holds the order, picks a lot, and commits it
    // only once the removal waits on the order.
    auto pega = [&] {
        // The transaction is left open on purpose. Until it commits, the lock on the order blocks
        // the removal and the new lot is invisible to other sessions.
        exec(armazem.get(), "BEGIN");
        exec(armazem.get(), "SELECT 1 FROM ordax_ven.pedido WHERE sequencial_pedido = 24111 FOR UPDATE");
        exec(armazem.get(),
             "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) VALUES (241111, "
             "24111);"
             "INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido)"
             " VALUES (2, 241111)");
        // The commit has to come from another thread, because the test's own thread will be stuck
        // in the click, waiting for the lock. From here until the join, armazem belongs to this
        // thread.
        libera = std::thread([&armazem] {
            PgConn olho = connectAdmin();
            // Polls until some session in this database waits on a lock, which is the sign that
            // the removal has reached the order. After 200 tries of 20 ms, about 4 seconds of
            // sleep, it commits anyway, so the click cannot hang for ever.
            for (int i = 0; i < 200 && scalar(olho.get(),
                                              "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = "
                                              "'Lock' AND datname = current_database()") == "0";
                 ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            exec(armazem.get(), "COMMIT");
        });
    };
    abreLista();
    altera(2411, [&](TF_Romaneio_Detalhe& e) {
        marca(e, "K-1");
        script_->answer(ui::mrYes);
        login();
        // The lock is taken while the reason form is open, after the earlier questions have been
        // answered.
        motivo(pega);
        script_->answer(ui::mrOk);  // the picked lot
        QTest::mouseClick(e.B_RemoverPedido, Qt::LeftButton);
        EXPECT_EQ(script_->pendingAnswers(), 0);
    });
    // The thread is started only inside pega, so this shows that the reason form really opened.
    ASSERT_TRUE(libera.joinable());
    libera.join();
    EXPECT_EQ(
        script_->last().text.toStdString(),
        "Não é possível concluir a operação, pois existem Pedidos com Itens Expedidos para esse Romaneio!");
    // The removal must look for lots after it obtains the order. A check made only before the wait
    // would find none, and the order would be unlinked.
    EXPECT_EQ(pedido(24111).substr(0, 17), "2411|ORDAX_CLERK|");
    EXPECT_EQ(historico(24111), "-");
    if (!permitido) admin("DELETE FROM ordax_ven.permissao_remover_pedido_rom");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LoadOrders, EarlierAndLaterSwapNeighbours) {
    abreLista();
    altera(2407, [&](TF_Romaneio_Detalhe& e) {
        // The move buttons act on the current row, so the order is located first.
        ASSERT_TRUE(e.Q_Pedido.locate("NUMERO_PEDIDO", db::Value("O-2")));
        // Positions missing: the manifest is numbered first, then O-2 moves before O-1.
        QTest::mouseClick(e.B_AdiantarOrdemCarregamento, Qt::LeftButton);
        EXPECT_EQ(pedidos(e), (std::vector<std::string>{"O-2", "O-1", "O-3"}));
        // The three orders start at position 0. Numbering gives O-1, O-2, O-3 the positions 1, 2,
        // 3, and the swap then exchanges 2 and 1.
        EXPECT_EQ(pedidos(e, "ORDEM_CARREGAMENTO"), (std::vector<std::string>{"1", "2", "3"}));
        // The current row must follow the moved order. Otherwise the next click would move O-1
        // instead of testing the top of the list.
        EXPECT_EQ(e.Q_Pedido.fieldByName("NUMERO_PEDIDO").asString(), "O-2");
        // The first stays first.
        QTest::mouseClick(e.B_AdiantarOrdemCarregamento, Qt::LeftButton);
        EXPECT_EQ(pedidos(e), (std::vector<std::string>{"O-2", "O-1", "O-3"}));
        ASSERT_TRUE(e.Q_Pedido.locate("NUMERO_PEDIDO", db::Value("O-1")));
        QTest::mouseClick(e.B_RetardarOrdemCarregamento, Qt::LeftButton);
        // O-1 stood second and changes places with O-3, while O-2 is untouched.
        EXPECT_EQ(pedidos(e), (std::vector<std::string>{"O-2", "O-3", "O-1"}));
        // The last stays last.
        QTest::mouseClick(e.B_RetardarOrdemCarregamento, Qt::LeftButton);
        EXPECT_EQ(pedidos(e), (std::vector<std::string>{"O-2", "O-3", "O-1"}));
    });
    // A manifest planned by the route planner refuses the move.
    altera(2408, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrOk);
        QTest::mouseClick(e.B_RetardarOrdemCarregamento, Qt::LeftButton);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Operação não permitida para Romaneios Roteirizados Automaticamente!");
        EXPECT_EQ(script_->last().type, DlgType::Error);
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LoadOrders, OrderDetailsChecksThenHandsTheRowOver) {
    abreLista();
    manifests::PedidoDoRomaneio recebido;
    int chamadas = 0;
    // The hook is static and this lambda holds references to locals of the test, so it must be
    // cleared before the test ends. The row is copied out because it is checked after the editor
    // has closed.
    TF_Romaneio_Detalhe::abrePedido = [&](TF_Romaneio_Detalhe&, const manifests::PedidoDoRomaneio& p) {
        recebido = p;
        ++chamadas;
    };
    altera(2408, [&](TF_Romaneio_Detalhe& e) { QTest::mouseClick(e.B_DetalhesCarga, Qt::LeftButton); });
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(recebido.sequencialPedido.asInt(), 24081);
    EXPECT_EQ(recebido.empresa.asInt(), 1);
    // A manifest without orders says so and hands nothing over.
    altera(2409, [&](TF_Romaneio_Detalhe& e) {
        script_->answer(ui::mrOk);
        QTest::mouseClick(e.B_DetalhesCarga, Qt::LeftButton);
    });
    EXPECT_EQ(script_->last().text.toStdString(), "Não existem pedidos para serem visualizados!");
    // Still 1 from the first manifest, so the empty one did not reach the hook.
    EXPECT_EQ(chamadas, 1);
    // Without this, a later click on the details button would call a lambda whose variables no
    // longer exist.
    TF_Romaneio_Detalhe::abrePedido = nullptr;
}
