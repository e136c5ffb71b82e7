/*
 * Runs a list over a query supplied by the derived form. On show it keeps the filter query's text,
 * reads the rights and opens the list; that kept text is what later filter runs and single-row
 * refreshes are built from. Both filter entries meet in filtra, which lets the dialog compose a
 * new statement and reruns the query with it. Living lists are kept in a shared registry, so that
 * a sort made on a query reaches the lists filtering on it.
 */
#include "framework/tf_entry_grid2.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "framework/errors.h"
#include "framework/list_print.h"
#include "framework/tf_filtro_global.h"
#include "framework/title_sort.h"
#include "framework/wait_cursor.h"
#include "platform/ui/data_grid.h"

namespace ordax::framework {

namespace {
// Holds plain pointers without owning them: the constructor adds each list and the destructor
// takes it out, so the registry holds no destroyed list.
std::vector<TF_EntryGrid2*>& listas() {
    static std::vector<TF_EntryGrid2*> l;
    return l;
}
}  // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : ListForm(parent) {
    setObjectName("TF_EntryGrid2");
    listas().push_back(this);
    Permissoes1 = PopupMenu1->addAction(QString());
    Permissoes1->setObjectName("Permissoes1");
    setEnterKey(ui::EnterKey::NextControlNoGrid);
    TF_EntryGrid2::retranslateUi();
}

TF_EntryGrid2::~TF_EntryGrid2() {
    auto& l = listas();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    if (db::Dataset* ds = mainTableVivo_.dataset()) ds->close();
}

void TF_EntryGrid2::LembraOrdenacao(const db::Query& query, const std::string& coluna) {
    // Lists are matched by the address of their filter query, so several lists on one query are
    // all updated. The clicked column replaces the whole remembered sort.
    for (TF_EntryGrid2* lista : listas())
        if (lista->MainTableFiltro == &query)
            lista->ULTIMO_ORDER_BY_Filtro = QStringList{QString::fromStdString(coluna)};
}

void TF_EntryGrid2::retranslateUi() {
    ListForm::retranslateUi();
    setButtonTexts(B_Altera, NO_Update ? tr("&Visualiza") : tr("&Altera"));
    Permissoes1->setText(tr("Permissões"));
}

void TF_EntryGrid2::formShow() {
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    // Taken before the rights and the first open. AtualizaValueFields also relies on it, so it
    // must be filled before a row is refreshed.
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    QCoreApplication::processEvents();
    leDireitos();
    B_Novo->setEnabled(!NO_Insert);
    // Chosen again because leDireitos may have changed NO_Update since retranslateUi ran. Without
    // the update right the button is relabelled, not disabled.
    setButtonTexts(B_Altera, NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    mainTableVivo_.setDataset(MainTable);
    if (MainTable) MainTable->open();
}

void TF_EntryGrid2::B_FiltroClick() {
    filtra(false, nullptr);
}

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) {
    filtra(true, &Condicao);
}

// condicao is null when the user opens the filter, and the remembered extra condition is used
// then. AplicaFiltro passes its own.
void TF_EntryGrid2::filtra(bool oculto, const std::string* condicao) {
    if (!MainTableFiltro) return;
    const std::string antigo = MainTableFiltro->sql().text();
    // Owned by the application, one at a time, released on every path.
    std::unique_ptr<TF_FiltroGlobal> dialogo = std::make_unique<TF_FiltroGlobal>();
    F_FiltroGlobal = dialogo.get();
    struct Esquece {
        ~Esquece() { F_FiltroGlobal = nullptr; }
    } esquece;
    // The dialog gets the initial statement, not the one now in the query, together with the
    // remembered criterion and sort.
    dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialogo->Criterio = ULTIMO_CRITERIO_Filtro;
    dialogo->CONDICAO_EXTRA = condicao ? *condicao : ULTIMA_CONDICAO_EXTRA;
    dialogo->setOrdenacao(ULTIMO_ORDER_BY_Filtro);
    const std::string novo = dialogo->Filtro(*MainTableFiltro, oculto).toStdString();
    // The results are copied out because the dialog is destroyed before the query runs again.
    const CriterioFiltro criterio = dialogo->Criterio;
    const QStringList ordem = dialogo->ordenacao();
    const std::string extra = dialogo->CONDICAO_EXTRA;
    const std::vector<ParametroFiltro> parametros = dialogo->ParametersValues;
    dialogo.reset();
    // With the text unchanged the open result and the remembered filter state are left as they
    // are.
    if (QString::fromStdString(novo).compare(QString::fromStdString(antigo), Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    // Only a condition given through AplicaFiltro is remembered; later runs of the user's filter
    // then start with it.
    if (condicao) ULTIMA_CONDICAO_EXTRA = extra;
    WaitCursor wait;
    MainTableFiltro->close();
    MainTableFiltro->sql().setText(novo);
    // Parameters are filled after the new text is set and before the open. Values whose name the
    // statement lacks are skipped.
    for (const ParametroFiltro& p : parametros)
        if (db::Param* alvo = MainTableFiltro->params().find(p.nome)) {
            alvo->setValue(p.valor);
            alvo->setDataType(p.tipo);
        }
    MainTableFiltro->open();
}

void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    // The key name is joined into the SQL text, as a column name cannot be a bound value, so only
    // a plain identifier passes: "id_item" does, "x.id" does not. A missing MainTable raises the
    // same error.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!MainTable || !identificador.match(QString::fromStdString(pChaveUnica)).hasMatch())
        throw AppError("Coluna chave inválida: " + pChaveUnica);
    db::Query q(MainTable->databaseName());
    // The list's statement stands on lines of its own: a trailing line comment ends with its line.
    q.sql().setText("SELECT * FROM (\n" + SQL_INICIAL_Filtro + "\n) X\n WHERE " + pChaveUnica +
                    " = :pChaveUnica");
    // Counts the list's own parameters, which are copied by position. If q has de, ate and
    // pChaveUnica, the first two take MainTable's parameters 0 and 1, and the key takes the
    // current row's value without advancing the count.
    int origem = 0;
    for (int i = 0; i < q.params().count(); ++i) {
        db::Param& p = q.params()[i];
        if (db::sameName(p.name(), "pChaveUnica")) {
            const db::Field& chave = MainTable->fieldByName(pChaveUnica);
            p.setDataType(chave.type());
            p.setValue(chave.value());
            continue;
        }
        if (origem < MainTable->params().count()) {
            const db::Param& de = MainTable->params()[origem++];
            p.setDataType(de.dataType());
            p.setValue(de.value());
        }
    }
    q.open();
    // If the row is no longer found, the cached one stays unchanged.
    if (q.isEmpty()) return;
    // The row takes what the database holds now as read, not as typed: no save rule runs and
    // nothing becomes pending.
    MainTable->refreshCurrentRow(q);
}

void TF_EntryGrid2::B_PrintClick() {
    ui::DataGrid* grade = gradeListagem();
    if (!grade) return;
    ImprimeListagem(*grade, QStringLiteral("Listagem ") + windowTitle(), true);
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DataGrid& grid, const ui::GridColumn& column) {
    auto* q = grid.dataSource() ? dynamic_cast<db::Query*>(grid.dataSource()->dataset()) : nullptr;
    if (!q) return;
    const std::string campo = column.fieldName.toStdString();
    WaitCursor wait;
    q->close();
    q->sql().setText(TextoOrdenado(q->sql().text(), campo, true));
    q->open();
    // Recorded only after the reopen succeeded; a failing sort leaves the remembered order alone.
    LembraOrdenacao(*q, campo);
}

}  // namespace ordax::framework
