#pragma once
// What the second-generation lookup dialogs share: the search panel (text, column list, operator
// list, case options), the read-only grid on the dialog's query, the toolbar with OK and Cancel,
// and the search that rewrites the condition after the WHERE marker with the typed value bound.
#include <QStringList>
#include <string>

#include "framework/lookup_search.h"
#include "framework/toolbar_template.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace ordax::framework {

// Style of a lookup: the grid only, or the grid and the search panel.
enum pgStyle { pgSingle, pgWordSearch };

class LookupForm : public ToolBarForm {
    Q_OBJECT
  public:
    // operadores: the operator list in its order; searchButton: object name of the search button.
    LookupForm(QStringList operadores, const QString& searchButton, QWidget* parent = nullptr);

    QWidget* Panel1;
    QLineEdit* Word_Search;
    QComboBox* ComboBox1;  // column to search
    QComboBox* ComboBox2;  // operator
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    ui::DataGrid* DBGrid1;
    db::Query Query{"Data_Base"};
    db::DataSource DS_Query{&Query};

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* searchButton;  // B_Localiza or B_Pesquisa
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QAction* Localizar1;

    void B_OKClick();
    void B_CancelaClick();
    // Runs the search with the typed text (the button is enabled only while there is one).
    void Pesquisa();

  protected:
    void retranslateUi() override;
    void formShow() override;
    bool formKeyPress(QKeyEvent* event) override;

    // Builds "SELECT * FROM (<sql>) X" with the two markers and an optional sort, binds the
    // caller's parameters and opens it.
    void abreConsulta(const std::string& sql, const std::string& orderField, const ParametrosSQL& parametros,
                      const std::string& selecao = {});
    // One grid column per field; columns whose name is in `ocultas` (any case) are hidden.
    void montaColunas(const QStringList& ocultas);
    // Fills the column list (all fields but `excluidas`, preselecting item defaultField among all
    // fields) and preselects the operator.
    void preencheListas(int defaultField, int defaultOperator, const QStringList& excluidas);
    void mostraPainel(bool visivel);
    // Columns as wide as what they show.
    void ajustaLarguras();
    // Extra conditions of a derived dialog, joined with AND after the search's own.
    virtual std::string condicaoExtra() { return {}; }
    // After a search opened the query.
    virtual void aposPesquisa() {}
    // The case mode chosen.
    ModoCaixa modo() const;
    // Value of the 1-based column of the current row (Null without a row or column).
    db::Value valorColuna(int coluna) const;

    bool wordSearch_ = false;

  private:
    QStringList operadores_;
};

}  // namespace ordax::framework
