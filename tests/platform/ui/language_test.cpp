// Switching the language retranslates open forms, the platform's dialog texts and Qt's buttons.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/language.h"
#include "ui_fixture.h"

namespace ordax::ui {
namespace {

using testing::UiTest;

class TranslatedForm : public Form {
public:
    TranslatedForm() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label = new QLabel);
        layout->addWidget(exit = new QPushButton);
        layout->addWidget(buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
        retranslateUi();
    }
    QLabel* label;
    QPushButton* exit;
    QDialogButtonBox* buttons;
    int retranslations = 0;

protected:
    void retranslateUi() override {
        ++retranslations;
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
