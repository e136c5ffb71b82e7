/*
 * Builds the close button and its Esc menu item, then sets the Enter handling and the texts. Esc
 * runs Sair1Click, which clicks B_Sair, so both routes end in the same handler.
 */
#include "framework/tf_single_form.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "platform/ui/guard.h"

namespace ordax::framework {

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent) {
    setObjectName("TF_Single_Form");
    // Lets pending messages run before the derived form goes on building (FormCreate).
    QCoreApplication::processEvents();
    montaBotaoSair(B_Sair, PopupMenu3, Sair1, [this] { Sair1Click(); });
    setEnterKey(ui::EnterKey::NextControl);
    // Needs B_Sair and Sair1, which montaBotaoSair has just created.
    TF_Single_Form::retranslateUi();
}

void TF_Single_Form::Sair1Click() {
    B_Sair->click();
}

void TF_Single_Form::retranslateUi() {
    TF_Global_Form::retranslateUi();
    setButtonTexts(B_Sair, tr("&Sair"), tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

}  // namespace ordax::framework
