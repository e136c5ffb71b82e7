// The dialog bases: toolbar template, Esc through the exit button, and Enter per base.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "dialog_fixture.h"
#include "framework/tf_consult_form5.h"
#include "framework/tf_global_form.h"
#include "framework/tf_global_form5.h"
#include "framework/tf_single_form.h"
#include "framework/tf_single_form5.h"
#include "framework/tfilter.h"
#include "platform/ui/language.h"

namespace ordax::framework {
namespace {

using testing::DialogTest;

// Puts an edit, a second edit, a memo and a grid under a base form's toolbar.
template <class Base>
class Sample : public Base {
  public:
    // Braced lists are evaluated left to right, so the widgets are created and added as edit,
    // edit2, memo, grid. EnterPerBase relies on this order to tell the two edits apart and to know
    // which control comes next.
    Sample() {
        for (QWidget* w : std::initializer_list<QWidget*>{edit = new QLineEdit, edit2 = new QLineEdit,
                          memo = new QPlainTextEdit, grid = new QTableView})
            this->bodyLayout()->addWidget(w);
        // Two rows and three columns put the last cell at (1, 2), where EnterPerBase starts its
        // grid check.
        model.setRowCount(2);
        model.setColumnCount(3);
        grid->setModel(&model);
    }
    QLineEdit *edit, *edit2;
    QPlainTextEdit* memo;
    QTableView* grid;
    QStandardItemModel model;
};

// A dialog that re-binds its exit button.
class Rebound : public Sample<TF_Single_Form5> {
  public:
    int clicks = 0;
    // Counts without calling the base handler, so the form stays open and further clicks can be
    // counted.
    void B_SairClick() override { ++clicks; }
};

TEST_F(DialogTest, TemplateAndCaptions) {
    TF_Global_Form5 global;
    EXPECT_EQ(global.windowTitle(), "<Inserir um Título>");
    EXPECT_EQ(global.Panel_ToolBar->objectName(), "Panel_ToolBar");
    EXPECT_EQ(global.Panel_ToolBar->Panel_TopToolBar->height(), 5);
    EXPECT_EQ(global.ToolBar1->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    TF_Consult_Form5 consult;
    EXPECT_EQ(consult.B_Sair->text(), "&Sair");
    EXPECT_EQ(consult.B_Sair->toolTip(), "Fechar a janela");
    EXPECT_EQ(consult.B_Localiza->text(), "&Localizar");
    EXPECT_EQ(consult.b_detalhe->toolTip(), "Exibir detalhes do item selecionado");
    // isVisible() is false for any child of a hidden window, so the form must be shown before
    // button visibility means anything.
    showActive(consult);
    EXPECT_TRUE(consult.b_imprime->isVisible());
    EXPECT_FALSE(consult.b_grafico->isVisible());
    // The closing button stays the last one of the toolbar.
    EXPECT_EQ(consult.ToolBar1->widgetForAction(consult.ToolBar1->actions().back()), consult.B_Sair);

    TF_Single_Form5 single;
    EXPECT_EQ(single.B_Sair->toolTip(), "Fechar a tela");
    EXPECT_EQ(single.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    TFilter filter;
    EXPECT_EQ(filter.windowTitle(), "Filter");
    EXPECT_EQ(filter.B_OK->text(), "&OK");
    EXPECT_EQ(filter.B_Cancela->text(), "&Cancela");
}

// Both dialogs exist before the language changes, so this checks that open forms are recaptioned,
// not just new ones.
TEST_F(DialogTest, CaptionsFollowTheLanguage) {
    TF_Consult_Form5 consult;
    TFilter filter;
    ui::setLanguage(ui::English);
    EXPECT_EQ(consult.B_Sair->text(), "E&xit");
    EXPECT_EQ(consult.B_Sair->toolTip(), "Close the window");
    EXPECT_EQ(filter.B_Cancela->text(), "&Cancel");
    ui::setLanguage(ui::Spanish);
    EXPECT_EQ(consult.B_Localiza->toolTip(), "Localiza un registro");
    // EXPECT goes on after a failure, so this line is still reached and the language is Portuguese
    // again, which the captions in the other tests need.
    ui::setLanguage(ui::Portuguese);
    EXPECT_EQ(consult.B_Sair->text(), "&Sair");
    EXPECT_EQ(consult.windowTitle(), "<Inserir um Título>");
}

TEST_F(DialogTest, EscClosesThroughTheExitButton) {
    Sample<TF_Single_Form5> form;
    showActive(form);
    form.edit->setFocus();
    // The key goes to the focused edit and not to the form, to show that Esc works while a field
    // is being edited.
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());

    Sample<TF_Single_Form> old;
    showActive(old);
    old.memo->setFocus();
    QTest::keyClick(old.memo, Qt::Key_Escape);
    EXPECT_FALSE(old.isVisible());

    // A form that re-binds the button changes Esc and the menu item with it.
    Rebound rebound;
    showActive(rebound);
    rebound.edit->setFocus();
    QTest::keyClick(rebound.edit, Qt::Key_Escape);
    rebound.Sair1->trigger();
    // One click came from Esc and one from the menu item. A route that bypassed the override would
    // leave the count at 1 or close the form.
    EXPECT_EQ(rebound.clicks, 2);
    EXPECT_TRUE(rebound.isVisible());

    // The OK/Cancel dialog cancels on Esc, with the cancel result when running modally.
    Sample<TFilter> filter;
    // The answer is set up before showModal(), because it has to act on the form while that call
    // is still running.
    ui->answerForm([](ui::Form& f) {
        auto& s = static_cast<Sample<TFilter>&>(f);
        s.edit->setFocus();
        QTest::keyClick(s.edit, Qt::Key_Escape);
        return f.modalResult();
    });
    EXPECT_EQ(filter.showModal(), ui::mrCancel);
    ui->answerForm([](ui::Form& f) {
        static_cast<TFilter&>(f).B_OK->click();
        return f.modalResult();
    });
    // The same dialog runs a second time, so mrOk also shows that the earlier cancel result does
    // not stick.
    EXPECT_EQ(filter.showModal(), ui::mrOk);
}

TEST_F(DialogTest, B_LocalizaPostsTheControlBeingEdited) {
    Sample<TF_Consult_Form5> form;
    int exits = 0;
    form.setExitRule(form.edit, [&] { ++exits; });
    showActive(form);
    form.edit->setFocus();
    // click() does not move the focus by itself, so the exit rule can run only because the
    // button's handler leaves the field. The rule must run exactly once, and no control may be
    // active afterwards.
    form.B_Localiza->click();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form.activeControl(), nullptr);
}

// Where Enter leaves the focus: in an edit, in a memo, and the grid column after Enter on the
// last column.
enum class Goes { NextControl, Stays };
// The factory hides the concrete form type, so one loop can drive bases that are different
// classes.
struct EnterCase {
    const char* base;
    std::function<std::unique_ptr<ui::Form>()> make;
    Goes edit, memo;
    int gridColumnAfterLast;  // -1: the grid loses the focus instead
};

template <class Base>
std::unique_ptr<ui::Form> make() {
    return std::make_unique<Sample<Base>>();
}

TEST_F(DialogTest, EnterPerBase) {
    // TF_Single_Form differs from the others with a key handler: Enter leaves its memo too, where
    // they keep it as a line break. TF_Global_Form5 is the control case, showing what the plain Qt
    // widgets do.
    const EnterCase cases[] = {
        {"TF_Single_Form5", make<TF_Single_Form5>, Goes::NextControl, Goes::Stays, 0},
        {"TF_Consult_Form5", make<TF_Consult_Form5>, Goes::NextControl, Goes::Stays, 0},
        {"TFilter", make<TFilter>, Goes::NextControl, Goes::Stays, 0},
        {"TF_Single_Form", make<TF_Single_Form>, Goes::NextControl, Goes::NextControl, 0},
        {"TF_Global_Form5 (no key handler)", make<TF_Global_Form5>, Goes::Stays, Goes::Stays, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        auto form = c.make();
        // Only ui::Form is known here, so the controls are found by type, and the two edits by the
        // order in which Sample added them.
        auto* edit = form->findChildren<QLineEdit*>().at(0);
        auto* edit2 = form->findChildren<QLineEdit*>().at(1);
        auto* memo = form->findChild<QPlainTextEdit*>();
        auto* grid = form->findChild<QTableView*>();
        // Keyboard focus belongs to the active window; without this, focusWidget() would not
        // report the control under test.
        showActive(*form);

        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(),
                  c.edit == Goes::NextControl ? edit2 : static_cast<QWidget*>(edit));

        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
        if (c.memo == Goes::Stays) {
            EXPECT_EQ(QApplication::focusWidget(), memo);
            // The line break proves that the memo itself received Enter. In the other branch the
            // text must stay empty: the key moves the focus and is not also typed.
            EXPECT_EQ(memo->toPlainText(), "\n");
        } else {
            EXPECT_NE(QApplication::focusWidget(), memo);
            EXPECT_EQ(memo->toPlainText(), "");
        }

        grid->setFocus();
        // Starts in the last column of the last row. Column 0 with row 1 afterwards means that
        // Enter wraps within the same row; column 2 means that the cell did not move.
        grid->setCurrentIndex(grid->model()->index(1, 2));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().column(), c.gridColumnAfterLast);
        EXPECT_EQ(grid->currentIndex().row(), 1);
        form->hide();
    }
}

}  // namespace
}  // namespace ordax::framework
