#pragma once
// Record editor of the first generation: the exit rule runs at the start of the save itself, the
// delete and close questions are fixed Portuguese texts, and a consult run leaves the save and new
// controls enabled.
#include "framework/record_editor.h"

namespace ordax::framework {

class TF_DetailGrid2 : public RecordEditor {
    Q_OBJECT
  public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);

    void Grava() override;
    // Always asks "Deseja excluir registro?"; Yes deletes.
    void ExcluiRegistro(db::Query& MTable);
    void ConsultaRegistro(db::Query& MTable);

  protected:
    QString perguntaGravar() const override {
        return QStringLiteral("Dados alterados. Deseja gravar o registro?");
    }
    bool executaOnExitAoFechar() const override { return false; }
    void focaPrimeiroCampo() override;
};

}  // namespace ordax::framework
