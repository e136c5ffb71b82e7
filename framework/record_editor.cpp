/*
 * Runs a modal editor over a query owned by the list and writes its current row together with the
 * caller's hook in one transaction. An entry operation stores the query in MainTable, prepares the
 * row and shows the form; buttons and the close question then lead to Grava or Cancela. Read-only
 * mode works on two levels: entraSomenteLeitura disables the controls and records their state,
 * while somenteLeitura_ makes the writing methods throw. NovoRegistro undoes both before it
 * inserts, so the same form object can serve several runs.
 */
#include "framework/record_editor.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "framework/direitos.h"
#include "framework/errors.h"
#include "framework/ordena_titulo.h"
#include "framework/u_ordax.h"
#include "platform/db/connection.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::framework {

RecordEditor::RecordEditor(QWidget* parent) : ToolBarForm(parent) {
    B_Novo = Panel_ToolBar->addButton("B_Novo", style()->standardIcon(QStyle::SP_FileIcon));
    B_Grava = Panel_ToolBar->addButton("B_Grava", style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto* sair = Panel_ToolBar->addButton("B_Sair", style()->standardIcon(QStyle::SP_DialogCloseButton));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Novo1 = PopupMenu1->addAction(QString());
    Novo1->setObjectName("Novo1");
    Novo1->setShortcut(QKeySequence(Qt::Key_Insert));
    Grava1 = PopupMenu1->addAction(QString());
    Grava1->setObjectName("Grava1");
    Grava1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Sair1 = PopupMenu1->addAction(QString());
    Sair1->setObjectName("Sair1");
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Actions that sit only in a popup menu do not get their shortcuts from the form; adding them
    // here makes the keys work while the menu is closed.
    addActions({Novo1, Grava1, Sair1});
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    Adiciona1 = PopupMenu2->addAction(QString());
    Adiciona1->setObjectName("Adiciona1");
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(QString());
    Modifica1->setObjectName("Modifica1");
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addAction(QString());
    Exclui1->setObjectName("Exclui1");
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    ui::connectGuarded(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    ui::connectGuarded(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(); });
    ui::connectGuarded(sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    // The menu items click the buttons instead of calling the handlers, so a disabled button also
    // stops its menu item and its shortcut.
    ui::connectGuarded(Novo1, &QAction::triggered, this, [this](bool) { B_Novo->click(); });
    ui::connectGuarded(Grava1, &QAction::triggered, this, [this](bool) { B_Grava->click(); });
    ui::connectGuarded(Sair1, &QAction::triggered, this, [sair](bool) { sair->click(); });
    setExitButton(sair);

    // Empty defaults let Grava and excluiNaTransacao call the hook unchecked; calling an unset
    // std::function would throw.
    OnCommit = [](uint8_t) {};
    OnCancel = [] {};
    RecordEditor::retranslateUi();
}

void RecordEditor::retranslateUi() {
    ToolBarForm::retranslateUi();
    setButtonTexts(B_Novo, tr("&Novo"), tr("Gravar e inserir um registro"));
    setButtonTexts(B_Grava, tr("&Grava"), tr("Gravar e fechar a tela"));
    if (auto* sair = qobject_cast<QToolButton*>(exitButton()))
        setButtonTexts(sair, tr("&Sair"), tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void RecordEditor::leDireitos() {
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// Backs up the disabled controls: Novo, Grava, excluiNaTransacao and B_NovoClick call it, so a
// control that gets enabled again still cannot write.
void RecordEditor::exigeEscrita() const {
    if (somenteLeitura_) throw AppError(kSemDireitoAlteracao);
}

void RecordEditor::cancelaPendente() {
    if (MainTable && MainTable->active() && MainTable->editing()) MainTable->cancel();
}

// The right is checked before anything is restored or inserted. The controls and the flag must be
// reset before Novo, which would otherwise throw because of an earlier read-only run. After the
// modal run, a row still in insert or edit is cancelled, so the list does not inherit it.
void RecordEditor::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    leDireitos();
    if (NO_Insert) throw AppError(kSemDireitoInclusao);
    restauraObjetos();
    somenteLeitura_ = false;
    Novo();
    showModal();
    cancelaPendente();
}

void RecordEditor::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    leDireitos();
    showAttached_ = true;
    // Only requests read-only mode; formShow or formActivate carries it out once the form is up.
    SaveObjectsNow = NO_Update;
    // Without the update right the whole run is read-only, whatever the buttons show. The refusal
    // ends with the run: a later delete from the list is ruled by the delete right alone.
    somenteLeitura_ = NO_Update;
    // A destructor clears the flag so that it also falls when Altera or the modal run throws.
    struct FimDaVisualizacao {
        bool& somenteLeitura;
        ~FimDaVisualizacao() { somenteLeitura = false; }
    } fim{somenteLeitura_};
    Altera();
    showModal();
    cancelaPendente();
}

RecordEditor::EstadoGravacao RecordEditor::guardaEstadoGravacao() {
    return {B_Grava->isEnabled(), B_Novo->isEnabled(), Grava1->isEnabled(), Novo1->isEnabled()};
}

void RecordEditor::aplicaEstadoGravacao(const EstadoGravacao& e) {
    B_Grava->setEnabled(e.grava);
    B_Novo->setEnabled(e.novo);
    Grava1->setEnabled(e.grava1);
    Novo1->setEnabled(e.novo1);
}

// Shows the row without putting it into edit. The states are read before the controls go off, and
// the local destructor puts them back however the modal run ends.
void RecordEditor::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    const EstadoGravacao antes = guardaEstadoGravacao();
    aplicaEstadoGravacao({false, false, false, false});
    struct Devolve {
        RecordEditor& f;
        EstadoGravacao e;
        ~Devolve() { f.aplicaEstadoGravacao(e); }
    } devolve{*this, antes};
    showModal();
}

void RecordEditor::Novo() {
    exigeEscrita();
    if (NO_Insert) throw AppError(kSemDireitoInclusao);
    MainTable->insert();
}

void RecordEditor::Altera() {
    MainTable->edit();
}

// Posting moves the typed row into the cache, applyUpdates sends the cache to the database, and
// the hook adds its own writes before the commit. Any exception on the way leaves the cached
// changes pending.
void RecordEditor::Grava() {
    exigeEscrita();
    db::Connection* c = MainTable->connection();
    try {
        // Declared inside the try, so it is destroyed before the handler runs and the row returns
        // to edit outside the transaction.
        db::Transaction t(*c);
        if (MainTable->editing()) MainTable->post();
        MainTable->applyUpdates();
        OnCommit(0);
        // OnCommit may have ended the transaction itself.
        if (c->inTransaction()) t.commit();
    } catch (...) {
        // The typed values stay in the row, which is back in edit (a new row in insert) for the
        // user to correct.
        if (MainTable->active() && !MainTable->editing() && !MainTable->isEmpty()) MainTable->resumeEditing();
        // Callers depend on the rethrow: B_GravaClick does not reach close(), B_NovoClick does not
        // start a new row, and formCloseQuery refuses to close.
        throw;
    }
    // Must follow the database commit: once the cache counts its changes as written, a failed save
    // could no longer be repeated from it.
    MainTable->commitUpdates();
}

void RecordEditor::excluiNaTransacao() {
    exigeEscrita();
    if (NO_Delete) throw AppError(kSemDireitoExclusao);
    db::Connection* c = MainTable->connection();
    // Tells the handler whether this call deleted a row. If remove() itself throws, there is
    // nothing of its own to bring back.
    bool removido = false;
    try {
        db::Transaction t(*c);
        MainTable->remove();
        removido = true;
        MainTable->applyUpdates();
        OnCommit(1);
        if (c->inTransaction()) t.commit();
    } catch (...) {
        // Only the deleted row comes back; other pending changes of the cache stay pending.
        if (removido) MainTable->revertLastDelete();
        throw;
    }
    MainTable->commitUpdates();
}

void RecordEditor::Cancela() {
    if (MainTable && MainTable->active()) MainTable->cancelUpdates();
}

void RecordEditor::ExecutaOnExit() {
    runExitRule();
}

// Does nothing for a grid without a data source or one whose dataset is not a Query, since only a
// Query has SQL to rewrite.
void RecordEditor::CliqueTitulo(ui::DataGrid& grid, const ui::GridColumn& column) {
    auto* q = grid.dataSource() ? dynamic_cast<db::Query*>(grid.dataSource()->dataset()) : nullptr;
    if (!q) return;
    OrdenaPorTitulo(*q, column.fieldName, MarcaWhere::SemOrderBy);
}

void RecordEditor::executaShow() {
    if (showAttached_) FormShow();
}

// The rights are checked before Grava, so a refused insert does not save the current row first.
// The form is already visible and gets no new show event, so the show handler is called by hand
// for the new row.
void RecordEditor::B_NovoClick() {
    exigeEscrita();
    if (NO_Insert) throw AppError(kSemDireitoInclusao);
    Grava();
    Novo();
    executaShow();
}

// If the save throws, close() is skipped and the form stays open with the typed values.
void RecordEditor::B_GravaClick() {
    Grava();
    close();
}

void RecordEditor::focaPrimeiroCampo() {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible() &&
        FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

// The show handler must run before read-only mode, which detaches it; a read-only run therefore
// still gets one call, and the recorded states include what the handler changed.
void RecordEditor::formShow() {
    focaPrimeiroCampo();
    executaShow();
    if (SaveObjectsNow) entraSomenteLeitura();
}

void RecordEditor::formActivate() {
    if (SaveObjectsNow) entraSomenteLeitura();
}

namespace {

// Buttons and actions inside Qt's own composite controls (a tab bar's scroll arrows, a table's
// corner button, a date edit's calendar, a line edit's clear button) are parts of those controls,
// not the form's writing controls.
bool parteDeControle(const QObject* o, const QObject* form) {
    // Climbs the parents up to the form. A button in a date edit's calendar meets the calendar on
    // the way and is left alone, while one in a plain panel reaches the form and counts as a
    // command.
    if (o->objectName().startsWith("qt_")) return true;
    for (const QObject* p = o->parent(); p && p != form; p = p->parent())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QLineEdit*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
            qobject_cast<const QScrollBar*>(p))
            return true;
    return false;
}

// An action the user triggers: not the stand-in of a widget in a toolbar (the button itself is
// switched), nor a menu's or toolbar's own action.
bool acaoDoUsuario(const QAction* a) {
    if (qobject_cast<const QWidgetAction*>(a)) return false;
    if (auto* menu = qobject_cast<const QMenu*>(a->parent()); menu && menu->menuAction() == a) return false;
    if (auto* bar = qobject_cast<const QToolBar*>(a->parent()); bar && bar->toggleViewAction() == a)
        return false;
    return true;
}

}  // namespace

void RecordEditor::entraSomenteLeitura() {
    showAttached_ = false;
    somenteLeitura_ = true;
    // Slot 0 stays unused and the count is the next free index: three saved controls fill slots 1
    // to 3 and leave the count at 4. Zero means that nothing is saved, so 1 still marks a
    // read-only run that found no control.
    SavedObjectsCount = 1;
    // Every command button and menu item writes, named or not; the toolbar's buttons are
    // QToolButtons, other command buttons QPushButtons.
    const QList<QObject*> componentes = findChildren<QObject*>();
    for (QObject* o : componentes) {
        // Slot 512 is the last one in the array; this check keeps the write below within bounds.
        if (SavedObjectsCount > kMaxSavedObjects) break;
        if (parteDeControle(o, this)) continue;
        SavedObject s;
        s.component = o;
        s.className = QString::fromLatin1(o->metaObject()->className());
        auto* b = qobject_cast<QAbstractButton*>(o);
        if (b && (qobject_cast<QToolButton*>(o) || qobject_cast<QPushButton*>(o))) {
            // The exit button and, below, Sair1 keep working, or the user could not leave the
            // read-only form by them.
            if (b == exitButton()) continue;
            s.enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (a == Sair1 || !acaoDoUsuario(a)) continue;
            s.enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (auto* g = qobject_cast<ui::DataGrid*>(o)) {
            s.readOnly = g->isReadOnly();
            g->setReadOnly(true);
        } else {
            // Other objects take no slot, so the array holds only what restauraObjetos can put
            // back.
            continue;
        }
        SavedObjects[size_t(SavedObjectsCount++)] = s;
    }
    // Without this reset the next activation would run again and record the disabled states over
    // the real ones.
    SaveObjectsNow = false;
}

// Undoes entraSomenteLeitura and attaches the show handler again. A control destroyed since then
// has a null QPointer, fails all three casts and is skipped. With a count of 0 the loop does not
// run, so a call without a read-only run is harmless.
void RecordEditor::restauraObjetos() {
    if (SavedObjectsCount > 0) showAttached_ = true;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const SavedObject& s = SavedObjects[size_t(i)];
        if (auto* b = qobject_cast<QAbstractButton*>(s.component))
            b->setEnabled(s.enabled);
        else if (auto* a = qobject_cast<QAction*>(s.component))
            a->setEnabled(s.enabled);
        else if (auto* g = qobject_cast<ui::DataGrid*>(s.component))
            g->setReadOnly(s.readOnly);
        SavedObjects[size_t(i)] = SavedObject{};
    }
    SavedObjectsCount = 0;
}

// Returns whether the form may close. It closes without a question when there is no open query,
// when writing is not allowed, or when nothing is pending.
bool RecordEditor::formCloseQuery() {
    if (!MainTable || NO_Update || somenteLeitura_ || !MainTable->active()) return true;
    // Runs before the pending check so that a value still being typed in the focused control
    // counts as a change.
    if (executaOnExitAoFechar() && MainTable->editing()) ExecutaOnExit();
    if (!MainTable->cachedUpdates()) return true;
    if (!MainTable->updatesPending() && !DataSetAlterado(MainTable)) return true;
    switch (ui::messageDlg(perguntaGravar(), ui::DlgType::Confirmation, ui::mbYesNoCancel)) {
        case ui::mrYes:
            // The error is reported here and turned into a refusal to close, which leaves the user
            // on the form with the unsaved row.
            try {
                Grava();
            } catch (...) {
                ui::reportError(std::current_exception());
                return false;
            }
            return true;
        case ui::mrNo:
            Cancela();
            return true;
        // Any other answer, Cancel among them, keeps the form open and the changes pending.
        default:
            return false;
    }
}

}  // namespace ordax::framework
