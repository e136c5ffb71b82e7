/*
 * Builds a read-only modal dialog around one text box and an exit button. The constructor creates
 * both widgets before it sets any caption, and ShowMotivo replaces the text on each call, so one
 * instance can be shown again with another reason.
 */
#include "manifests/tf_visualiza_motivo_cancelamento_pedido.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "manifests/traducoes.h"
#include "platform/ui/guard.h"

namespace ordax::manifests {

TF_VisualizaMotivoCancelamentoPedido::TF_VisualizaMotivoCancelamentoPedido(QWidget* parent)
    : ui::Form(ComTraducoes(parent)) {
    setObjectName("F_VisualizaMotivoCancelamentoPedido");
    auto* raiz = new QVBoxLayout(this);
    MM_Motivo = new QPlainTextEdit(this);
    MM_Motivo->setReadOnly(true);
    raiz->addWidget(MM_Motivo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    B_Sair = new QPushButton(this);
    botoes->addWidget(B_Sair);
    raiz->addLayout(botoes);
    setExitButton(B_Sair);
    ui::connectGuarded(B_Sair, &QPushButton::clicked, this, [this] { setModalResult(ui::mrOk); });
    // Runs last because retranslateUi uses B_Sair, which has no value until the button is created.
    retranslateUi();
}

void TF_VisualizaMotivoCancelamentoPedido::retranslateUi() {
    setWindowTitle(tr("Motivo de Cancelamento do Pedido"));
    B_Sair->setText(tr("&Sair"));
}

void TF_VisualizaMotivoCancelamentoPedido::ShowMotivo(const QString& motivo) {
    MM_Motivo->setPlainText(motivo);
    showModal();
}

}  // namespace ordax::manifests
