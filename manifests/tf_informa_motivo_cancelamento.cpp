/*
 * Gives the shared reason dialog its query and a closing yes/no question. The caller fills in
 * romaneio, calls MotivoCancelamento and reads the chosen key.
 */
#include "manifests/tf_informa_motivo_cancelamento.h"

#include "platform/ui/guard.h"

namespace ordax::manifests {

TF_InformaMotivoCancelamento::TF_InformaMotivoCancelamento(QWidget* parent)
    : MotivoDialog(parent, "F_InformaMotivoCancelamento",
                   "/*PRG # 4232*/\n"
                   "SELECT id_motivo_cancelamento, descricao FROM ordax_ven.motivo_cancelamento_romaneio\n"
                   " ORDER BY id_motivo_cancelamento") {
    retranslateUi();
}

void TF_InformaMotivoCancelamento::retranslateUi() {
    setWindowTitle(tr("Informe o Motivo do Cancelamento"));
    MotivoDialog::retranslateUi();
}

double TF_InformaMotivoCancelamento::MotivoCancelamento() {
    return escolheMotivo();
}

void TF_InformaMotivoCancelamento::B_OKClick() {
    if (!motivoInformado()) return;
    const ui::ModalResult r = ui::interaction().messageBox(
        "Confirma o Cancelamento do Romaneio " + QString::number(qlonglong(romaneio)) + "?",
        "Cancelar Romaneio", ui::BoxIcon::Question, ui::mbYesNo);
    // Answering No closes the dialog as cancelled instead of going back to the reasons, so the
    // caller receives 0 and has to write nothing.
    setModalResult(r == ui::mrYes ? ui::mrOk : ui::mrCancel);
}

}  // namespace ordax::manifests
