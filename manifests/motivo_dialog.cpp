/*
 * Builds the form both reason dialogs share and runs one round of choosing. escolheMotivo fills
 * the combo from Q_Motivo, shows the form modally and returns the picked key; the derived
 * B_OKClick decides whether the form closes with OK, and motivoInformado is the check it can make
 * first.
 */
#include "manifests/motivo_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "manifests/traducoes.h"
#include "platform/ui/guard.h"

namespace ordax::manifests {

MotivoDialog::MotivoDialog(QWidget* parent, const char* objectName, const std::string& sql)
    : ui::Form(ComTraducoes(parent)) {
    setObjectName(objectName);
    Q_Motivo.sql() = sql;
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
    // The lambda makes the virtual call at click time, so the derived class's B_OKClick runs
    // although the connection is made in the base constructor.
    ui::connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    ui::connectGuarded(B_Cancela, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
}

void MotivoDialog::retranslateUi() {
    rotulo_->setText(tr("Motivo"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
}

double MotivoDialog::escolheMotivo() {
    Q_Motivo.close();
    Q_Motivo.open();
    DBLKMotivo->clear();
    for (int row = 0; row < Q_Motivo.rowCount(); ++row)
        DBLKMotivo->addItem(QString::fromStdString(Q_Motivo.valueAt(row, 1).asString()),
                            QVariant::fromValue(Q_Motivo.valueAt(row, 0).asDouble()));
    // Qt selects the first item added to an empty combo; -1 undoes that, so motivoInformado can
    // tell an untouched list from a choice.
    DBLKMotivo->setCurrentIndex(-1);
    if (showModal() != ui::mrOk) return 0;
    return DBLKMotivo->currentData().toDouble();
}

bool MotivoDialog::motivoInformado() {
    if (DBLKMotivo->currentIndex() >= 0 && !DBLKMotivo->currentText().trimmed().isEmpty()) return true;
    ui::messageDlg("Por favor, informe o Motivo do Cancelamento!", ui::DlgType::Error, ui::mbOK);
    return false;
}

}  // namespace ordax::manifests
