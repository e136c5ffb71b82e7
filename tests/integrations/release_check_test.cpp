// The registration check at manifest release over the demo manifests, against a fake e-document
// manager, and the authorisation login against real PostgreSQL logins.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include "fixture.h"
#include "integrations/sefaz/u_expedicao_login.h"
#include "integrations/sefaz/u_expedicao_novo_consulta_cliente_sefaz.h"
#include "integrations/sefaz/u_sefaz.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripted_interaction.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::integrations;
using namespace ordax::net::testing;
using namespace ordax::test;
using namespace std::chrono_literals;

namespace {

// One paragraph of the result text with its colour, so a test can compare both for each printed
// line.
struct Linha {
    QString texto;
    QColor cor;
};

// Copies the document block by block, so the result stays usable after the form closes. The colour
// is read from the first fragment of a block: a line in several colours would report its first
// one.
std::vector<Linha> linhas(const QTextEdit& edit) {
    std::vector<Linha> out;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        out.push_back({b.text(), b.begin().fragment().charFormat().foreground().color()});
    return out;
}

class ReleaseCheckTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite. The demo rows are not reloaded between tests, so whatever a
    // test commits is still there for the next one unless it is deleted.
    static void SetUpTestSuite() {
        qtApp();
        loadIntegrationDemoRows();
    }
    void SetUp() override {
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        // Taken before the move empties s. ui_ owns nothing and stays valid until TearDown puts
        // the previous interaction back.
        ui_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
        // Keeps the text of exceptions that reach the UI's error sink, so that TearDown can fail
        // the test with it instead of the error going unnoticed.
        previousSink_ = ui::setErrorSink([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                errors_.push_back(ex.what());
            }
        });
        connectAs("ordax_clerk");
    }
    // The module's shared connection as this login.
    void connectAs(const std::string& role) {
        // Drops the old connection before the new one is opened. Assigning directly would open the
        // second while the first was still alive.
        shared_.reset();
        shared_ = openSharedConnection(role);
    }
    void TearDown() override {
        // A queued answer left over means that a form or message the test expected never appeared.
        EXPECT_EQ(ui_->pendingAnswers(), 0);
        // front() is evaluated just when the expectation fails, that is, when errors_ has an
        // entry, so an empty list is not read.
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        ui::setErrorSink(previousSink_);
        // The returned scripted interaction is discarded and destroyed here, so ui_ must not be
        // used after this line.
        ui::setInteraction(std::move(previous_));
    }
    // The registry's answer for each demo customer.
    static ScriptedReply answerFor(const RecordedRequest& r) {
        // The reply depends on the document number in the query. A request without that parameter
        // gives an empty string and falls through to the 502.
        const std::string doc = r.queryValue("CNPJConsCad").value_or("");
        if (doc == "11.222.333/0001-81") return ScriptedReply::text(200, answer111("1"));
        if (doc == "22.333.444/0001-90") return ScriptedReply::text(200, answer111("0"));
        // An HTML error page instead of XML stands for a registry that cannot answer. Customers
        // 5005 and 5006 get this in the demo manifest.
        return ScriptedReply::text(502, "<html><body>Bad Gateway</body></html>", "text/html");
    }
    // Must return void because ASSERT_TRUE returns from the function it is in. A failure therefore
    // ends this helper, not the calling test.
    static void activate(QWidget& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    std::unique_ptr<db::Connection> shared_;
    ui::ScriptedInteraction* ui_ = nullptr;
    std::vector<std::string> errors_;
    std::unique_ptr<ui::Interaction> previous_;
    ui::ErrorSink previousSink_;
};

}  // namespace

// Runs manifest 500 once and checks the outcome from each side: the coloured lines on the form,
// the requests sent, the dialog's result fields and the committed rows.
TEST_F(ReleaseCheckTest, DemoManifestGivesLinesColoursAndRows) {
    FakeHttpServer server;
    server.setHandler(answerFor);
    // The settings have to point at the fake server's port before the check starts.
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
    PgConn admin = connectAdmin();
    // Writing the occurrence of client 5006 fails: its row ends in the error line.
    exec(admin.get(), R"(CREATE FUNCTION ordax.teste_falha() RETURNS trigger LANGUAGE plpgsql AS $$
        BEGIN IF NEW.codigo_cliente = 5006 THEN RAISE EXCEPTION 'falha de gravacao'; END IF; RETURN NEW; END $$)");
    // The trigger fires for each inserted row but raises just for 5006, so the test also shows
    // that one failed write does not undo what was recorded for the other customers.
    exec(admin.get(),
         "CREATE TRIGGER falha BEFORE INSERT ON ordax_fin.ocorrencia_cliente FOR EACH ROW EXECUTE FUNCTION "
         "ordax.teste_falha()");
    // A marker in the remittance status of 50005. It must still be 'X' at the end, which proves
    // that the failed row for 5006 changed nothing in the order.
    exec(admin.get(),
         "UPDATE ordax_ven.pedido SET situacao_sefaz_remessa = 'X' WHERE sequencial_pedido = 50005");
    // The demo rows may already hold blocks, so the test later compares against this count plus
    // one.
    const std::string bloqueiosAntes =
        scalar(admin.get(), "SELECT count(*) FROM ordax_fin.historico_bloqueio_cliente");

    TF_ExpedicaoNovoConsultaClienteSefaz dlg;
    std::vector<Linha> vistas;
    // No request count can be -1, so the later comparison with 4 fails if the form handler never
    // runs.
    int requestsAfterCheck = -1;
    // Queued before the check is started; it runs when the dialog shows its form, and its return
    // value closes that form.
    ui_->answerForm([&](ui::Form& f) {
        activate(f);
        vistas = linhas(*dlg.redtResultado);
        requestsAfterCheck = int(server.requests().size());
        EXPECT_EQ(dlg.lblConsultandoRomaneio->text(), "Consultando o Romaneio... 500");
        // The bar counts customers, not orders: five orders give 5001 to 5005, and the remittance
        // customer 5006 of order 50005 makes six.
        EXPECT_EQ(dlg.barraProgressoConsulta->value(), 6);
        f.grab().save("release_check.png");
        // Coming back to the window does not run the check again.
        QWidget other;
        // Another window has to take the activation first; otherwise activating the form again
        // would change nothing and the repeat would not be tested.
        other.show();
        activate(other);
        activate(f);
        EXPECT_EQ(int(server.requests().size()), requestsAfterCheck);
        EXPECT_EQ(linhas(*dlg.redtResultado).size(), vistas.size());
        return ui::mrOk;
    });
    dlg.gerenciaConsultaClienteSefaz(500);

    // The green is written in numbers because Qt::green is the brighter 0, 255, 0.
    const QColor preto(Qt::black), verde(0, 128, 0), vermelho(Qt::red);
    // Ten lines: three of heading, five orders, the error line in place of the row for 5006, and
    // the closing rule. Red marks a blocked customer even when not consulted, as 5004 shows; not
    // consulted and not blocked stays black, as for 5005.
    const std::vector<std::pair<QString, QColor>> esperadas = {
        {"+--------+-------------------------------+-----------------+------------+", preto},
        {"| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |", preto},
        {"+--------+-------------------------------+-----------------+------------+", preto},
        {"|   50001|    5001-MERCADO BOM PRECO     | HABILITADO      |     NÃO    |", verde},
        {"|   50002|    5002-ACOUGUE SAO JORGE     | BLOQUEADO       |     SIM    |", vermelho},
        {"|   50003|    5003-JOAO DA SILVA         | HABILITADO      |     NÃO    |", verde},
        {"|   50004|    5004-SUPERMERCADO ESTRELA  | NAO CONSULTADO  |     SIM    |", vermelho},
        {"|   50005|    5005-DISTRIB CENTRO OESTE  | NAO CONSULTADO  |     NÃO    |", preto},
        {"***ERRO NA CONSULTA A SEFAZ***", vermelho},
        {"+--------+-------------------------------+-----------------+------------+", preto},
    };
    // Must stop the test on a mismatch, since the loop indexes vistas by the size of esperadas.
    ASSERT_EQ(vistas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(vistas[i].texto, esperadas[i].first) << i;
        EXPECT_EQ(vistas[i].cor, esperadas[i].second) << vistas[i].texto.toStdString();
    }
    // Only the companies not already blocked were asked for.
    EXPECT_EQ(requestsAfterCheck, 4);
    EXPECT_TRUE(dlg.bloqueado);
    // Customer codes, not order numbers, joined by a carriage return: 5002 blocked by this check
    // and 5004 blocked before it.
    EXPECT_EQ(dlg.sMsg, "5002\r5004");
    // 5005 the registry could not answer for; 5006's row failed: neither was checked.
    EXPECT_EQ(dlg.qtdeNaoConsultado, 2);
    EXPECT_TRUE(dlg.consultaConcluida);

    // What was recorded is committed: another session sees it.
    const std::string hoje = QDate::currentDate().toString("ddMMyyyy").toStdString();
    // 5006 has no row because the trigger refused it. 5005 keeps a row with the failure text but
    // no file, while an answered query stores its file under the document number plus the day,
    // ending in .xml.
    EXPECT_EQ(rows(admin.get(),
                   "SELECT codigo_cliente, tipo_consulta, tipo_ocorrencia, historico, usuario, "
                   "COALESCE(nome_arquivo, '<null>'), arquivo IS NOT NULL FROM ordax_fin.ocorrencia_cliente "
                   "ORDER BY codigo_cliente"),
              (std::vector<std::vector<std::string>>{
                  {"5001", "Z", "0", "Consulta Automática Sefaz", "ORDAX_CLERK",
                   "11.222.333/0001-81" + hoje + ".xml", "t"},
                  {"5002", "Z", "0", "Consulta Automática Sefaz", "ORDAX_CLERK",
                   "22.333.444/0001-90" + hoje + ".xml", "t"},
                  {"5005", "Z", "0",
                   "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com "
                   "conexão na Internet.",
                   "ORDAX_CLERK", "<null>", "f"},
              }));
    // The answer is stored exactly as the registry sent it.
    EXPECT_EQ(
        scalar(admin.get(), "SELECT arquivo FROM ordax_fin.ocorrencia_cliente WHERE codigo_cliente = 5001"),
        answer111("1"));
    // Filtering by user leaves the demo rows out; the total count below then shows that no further
    // block was added under another user.
    EXPECT_EQ(rows(admin.get(),
                   "SELECT codigo_cliente, tipo, motivo, tipo_motivo, usuario FROM "
                   "ordax_fin.historico_bloqueio_cliente "
                   "WHERE usuario = 'ORDAX_CLERK'"),
              (std::vector<std::vector<std::string>>{
                  {"5002", "B", "NEGATIVADO - INATIVO NA SEFAZ", "7", "ORDAX_CLERK"}}));
    EXPECT_EQ(std::stoi(scalar(admin.get(), "SELECT count(*) FROM ordax_fin.historico_bloqueio_cliente")),
              std::stoi(bloqueiosAntes) + 1);
    // A dash stands for NULL. 50004 stays untouched because its customer was already blocked;
    // 50005 gets 'N' for its own customer and keeps the 'X' marker for the remittance.
    EXPECT_EQ(rows(admin.get(),
                   "SELECT sequencial_pedido, coalesce(situacao_sefaz_expedicao, '-'), "
                   "coalesce(situacao_sefaz_remessa, '-') "
                   "FROM ordax_ven.pedido WHERE sequencial_romaneio = 500 ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"50001", "H", "-"},
                                                     {"50002", "B", "-"},
                                                     {"50003", "H", "-"},
                                                     {"50004", "-", "-"},
                                                     {"50005", "N", "X"}}));

    // The table is shared with the later tests, where an insert for 5006 has to succeed.
    exec(admin.get(), "DROP TRIGGER falha ON ordax_fin.ocorrencia_cliente");
}

TEST_F(ReleaseCheckTest, ManifestWithoutCheckedCategoriesShowsNothing) {
    TF_ExpedicaoNovoConsultaClienteSefaz dlg;
    // Leftovers of an earlier run are set by hand, to show that the call resets them even when
    // there is nothing to check.
    dlg.bloqueado = true;
    dlg.qtdeNaoConsultado = 3;
    dlg.gerenciaConsultaClienteSefaz(501);  // no form is run: the scripted service would fail
    EXPECT_FALSE(dlg.bloqueado);
    EXPECT_EQ(dlg.qtdeNaoConsultado, 0);
    EXPECT_FALSE(dlg.isVisible());
    // A manifest without orders needs no check either.
    dlg.gerenciaConsultaClienteSefaz(999999);
    EXPECT_FALSE(dlg.bloqueado);
}

TEST_F(ReleaseCheckTest, ReleaseAuthorisationNeedsTheRight) {
    TF_ExpedicaoNovoConsultaClienteSefaz dlg;
    // Answers the warning. No form answer is queued, because a clerk is turned away before the
    // login dialog is offered.
    ui_->answer(ui::mrOk);
    EXPECT_THROW(dlg.validarPedidosSemConsulta(), db::SilentAbort);
    ASSERT_EQ(ui_->questions().size(), 1u);
    EXPECT_EQ(ui_->last().text, "Usuário sem permissão para Liberar Romaneio");
    EXPECT_EQ(ui_->last().type, ui::DlgType::Warning);
}

// Each case types a user and password into a new dialog over the clerk's shared connection.
// Success depends on the rights of the login typed in, not on those of the connected user.
TEST_F(ReleaseCheckTest, LoginChecksTheRightOfWhoLoggedIn) {
    const QString supervisor = QString::fromStdString(PgSettings::passwordOf("ordax_supervisor"));
    const QString clerk = QString::fromStdString(PgSettings::passwordOf("ordax_clerk"));
    struct Case {
        const char* name;
        QString user, password;
        bool conectou;
        const char* message;  // nullptr: none, the dialog closes
        ui::DlgType type;
    };
    const Case cases[] = {
        {"user with the right", "ordax_supervisor", supervisor, true, nullptr, ui::DlgType::Information},
        {"user without the right", "ORDAX_CLERK", clerk, false, "Usuário sem permissão para Liberar Romaneio",
         ui::DlgType::Warning},
        {"wrong password", "ORDAX_SUPERVISOR", "errada", false, "Senha e usuário não combinam !",
         ui::DlgType::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list would otherwise grow from case to case and the fixed size and index below would
        // not hold.
        ui_->clearQuestions();
        TF_ExpedicaoLogin login;
        ui_->answerForm([&](ui::Form& f) {
            activate(f);
            EXPECT_EQ(login.E_Usuario->text(), "ORDAX_CLERK");
            // Focus needs an active window, hence the activation at the start of the handler.
            EXPECT_TRUE(login.E_Senha->hasFocus());
            login.E_Usuario->setText(c.user);
            login.E_Senha->setText(c.password);
            login.B_OK->click();
            // A refused login leaves the dialog open for another try; a successful one closes it
            // during the click.
            EXPECT_EQ(login.isVisible(), c.message != nullptr);
            if (QString(c.name) == "wrong password") login.grab().save("expedicao_login.png");
            // After a refusal the dialog is still open, so the handler has to cancel it.
            if (login.isVisible()) login.B_Cancela->click();
            return ui::mrNone;
        });
        // Queued after the form handler, in the order in which the two are needed: the message
        // appears while the handler is clicking OK.
        if (c.message) ui_->answer(ui::mrOk);
        login.showModal();
        EXPECT_EQ(login.Conectou, c.conectou);
        if (c.message) {
            ASSERT_EQ(ui_->questions().size(), 2u);
            EXPECT_EQ(ui_->questions()[1].text, c.message);
            EXPECT_EQ(ui_->questions()[1].type, c.type);
            // Stays empty even for the clerk, whose password was right but who lacks the
            // permission.
            EXPECT_TRUE(login.Current_User.isEmpty());
        } else {
            EXPECT_EQ(login.Current_User, "ORDAX_SUPERVISOR");
            EXPECT_GT(login.Codigo_User, 0);
        }
    }
}

TEST_F(ReleaseCheckTest, SupervisorAuthorisesThroughTheLogin) {
    // Replaces the clerk connection from SetUp, with which the call would abort before showing the
    // login.
    connectAs("ordax_supervisor");
    TF_ExpedicaoNovoConsultaClienteSefaz dlg;
    ui_->answerForm([&](ui::Form& f) {
        // The cast to a reference throws if a form other than the login is shown.
        auto& login = dynamic_cast<TF_ExpedicaoLogin&>(f);
        EXPECT_EQ(login.E_Usuario->text(), "ORDAX_SUPERVISOR");
        login.E_Senha->setText(QString::fromStdString(PgSettings::passwordOf("ordax_supervisor")));
        login.B_OK->click();
        return ui::mrNone;
    });
    EXPECT_TRUE(dlg.validarPedidosSemConsulta());
    ui_->answerForm([&](ui::Form& f) {
        dynamic_cast<TF_ExpedicaoLogin&>(f).B_Cancela->click();
        return ui::mrNone;
    });
    // Cancelling the login gives false, whereas a user without the right gets an exception.
    EXPECT_FALSE(dlg.validarPedidosSemConsulta());
}

TEST_F(ReleaseCheckTest, ExportWarehouseManifestChecksLocalOrdersAndTheRemittanceCustomer) {
    FakeHttpServer server;
    server.setHandler([](const RecordedRequest& r) {
        const std::string doc = r.queryValue("CNPJConsCad").value_or("");
        // The document number answered with "0" is the one that ends up blocked, customer 5006;
        // the others come back as enabled.
        return ScriptedReply::text(200, answer111(doc == "55.666.777/0001-24" ? "0" : "1"));
    });
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
    PgConn admin = connectAdmin();
    exec(admin.get(),
         "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, local_expedicao) VALUES (600, "
         "1, 'M')");
    // 60001 has local_expedicao 'L' and a remittance customer, so it needs two checks. 60002 has
    // 'A' and must be left out, with both statuses still NULL afterwards.
    exec(admin.get(),
         "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, "
         "codigo_cliente, "
         "codigo_cliente_remessa, sequencial_categoria_pedido, local_expedicao) VALUES "
         "(60001, 1, 600, 5001, 5006, 503, 'L'), (60002, 1, 600, 5002, NULL, 501, 'A')");

    TF_ExpedicaoNovoConsultaClienteSefaz dlg;
    ui_->answerForm([&](ui::Form& f) {
        activate(f);
        return ui::mrOk;
    });
    dlg.gerenciaConsultaClienteSefaz(600);
    const std::vector<Linha> vistas = linhas(*dlg.redtResultado);
    // Three heading lines, two customers and the closing rule. The order number is repeated on
    // both customer lines, as they belong to the same order.
    ASSERT_EQ(vistas.size(), 6u);
    EXPECT_EQ(vistas[3].texto, "|   60001|    5001-MERCADO BOM PRECO     | HABILITADO      |     NÃO    |");
    EXPECT_EQ(vistas[4].texto, "|   60001|    5006-FRIOS LITORAL         | BLOQUEADO       |     SIM    |");
    EXPECT_TRUE(dlg.bloqueado);
    EXPECT_EQ(dlg.sMsg, "5006");
    EXPECT_EQ(dlg.qtdeNaoConsultado, 0);
    EXPECT_EQ(rows(admin.get(),
                   "SELECT sequencial_pedido, coalesce(situacao_sefaz_expedicao, '-'), "
                   "coalesce(situacao_sefaz_remessa, '-') "
                   "FROM ordax_ven.pedido WHERE sequencial_romaneio = 600 ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"60001", "H", "B"}, {"60002", "-", "-"}}));
    // Leave the suite's database as the demo rows made it.
    exec(admin.get(), "DELETE FROM ordax_fin.ocorrencia_cliente WHERE usuario = 'ORDAX_CLERK'");
    exec(admin.get(), "DELETE FROM ordax_fin.historico_bloqueio_cliente WHERE usuario = 'ORDAX_CLERK'");
    // The orders go before the manifest they refer to.
    exec(admin.get(), "DELETE FROM ordax_ven.pedido WHERE sequencial_romaneio = 600");
    exec(admin.get(), "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = 600");
}

TEST_F(ReleaseCheckTest, WithoutSettingsEveryCompanyCountsAsNotChecked) {
    setEdocSettings("", "");
    PgConn admin = connectAdmin();
    // Removes the block that the demo manifest test records for 5002. With it in place, 5002 could
    // count as already blocked, like 5004, and the expected four would not be reached.
    exec(admin.get(),
         "DELETE FROM ordax_fin.historico_bloqueio_cliente WHERE codigo_cliente = 5002 AND usuario = "
         "'ORDAX_CLERK'");
    TF_ExpedicaoNovoConsultaClienteSefaz dlg;
    ui_->answerForm([&](ui::Form& f) {
        activate(f);
        return ui::mrOk;
    });
    dlg.gerenciaConsultaClienteSefaz(500);
    // 5001, 5002, 5005 and the remittance customer 5006: never shown as enabled or exempt.
    EXPECT_EQ(dlg.qtdeNaoConsultado, 4);
    // Customers that could not be checked are counted but not listed as blocked; just the earlier
    // block of 5004 appears.
    EXPECT_EQ(dlg.sMsg, "5004");
    // The occurrence carries no answer file when there was no answer.
    EXPECT_EQ(scalar(admin.get(),
                     "SELECT count(*) FROM ordax_fin.ocorrencia_cliente WHERE usuario = 'ORDAX_CLERK' "
                     "AND historico LIKE 'Não foi possível%' AND nome_arquivo IS NULL AND arquivo IS NULL "
                     "AND codigo_cliente IN (5001, 5002, 5006)"),
              "3");
    // Joining with NULL gives NULL in SQL, so "NN" proves that both statuses were written.
    EXPECT_EQ(scalar(admin.get(),
                     "SELECT situacao_sefaz_expedicao || situacao_sefaz_remessa FROM ordax_ven.pedido WHERE "
                     "sequencial_pedido = 50005"),
              "NN");
    exec(admin.get(), "DELETE FROM ordax_fin.ocorrencia_cliente WHERE usuario = 'ORDAX_CLERK'");
}
