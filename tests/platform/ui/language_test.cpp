// Switching the language retranslates open forms, the platform's dialog texts and Qt's buttons.
#include "platform/ui/language.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "ui_fixture.h"

namespace ordax::ui {
namespace {

using testing::UiTest;

// Checks that a language switch reaches forms that are already open, the platform's dialog
// captions and Qt's own texts. TranslatedForm sets its translatable texts in retranslateUi(), so
// running it again replaces them in place. The tests call setLanguage() and read the live widgets
// back. LanguageDispatcher::instance() is shared by the tests, so one that needs an untranslated
// start has to call reset() first.
class TranslatedForm : public Form {
  public:
    TranslatedForm() {
        // Giving the layout this form as parent makes the form own the widgets added to it, so
        // none needs a delete.
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label = new QLabel);
        layout->addWidget(exit = new QPushButton);
        layout->addWidget(buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
        // Has to come after the widgets exist, because retranslateUi() dereferences label and
        // exit.
        retranslateUi();
    }
    QLabel* label;
    QPushButton* exit;
    QDialogButtonBox* buttons;
    int retranslations = 0;

  protected:
    // The button box is left out because QDialogButtonBox refreshes its standard buttons itself
    // when the language changes.
    void retranslateUi() override {
        ++retranslations;
        // Context and source text together form the lookup key; with no match, translate() returns
        // the Portuguese source text.
        setWindowTitle(QCoreApplication::translate("TranslatedForm", "Clientes"));
        label->setText(QCoreApplication::translate("TranslatedForm", "Código do cliente"));
        exit->setText(QCoreApplication::translate("TranslatedForm", "&Sair"));
    }
};

TEST_F(UiTest, OpenFormSwitchesLanguageAndBack) {
    LanguageDispatcher::instance().addCatalog(QStringLiteral("ui_test"));
    setLanguage(Portuguese);
    TranslatedForm f;
    f.show();
    auto cancelText = [&] { return f.buttons->button(QDialogButtonBox::Cancel)->text(); };
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Clientes"));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancelar"));

    setLanguage(English);
    EXPECT_EQ(activeLanguage(), English);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Customers"));
    EXPECT_EQ(f.label->text(), QStringLiteral("Customer code"));
    EXPECT_EQ(f.exit->text(), QStringLiteral("&Exit"));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialogCaption(DlgType::Confirmation), QStringLiteral("Confirm"));
    EXPECT_EQ(buttonCaption(mbYes), QStringLiteral("&Yes"));

    setLanguage(Spanish);
    // The title is the same in Spanish and Portuguese, so the exit button, "&Salir" against
    // "&Sair", is what tells the two apart.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Clientes"));
    EXPECT_EQ(f.exit->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancelar"));
    EXPECT_EQ(dialogCaption(DlgType::Warning), QStringLiteral("Advertencia"));

    setLanguage(Portuguese);
    EXPECT_EQ(f.label->text(), QStringLiteral("Código do cliente"));
    EXPECT_EQ(f.exit->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancelar"));
    EXPECT_EQ(f.buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialogCaption(DlgType::Warning), QStringLiteral("Aviso"));

    // Anything else than 2 or 3 is Portuguese.
    setLanguage(English);
    setLanguage(7);
    EXPECT_EQ(activeLanguage(), Portuguese);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Clientes"));
}

}  // namespace
}  // namespace ordax::ui

namespace ordax::ui {
namespace {

// Qt's own dialogs follow the language through Qt's catalogues of the system; reset takes every
// translator out again, so a host's buttons read as before the module came.
TEST_F(UiTest, QtDialogTextsFollowAndResetGivesTheApplicationBack) {
    // The source text is English, so getting it back unchanged means no translator for Qt's
    // dialogs is installed.
    auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    QDialogButtonBox host(QDialogButtonBox::Close | QDialogButtonBox::Yes | QDialogButtonBox::No);
    auto hostTexts = [&] {
        return QStringList{host.button(QDialogButtonBox::Close)->text(),
                           host.button(QDialogButtonBox::Yes)->text(),
                           host.button(QDialogButtonBox::No)->text()};
    };
    // The baseline is taken after a reset, as an earlier test may have left translators installed.
    LanguageDispatcher::instance().reset();
    const QStringList before = hostTexts();
    ASSERT_EQ(lookIn(), QStringLiteral("Look in:"));

    LanguageDispatcher::instance().addCatalog(QString(QStringLiteral("ui_test")));
    setLanguage(Portuguese);
    EXPECT_EQ(lookIn(), QStringLiteral("Procurar em:"));
    // The lists differ as soon as one text does, so this does not prove that each button changed.
    EXPECT_NE(hostTexts(), before);
    setLanguage(Spanish);
    EXPECT_EQ(lookIn(), QStringLiteral("Ver en:"));

    LanguageDispatcher::instance().reset();
    // Reset makes Portuguese the active language without installing its translators, which is why
    // "Look in:" returns rather than "Procurar em:".
    EXPECT_EQ(activeLanguage(), Portuguese);
    EXPECT_EQ(lookIn(), QStringLiteral("Look in:"));
    EXPECT_EQ(hostTexts(), before);
    EXPECT_EQ(QCoreApplication::translate("TranslatedForm", "Clientes"), QStringLiteral("Clientes"));

    // Back in use after a reset: the platform's own catalogue comes with the next switch.
    setLanguage(English);
    EXPECT_EQ(buttonCaption(mbYes), QStringLiteral("&Yes"));
    setLanguage(Portuguese);
    EXPECT_EQ(host.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    // Leaves the shared dispatcher without translators for whichever test runs next.
    LanguageDispatcher::instance().reset();
}

}  // namespace
}  // namespace ordax::ui
