/*
 * Adds language-dependent questions and an early exit rule to the shared record editor. The new
 * and save clicks both run the exit rule before handing over to the base.
 */
#include "framework/tf_detail_grid5.h"

#include "platform/ui/language.h"

namespace ordax::framework {

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : RecordEditor(parent) {
    setObjectName("TF_DetailGrid5");
    setEnterKey(ui::EnterKey::NextControlKeepMemo);
}

QString TF_DetailGrid5::IDS_0() {
    switch (ui::activeLanguage()) {
        case ui::Spanish:
            return QStringLiteral("Desea borrar el registro?");
        case ui::English:
            return QStringLiteral("Do you delete record?");
        default:
            return QStringLiteral("Deseja excluir registro?");
    }
}

QString TF_DetailGrid5::IDS_1() {
    switch (ui::activeLanguage()) {
        case ui::Spanish:
            return QStringLiteral("Desea gravar el registro?");
        case ui::English:
            return QStringLiteral("Do you save record?");
        default:
            return QStringLiteral("Dados alterados. Deseja gravar o registro?");
    }
}

// Without Pergunta the caller's Retorno decides: false with mrYes deletes unasked, false with
// another value does nothing. With Pergunta the value passed in is overwritten by the answer.
// MainTable is set and the rights are read even when nothing is deleted.
void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    MainTable = &MTable;
    leDireitos();
    if (Pergunta) Retorno = ui::messageDlg(IDS_0(), ui::DlgType::Confirmation, ui::mbYesNo);
    if (Retorno != ui::mrYes) return;
    excluiNaTransacao();
}

void TF_DetailGrid5::B_NovoClick() {
    ExecutaOnExit();
    RecordEditor::B_NovoClick();
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    RecordEditor::B_GravaClick();
}

}  // namespace ordax::framework
