/*
 * Follows text placed by line and column on a page grid to its possible outputs: plain text pages,
 * ESC/P bytes, an lp queue, a file and an on-screen preview. A printer is configured, opened with
 * Abrir, filled page by page with Novapagina between pages, and delivered by Fechar; placing text
 * before Abrir is an error. document() gives the collected pages, and the delivery tests compare
 * what arrived with its escp() bytes. Tests that change PATH, the interaction or the error sink
 * put the earlier value back.
 */
#include "platform/textprint/text_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/textprint/raw_queue.h"
#include "platform/textprint/text_preview.h"
#include "platform/ui/guard.h"
#include "platform/ui/language.h"
#include "platform/ui/scripted_interaction.h"
#include "support/qt_test.h"

using namespace ordax::textprint;

namespace {

struct Print {
    int line, column;
    QString text;
    char align;  // 'L' ImpF, 'R' ImpD, 'H' LinhaH (column = from, text = to as number or empty)
    QString font;
};

// The setup is filled in before Abrir because that is where it is checked; a bad setting makes
// Abrir throw.
TextPrinter openPrinter(int lines, int columns, Pitch pitch) {
    TextPrinter p;
    p.setup.linesPerPage = lines;
    p.setup.columns = columns;
    p.setup.defaultPitch = pitch;
    p.Abrir();
    return p;
}

// Rows are replayed in order, which decides the outcome where they overlap. For a rule the text is
// its end column, and an empty text becomes 0, which draws to the right edge: row {2, 1, "", 'H'}
// gives 40 dashes.
void run(TextPrinter& p, const std::vector<Print>& prints) {
    for (const Print& x : prints) {
        if (x.align == 'L')
            p.ImpF(x.line, x.column, x.text, x.font);
        else if (x.align == 'R')
            p.ImpD(x.line, x.column, x.text, x.font);
        else
            p.LinhaH(x.line, x.column, x.text.toInt());
    }
}

// A file that cannot be opened gives empty bytes, so comparing it with expected content fails
// without a separate check.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Positions, alignments and font sets on a 10 cpi grid of 40 columns.
TEST(TextPage, PlainTextOnTheDefaultGrid) {
    TextPrinter p = openPrinter(6, 40, Pitch::Cpi10);
    // A right-aligned text ends at its column: the 15 characters of "DATA 01/02/2026" ending at 40
    // start at 26. "ABCDEF" from 38 keeps only ABC, and "XYZW" ending at 3 would start at 0 and so
    // loses its X.
    run(p, {
               {1, 2, "PEDIDO 123", 'L', ""},
               {1, 40, "DATA 01/02/2026", 'R', ""},
               {2, 1, "", 'H', ""},
               {3, 2, "DESCRIÇÃO", 'L', "normal"},
               {3, 30, "12,50", 'R', "normal"},
               {4, 38, "ABCDEF", 'L', ""},  // runs off the right edge: cut
               {5, 3, "XYZW", 'R', ""},     // would start before column 1: cut on the left
               {5, 10, "10", 'H', ""},      // a rule from column 10 to 10
               {6, 5, "abc", 'L', ""},
               {6, 6, "Z", 'L', ""},  // a later text overwrites an earlier one
           });
    p.Novapagina();
    p.Imp(2, 3, "SEGUNDA");
    const QStringList pages = p.document().plainTextPages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].toStdString(),
              " PEDIDO 123              DATA 01/02/2026\n"
              "----------------------------------------\n"
              " DESCRIÇÃO               12,50\n"
              "                                     ABC\n"
              "YZW      -\n"
              "    aZc");
    // Unused lines are kept as empty ones, so six lines give five line breaks, with none after the
    // last line.
    EXPECT_EQ(pages[1].toStdString(), "\n  SEGUNDA\n\n\n\n");
}

// On a 17 cpi grid a 10 cpi text is wider than its cells: it still starts or ends at its column.
TEST(TextPage, OtherPitchKeepsItsPhysicalPosition) {
    // 34 columns at 17 cpi make a page 2 inches wide.
    TextPrinter p = openPrinter(2, 34, Pitch::Cpi17);
    p.ImpD(1, 34, "12,50", "normal");  // ends 2 inches in, starts 1.5 inches in = cell 25.5 -> 26
    p.ImpF(1, 1, "ab", "comp17");
    p.ImpF(2, 18, "X", "normal");  // 1 inch in: cell 17
    EXPECT_EQ(p.document().plainTextPages().value(0).toStdString(),
              "ab                        12,50\n"
              "                 X");
    const auto& runs = p.document().pages[0].runs;
    // The run keeps its exact position in inches; rounding to a cell happens only for the plain
    // text pages.
    EXPECT_DOUBLE_EQ(runs[0].x, 1.5);
    EXPECT_EQ(runs[0].pitch, Pitch::Cpi10);
    EXPECT_EQ(runs[1].pitch, Pitch::Cpi17);
}

TEST(TextPage, RefusesWhatCannotBePlaced) {
    TextPrinter closed;
    EXPECT_THROW(closed.Imp(1, 1, "x"), std::logic_error);
    EXPECT_THROW(closed.Fechar(), std::logic_error);
    TextPrinter p = openPrinter(10, 40, Pitch::Cpi10);
    EXPECT_THROW(p.Imp(0, 1, "x"), std::out_of_range);
    // Lines count from 1 to linesPerPage, so with 10 lines both 0 and 11 are refused.
    EXPECT_THROW(p.Imp(11, 1, "x"), std::out_of_range);
    EXPECT_THROW(p.ImpF(1, 1, "x", "italico"), std::invalid_argument);
    TextPrinter bad;
    bad.setup.linesPerInch = 7;
    EXPECT_THROW(bad.Abrir(), std::invalid_argument);
}

TEST(TextPage, EscpGoldenBytes) {
    // Positions are sent in sixtieths of an inch, low byte first. Column 2 at 10 cpi lies 0.1 inch
    // in, which is 6, and 466 is 0x01d2, sent as d2 01.
    TextPrinter p = openPrinter(33, 80, Pitch::Cpi10);
    p.ImpF(1, 2, "PEDIDO 7");
    p.ImpD(1, 80, "DATA", "comp17");  // 8 inches - 4/17 inch = 7.7647 in = 466 sixtieths
    p.ImpF(3, 11, "AÇÚCAR º", "normal");
    p.Novapagina();
    p.LinhaH(1, 1, 3);
    QByteArray expected;
    // Taking the literal as an array lets sizeof count embedded zero bytes, at which a C string
    // would end. The subtracted 1 drops the terminator.
    auto add = [&](auto&& literal) { expected.append(literal, sizeof(literal) - 1); };
    add("\x1b@");  // reset
    // The literal is split because "\x1b2" would be read as a single hex escape.
    add("\x1b"
        "2");  // 1/6 inch lines
    add("\x1b"
        "C\x21");      // 33 lines a page
    add("\x1bx\x00");  // draft
    add("\x1bP\x12");  // 10 cpi
    add("\x1b$\x06\x00"
        "PEDIDO 7");
    // The pitch is sent only when it changes: the first text already matches the 10 cpi set at the
    // start, while DATA needs the switch to 17. The line ending follows the last text on the line.
    add("\x1b$\xd2\x01"
        "\x1bP\x0f"
        "DATA"
        "\r\n");
    add("\r\n");
    // Accented letters are sent as plain ones: Ç and Ú become C and U, and º becomes o.
    add("\x1b$\x3c\x00"
        "\x1bP\x12"
        "ACUCAR o"
        "\r\n");
    // A form feed ends the page, so the 30 unused lines are not sent.
    add("\f");
    add("\x1b$\x00\x00"
        "---"
        "\r\n");
    add("\f");
    add("\x1b@");
    // Hex text makes a mismatch readable in the failure message.
    EXPECT_EQ(p.document().escp().toHex(' '), expected.toHex(' '));
}

// A fake lp first on PATH records its arguments and the file it was given.
class RawQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString script = dir.filePath("lp");
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script copies its last argument because the sender deletes that file afterwards.
        // Arguments and copy are stored before the check for the fail marker, so a test of a
        // failing lp can still inspect them.
        f.write(
            "#!/bin/sh\n"
            "out=\"$(dirname \"$0\")\"\n"
            "printf '%s\\n' \"$@\" > \"$out/args\"\n"
            "for last; do :; done\n"
            "cp \"$last\" \"$out/spooled\"\n"
            "[ -f \"$out/fail\" ] && { echo 'lp: The printer or class does not exist.' >&2; exit 1; }\n"
            "exit 0\n");
        f.close();
        // Without execute permission the search through PATH would pass over this script.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath = qgetenv("PATH");
        // The folder goes in front and the old PATH stays behind it, since the script itself still
        // needs dirname and cp.
        qputenv("PATH", dir.path().toUtf8() + ":" + oldPath);
    }
    void TearDown() override { qputenv("PATH", oldPath); }
    QStringList args() const {
        return QString::fromUtf8(readAll(dir.filePath("args"))).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QByteArray oldPath;
};

TEST_F(RawQueue, FecharSendsTheEscpBytesToLpWithAnArgumentList) {
    TextPrinter p = openPrinter(33, 80, Pitch::Cpi10);
    p.printerQueue = "EPSON_LX300";
    // The blanks and the semicolon must reach lp inside one argument. A shell would split the
    // title, and the count of seven arguments below would no longer hold.
    p.setup.title = "Impressão de Pedidos; rm -rf /";
    p.Abrir();
    p.Imp(1, 1, "X");
    p.Fechar();
    const QStringList a = args();
    ASSERT_EQ(a.size(), 7);
    EXPECT_EQ(a.mid(0, 6),
              (QStringList{"-d", "EPSON_LX300", "-t", "Impressão de Pedidos; rm -rf /", "-o", "raw"}));
    EXPECT_TRUE(a[6].startsWith(QDir::tempPath()));
    EXPECT_FALSE(QFile::exists(a[6]));  // the temporary file is gone afterwards
    // Shows that the file handed to lp held the complete ESC/P output before it was removed.
    EXPECT_EQ(readAll(dir.filePath("spooled")), p.document().escp());
}

TEST_F(RawQueue, BadQueueNamesAndLpFailuresAreErrors) {
    // These names throw invalid_argument, unlike the runtime_error of a failing lp. With a leading
    // dash, a name could be read as an option.
    for (const char* q : {"-x", "a b", "a/b", "q\n"})
        EXPECT_THROW(sendToRawQueue(q, "x"), std::invalid_argument) << q;
    // Opening the file for writing creates it empty, and its mere existence makes the fake lp
    // fail.
    QFile(dir.filePath("fail")).open(QIODevice::WriteOnly);
    try {
        sendToRawQueue("NOPE", "x");
        FAIL() << "lp failure not reported";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos);
    }
    // No title was given, so the -t option is left out.
    EXPECT_EQ(args().mid(0, 4), (QStringList{"-d", "NOPE", "-o", "raw"}));
}

TEST(TextPage, OutputFileGetsTheBytes) {
    QTemporaryDir dir;
    TextPrinter p = openPrinter(10, 40, Pitch::Cpi10);
    p.outputFile = dir.filePath("job.prn");
    p.Imp(1, 1, "ok");
    p.Fechar();
    EXPECT_EQ(readAll(p.outputFile), p.document().escp());
}

TEST(TextPage, PreviewPagesWithKeysAndPrints) {
    ordax::test::qtApp();
    using ordax::ui::ScriptedInteraction;
    auto scripted =
        std::make_unique<ScriptedInteraction>([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
    // Ownership moves to setInteraction, so this plain pointer is good only until the previous
    // interaction is put back at the end.
    ScriptedInteraction* ui = scripted.get();
    auto previous = ordax::ui::setInteraction(std::move(scripted));
    std::vector<std::string> errors;
    // Collects messages so that the test can count failures that would otherwise go to the error
    // form.
    auto previousSink = ordax::ui::setErrorSink([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            errors.push_back(ex.what());
        }
    });
    QTemporaryDir dir;
    TextPrinter p = openPrinter(10, 40, Pitch::Cpi10);
    p.preview = true;
    p.outputFile = dir.filePath("job.prn");
    p.Imp(1, 1, "um");
    p.Novapagina();
    p.Imp(1, 1, "dois");
    p.Novapagina();
    p.Imp(1, 1, "tres");
    bool shown = false;
    // The answer has to be queued before Fechar, which opens the preview and runs this code while
    // the dialog is up.
    ui->answerForm([&](ordax::ui::Form& form) -> ordax::ui::ModalResult {
        auto& dlg = static_cast<TextPreview&>(form);
        shown = true;
        auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            // sendEvent delivers the key before it returns, so the page number can be checked on
            // the next line.
            QKeyEvent e(QEvent::KeyPress, k, m);
            QApplication::sendEvent(&dlg, &e);
        };
        EXPECT_EQ(dlg.currentPage(), 0);
        key(Qt::Key_PageDown);
        EXPECT_EQ(dlg.currentPage(), 1);
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(dlg.currentPage(), 2);
        // Page 2 is the last of three, counted from 0, so another Page Down must leave it
        // unchanged.
        key(Qt::Key_PageDown);
        EXPECT_EQ(dlg.currentPage(), 2);
        key(Qt::Key_PageUp);
        EXPECT_EQ(dlg.currentPage(), 1);
        key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(dlg.currentPage(), 0);
        // Opening and paging through the preview writes nothing; the file appears only after the
        // print button is clicked.
        EXPECT_FALSE(QFile::exists(p.outputFile));
        dlg.findChild<QPushButton*>("B_Imprime")->click();
        // The page shows its text in dark ink on white paper.
        auto* view = dlg.findChild<TextPageView*>();
        if (!view) {
            ADD_FAILURE() << "no page view";
            return ordax::ui::mrNone;
        }
        QImage page(view->size(), QImage::Format_RGB32);
        view->render(&page);
        // Counts pixels with a grey value under 100 out of 255. A blank page would give none, and
        // more than 20 is enough to prove that text was drawn.
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 100;
        EXPECT_GT(dark, 20);
        QImage img(dlg.size(), QImage::Format_RGB32);
        dlg.render(&img);
        if (qEnvironmentVariableIsSet("ORDAX_KEEP_PICTURES"))
            img.save(qEnvironmentVariable("ORDAX_KEEP_PICTURES") + "/text_preview.png");
        EXPECT_EQ(readAll(p.outputFile), p.document().escp());

        // A printing failure reaches the error form; the preview stays open.
        p.outputFile = dir.filePath("no/such/folder/job.prn");
        dlg.findChild<QPushButton*>("B_Imprime")->click();
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(dlg.isVisible());
        dlg.findChild<QPushButton*>("B_Sair")->click();
        EXPECT_FALSE(dlg.isVisible());
        return ordax::ui::mrNone;
    });
    p.Fechar();
    // Without this check, a preview that never opened would skip all the expectations in the
    // answer and the test would still pass.
    EXPECT_TRUE(shown);
    EXPECT_EQ(ui->pendingAnswers(), 0);
    // The sink refers to the local errors list, so it must be replaced before that list is
    // destroyed.
    ordax::ui::setErrorSink(previousSink);
    ordax::ui::setInteraction(std::move(previous));
}

TEST(TextPage, PreviewFollowsTheActiveLanguage) {
    ordax::test::qtApp();
    TextPrinter p = openPrinter(10, 40, Pitch::Cpi10);
    // The dialog is built before the language is set, so the new captions prove that an existing
    // preview is translated in place.
    TextPreview dlg(p.document());
    ordax::ui::setLanguage(ordax::ui::English);
    EXPECT_EQ(dlg.findChild<QPushButton*>("B_Imprime")->text(), "&Print");
    EXPECT_EQ(dlg.windowTitle(), "Preview");
    ordax::ui::setLanguage(ordax::ui::Portuguese);
    EXPECT_EQ(dlg.findChild<QPushButton*>("B_Imprime")->text(), "&Imprime");
}
