#pragma once
// Consult form base: a dialog with "Localizar", "Detalhes", "Imprime" and a hidden "Gráfico" on
// its toolbar. Derived forms bind the last three themselves.
#include "framework/tf_single_form5.h"

namespace ordax::ui {
class DataGrid;
struct GridColumn;
}  // namespace ordax::ui

namespace ordax::framework {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    // Takes the focus from the control being edited, so that its value is posted and its exit
    // rule runs; derived forms call it first and then search.
    virtual void B_LocalizaClick();

    // Title click of a grid: re-sorts the grid's query on the clicked column.
    void CliqueTitulo(ui::DataGrid& grid, const ui::GridColumn& column);

  protected:
    void retranslateUi() override;
};

}  // namespace ordax::framework
