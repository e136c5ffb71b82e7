#pragma once
// List form of the second generation: the main query with cached updates, button states that
// follow the rights and the rows, the criteria grid filter that remembers its rows, the printed
// listing, and the title-click sort.
#include "framework/list_form.h"
#include "platform/db/data_source.h"
#include "platform/db/memory_dataset.h"
#include "platform/db/query.h"

namespace ordax::framework {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public ListForm {
    Q_OBJECT
  public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    db::Query MainTable{"Data_Base"};
    db::UpdateSql UPD_MainTable;
    db::DataSource DS_MainTable{&MainTable};
    // The filter criteria remembered between filter runs (in memory only).
    db::MemoryDataset Q_Criterio_Filtro2;
    // The filter dialog while it is open.
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;

    // "Listagem " in the active language.
    static QString IDS_0();

    void Ativa_Desativa_Botoes();
    void B_FiltroClick() override;
    void B_PrintClick() override;
    // Empties Destino and copies every row of Origem into it, field by field by position.
    static void CopiaRegistros(db::Dataset& Destino, db::Dataset& Origem);

    // Title click of a grid on a query: sorts by the clicked column.
    void CliqueTitulo(ui::DataGrid& grid, const ui::GridColumn& column);
    // Title click of a table view: sorts by the focused column, descending when it is sorted
    // ascending now.
    void CliqueTituloCxGrid(ui::DataGrid& view, const ui::GridColumn& column);

  protected:
    void formShow() override;
    void formClose(ui::CloseAction& action) override;
};

}  // namespace ordax::framework
