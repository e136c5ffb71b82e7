#include "manifests/tf_informa_motivo_cancelamento.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/guard.h"

namespace ordax::manifests {

TF_InformaMotivoCancelamento::TF_InformaMotivoCancelamento(QWidget* parent) : ui::Form(parent) {
    setObjectName("F_InformaMotivoCancelamento");
    Q_Motivo.sql() =
        "/*PRG # 4232*/\n"
        "SELECT id_motivo_cancelamento, descricao FROM ordax_ven.motivo_cancelamento_romaneio\n"
        " ORDER BY id_motivo_cancelamento";
    auto* raiz = new QVBoxLayout(this);
    rotulo_ = new QLabel(this);
    raiz->addWidget(rotulo_);
    DBLKMotivo = new QComboBox(this);
    DBLKMotivo->setMinimumWidth(320);
    raiz->addWidget(DBLKMotivo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    B_OK = new QPushButton(this);
    B_Cancela = new QPushButton(this);
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);
    raiz->addLayout(botoes);
    setExitButton(B_Cancela);
    ui::connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    ui::connectGuarded(B_Cancela, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    retranslateUi();
}

void TF_InformaMotivoCancelamento::retranslateUi() {
    setWindowTitle(tr("Informe o Motivo do Cancelamento"));
    rotulo_->setText(tr("Motivo"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
}

double TF_InformaMotivoCancelamento::MotivoCancelamento() {
    Q_Motivo.close();
    Q_Motivo.open();
    DBLKMotivo->clear();
    for (int row = 0; row < Q_Motivo.rowCount(); ++row)
        DBLKMotivo->addItem(QString::fromStdString(Q_Motivo.valueAt(row, 1).asString()),
                            QVariant::fromValue(Q_Motivo.valueAt(row, 0).asDouble()));
    DBLKMotivo->setCurrentIndex(-1);
    if (showModal() != ui::mrOk) return 0;
    return DBLKMotivo->currentData().toDouble();
}

void TF_InformaMotivoCancelamento::B_OKClick() {
    if (DBLKMotivo->currentIndex() < 0 || DBLKMotivo->currentText().trimmed().isEmpty()) {
        ui::messageDlg("Por favor, informe o Motivo do Cancelamento!", ui::DlgType::Error, ui::mbOK);
        return;
    }
    const ui::ModalResult r = ui::interaction().messageBox(
        "Confirma o Cancelamento do Romaneio " + QString::number(qlonglong(romaneio)) + "?", "Cancelar Romaneio",
        ui::BoxIcon::Question, ui::mbYesNo);
    setModalResult(r == ui::mrYes ? ui::mrOk : ui::mrCancel);
}

}  // namespace ordax::manifests
