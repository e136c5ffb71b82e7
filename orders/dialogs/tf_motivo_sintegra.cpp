/*
 * Takes a typed reason and reports through ok whether it was confirmed. Both buttons end in
 * close(), so ok alone tells them apart: B_SairClick sets it before closing, SpeedButton1Click
 * leaves it false, and formCloseQuery turns back a confirmation without text.
 */
#include "orders/dialogs/tf_motivo_sintegra.h"

#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/u_ordax.h"
#include "orders/traducoes.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

TF_MotivoSintegra* F_MotivoSintegra = nullptr;

TF_MotivoSintegra::TF_MotivoSintegra(QWidget* parent) : framework::TF_Single_Form5(ComTraducoes(parent)) {
    setObjectName("F_MotivoSintegra");
    // The exit button confirms here.
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    SpeedButton1 = Panel_ToolBar->addButton("SpeedButton1", style()->standardIcon(QStyle::SP_DialogCancelButton));
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(); });
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    bodyLayout()->addWidget(Memo1, 1);
    resize(480, 260);
    TF_MotivoSintegra::retranslateUi();
}

TF_MotivoSintegra::~TF_MotivoSintegra() {
    // Destroying an instance the global does not point at leaves the pointer alone.
    if (F_MotivoSintegra == this) F_MotivoSintegra = nullptr;
}

void TF_MotivoSintegra::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Motivo para Liberação do Pedido"));
    framework::setButtonTexts(B_Sair, tr("&Ok"), tr("Ok e Fechar a tela"));
    Sair1->setText(tr("&Ok"));
    framework::setButtonTexts(SpeedButton1, tr("&Cancelar"), tr("Cancelar"));
}

void TF_MotivoSintegra::formShow() {
    TF_Single_Form5::formShow();
    // Cleared at each showing, so a confirmation from an earlier one does not count. The text in
    // Memo1 is not cleared here.
    ok = false;
    Memo1->setFocus();
}

void TF_MotivoSintegra::B_SairClick() {
    ok = true;
    close();
}

void TF_MotivoSintegra::SpeedButton1Click() {
    close();
}

bool TF_MotivoSintegra::formCloseQuery() {
    if (ok && Memo1->toPlainText().isEmpty()) {
        ui::messageDlg("Informe um Motivo!", ui::DlgType::Warning, ui::mbOK);
        // Taken back because the dialog stays open: a cancel after the warning must close without
        // meeting this test again.
        ok = false;
        return false;
    }
    return TF_Single_Form5::formCloseQuery();
}

}  // namespace ordax::orders
