/*
 * Adapts the shared record editor by adding steps before or after the base routines. Saving runs
 * the exit rule first, and deleting reads the rights and asks before the base deletes in its
 * transaction.
 */
#include "framework/tf_detail_grid2.h"

#include "platform/ui/interaction.h"

namespace ordax::framework {

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : RecordEditor(parent) {
    setObjectName("TF_DetailGrid2");
    setEnterKey(ui::EnterKey::NextControlKeepMemo);
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    RecordEditor::Grava();
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
    MainTable = &MTable;
    leDireitos();
    if (ui::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::DlgType::Confirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    excluiNaTransacao();
}

void TF_DetailGrid2::ConsultaRegistro(db::Query& MTable) {
    RecordEditor::ConsultaRegistro(MTable);
    // Must follow the base call, so that this button state is the last one applied.
    aplicaEstadoGravacao({true, true, true, true});
}

void TF_DetailGrid2::focaPrimeiroCampo() {
    // A field that cannot take the focus after all is no reason to stop the show.
    try {
        RecordEditor::focaPrimeiroCampo();
    } catch (...) {
    }
}

}  // namespace ordax::framework
