/*
 * Sets up a free-standing window with a close button, an Esc menu item and Enter navigation. Both
 * ways of closing meet in the click of B_Sair.
 */
#include "framework/tf_single_form5.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "platform/ui/guard.h"

namespace ordax::framework {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName("TF_Single_Form5");
    // Replaces the whole flag set, so each wanted title-bar button is named; there is no maximise
    // button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Lets pending messages run before the derived form goes on building (FormCreate).
    QCoreApplication::processEvents();
    montaBotaoSair(B_Sair, PopupMenu3, Sair1, [this] { Sair1Click(); });
    setEnterKey(ui::EnterKey::NextControlKeepMemo);
    // Comes after montaBotaoSair, which fills the pointers used there.
    TF_Single_Form5::retranslateUi();
}

void TF_Single_Form5::Sair1Click() {
    B_Sair->click();
}

void TF_Single_Form5::retranslateUi() {
    TF_Global_Form5::retranslateUi();
    setButtonTexts(B_Sair, tr("&Sair"), tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

}  // namespace ordax::framework
