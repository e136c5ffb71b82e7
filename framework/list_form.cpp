/*
 * Builds the common window of the list forms and routes its commands. A menu item or shortcut
 * clicks the matching toolbar button, and the button calls a virtual handler that the derived list
 * overrides. New and delete pass through Novo and Exclui first, which test the flags loaded by
 * leDireitos. The remaining helpers tell the derived list which grid to print and which buttons
 * are shown.
 */
#include "framework/list_form.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "framework/direitos.h"
#include "framework/errors.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

ListForm::ListForm(QWidget* parent) : ToolBarForm(parent) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    auto* st = style();
    B_Novo = Panel_ToolBar->addButton("B_Novo", st->standardIcon(QStyle::SP_FileIcon));
    B_Altera = Panel_ToolBar->addButton("B_Altera", st->standardIcon(QStyle::SP_FileDialogDetailedView));
    B_Exclui = Panel_ToolBar->addButton("B_Exclui", st->standardIcon(QStyle::SP_TrashIcon));
    B_Localiza = Panel_ToolBar->addButton("B_Localiza", st->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Pesquisa_Principal =
        Panel_ToolBar->addButton("B_Pesquisa_Principal", st->standardIcon(QStyle::SP_FileDialogContentsView));
    // This button starts hidden and gets no click handler here, so a list that shows it must also
    // connect it.
    Panel_ToolBar->setButtonVisible(B_Pesquisa_Principal, false);
    B_Filtro = Panel_ToolBar->addButton("B_Filtro", st->standardIcon(QStyle::SP_FileDialogListView));
    B_Print = Panel_ToolBar->addButton("B_Print", st->standardIcon(QStyle::SP_DialogSaveButton));
    B_Sair = Panel_ToolBar->addButton("B_Sair", st->standardIcon(QStyle::SP_DialogCloseButton));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // Each action is added to the form as well as the menu, so its shortcut works while the menu
    // is closed. Going through click() keeps a single path for both: a disabled button also stops
    // its menu item, and the rights checks apply to either. The lambda copies the button pointer,
    // so the button must be created before its item.
    auto item = [this](const char* name, const QKeySequence& key, QToolButton* button) {
        QAction* a = PopupMenu1->addAction(QString());
        a->setObjectName(name);
        a->setShortcut(key);
        addAction(a);
        ui::connectGuarded(a, &QAction::triggered, this, [button](bool) { button->click(); });
        return a;
    };
    Novo1 = item("Novo1", QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = item("Altera1", QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = item("Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    Filtro1 = item("Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = item("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    Sair1 = item("Sair1", QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // The virtual handlers are looked up at click time, so the overrides of the derived list run
    // although the connection is made in the base constructor.
    ui::connectGuarded(B_Novo, &QToolButton::clicked, this, [this](bool) { Novo(); });
    ui::connectGuarded(B_Altera, &QToolButton::clicked, this, [this](bool) { B_AlteraClick(); });
    ui::connectGuarded(B_Exclui, &QToolButton::clicked, this, [this](bool) { Exclui(); });
    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    ui::connectGuarded(B_Filtro, &QToolButton::clicked, this, [this](bool) { B_FiltroClick(); });
    ui::connectGuarded(B_Print, &QToolButton::clicked, this, [this](bool) { B_PrintClick(); });
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    setExitButton(B_Sair);
    resize(800, 500);
    // This has to follow the creation of the buttons and actions, whose pointers it uses.
    // Overrides in derived classes are not reached from here, so a derived constructor sets its
    // own texts.
    ListForm::retranslateUi();
}

void ListForm::retranslateUi() {
    ToolBarForm::retranslateUi();
    setButtonTexts(B_Novo, tr("&Novo"));
    setButtonTexts(B_Altera, tr("&Altera"));
    setButtonTexts(B_Exclui, tr("&Exclui"));
    setButtonTexts(B_Localiza, tr("&Localiza"));
    setButtonTexts(B_Pesquisa_Principal, tr("&Pesquisa"));
    setButtonTexts(B_Filtro, tr("&Filtro"));
    setButtonTexts(B_Print, tr("&Imprime"));
    setButtonTexts(B_Sair, tr("&Sair"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

// The constructor does not call this. Until the derived list does, the three flags keep their
// default of false and nothing is refused. The values are a copy, so a later change of rights
// needs another call.
void ListForm::leDireitos() {
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// The exception leaves before B_NovoClick, so an override can count on the right being granted
// when started this way; a direct call to B_NovoClick skips the test.
void ListForm::Novo() {
    if (NO_Insert) throw AppError(kSemDireitoInclusao);
    B_NovoClick();
}

void ListForm::Exclui() {
    if (NO_Delete) throw AppError(kSemDireitoExclusao);
    B_ExcluiClick();
}

void ListForm::B_LocalizaClick() {
    setActiveControl(nullptr);
}

ui::DataGrid* ListForm::gradeListagem() const {
    if (Grid) return Grid;
    if (cxGridTV) return cxGridTV;
    return cxGridBandTV;
}

// A widget placed in a QToolBar is shown or hidden through its action, so the action is asked
// first. The fallback serves a button outside ToolBar1 and tests visibility relative to this form,
// which also works before the form is on screen.
bool ListForm::botaoVisivel(QToolButton* b) const {
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == b) return a->isVisible();
    return b->isVisibleTo(const_cast<ListForm*>(this));
}

}  // namespace ordax::framework
