/*
 * Shows four colour squares beside the manifest states they stand for; the constructor creates the
 * labels and retranslateUi fills them by index.
 */
#include "manifests/tf_romaneio_legenda.h"

#include <QGridLayout>
#include <QLabel>

#include "manifests/traducoes.h"

namespace ordax::manifests {

TF_Romaneio_Legenda::TF_Romaneio_Legenda(QWidget* parent) : ui::Form(ComTraducoes(parent)) {
    setObjectName("F_Romaneio_Legenda");
    auto* grade = new QGridLayout(this);
    // The order must match the texts in retranslateUi: index 0, blue, is "Em Montagem" and index
    // 3, red, is "Cancelado".
    const QColor cores[4] = {Qt::blue, QColor(0, 128, 0), Qt::black, Qt::red};
    for (int i = 0; i < 4; ++i) {
        auto* quadro = new QLabel(this);
        quadro->setFixedSize(16, 16);
        quadro->setStyleSheet(QStringLiteral("background-color: %1;").arg(cores[i].name()));
        grade->addWidget(quadro, i, 0);
        textos_[i] = new QLabel(this);
        grade->addWidget(textos_[i], i, 1);
    }
    setEnterKey(ui::EnterKey::Default);
    // Runs after the loop because it writes to all four labels without testing them.
    retranslateUi();
}

void TF_Romaneio_Legenda::retranslateUi() {
    setWindowTitle(tr("Legenda"));
    textos_[0]->setText(tr("Em Montagem"));
    textos_[1]->setText(tr("Liberado para Faturamento"));
    textos_[2]->setText(tr("Faturado"));
    textos_[3]->setText(tr("Cancelado"));
}

}  // namespace ordax::manifests
