#pragma once
// What both generations of list forms share: the toolbar (new, change, delete, search, filter,
// print, exit) with its pop-up menu, the session's rights, and the check that refuses new and
// delete without their rights whichever way the action is started.
#include <QString>

#include "framework/toolbar_template.h"

class QAction;
class QMenu;
class QToolButton;

namespace ordax::ui {
class DataGrid;
struct GridColumn;
}  // namespace ordax::ui

namespace ordax::framework {

class ListForm : public ToolBarForm {
    Q_OBJECT
  public:
    explicit ListForm(QWidget* parent = nullptr);

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Localiza;
    QToolButton* B_Pesquisa_Principal;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;

    // The grid the printed listing is built from: the first of these that is set.
    ui::DataGrid* Grid = nullptr;
    ui::DataGrid* cxGridTV = nullptr;
    ui::DataGrid* cxGridBandTV = nullptr;

    // Bound by the derived list to its record editor.
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick() {}
    virtual void B_PrintClick() {}
    // Clears the active control, so the control being edited hands its value to its field; derived
    // lists search after calling it.
    virtual void B_LocalizaClick();

    // The actions as the buttons and menu items start them: new and delete refuse without their
    // rights before the derived list's handler runs.
    void Novo();
    void Exclui();

  protected:
    void retranslateUi() override;
    void leDireitos();
    // The grid for the listing (nullptr when none is set).
    ui::DataGrid* gradeListagem() const;
    // Whether a toolbar button is shown (hidden buttons keep their state).
    bool botaoVisivel(QToolButton* b) const;
};

}  // namespace ordax::framework
