#pragma once
// Record editor of the second generation: the exit rule of the field being typed runs before every
// save (new, save, and the close question), the delete question and the close question follow the
// active language.
#include "framework/record_editor.h"
#include "platform/ui/interaction.h"

namespace ordax::framework {

class TF_DetailGrid5 : public RecordEditor {
    Q_OBJECT
  public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    // Texts of the active language: "Deseja excluir registro?" and "Dados alterados. Deseja
    // gravar o registro?".
    static QString IDS_0();
    static QString IDS_1();

    // Pergunta: ask IDS_0 and take the answer as Retorno. Only Retorno Yes deletes.
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);

    void B_NovoClick() override;
    void B_GravaClick() override;

  protected:
    QString perguntaGravar() const override { return IDS_1(); }
    bool executaOnExitAoFechar() const override { return true; }
};

}  // namespace ordax::framework
