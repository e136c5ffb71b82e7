/*
 * Asks for a protocol number and hands it back as a 32-bit integer. Each showing starts with an
 * empty, focused field. Confirming checks the text and, only if it passes, stores numeroProtocolo
 * and ends the dialog with mrOk; a refused text leaves it open. Cancelling ends with mrCancel and
 * leaves numeroProtocolo as it was, so the caller should read it only after mrOk.
 */
#include "manifests/tf_romaneio_detalhe_monitoramento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <limits>

#include "manifests/traducoes.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

TF_RomaneioDetalheMonitoramento::TF_RomaneioDetalheMonitoramento(QWidget* owner)
    : framework::TF_Single_Form5(ComTraducoes(owner)) {
    setObjectName("F_RomaneioDetalheMonitoramento");
    // Confirm stands at the toolbar's left edge, Cancel right after it.
    B_Confirmar =
        Panel_ToolBar->addButton("B_Confirmar", style()->standardIcon(QStyle::SP_DialogApplyButton), B_Sair);
    ui::connectGuarded(B_Confirmar, &QToolButton::clicked, this, [this](bool) { B_ConfirmarClick(); });

    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(12, 12, 12, 12);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    edtProtocolo = new QLineEdit(this);
    edtProtocolo->setObjectName("edtProtocolo");
    // Ten characters are enough for the largest accepted value, 2147483647; leading zeros count
    // towards them.
    edtProtocolo->setMaxLength(10);
    Label1->setBuddy(edtProtocolo);
    linha->addWidget(Label1);
    linha->addWidget(edtProtocolo, 1);
    bodyLayout()->addLayout(linha);
    bodyLayout()->addStretch();
    resize(380, 130);
    TF_RomaneioDetalheMonitoramento::retranslateUi();
}

TF_RomaneioDetalheMonitoramento::~TF_RomaneioDetalheMonitoramento() = default;

void TF_RomaneioDetalheMonitoramento::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Informe o número do Protocolo Monitoramento "));
    Label1->setText(tr("Número Protocolo"));
    framework::setButtonTexts(B_Confirmar, tr("&Confirmar"), tr("Confirmar"));
    framework::setButtonTexts(B_Sair, tr("C&ancelar"), tr("Cancelar"));
}

void TF_RomaneioDetalheMonitoramento::formShow() {
    TF_Single_Form5::formShow();
    edtProtocolo->clear();
    edtProtocolo->setFocus();
}

void TF_RomaneioDetalheMonitoramento::B_ConfirmarClick() {
    const QString texto = edtProtocolo->text();
    if (texto.isEmpty()) {
        ui::messageDlg(QStringLiteral("Atenção! É necessário informar o número do protocolo."),
                       ui::DlgType::Error, ui::mbOK);
        edtProtocolo->setFocus();
        return;
    }
    // Compares with '0' to '9' because QChar::isDigit would also accept digits of other scripts.
    // Signs and spaces are refused too, as the text is not trimmed.
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            ui::messageDlg(QStringLiteral("O número do protocolo deverá conter apenas caracteres numéricos."),
                           ui::DlgType::Information, ui::mbOK);
            return;
        }
    }
    // At most 10 digits: the value always fits in 64 bits.
    const qulonglong valor = texto.toULongLong();
    // Ten digits can exceed the 32-bit field: 2147483647 passes, 2147483648 is refused. Checking
    // before the cast below keeps the stored number equal to the typed one.
    if (valor > qulonglong(std::numeric_limits<int32_t>::max())) {
        ui::messageDlg(QStringLiteral("O número do protocolo não poderá ser maior que o valor 2147483647."),
                       ui::DlgType::Warning, ui::mbOK);
        return;
    }
    numeroProtocolo = int32_t(valor);
    setModalResult(ui::mrOk);
}

void TF_RomaneioDetalheMonitoramento::B_SairClick() {
    setModalResult(ui::mrCancel);
}

}  // namespace ordax::manifests
