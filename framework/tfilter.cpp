/*
 * Both buttons end in closeWith, which gives a modal form its result and merely closes a form
 * shown in another way. B_Cancela is also the exit button. The lambdas call the virtual click
 * handlers, so an override in a derived form takes effect without a new connection.
 */
#include "framework/tfilter.h"

#include <QStyle>
#include <QToolButton>

#include "platform/ui/guard.h"

namespace ordax::framework {

TFilter::TFilter(QWidget* parent) : ToolBarForm(parent) {
    setObjectName("TFilter");
    B_OK = Panel_ToolBar->addButton("B_OK", style()->standardIcon(QStyle::SP_DialogOkButton));
    B_Cancela = Panel_ToolBar->addButton("B_Cancela", style()->standardIcon(QStyle::SP_DialogCancelButton));
    ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(); });
    setExitButton(B_Cancela);
    setEnterKey(ui::EnterKey::NextControlKeepMemo);
    TFilter::retranslateUi();
}

void TFilter::B_OKClick() {
    closeWith(ui::mrOk);
}

void TFilter::B_CancelaClick() {
    closeWith(ui::mrCancel);
}

void TFilter::closeWith(ui::ModalResult result) {
    if (isRunningModal()) {
        setModalResult(result);
    } else {
        // Outside a modal run no caller waits for the result, so it is dropped.
        close();
    }
}

void TFilter::retranslateUi() {
    ToolBarForm::retranslateUi();
    setWindowTitle(tr("Filter"));
    setButtonTexts(B_OK, tr("&OK"));
    setButtonTexts(B_Cancela, tr("&Cancela"));
}

}  // namespace ordax::framework
