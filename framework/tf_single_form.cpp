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
    B_Sair = Panel_ToolBar->addButton("B_Sair", style()->standardIcon(QStyle::SP_DialogCloseButton));
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    Sair1 = PopupMenu3->addAction(QString());
    Sair1->setObjectName("Sair1");
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this](bool) { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu3->popup(mapToGlobal(p)); });
    setExitButton(B_Sair);
    setEnterKey(ui::EnterKey::NextControl);
    TF_Single_Form::retranslateUi();
}

void TF_Single_Form::Sair1Click() { B_Sair->click(); }

void TF_Single_Form::retranslateUi() {
    TF_Global_Form::retranslateUi();
    setButtonTexts(B_Sair, tr("&Sair"), tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

}  // namespace ordax::framework
