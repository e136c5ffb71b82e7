// The error form: the user text from the database, the raw text when the database cannot answer,
// the technical information on the clipboard, and nothing escaping from the form itself.
#include "framework/tf_erro.h"

#include <QClipboard>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "dialog_fixture.h"
#include "framework/tf_processar_contabilizacao_inconsistencia.h"
#include "framework/u_ordax.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/ui/data_grid.h"

namespace ordax::framework {
namespace {

using testing::DialogDbTest;

class ErroTest : public DialogDbTest {
  protected:
    void SetUp() override {
        DialogDbTest::SetUp();
        auto admin = ordax::test::connectAdmin();
        ordax::test::exec(admin.get(),
                          "CREATE TABLE IF NOT EXISTS public.teste_erro (valor integer CONSTRAINT "
                          "ck_teste_erro_valor CHECK (valor > 0));"
                          "GRANT ALL ON public.teste_erro TO PUBLIC;"
                          "INSERT INTO ordax.mensagem_erro (chave, mensagem) VALUES ('ck_teste_erro_valor', "
                          "'O valor deve ser positivo.')"
                          " ON CONFLICT DO NOTHING");
        form = std::make_unique<TF_Erro>();
        form->installAsErrorSink();
    }
    void TearDown() override {
        form.reset();
        DialogDbTest::TearDown();
    }
    // The form's next modal run records what it shows and ends with OK.
    void expectForm() {
        ui->answerForm([this](ui::Form& f) {
            shown.push_back(static_cast<TF_Erro&>(f).Memo1->toPlainText());
            static_cast<TF_Erro&>(f).B_OK->click();
            return f.modalResult();
        });
    }
    // A handler that fails the way a form's handler would.
    void failingHandler(const std::string& sql) {
        ui::guarded([&] { db->execute(sql); });
    }

    std::unique_ptr<TF_Erro> form;
    QStringList shown;
};

TEST_F(ErroTest, DatabaseErrorShowsTheMappedTextAndKeepsTheRawOne) {
    expectForm();
    failingHandler("INSERT INTO public.teste_erro VALUES (-1)");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "O valor deve ser positivo.");
    EXPECT_TRUE(form->sMensagemTecnica.contains("ck_teste_erro_valor"))
        << form->sMensagemTecnica.toStdString();
    EXPECT_EQ(ui->last().kind, ui::ScriptedInteraction::Kind::Form);

    // Unmapped errors show the server's message without its prefix and context lines.
    expectForm();
    failingHandler("SELECT 1/0");
    EXPECT_EQ(shown.back(), "division by zero");

    form->CopiarInformacoesTecnicas1Click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\ndivision by zero\n\n****** Mensagem Técnica ******\n" +
                  form->sMensagemTecnica);
    EXPECT_TRUE(form->sMensagemTecnica.startsWith("ERROR:"));
}

// A message of several lines (a text and a service's answer under it) is shown whole; only the
// server's position and context lines are left to the technical text.
TEST_F(ErroTest, MessagesOfSeveralLinesAreShownWhole) {
    struct Caso {
        const char* nome;
        std::function<void()> falha;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"rule",
         [] { throw std::runtime_error("Erro ao consultar o CEP.\nResposta do servidor: 404 Not Found"); },
         "Erro ao consultar o CEP.\nResposta do servidor: 404 Not Found"},
        {"routine",
         [this] {
             db->execute(
                 "DO $$BEGIN RAISE EXCEPTION E'Cliente bloqueado.\\nMotivo: cadastro vencido'; END$$");
         },
         "Cliente bloqueado.\nMotivo: cadastro vencido"},
        {"position", [this] { db->execute("SELECT CAST('abc' AS integer)"); },
         "invalid input syntax for type integer: \"abc\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        expectForm();
        ui::guarded(c.falha);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.back(), QString::fromUtf8(c.mostrado));
    }
    EXPECT_TRUE(form->sMensagemTecnica.contains("LINE 1:")) << form->sMensagemTecnica.toStdString();
}

TEST_F(ErroTest, AbortedTransactionShowsTheRawTextAndTheProgramGoesOn) {
    db->startTransaction();
    EXPECT_THROW(db->execute("SELECT 1/0"), db::DbError);
    // The transaction is now aborted: the database cannot give the user text.
    expectForm();
    failingHandler("INSERT INTO public.teste_erro VALUES (-1)");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("current transaction is aborted")) << shown[0].toStdString();
    EXPECT_EQ(shown[0], form->sMensagemTecnica);

    db->rollback();
    EXPECT_EQ(db->scalar("SELECT 2").asInt(), 2);
    // A rule's own message goes through the same way.
    expectForm();
    ui::guarded([] { throw std::runtime_error("Informe o cliente."); });
    EXPECT_EQ(shown.back(), "Informe o cliente.");
}

TEST_F(ErroTest, NothingEscapesTheErrorForm) {
    // Showing the form fails: the message still reaches the user as a plain dialog.
    ui->answerForm([](ui::Form&) -> ui::ModalResult { throw std::runtime_error("janela"); });
    ui->answer(ui::mrOk);
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("Falha de teste"); }));
    EXPECT_EQ(ui->last().kind, ui::ScriptedInteraction::Kind::MessageDlg);
    EXPECT_EQ(ui->last().text, "Falha de teste");

    // Without a usable connection the raw text is shown.
    db.reset();
    expectForm();
    ui::guarded([] { throw std::runtime_error("ERROR:  sem banco"); });
    EXPECT_EQ(shown.back(), "ERROR:  sem banco");
}

// Texts of every item of a produced report's first page.
QStringList textos(const report::Document& doc) {
    QStringList out;
    for (const auto& item : doc.pages.at(0).items) out << doc.textOf(item, 0);
    return out;
}

TEST_F(ErroTest, AccountingErrorListsThisSessionsInconsistenciesThenClearsThem) {
    db->execute("SELECT ordax.pkg_ordax__set_empresa(1)");
    // The host's posting recorded two refusals in this session and one in another.
    const std::string sessao = "'" + db->scalar("SELECT ordax.sessao_atual()").asString() + "'";
    const std::string recusa =
        "INSERT INTO ordax_fis.contabilizacao_recusada"
        " (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES ";
    auto admin = ordax::test::connectAdmin();
    for (const std::string& linha :
         {"(" + sessao + ", 1, '2026-12-17', 'NF-10', 'NFS', '10', 'Conta contábil não cadastrada')",
          "(" + sessao + ", 1, '2026-12-16', 'NF-9', 'NFE', '9', repeat('x', 300))",
          std::string("('outra sessao', 1, '2026-12-16', 'NF-2', 'NFE', '2', 'de outro usuário')")})
        ordax::test::exec(admin.get(), recusa + linha);
    ordax::test::exec(
        admin.get(),
        "INSERT INTO ordax_fis.inconsistencia_contabilizacao (sessao, codigo_empresa, chave, descricao_erro)"
        " VALUES ('outra sessao', 1, 'NF-1', 'de outro usuário')");
    const QString hoje = QString::fromStdString(db::dateToText(DataHoraServidor().date()));
    QTemporaryDir dir;
    ui->answerForm([&](ui::Form& f) {
        auto& lista = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        EXPECT_EQ(lista.windowTitle(), "Inconsistências Contábeis");
        EXPECT_EQ(lista.Q_Inconsistencia.recordCount(), 2);
        EXPECT_EQ(lista.Q_Inconsistencia.fieldByName("chave").asString(), "NF-9");  // by date
        EXPECT_EQ(lista.Q_Inconsistencia.fieldByName("descricao").asString().size(), 250u);
        EXPECT_EQ(lista.DBGrid1->footerText(0), "Total: 2");
        EXPECT_EQ(lista.sEmpresaContabil, RazaoSocialDaEmpresa(1));
        EXPECT_EQ(lista.sPeriodoContabil, hoje + " a " + hoje);
        auto relatorio = lista.Relatorio();
        const QStringList t = textos(report::produce(*relatorio));
        for (const QString& esperado :
             {QString("Relação Inconsistências Contabilização"), QString("Período:"), hoje + " a " + hoje,
              RazaoSocialDaEmpresa(1), QString("Conta contábil não cadastrada"),
              QString("Ordax - Sistemas Corporativos - RB"), QString("Pag.:"), QString("1")})
            EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString();
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("lista.pdf"));
        lista.imprime(printer);
        return ui::mrOk;
    });
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("ERROR:  CTB_ONLINE: lançamento recusado"); }));
    EXPECT_EQ(ui->questions().size(), 1u);  // the list, and no message besides it
    EXPECT_GT(QFileInfo(dir.filePath("lista.pdf")).size(), 0);
    // This session's rows are gone, another user's stay (and the module's session never sees them).
    EXPECT_EQ(db->scalar("SELECT count(*) FROM ordax_fis.inconsistencia_contabilizacao").asInt(), 0);
    EXPECT_EQ(ordax::test::scalar(admin.get(),
                                  "SELECT string_agg(sessao, ',') FROM ordax_fis.inconsistencia_contabilizacao"),
              "outra sessao");
    EXPECT_EQ(ordax::test::scalar(admin.get(),
                                  "SELECT string_agg(sessao, ',') FROM ordax_fis.contabilizacao_recusada"),
              "outra sessao");

    // Nothing recorded: nothing shown, and nothing of the others cleared.
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("CTB_ONLINE"); }));
    EXPECT_EQ(ui->questions().size(), 1u);
    EXPECT_EQ(ordax::test::scalar(admin.get(), "SELECT count(*) FROM ordax_fis.inconsistencia_contabilizacao"), "1");
}

// The form as a clerk sees it with a message and a service's answer under it: all of it in view.
TEST_F(ErroTest, Screenshot) {
    ui->answerForm([&](ui::Form& f) {
        auto& erro = static_cast<TF_Erro&>(f);
        QCoreApplication::processEvents();
        testing::expectWholeOnScreen(f, "tf_erro.png");
        EXPECT_EQ(erro.Memo1->toPlainText(),
                  "Não foi possível consultar o CEP.\nResposta do servidor: 503 Service Unavailable");
        EXPECT_EQ(erro.Memo1->verticalScrollBar()->maximum(), 0)
            << "part of the message is scrolled out of view";
        return ui::mrOk;
    });
    ui::guarded([] {
        throw std::runtime_error(
            "Não foi possível consultar o CEP.\nResposta do servidor: 503 Service Unavailable");
    });
}

}  // namespace
}  // namespace ordax::framework
