// Hand-over of the host's session, the server-time check and the library's exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QToolButton>

#include "framework/datamodule_library.h"
#include "framework/library_globals.h"
#include "framework/tf_erro.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "host/exports.h"
#include "host/library.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/language.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::test;

namespace {

// Each test calls the module's entry points directly on a real database session, then checks what
// they leave in the database, in the library's globals and in the forms. SetUp opens the session
// and installs a scripted interaction that answers dialogs and turns its own complaints into test
// failures. A test hands the session over with DBSync first, and queues an answer before any call
// that opens a modal form. TearDown ends the library while the session is still open.
class HostShell : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        host_ = connectAs("ordax_host");
        exec(host_.get(), "SET ROLE ordax_user");
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        // Ownership moves to the ui layer on the next line, so this raw pointer is valid only
        // until TearDown puts the previous interaction back.
        script_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
    }
    // LibExit runs first, with the session and the scripted interaction still in place. It also
    // runs after a test that has already called it, so a second call must be harmless. The factory
    // and clock are reset because they may hold lambdas that refer to the fixture or to a finished
    // test's locals.
    void TearDown() override {
        LibExit();
        host::setManifestListFactory(nullptr);
        host::setLocalClock([] { return db::DateTime::now(); });
        ui::setInteraction(std::move(previous_));
    }
    // Numbers the rows from 1 in the order given, starting again on every call. Names and values
    // go into the SQL text as they are, so they must not contain a single quote.
    void writeRows(const std::vector<std::pair<std::string, std::string>>& rows) {
        int n = 0;
        for (const auto& [name, value] : rows) {
            const std::string sql = "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ('" +
                                    name + "', '" + value + "', " + std::to_string(++n) + ")";
            exec(host_.get(), sql);
        }
    }
    // Every list the host opens is an empty form, kept in `created_` (freed when the library frees it).
    void listasVazias() {
        // The library gets the raw pointer and owns the form. The QPointer here turns null when
        // the form is deleted, which is how the tests see it being freed.
        host::setManifestListFactory([this] {
            created_.emplace_back(new ui::Form());
            return created_.back().data();
        });
    }
    std::vector<QPointer<ui::Form>> created_;
    PgConn host_;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
};

}  // namespace

TEST_F(HostShell, HandOverReadsAndConsumesOnlyThisSessionsRows) {
    // Rows are read in n_value order: the later of two equal keys comes later.
    exec(host_.get(),
         "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES "
         "('*BDE*USER NAME', 'SEGUNDO', 5), ('*BDE*SERVER NAME', 'srv:1/db', 1), ('*BDE*USER NAME', "
         "'PRIMEIRO', 2),"
         "('*BDE*PASSWORD', 'a=b=c', 3), ('HOST_PROPRIO', 'x', 4)");
    // A second session with its own row: if the hand-over below read it, the active language would
    // be 3 instead of 1.
    PgConn other = connectAs("ordax_clerk");
    exec(other.get(), "SET ROLE ordax_user");
    exec(other.get(),
         "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");

    DBSync(nullptr, host_.get(), nullptr);
    const db::Connection& database = host::DataModule_Library->Database1;
    // The rows were inserted with n_value 5, 1, 2, 3, 4 and come out as 1, 2, 3, 5, without the
    // *BDE* prefix. Number 4, HOST_PROPRIO, has no such prefix and is left in the table.
    EXPECT_EQ(database.params(), (std::vector<std::string>{"SERVER NAME=srv:1/db", "USER NAME=PRIMEIRO",
                                                           "PASSWORD=a=b=c", "USER NAME=SEGUNDO"}));
    // Only the first equals sign separates name from value, so the password keeps its own.
    EXPECT_EQ(database.param("PASSWORD").value_or(""), "a=b=c");
    EXPECT_EQ(ui::activeLanguage(), 1);
    EXPECT_EQ(scalar(host_.get(), "SELECT string_agg(name, ',') FROM ordax.ordax_session"), "HOST_PROPRIO");
    EXPECT_EQ(scalar(other.get(), "SELECT count(*) FROM ordax.ordax_session"), "1");

    // A second hand-over without fresh rows leaves an empty list and language 1.
    ui::setLanguage(3);
    // The language was just set to 3, so the 1 below can only come from this call. The reference
    // taken earlier is read again afterwards, so a repeated hand-over has to keep the same
    // Database1 object.
    DBSync(nullptr, host_.get(), nullptr);
    EXPECT_TRUE(database.params().empty());
    EXPECT_EQ(ui::activeLanguage(), 1);
}

TEST_F(HostShell, LanguageOfTheHandOver) {
    // A null value means no row is written at all. A missing row and text that is not a number,
    // such as x2, both give language 1.
    const std::pair<const char*, int> cases[] = {{nullptr, 1}, {"", 1},  {"x2", 1},
                                                 {"2", 2},     {"3", 3}, {"1", 1}};
    for (const auto& [value, expected] : cases) {
        // Starts from a language other than the expected one, so a hand-over that changed nothing
        // would fail the case.
        ui::setLanguage(expected == 1 ? 2 : 1);
        if (value) writeRows({{"*BDE*LANGUAGE", value}});
        DBSync(nullptr, host_.get(), nullptr);
        EXPECT_EQ(ui::activeLanguage(), expected) << (value ? value : "(missing)");
    }
}

TEST_F(HostShell, ModuleStatementsRunInTheHostsTransaction) {
    exec(host_.get(), "BEGIN");
    exec(host_.get(), "SELECT ordax.pkg_ordax__set_empresa(1)");
    exec(host_.get(),
         "INSERT INTO ordax.preferencia_usuario (id_preferencia_usuario, username, form) VALUES (77, "
         "'ORDAX_HOST', 'nova')");
    // Called inside the host's open transaction, which it must neither commit nor roll back: a
    // commit here would let the row survive the ROLLBACK below.
    DBSync(nullptr, host_.get(), nullptr);
    // The row is not committed yet, so it can be found only by a query on the host's own session.
    // After the rollback the same lookup must give null, which also rules out a remembered result.
    EXPECT_EQ(framework::BuscaValor("ordax.preferencia_usuario", "form", "id_preferencia_usuario", "",
                                    db::Value(77))
                  .asString(),
              "nova");
    exec(host_.get(), "ROLLBACK");
    EXPECT_TRUE(framework::BuscaValor("ordax.preferencia_usuario", "form", "id_preferencia_usuario", "",
                                      db::Value(77))
                    .isNull());
}

TEST_F(HostShell, ServerTimeCheckOfTheModalList) {
    DBSync(nullptr, host_.get(), nullptr);
    exec(host_.get(), "SET ordax.test_clock_fixed = '2026-12-17 12:00:00'");
    const db::DateTime server = db::DateTime::fromParts(2026, 12, 17, 12, 0, 0);
    // An eighth of a day is three hours. Against a server time of 12:00:00, local times from
    // 09:00:00 to 15:00:00 open the list, both limits included, while 08:59:59 and 15:00:01 bring
    // the warning.
    const int64_t eighth = db::DateTime::kUsecPerDay / 8;
    struct Case {
        int64_t localMinusServer;
        bool showsList;
    };
    const Case cases[] = {
        {0, true}, {eighth, true}, {-eighth, true}, {eighth + 1000000, false}, {-eighth - 1000000, false}};
    for (const auto& c : cases) {
        QPointer<ui::Form> created;
        host::setManifestListFactory([&] { return created = new ui::Form(); });
        host::setLocalClock([&] { return server.addUsecs(c.localMinusServer); });
        if (c.showsList) {
            script_->answerForm([](ui::Form&) { return ui::mrOk; });
        } else {
            script_->answer(ui::mrOk);
        }
        // Drops the questions recorded for earlier cases, so that the count of one below covers
        // this call alone: either the list or the warning, never both.
        script_->clearQuestions();
        executa_romaneio(nullptr, true);
        ASSERT_EQ(script_->questions().size(), 1u) << c.localMinusServer;
        if (c.showsList) {
            EXPECT_EQ(script_->last().kind, ui::ScriptedInteraction::Kind::Form);
        } else {
            EXPECT_EQ(script_->last().kind, ui::ScriptedInteraction::Kind::MessageDlg);
            EXPECT_EQ(script_->last().text, "Data/hora do servidor é muito diferente do computador local.");
            EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
        }
        // Also holds for a refused case in which the factory never ran, since the pointer starts
        // out null.
        EXPECT_TRUE(created.isNull()) << "the list is freed after a modal call";
        EXPECT_EQ(host::F_Romaneio, nullptr);
    }
}

TEST_F(HostShell, ModelessListsLiveUntilLibExit) {
    DBSync(nullptr, host_.get(), nullptr);
    listasVazias();
    auto& created = created_;
    executa_romaneio(nullptr, false);
    // A second call opens another list instead of reusing the first, and F_Romaneio moves on to
    // the newer one.
    executa_romaneio(nullptr, false);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_TRUE(script_->questions().empty());
    EXPECT_TRUE(created[0]->isVisible());
    EXPECT_EQ(host::F_Romaneio, created[1].data());
    created[0]->close();
    EXPECT_FALSE(created[0].isNull()) << "a closed modeless list stays alive";

    // The lookup form is watched through its own QPointer, because a global set to null would not
    // prove that the form was deleted.
    ASSERT_NE(framework::F_PesquisaGlobal5, nullptr);
    QPointer<QWidget> lookup = framework::F_PesquisaGlobal5;
    LibExit();
    EXPECT_TRUE(lookup.isNull());
    EXPECT_EQ(framework::F_PesquisaGlobal, nullptr);
    EXPECT_EQ(framework::F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(framework::F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(framework::F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(framework::F_Erro, nullptr);
    EXPECT_TRUE(created[0].isNull());
    EXPECT_TRUE(created[1].isNull());
    EXPECT_EQ(host::F_Romaneio, nullptr);
    EXPECT_EQ(host::DataModule_Library, nullptr);
    // The host's session survives the exit.
    EXPECT_EQ(scalar(host_.get(), "SELECT 1"), "1");
}

// A modeless list whose server-time read fails is never shown: it goes at once (not only at
// LibExit), and the list shown before stays the current one.
TEST_F(HostShell, ModelessListWhoseServerTimeReadFailsIsFreed) {
    DBSync(nullptr, host_.get(), nullptr);
    listasVazias();
    auto& created = created_;
    executa_romaneio(nullptr, false);
    ASSERT_EQ(created.size(), 1u);

    // The server's clock setting cannot be read as a time: ordax.sysdate() fails.
    exec(host_.get(), "SET ordax.test_clock_fixed = 'not a time'");
    int erros = 0;
    script_->answerForm([&](ui::Form& f) {
        EXPECT_NE(dynamic_cast<framework::TF_Erro*>(&f), nullptr);
        ++erros;
        return ui::mrOk;
    });
    // The first list was opened while the server clock could still be read; only this call meets
    // the failure, which must show the error form exactly once.
    executa_romaneio(nullptr, false);
    EXPECT_EQ(erros, 1);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_TRUE(created[1].isNull()) << "the list that was never shown is freed";
    EXPECT_FALSE(created[0].isNull());
    EXPECT_EQ(host::F_Romaneio, created[0].data());
}

// The host's "Romaneios": the list opens, and its New and Alter open the manifest editor over the
// list's row.
TEST_F(HostShell, RomaneiosNewAndAlterOpenTheManifestEditor) {
    // No list factory is set in this test, so the module builds its real manifest list, and this
    // row gives Alter a known manifest to open.
    exec(host_.get(),
         "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data) "
         "VALUES (4242, 1, 'A', localtimestamp(0))");
    DBSync(nullptr, host_.get(), nullptr);
    executa_romaneio(nullptr, false);
    auto* lista = qobject_cast<manifests::TF_Romaneio*>(host::F_Romaneio);
    ASSERT_NE(lista, nullptr);
    int vistos = 0;
    // Runs while the editor is open, inside the button's click. The cast to a reference throws if
    // any other form appears.
    auto olha = [&](ui::Form& f) {
        auto& e = dynamic_cast<manifests::TF_Romaneio_Detalhe&>(f);
        EXPECT_EQ(&e.lista(), lista);
        EXPECT_EQ(e.windowTitle(), "Detalhes Romaneio");
        EXPECT_EQ(e.DBText3->text().toDouble(),
                  lista->Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asDouble());
        const QImage imagem = e.grab().toImage();
        EXPECT_FALSE(imagem.isNull());
        imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) +
                    "/host_romaneios_editor_" + QString::number(++vistos) + ".png");
        // Drops the pending insert or edit on the list's dataset, so the list is free to move to
        // row 4242 for the second half.
        lista->Q_Romaneio.cancel();
        return ui::mrCancel;
    };
    script_->answerForm(olha);
    lista->B_Novo->click();
    script_->answerForm(olha);
    ASSERT_TRUE(lista->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(4242)));
    lista->B_Altera->click();
    // Without this count, a button that opened nothing would go unnoticed, as the checks on the
    // editor sit in the callback.
    EXPECT_EQ(vistos, 2);
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}
