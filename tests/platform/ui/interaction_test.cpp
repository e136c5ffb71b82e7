// The interaction service (scripted for tests) and the handler guard.
#include "platform/ui/interaction.h"

#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "platform/db/error.h"
#include "platform/ui/form.h"
#include "ui_fixture.h"

namespace ordax::ui {
namespace {

using testing::UiTest;

// Drives a scripted interaction service: a test queues answers, the code under test asks through
// messageDlg() or interaction(), and the questions are recorded for checking afterwards. Answers
// have to be queued before the question, because an unanswered one is reported and treated as
// Cancel. The later tests throw from handlers wrapped by connectGuarded(), guarded() and
// deliverGuarded(), then check whether the message reaches the error sink, becomes a dialog, or is
// dropped.
TEST_F(UiTest, ScriptedQuestionIsAnsweredAndRecorded) {
    // Answers are taken in the order queued, so this chain mirrors the four calls below; the
    // std::nullopt at the end plays a cancelled input box.
    ui->answer(mrNo)
        .answerInput(QStringLiteral("42"))
        .answerFile(QStringLiteral("/tmp/out"))
        .answerInput(std::nullopt);

    EXPECT_EQ(messageDlg(QStringLiteral("Deseja excluir registro?"), DlgType::Confirmation, mbYesNo), mrNo);
    EXPECT_EQ(interaction().inputBox(QStringLiteral("Valor igual a"), QStringLiteral("Valor"), QString()),
              QStringLiteral("42"));
    FileDialogOptions o;
    o.title = QStringLiteral("Exportar dados do grid");
    o.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    // The default extension is used literally and wins over the filter's patterns: "/tmp/out" plus
    // "." plus "Null" gives "/tmp/out.Null".
    o.defaultExt = QStringLiteral("Null");
    // A typed name without extension gets the default extension.
    EXPECT_EQ(interaction().saveFileName(o), QStringLiteral("/tmp/out.Null"));
    EXPECT_EQ(interaction().inputBox(QStringLiteral("Maior que"), QString(), QString()), std::nullopt);

    // ASSERT rather than EXPECT, since the lines below index into this list.
    ASSERT_EQ(ui->questions().size(), 4u);
    const auto& q = ui->questions()[0];
    EXPECT_EQ(q.kind, ScriptedInteraction::Kind::MessageDlg);
    EXPECT_EQ(q.text, QStringLiteral("Deseja excluir registro?"));
    // No caption was passed to messageDlg(); it is derived from DlgType::Confirmation.
    EXPECT_EQ(q.caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(q.type, DlgType::Confirmation);
    EXPECT_EQ(q.buttons, mbYesNo);
    // Index 2 is the file dialog, the third question asked; its title is recorded as caption and
    // its filter as value.
    EXPECT_EQ(ui->questions()[2].caption, QStringLiteral("Exportar dados do grid"));
    EXPECT_EQ(ui->questions()[2].value, o.filter);
}

// The expected texts hold only while Portuguese is active; under English the same Confirmation
// type gives "Confirm".
TEST_F(UiTest, MessageDialogCaptionsAndButtons) {
    EXPECT_EQ(dialogCaption(DlgType::Warning), QStringLiteral("Aviso"));
    EXPECT_EQ(dialogCaption(DlgType::Error), QStringLiteral("Erro"));
    EXPECT_EQ(dialogCaption(DlgType::Information), QStringLiteral("Informação"));
    EXPECT_EQ(dialogCaption(DlgType::Confirmation), QStringLiteral("Confirmação"));
    EXPECT_EQ(buttonList(mbYesNoCancel), (QList<DlgButton>{mbYes, mbNo, mbCancel}));
    EXPECT_EQ(buttonCaption(mbYes), QStringLiteral("&Sim"));
    EXPECT_EQ(buttonCaption(mbNo), QStringLiteral("&Não"));
    EXPECT_EQ(buttonResult(mbCancel), mrCancel);

    ui->answer(mrOk);
    // Unlike messageDlg(), messageBox() takes its caption from the caller, so "Atenção" is
    // recorded instead of the "Aviso" that belongs to a warning dialog.
    interaction().messageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"),
                             BoxIcon::Warning, mbOK);
    EXPECT_EQ(ui->last().kind, ScriptedInteraction::Kind::MessageBox);
    EXPECT_EQ(ui->last().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(ui->last().icon, BoxIcon::Warning);
}

TEST(ScriptedInteraction, UnexpectedQuestionFailsInsteadOfBlocking) {
    ordax::test::qtApp();
    QStringList reported;
    // A separate instance with its own callback lets the expected failures be collected and
    // counted here.
    ScriptedInteraction s([&](const QString& why) { reported << why; });
    // No answer queued: the question is reported and answered with Cancel at once.
    EXPECT_EQ(s.messageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), DlgType::Confirmation,
                           mbYesNo),
              mrCancel);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Arquivo já existe"))) << reported[0].toStdString();

    // An answer of the wrong kind is not silently used for another question.
    s.answerFile(QStringLiteral("/tmp/x.xlsx"));
    EXPECT_EQ(s.inputBox(QStringLiteral("Valor"), QString(), QString()), std::nullopt);
    EXPECT_EQ(reported.size(), 2);
    s.answerFile(QString());
    s.openFileName({});

    // Nor is an answer with a button the dialog does not offer.
    s.answer(mrYes);
    s.messageDlg(QStringLiteral("Exportação do grid concluída."), DlgType::Information, mbOK);
    // The three reports come from the unanswered messageDlg(), the mismatched inputBox() and this
    // mbOK dialog answered with Yes; openFileName() had a file answer and added none.
    EXPECT_EQ(reported.size(), 3);
}

TEST_F(UiTest, HandlerGuardSendsErrorsToTheSinkAndKeepsRunning) {
    QPushButton silent, failing, fine;
    int ran = 0;
    // Qt does not support exceptions leaving a slot, so the guard must stop them inside the
    // handler. Counting before the throw proves that the handler was entered.
    connectGuarded(&silent, &QPushButton::clicked, &silent, [&] {
        ++ran;
        throw db::SilentAbort();
    });
    connectGuarded(&failing, &QPushButton::clicked, &failing, [&] {
        ++ran;
        throw db::DbError("ERROR:  duplicate key value", "23505", "duplicate key value");
    });
    connectGuarded(&fine, &QPushButton::clicked, &fine, [&] { ++ran; });

    silent.click();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(ui->questions().empty());  // a silent cancel shows nothing

    failing.click();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("duplicate key value"), std::string::npos);

    fine.click();
    QCoreApplication::processEvents();
    // One run per button: the two handlers that threw did not keep the third from running.
    EXPECT_EQ(ran, 3);
}

TEST_F(UiTest, DefaultSinkShowsAnErrorDialog) {
    // Without a sink, guarded() falls back to an error dialog with the exception's what() as text.
    // That dialog goes through the same scripted service, hence the mrOk queued before the throw.
    setErrorSink(nullptr);
    ui->answer(mrOk);
    guarded([] { throw std::runtime_error("Falhou"); });
    ASSERT_EQ(ui->questions().size(), 1u);
    EXPECT_EQ(ui->last().text, QStringLiteral("Falhou"));
    EXPECT_EQ(ui->last().type, DlgType::Error);
}

TEST_F(UiTest, BackstopCatchesWhatReachesTheEventLoop) {
    // A throwing callable counts as not delivered: the result is false and the message still goes
    // to the sink.
    bool delivered = deliverGuarded([]() -> bool { throw std::runtime_error("from an event"); });
    EXPECT_FALSE(delivered);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "from an event");
}

}  // namespace
}  // namespace ordax::ui
