/*
 * Drives the report preview window as a user would, with key presses, button clicks and typed page
 * numbers, then checks page, scroll position, zoom, dialogs and captions. The fixture swaps in a
 * scripted interaction and an error sink before each test and puts the earlier ones back
 * afterwards. Answers are queued before the action that opens the dialog, and are used up in that
 * order. Rows are declared before the report that points to them, so they outlive it.
 */
#include "platform/report/preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/ui/guard.h"
#include "platform/ui/language.h"
#include "platform/ui/num_edit.h"
#include "platform/ui/scripted_interaction.h"
#include "report_fixture.h"
#include "support/qt_test.h"

using namespace ordax::report;
using namespace ordax::report::test;

using ordax::ui::ScriptedInteraction;

namespace {

// sendEvent delivers at once and does not take ownership, so the event can live on the stack and
// the caller can check the result on the next line.
void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, m);
    QApplication::sendEvent(w, &e);
}

// Every dialog is scripted (an unexpected one fails the test); errors that reach the handler
// guard are collected.
class Preview : public ::testing::Test {
  protected:
    // Qt widgets need an application object, and the constructor runs before a test body creates
    // any.
    Preview() { ordax::test::qtApp(); }
    void SetUp() override {
        auto s = std::make_unique<ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        // Keeps a plain pointer before ownership moves to the interaction service; it stays usable
        // until TearDown puts the previous interaction back.
        ui = s.get();
        previous_ = ordax::ui::setInteraction(std::move(s));
        // Rethrowing is how the message is reached from an exception_ptr. The sink captures this,
        // so it must be replaced before the fixture is destroyed.
        previousSink_ = ordax::ui::setErrorSink([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                errors.push_back(ex.what());
            }
        });
    }
    void TearDown() override {
        // An answer left over means an expected dialog never opened. This must come before the
        // interaction is restored, which gives up the scripted one.
        EXPECT_EQ(ui->pendingAnswers(), 0);
        ordax::ui::setErrorSink(previousSink_);
        ordax::ui::setInteraction(std::move(previous_));
    }
    ScriptedInteraction* ui = nullptr;
    std::vector<std::string> errors;

  private:
    std::unique_ptr<ordax::ui::Interaction> previous_;
    ordax::ui::ErrorSink previousSink_;
};

}  // namespace

TEST_F(Preview, PagesWithTheKeysOfThePageEdit) {
    // 150 rows are meant to fill at least three pages, which the paging steps need and the
    // ASSERT_GE below confirms.
    const MemoryRowSource rows = salesRows(150);
    Report r = salesReport(&rows);
    TF_Preview preview;
    preview.setReport(r);
    preview.resize(900, 700);
    preview.show();
    QApplication::processEvents();
    ASSERT_TRUE(preview.Executed);
    ASSERT_GE(preview.pageCount(), 3);
    // Pages count from 0 in the code and from 1 on screen: with 3 pages, last is 2 and the edit
    // shows "3".
    const int last = preview.pageCount() - 1;
    auto* edit = preview.findChild<ordax::ui::TNumEdit*>("NumEdit1");
    auto* zoom = preview.findChild<QComboBox*>("AdrockComboBox1");
    auto* status = preview.findChild<QLabel*>("L_Status");
    QScrollBar* v = preview.findChild<QScrollArea*>("ppViewer1")->verticalScrollBar();
    ASSERT_TRUE(edit && zoom && status);
    EXPECT_EQ(preview.windowTitle(), "Visualização");
    EXPECT_EQ(zoom->currentText(), "Largura da Página");
    EXPECT_EQ(zoom->count(), 9);

    key(edit, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(preview.currentPage(), last);
    EXPECT_EQ(edit->text(), QString::number(last + 1));
    EXPECT_EQ(status->text(), QString("Página %1 de %1").arg(last + 1));
    key(edit, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(preview.currentPage(), 0);

    // At page width the page is taller than the view: Page Down scrolls first, then turns the page.
    ASSERT_GT(v->maximum(), 0);
    // Caps the loop so that a Page Down that fails to scroll cannot hang the test; the page checks
    // that follow would then fail.
    int guard = 0;
    while (v->value() < v->maximum() && ++guard < 100) key(edit, Qt::Key_PageDown);
    // Reaching the bottom does not turn the page by itself; that takes one more press.
    EXPECT_EQ(preview.currentPage(), 0);
    key(edit, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(v->value(), v->minimum());
    key(edit, Qt::Key_PageUp);  // at the top: back to the previous page, at its bottom
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_EQ(v->value(), v->maximum());
    key(edit, Qt::Key_Home);
    EXPECT_EQ(v->value(), v->minimum());
    key(edit, Qt::Key_Down);
    EXPECT_EQ(v->value(), v->singleStep());

    // Typing a page number and Enter; a number past the end goes to the last page.
    edit->setText("2");
    // The typed number takes effect on Enter and counts from 1, so "2" is page index 1.
    key(edit, Qt::Key_Return);
    EXPECT_EQ(preview.currentPage(), 1);
    edit->setText("999");
    key(edit, Qt::Key_Return);
    EXPECT_EQ(preview.currentPage(), last);

    // Buttons and zoom.
    preview.findChild<QToolButton*>("B_Primeira")->click();
    // The previous step ended on the last page, so arriving at index 1 proves that both the
    // first-page and next-page clicks worked.
    preview.findChild<QToolButton*>("B_Proxima")->click();
    EXPECT_EQ(preview.currentPage(), 1);
    preview.findChild<QToolButton*>("B_Anterior")->click();
    EXPECT_EQ(preview.currentPage(), 0);
    preview.setZoomItem(7);  // 100%
    // 100% corresponds to 96 dpi, so 50% gives 96 × 0.5 = 48.
    EXPECT_DOUBLE_EQ(preview.zoomDpi(), 96);
    preview.setZoomItem(5);  // 50%
    EXPECT_DOUBLE_EQ(preview.zoomDpi(), 48);

    // Esc closes.
    key(edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(Preview, RunsModallyPrintsAndExports) {
    QTemporaryDir dir;
    const MemoryRowSource rows = salesRows(20);
    Report r = salesReport(&rows);
    TF_Preview preview;
    // Only queued here. The callback runs while Execute, further down, holds the form open
    // modally, so it plays the user inside that call.
    ui->answerForm([&](ordax::ui::Form& form) {
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(preview.Executed);

        // Printing: the print dialog through the interaction service, then the pages.
        QPrinter printer(QPrinter::HighResolution);
        // Writing to a PDF file lets the test run without a printer and read the printed text
        // back.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("impresso.pdf"));
        ui->answerPrint(true);
        preview.printReport(printer);
        EXPECT_TRUE(pdfText(dir.filePath("impresso.pdf")).contains("Cliente 020"));
        ui->answerPrint(false);  // Ctrl+P, cancelled
        key(&preview, Qt::Key_P, Qt::ControlModifier);
        // Shows that Ctrl+P did reach the print dialog, which a cancelled print would otherwise
        // leave unproven.
        EXPECT_EQ(ui->last().kind, ScriptedInteraction::Kind::Print);

        // Export: a name without extension gets ".pdf"; an existing file is overwritten only on Yes.
        ui->answerFile(dir.filePath("exportado")).answer(ordax::ui::mrOk);
        // Two answers are used in turn: the file name, then Ok for the success message.
        preview.findChild<QToolButton*>("B_Exportar")->click();
        EXPECT_TRUE(QFile::exists(dir.filePath("exportado.pdf")));
        EXPECT_EQ(ui->last().text, "Relatório exportado com sucesso");
        // Emptying the file makes an overwrite visible: the size stays 0 after No and grows after
        // Yes.
        QFile::resize(dir.filePath("exportado.pdf"), 0);
        ui->answerFile(dir.filePath("exportado")).answer(ordax::ui::mrNo);
        preview.findChild<QToolButton*>("B_Exportar")->click();
        EXPECT_EQ(ui->last().text,
                  "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
        EXPECT_EQ(ui->last().type, ordax::ui::DlgType::Warning);
        EXPECT_EQ(QFileInfo(dir.filePath("exportado.pdf")).size(), 0);
        // Three answers this time: the file name, Yes to overwriting, and Ok for the success
        // message.
        ui->answerFile(dir.filePath("exportado.pdf")).answer(ordax::ui::mrYes).answer(ordax::ui::mrOk);
        preview.findChild<QToolButton*>("B_Exportar")->click();
        EXPECT_GT(QFileInfo(dir.filePath("exportado.pdf")).size(), 0);

        QImage shot(preview.size(), QImage::Format_RGB32);
        preview.render(&shot);
        keepPicture(shot, "preview_window.png");
        key(&preview, Qt::Key_Escape);  // Esc leaves
        EXPECT_FALSE(form.isVisible());
        // Esc has already closed the form, so the callback has no result of its own to give.
        return ordax::ui::mrNone;
    });
    preview.Execute(r);
    EXPECT_TRUE(errors.empty());

    // The extension is recognised in either case and kept as typed; a different one is not
    // replaced but gets ".pdf" after it.
    EXPECT_EQ(withPdfExtension("a/b.PDF"), "a/b.PDF");
    EXPECT_EQ(withPdfExtension("a/b.txt"), "a/b.txt.pdf");
    EXPECT_EQ(withPdfExtension("a/b"), "a/b.pdf");
}

TEST_F(Preview, AFailingReportNeverEscapesIntoTheEventLoop) {
    Report r;
    r.beforePrint = [](Report&) { throw std::runtime_error("sem conexão"); };
    TF_Preview preview;
    // Execute produces the report first, so the exception goes straight to the caller and not to
    // the error sink.
    EXPECT_THROW(preview.Execute(r), std::runtime_error);  // before the window opens
    EXPECT_FALSE(preview.isVisible());
    // The other route: shown without Execute, the report fails while events are being processed,
    // where the error has to end in the sink.
    preview.setReport(r);
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(errors, std::vector<std::string>{"sem conexão"});  // once, to the error form
    // After the failure there is no document, and the paging key and print button below must cope
    // with that.
    EXPECT_EQ(preview.document(), nullptr);
    key(preview.findChild<QLineEdit*>("NumEdit1"), Qt::Key_PageDown);  // nothing to page through
    preview.findChild<QToolButton*>("B_Imprime")->click();             // nothing to print: no dialog
    // Still one error: neither action tried the failing report again. A print dialog would also
    // have failed the test, as no answer is queued.
    EXPECT_EQ(errors.size(), 1u);
    preview.close();
}

// The window is built before the language changes, so this checks that existing captions are
// updated in place.
TEST_F(Preview, FollowsTheActiveLanguage) {
    TF_Preview preview;
    auto* print = preview.findChild<QToolButton*>("B_Imprime");
    auto* zoom = preview.findChild<QComboBox*>("AdrockComboBox1");
    ordax::ui::setLanguage(ordax::ui::English);
    EXPECT_EQ(print->text(), "&Print");
    EXPECT_EQ(zoom->itemText(0), "Page Width");
    EXPECT_EQ(preview.windowTitle(), "Preview");
    ordax::ui::setLanguage(ordax::ui::Spanish);
    EXPECT_EQ(print->text(), "&Imprimir");
    // The language is shared by the whole program, so ending on Portuguese matters: other tests
    // here expect Portuguese captions. The checks above are EXPECTs, so a mismatch does not skip
    // this step.
    ordax::ui::setLanguage(ordax::ui::Portuguese);
    EXPECT_EQ(print->text(), "&Imprime");
    EXPECT_EQ(zoom->itemText(0), "Largura da Página");
}
