// The numeric edit: key filter, sign toggle, separators, decimals, range.
#include "platform/ui/num_edit.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "ui_fixture.h"

namespace ordax::ui {
namespace {

using testing::UiTest;

// Ctrl+C and Ctrl+X in the typed keys of a case.
constexpr char kCtrlC = '\x03';
constexpr char kCtrlX = '\x18';

// One typing scenario. The rows run one after another on the same edit, so each row carries its
// full starting state: decimals, text and caret.
struct KeyCase {
    const char* name;
    int decimals;
    const char* start;  // text before typing
    int caret;          // caret position (-1: end); nothing selected
    const char* keys;   // typed characters ('\b' Backspace)
    const char* text;   // text after typing
    int beeps;
};

// Puts the edit and a plain line edit in one active window, so that Tab and setFocus cause real
// focus changes. Both widgets become children of the form through its layout; the form deletes
// them, and the raw pointers here own nothing.
class NumEditTest : public UiTest {
  protected:
    // The base set-up runs first because it installs the scripted interaction behind `ui`, which
    // the beep counts read. The wait for activation matters because a widget gets the keyboard
    // focus only in an active window.
    void SetUp() override {
        UiTest::SetUp();
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(edit = new TNumEdit);
        layout->addWidget(next = new QLineEdit);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
    }
    // Sends the keys one at a time, because Backspace and the two control characters have to
    // arrive as key events with a key code and modifier, not as text. Each remaining byte is taken
    // as one Latin-1 character.
    void type(const char* keys) {
        for (const char* k = keys; *k; ++k) {
            if (*k == '\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else if (*k == kCtrlC || *k == kCtrlX)
                QTest::keyClick(edit, *k == kCtrlC ? Qt::Key_C : Qt::Key_X, Qt::ControlModifier);
            else
                QTest::keyClicks(edit, QString(QLatin1Char(*k)));
        }
    }
    Form form;
    TNumEdit* edit = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(NumEditTest, KeyCases) {
    // Three rows traced: "12345" with the caret at 1 and a comma gives "1,2345", cut to two
    // decimals as "1,23". "1,23" with the caret at 3 and a 9 drops the 3 to make room, giving
    // "1,29". In "12,5" the typed comma only moves the caret behind the existing one, so the 9
    // lands before the 5: "12,95".
    const KeyCase cases[] = {
        {"decimals limit at the end", 2, "", -1, "1234,567", "1234,56", 1},
        {"dot is the decimal separator", 2, "", -1, "12.5", "12,5", 0},
        {"second separator jumps after the first", 2, "12,5", 1, ",9", "12,95", 0},
        {"separator cuts to the decimals", 2, "12345", 1, ",", "1,23", 0},
        {"no separator without decimals", 0, "", -1, "1,5", "15", 1},
        {"letters and blanks refused", 2, "", -1, "1a b2", "12", 3},
        {"minus toggles the sign anywhere", 2, "12,50", 3, "-", "-12,50", 0},
        {"minus again removes it", 2, "-12,50", 4, "-", "12,50", 0},
        {"minus on zero does nothing", 2, "0,00", 2, "-", "0,00", 0},
        {"nothing before the minus sign", 2, "-5", 0, "7", "-5", 1},
        {"full decimals: a digit in the middle takes the last one's room", 2, "1,23", 3, "9", "1,29", 0},
        {"full decimals: backspace at the end", 2, "1,23", -1, "\b", "1,2", 0},
        {"full decimals: backspace in the middle removes one character", 2, "1,23", 3, "\b", "1,3", 0},
        {"full decimals: copy and cut in the middle change nothing", 2, "1,23", 3, "\x03\x18", "1,23", 0},
        {"full decimals: copy and cut at the end change nothing", 2, "1,23", -1, "\x03\x18", "1,23", 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Changing the decimals rewrites the text already in the edit (see 1234,57 becoming 1235
        // below), so it comes before the row's own text is set.
        edit->SetDecimals(c.decimals);
        edit->setText(QString::fromUtf8(c.start));
        edit->deselect();
        edit->setCursorPosition(c.caret < 0 ? edit->text().size() : c.caret);
        // The beep counter runs on through all rows, so only the difference belongs to this row.
        const int beepsBefore = ui->beeps();
        type(c.keys);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(ui->beeps() - beepsBefore, c.beeps);
    }
}

TEST_F(NumEditTest, WholeTextSelectedIsReplaced) {
    // With everything selected the minus starts a new number. Had it toggled the sign of 12,5
    // instead, the 3 would have been added to the old digits.
    edit->SetValue(12.5);
    edit->selectAll();
    type("-3");
    EXPECT_EQ(edit->text(), QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), -3);
}

TEST_F(NumEditTest, ValueTextAndDisplay) {
    // Dots are skipped as grouping and the first comma is the decimal separator; a later comma is
    // dropped, so "1,2,3" reads as 1.23. Text without a number reads as 0.
    const std::pair<const char*, double> reads[] = {{"1.234,5", 1234.5}, {"abc", 0},      {"-0,00", 0},
                                                    {"-12,5", -12.5},    {"1,2,3", 1.23}, {"", 0}};
    for (auto [text, value] : reads) {
        EXPECT_DOUBLE_EQ(TNumEdit::TextoParaValor(QString::fromUtf8(text)), value) << text;
    }
    // The value is rounded to two decimals for the text. Grouping dots appear only in
    // displayedText(), so text() stays in the form the user types.
    edit->SetValue(1234.567);
    EXPECT_EQ(edit->text(), QStringLiteral("1234,57"));
    EXPECT_EQ(edit->displayedText(), QStringLiteral("1.234,57"));
    edit->SetShowSeparator(false);
    EXPECT_EQ(edit->displayedText(), QStringLiteral("1234,57"));
    edit->SetDecimals(0);
    EXPECT_EQ(edit->text(), QStringLiteral("1235"));

    // Focus shows the plain number, selected.
    edit->SetDecimals(2);
    edit->setText(QStringLiteral("7"));
    next->setFocus();
    edit->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("7,00"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("7,00"));
}

TEST_F(NumEditTest, LongNumbersStayUsable) {
    // Up to 38 digits every digit is kept and grouped; beyond that the number stays as typed.
    QString grouped38 = QStringLiteral("99");
    for (int i = 0; i < 12; ++i) grouped38 += QStringLiteral(".999");
    const QString signed44 = QStringLiteral("-12345678901234567890123456789012345678901234");
    // `unfocused` is what displayedText() gives after Tab, `focused` what text() gives once the
    // focus is back.
    struct LongCase {
        const char* name;
        int decimals;
        QString keys;
        bool paste;
        QString unfocused;
        QString focused;
    } cases[] = {
        {"38 nines", 0, QString(38, u'9'), false, grouped38, QString(38, u'9')},
        {"39 nines", 0, QString(39, u'9'), false, QString(39, u'9'), QString(39, u'9')},
        {"a pasted 44-digit signed number", 0, signed44, true, signed44, signed44},
        {"41 digits with decimals", 2, QString(41, u'1') + QStringLiteral(",5"), false,
         QString(41, u'1') + QStringLiteral(",5"), QString(41, u'1') + QStringLiteral(",5")},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetDecimals(c.decimals);
        edit->setFocus();
        // The edit still holds the previous row's number; selecting it lets the new keys or the
        // paste replace it.
        edit->selectAll();
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.keys);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, c.keys);
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), next);
        // Painted without the focus (a throw here ends a host without a guard of its own).
        EXPECT_FALSE(edit->grab().isNull());
        EXPECT_EQ(edit->displayedText(), c.unfocused);
        edit->setFocus();
        EXPECT_EQ(edit->text(), c.focused);
        // Setting the same decimals again runs the reformatting on the long text, which has to
        // come out unchanged.
        edit->SetDecimals(c.decimals);
        EXPECT_EQ(edit->text(), c.focused);
        next->setFocus();
    }
    // A value from code beyond the exact digits is written out all the same, and reads back.
    edit->SetDecimals(0);
    edit->SetValue(1e39);
    EXPECT_DOUBLE_EQ(edit->GetValue(), 1e39);
}

TEST_F(NumEditTest, OutOfRangeKeepsTheFocusWithoutLooping) {
    int exits = 0;
    form.setExitRule(edit, [&] { ++exits; });
    int calls = 0;
    edit->SetMinValue(10);
    edit->SetMaxValue(20);
    // The handler opens a dialog while the focus is on its way out, the situation in which a
    // refused leave could trigger itself again. The counter shows that it ran once.
    edit->OnOutOfRange = [&](TNumEdit*) {
        ++calls;
        messageDlg(QStringLiteral("Valor fora da faixa"), DlgType::Warning, mbOK);
    };
    // The answer is queued before the Tab because the dialog asks during the key press. Only one
    // is queued: a second dialog would be an unexpected question and fail the test.
    ui->answer(mrOk);
    edit->SetValue(5);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(exits, 0);  // the leave was refused: no exit rule

    // 15 lies within 10 to 20, so the leave goes through: the handler count stays at 1 and the
    // exit rule runs for the first time.
    edit->SetValue(15);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(exits, 1);

    // Without a handler: a beep, and still no leave.
    edit->OnOutOfRange = nullptr;
    edit->setFocus();
    edit->SetValue(25);
    const int beeps = ui->beeps();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

}  // namespace
}  // namespace ordax::ui
