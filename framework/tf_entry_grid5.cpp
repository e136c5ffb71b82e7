/*
 * Runs a list on its own query, with button states recomputed whenever rows are loaded, posted or
 * deleted. Showing the form empties the remembered criteria, reads the rights and opens the query.
 * A filter run copies the criteria into the dialog and takes them back only on OK. Title clicks
 * sort the query behind the grid, and the table view variant reads the current direction from the
 * header's sort indicator.
 */
#include "framework/tf_entry_grid5.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

#include "framework/list_print.h"
#include "framework/ordena_titulo.h"
#include "framework/tf_filtro_global2.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/language.h"

namespace ordax::framework {

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : ListForm(parent) {
    setObjectName("TF_EntryGrid5");
    MainTable.name = "MainTable";
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    MainTable.afterOpen = [this](db::Dataset&) { Ativa_Desativa_Botoes(); };
    MainTable.afterPost = [this](db::Dataset&) { Ativa_Desativa_Botoes(); };
    MainTable.afterDelete = [this](db::Dataset&) { Ativa_Desativa_Botoes(); };
    Q_Criterio_Filtro2.name = "Q_Criterio_Filtro2";
    // CopiaRegistros moves values by position, so the order of these fields must match that of the
    // dialog's Q_Criterio.
    Q_Criterio_Filtro2.addField("conector", db::FieldType::Text, 2);
    Q_Criterio_Filtro2.addField("campo", db::FieldType::Text, 30);
    Q_Criterio_Filtro2.addField("operador", db::FieldType::Text, 15);
    Q_Criterio_Filtro2.addField("valor1", db::FieldType::Text, 40);
    Q_Criterio_Filtro2.addField("valor2", db::FieldType::Text, 40);
    setEnterKey(ui::EnterKey::NextControl);
}

TF_EntryGrid5::~TF_EntryGrid5() {
    // Closed here while UPD_MainTable and DS_MainTable still exist; being declared after
    // MainTable, they are destroyed before it.
    MainTable.close();
}

QString TF_EntryGrid5::IDS_0() {
    switch (ui::activeLanguage()) {
        case ui::Spanish:
            return QStringLiteral("Listado");
        case ui::English:
            return QStringLiteral("Report");
        default:
            return QStringLiteral("Listagem ");
    }
}

void TF_EntryGrid5::formShow() {
    Q_Criterio_Filtro2.close();
    Q_Criterio_Filtro2.open();
    QCoreApplication::processEvents();
    // The rights must be read before the buttons are set, and opening MainTable already triggers
    // that through afterOpen.
    leDireitos();
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::formClose(ui::CloseAction&) {
    Q_Criterio_Filtro2.close();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    auto ajusta = [this](QToolButton* b, bool on) {
        // A button that is not visible keeps its enabled state, and the menu items below copy
        // whatever state the buttons end up with.
        if (botaoVisivel(b)) b->setEnabled(on);
    };
    ajusta(B_Novo, !NO_Insert);
    // The active test comes first, so a closed query counts as having no rows. An open but empty
    // list with full rights leaves only B_Novo enabled among visible buttons.
    const bool temLinhas = MainTable.active() && !MainTable.isEmpty();
    ajusta(B_Altera, temLinhas);
    ajusta(B_Print, temLinhas);
    ajusta(B_Exclui, temLinhas && !NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CopiaRegistros(db::Dataset& Destino, db::Dataset& Origem) {
    Destino.close();
    Destino.open();
    // A closed source leaves Destino open and empty.
    if (!Origem.active()) return;
    for (Origem.first(); !Origem.eof(); Origem.next()) {
        Destino.append();
        // With different field counts only the leading fields are copied: 5 against 3 copies
        // fields 0 to 2. The loop leaves Origem at its end.
        const int n = std::min(Destino.fieldCount(), Origem.fieldCount());
        for (int i = 0; i < n; ++i) Destino.field(i).setValue(Origem.field(i).value());
        Destino.post();
    }
}

void TF_EntryGrid5::B_FiltroClick() {
    // The dialog goes with this scope whatever happens in it.
    std::unique_ptr<TF_FiltroGlobal2> dialogo = std::make_unique<TF_FiltroGlobal2>(this);
    F_FiltroGlobal2 = dialogo.get();
    struct Esquece {
        // Refers to the member pointer and is destroyed before dialogo, so the member is already
        // null when the dialog goes, also after an exception.
        TF_FiltroGlobal2*& p;
        ~Esquece() { p = nullptr; }
    } esquece{F_FiltroGlobal2};
    CopiaRegistros(dialogo->Q_Criterio, Q_Criterio_Filtro2);
    dialogo->Filtro(MainTable);
    // The dialog edits its own copy, so leaving it without OK keeps the criteria remembered
    // before.
    if (dialogo->OK) CopiaRegistros(Q_Criterio_Filtro2, dialogo->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick() {
    ui::DataGrid* grade = gradeListagem();
    if (!grade) return;
    ImprimeListagem(*grade, IDS_0() + windowTitle(), false);
}

void TF_EntryGrid5::CliqueTitulo(ui::DataGrid& grid, const ui::GridColumn& column) {
    auto* q = grid.dataSource() ? dynamic_cast<db::Query*>(grid.dataSource()->dataset()) : nullptr;
    if (!q) return;
    OrdenaPorTitulo(*q, column.fieldName, MarcaWhere::SemWhere);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::DataGrid& view, const ui::GridColumn& column) {
    auto* q = view.dataSource() ? dynamic_cast<db::Query*>(view.dataSource()->dataset()) : nullptr;
    if (!q) return;
    int coluna = -1;
    // The column is recognised by its address, so the caller must pass an element of
    // view.columns(), not a copy. Its index is then used as the header section.
    for (int i = 0; i < int(view.columns().size()); ++i)
        if (&view.columns()[size_t(i)] == &column) coluna = i;
    QHeaderView* cabecalho = view.view()->horizontalHeader();
    // The header is the only memory of the direction. A first click on column 2 finds no ascending
    // mark there and sorts " ASC"; the second finds it and sorts " DESC"; the third sorts " ASC"
    // again. Another column starts with " ASC".
    const bool ascendente = cabecalho->isSortIndicatorShown() &&
                            cabecalho->sortIndicatorSection() == coluna &&
                            cabecalho->sortIndicatorOrder() == Qt::AscendingOrder;
    const QString campo = column.fieldName;
    OrdenaPorTitulo(*q, campo, MarcaWhere::SemWhere, ascendente ? " DESC" : " ASC");
    // Moved only after the sort, so if that throws the header still shows the earlier order.
    cabecalho->setSortIndicatorShown(true);
    cabecalho->setSortIndicator(coluna, ascendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

}  // namespace ordax::framework
