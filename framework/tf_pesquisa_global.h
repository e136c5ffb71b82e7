#pragma once
// The first-generation lookup dialog. The caller writes its statement into `Query` (comparing its
// search column with LIKE :WordSearch when it wants searching), sets `ResultField` and
// `WordSearch`, and calls Open; after OK every column of the chosen row is kept for GetResults.
#include <vector>

#include "framework/toolbar_template.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

class QAction;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace ordax::framework {

class TF_PesquisaGlobal : public ToolBarForm {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    db::Query Query{"Data_Base"};
    db::DataSource DataSource1{&Query};
    int ResultField = 1;
    bool WordSearch = false;

    QWidget* Panel1;
    QLineEdit* Word_Search;
    QRadioButton* RadioConteudo;
    QRadioButton* RadioIniciado;
    QRadioButton* RadioFinalizado;
    QToolButton* B_Pesquisa;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;

    // Shows the dialog; the value of column ResultField of the chosen row, or Null on Cancel.
    db::Value Open();
    // Column `indice` (from 1) of the row last chosen with OK; Null when there is none.
    db::Value GetResults(int indice) const;

    // Binds :WordSearch from the typed text and the mode, then reopens the query.
    void B_PesquisaClick();
    // Title-click sort of the grid's query ("Erro no filtro!" and the old statement back on failure).
    void OrdenaPelaColunaPesquisa(const std::string& campo);

  protected:
    void retranslateUi() override;
    void formShow() override;
    bool formKeyPress(QKeyEvent* event) override;

  private:
    void bindWordSearch();
    std::vector<db::Value> Results;
};

}  // namespace ordax::framework
