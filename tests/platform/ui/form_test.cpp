// The form base: life cycle, modal result, Enter/Esc/F3, exit rules.
#include "platform/ui/form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/db/error.h"
#include "ui_fixture.h"

namespace ordax::ui {
namespace {

using testing::UiTest;

// Exercises the form base through a small form whose hooks write to a log and whose closing
// behaviour the test can set. Tests show a form, wait for it to be active, send keys or clicks to
// the focused widget and then read the focus, the log, the hook counts and the error messages
// gathered by the fixture. An exit rule refuses by throwing: when the user is leaving a field the
// form holds the focus there, while a direct runExitRule passes the exception to its caller. Modal
// runs are driven by a callback queued before showModal.
class SampleForm : public Form {
  public:
    explicit SampleForm(EnterKey mode = EnterKey::NextControlKeepMemo) {
        setObjectName(QStringLiteral("F_Sample"));
        setWindowTitle(QStringLiteral("Amostra"));
        auto* layout = new QVBoxLayout(this);
        // The assignments inside the braces run from left to right, so the widgets are created and
        // laid out as code, name, memo, grid, exit. The focus tests depend on this sequence.
        for (QWidget* w : std::initializer_list<QWidget*>{code = new QLineEdit, name = new QLineEdit,
                          memo = new QPlainTextEdit, grid = new QTableView,
                          exit = new QPushButton(QStringLiteral("&Sair"))})
            layout->addWidget(w);
        // Three columns are enough to see a step, a wrap and a skipped hidden column; the cells
        // stay empty.
        model.setRowCount(3);
        model.setColumnCount(3);
        grid->setModel(&model);
        setEnterKey(mode);
        // Registers the button that Esc will click. The button still needs its own connection
        // below to close the form.
        setExitButton(exit);
        QObject::connect(exit, &QPushButton::clicked, this, [this] { close(); });
    }
    QLineEdit *code, *name;
    QPlainTextEdit* memo;
    QTableView* grid;
    QPushButton* exit;
    // The model dies before the view, which is a child of the form; Qt's views let go of a model
    // that is destroyed.
    QStandardItemModel model;
    std::vector<std::string> log;
    // Set by a test while the form is open: this flag makes the close query answer no, and action
    // is what formClose passes back.
    bool refuseClose = false;
    CloseAction action = CloseAction::Hide;

  protected:
    void formShow() override { log.push_back("show"); }
    void formActivate() override { log.push_back("activate"); }
    bool formCloseQuery() override {
        log.push_back("closequery");
        return !refuseClose;
    }
    // The argument is a reference, so the form acts on whatever value is left in it here.
    void formClose(CloseAction& a) override {
        log.push_back("close");
        a = action;
    }
};

void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    // Activation is asynchronous, and keys sent before it would miss the focus. A failed ASSERT
    // returns from this helper only, not from the calling test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST_F(UiTest, EnterMovesToTheNextControlAndAcrossGridColumns) {
    SampleForm f;
    showActive(f);
    f.code->setFocus();
    QTest::keyClick(f.code, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.name);
    // The keypad's Enter is a separate key code from Return, so both need checking.
    QTest::keyClick(f.name, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.memo);

    // A memo keeps Enter for its new lines on this kind of form.
    QTest::keyClick(f.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.memo);
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("\n"));

    // In a grid, Enter goes to the next column and wraps from the last to the first.
    f.grid->setFocus();
    // Starts in the middle column of row 1: the first Enter reaches column 2, the second wraps to
    // column 0 of the same row.
    f.grid->setCurrentIndex(f.model.index(1, 1));
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.grid->currentIndex(), f.model.index(1, 2));
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.grid->currentIndex(), f.model.index(1, 0));
    EXPECT_EQ(QApplication::focusWidget(), f.grid);
    // With column 1 hidden, Enter from column 0 has to land on column 2, not on a cell nobody can
    // see.
    f.grid->setColumnHidden(1, true);
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.grid->currentIndex(), f.model.index(1, 2));
}

TEST_F(UiTest, EnterVariants) {
    SampleForm moves(EnterKey::NextControl);
    showActive(moves);
    moves.memo->setFocus();
    QTest::keyClick(moves.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), moves.grid);
    // The key must be used up by the move; a line break left in the memo would mean it was handled
    // twice.
    EXPECT_TRUE(moves.memo->toPlainText().isEmpty());
    moves.hide();

    SampleForm noGrid(EnterKey::NextControlNoGrid);
    showActive(noGrid);
    noGrid.grid->setFocus();
    QTest::keyClick(noGrid.grid, Qt::Key_Return);
    // In this mode the grid is left at once for the next control, with no walk through its
    // columns.
    EXPECT_EQ(QApplication::focusWidget(), noGrid.exit);
}

TEST_F(UiTest, EscClicksTheExitButtonAndF3OpensTheLookup) {
    SampleForm f;
    int lookups = 0;
    f.setLookup(f.code, [&] { ++lookups; });
    showActive(f);
    f.code->setFocus();
    QTest::keyClick(f.code, Qt::Key_F3);
    EXPECT_EQ(lookups, 1);
    f.name->setFocus();
    QTest::keyClick(f.name, Qt::Key_F3);  // no lookup on this field
    EXPECT_EQ(lookups, 1);

    int clicks = 0;
    // This slot runs beside the one that closes the form, so the test sees both the click and its
    // effect.
    QObject::connect(f.exit, &QPushButton::clicked, [&] { ++clicks; });
    QTest::keyClick(f.name, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(UiTest, ExitRuleRunsOnTabNotOnDeactivation) {
    SampleForm f;
    int exits = 0;
    f.setExitRule(f.code, [&] { ++exits; });
    showActive(f);
    f.code->setFocus();

    // Another window takes the activation and gives it back: no exit.
    QWidget other;
    // The second window gets a focus widget of its own, so the field in the first one truly loses
    // the keyboard focus.
    auto* otherEdit = new QLineEdit(&other);
    showActive(other);
    otherEdit->setFocus();
    showActive(f);
    EXPECT_EQ(QApplication::focusWidget(), f.code);
    EXPECT_EQ(exits, 0);

    QTest::keyClick(f.code, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.name);
    EXPECT_EQ(exits, 1);

    // On demand (before a save): runs once, the focus stays.
    f.code->setFocus();
    // Coming back from name runs nothing, because the rule belongs to code and name has none.
    EXPECT_EQ(exits, 1);
    f.runExitRule();
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(QApplication::focusWidget(), f.code);
}

TEST_F(UiTest, RefusingExitRuleKeepsTheFocus) {
    SampleForm f;
    // Three outcomes in one rule: an empty field refuses silently, "x" refuses with a message, and
    // other text lets the focus go.
    f.setExitRule(f.code, [&] {
        if (f.code->text().isEmpty()) throw db::SilentAbort();
        if (f.code->text() == QLatin1String("x")) throw std::runtime_error("Cliente não cadastrado!");
    });
    showActive(f);
    f.code->setFocus();
    QTest::keyClick(f.code, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.code);
    EXPECT_TRUE(errors.empty());

    f.code->setText(QStringLiteral("x"));
    QTest::keyClick(f.code, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.code);
    // One message in total: the silent refusal before it added none.
    ASSERT_EQ(errors.size(), 1u);

    f.code->setText(QStringLiteral("1"));
    QTest::keyClick(f.code, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.name);

    // On demand the error reaches the caller (it stops a save).
    f.code->setFocus();
    f.code->clear();
    // The same empty field that refused quietly on Tab now throws to the caller, since nobody is
    // leaving the control.
    EXPECT_THROW(f.runExitRule(), db::SilentAbort);
}

// A field that refuses to be left stops a page change by the user: one message, the page stays,
// the focus stays in the field; a field that lets go is checked once and the page changes.
TEST_F(UiTest, RefusingExitRuleStopsAPageChange) {
    struct TabbedForm : Form {
        TabbedForm() {
            auto* layout = new QVBoxLayout(this);
            layout->addWidget(pages = new TabPages);
            pages->addTab(code = new QLineEdit, QStringLiteral("Dados"));
            pages->addTab(other = new QLineEdit, QStringLiteral("Itens"));
        }
        TabPages* pages;
        QLineEdit *code, *other;
    };
    // Each way of changing the page is a function, so one loop puts them all through the same
    // checks. The key variants go to the focused widget, as real key presses would.
    const std::vector<std::pair<const char*, std::function<void(TabPages*)>>> ways = {
        {"click on the tab",
         [](TabPages* p) {
             QTest::mouseClick(p->tabBar(), Qt::LeftButton, {}, p->tabBar()->tabRect(1).center());
         }},
        {"Ctrl+Tab",
         [](TabPages*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier); }},
        {"Ctrl+Shift+Tab",
         [](TabPages*) {
             // With two pages, going backwards from the first wraps to the second, so the expected
             // page is the same as for going forwards.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                             Qt::ControlModifier | Qt::ShiftModifier);
         }},
    };
    for (const auto& [way, changePage] : ways) {
        SCOPED_TRACE(way);
        // The error list belongs to the fixture and would otherwise carry over from the previous
        // way; the form and its counter are new on each pass.
        errors.clear();
        TabbedForm f;
        int checks = 0;
        f.setExitRule(f.code, [&] {
            ++checks;
            if (f.code->text() == QLatin1String("x")) throw std::runtime_error("Cliente não cadastrado!");
        });
        showActive(f);
        f.code->setFocus();
        QTest::keyClicks(f.code, QStringLiteral("x"));

        changePage(f.pages);
        // A page change also moves the focus, so the rule could easily run twice for one action;
        // it must run once.
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(f.pages->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), f.code);

        // Turns "x" into "1", which the rule accepts.
        QTest::keyClick(f.code, Qt::Key_Backspace);
        QTest::keyClicks(f.code, QStringLiteral("1"));
        changePage(f.pages);
        EXPECT_EQ(checks, 2);
        // Still the one message from the refused attempt.
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(f.pages->currentIndex(), 1);
    }
}

TEST_F(UiTest, LifeCycleAndModalResult) {
    SampleForm f;
    // The callback is queued now and runs inside showModal below, while the form is open.
    ui->answerForm([&](Form& form) {
        EXPECT_TRUE(form.isVisible());
        f.refuseClose = true;
        form.setModalResult(mrOk);  // refused: stays open, result back to none
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.modalResult(), mrNone);
        f.refuseClose = false;
        form.setModalResult(mrOk);
        EXPECT_FALSE(form.isVisible());
        // The form has already closed with mrOk, so this answer adds nothing and showModal still
        // returns mrOk.
        return mrNone;
    });
    EXPECT_EQ(f.showModal(), mrOk);
    EXPECT_EQ(ui->last().kind, ScriptedInteraction::Kind::Form);
    EXPECT_EQ(ui->last().caption, QStringLiteral("Amostra"));
    EXPECT_EQ(f.log.front(), "show");
    // One query for the refused attempt and one for the accepted one.
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "closequery"), 2);

    // Closing a modal form with its exit button gives Cancel; action None keeps it open.
    ui->answerForm([&](Form& form) {
        // Here the query agrees but the close action is None, so the form stays open by a
        // different path from a refusal.
        f.action = CloseAction::None;
        f.exit->click();
        EXPECT_TRUE(form.isVisible());
        f.action = CloseAction::Hide;
        f.exit->click();
        return mrNone;
    });
    EXPECT_EQ(f.showModal(), mrCancel);

    // Free: the form goes away after closing.
    QPointer<SampleForm> freed = new SampleForm;
    freed->action = CloseAction::Free;
    freed->show();
    freed->close();
    // The deletion is deferred to the event loop, so the test delivers that event itself; the
    // QPointer turns null once the form is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(freed.isNull());
}

}  // namespace
}  // namespace ordax::ui
