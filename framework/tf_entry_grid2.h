#pragma once
// List form of the first generation: the derived list gives its query; the filter dialog wraps the
// query's first statement with the user's criterion and sort; a title click sorts ascending, then
// descending; one row can be refreshed from the database without writing it.
#include <QStringList>
#include <string>

#include "framework/list_form.h"
#include "framework/tf_filtro_global.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

namespace ordax::framework {

class TF_EntryGrid2 : public ListForm {
    Q_OBJECT
  public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);
    ~TF_EntryGrid2() override;

    // The list's query (set by the derived list) and the query the filter works on (MainTable
    // unless the derived list sets another).
    db::Query* MainTable = nullptr;
    db::Query* MainTableFiltro = nullptr;
    std::string SQL_INICIAL_Filtro;
    CriterioFiltro ULTIMO_CRITERIO_Filtro;
    // The sort columns as the filter dialog lists them (a column name, " desc" for descending).
    QStringList ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    // Menu item the host's permission screen would use; not bound in this module.
    QAction* Permissoes1;

    void SetMaintableFiltro(db::Query* query) { MainTableFiltro = query; }
    const std::string& GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    const CriterioFiltro& GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }

    void B_FiltroClick() override;
    // The filter with an extra condition, without showing the dialog.
    void AplicaFiltro(const std::string& Condicao);
    // Reads the current row again from the database (by the key column) into the cache, without
    // writing anything. pChaveUnica is the key column's name, a fixed name of the calling code.
    void AtualizaValueFields(const std::string& pChaveUnica);
    void B_PrintClick() override;
    // Title click: ascending, then descending on the same column.
    void OnCliqueTitulo(ui::DataGrid& grid, const ui::GridColumn& column);

    // Remembers a sort made on a list's filter query (called by the title-click routines).
    static void LembraOrdenacao(const db::Query& query, const std::string& coluna);

  protected:
    void formShow() override;
    void retranslateUi() override;

  private:
    void filtra(bool oculto, const std::string* condicao);
    // Follows the shown MainTable: a derived list's own query dies before this base, and the
    // source then forgets it, so closing on destroy never reaches a destroyed query.
    db::DataSource mainTableVivo_;
};

}  // namespace ordax::framework
