/*
 * Lays out the toolbar panel and the window that carries it on top. A derived form adds its
 * buttons to Panel_ToolBar, puts its own controls below through bodyLayout and, if it is a dialog
 * base, calls montaBotaoSair for the close button. Captions are left out at creation and filled in
 * by retranslateUi, so the buttons must exist before that runs.
 */
#include "framework/toolbar_template.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/traducoes.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

ToolBarTemplate::ToolBarTemplate(QWidget* parent) : QFrame(parent) {
    setObjectName("Panel_ToolBar");
    // A child widget paints its palette's window colour only with this switched on; without it the
    // white set below would not show.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The fixed height leaves any extra space to the form's body.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_TopToolBar = new QFrame(this);
    Panel_TopToolBar->setObjectName("Panel_TopToolBar");
    Panel_TopToolBar->setFixedHeight(5);
    layout->addWidget(Panel_TopToolBar);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(24, 24));
    layout->addWidget(ToolBar1);

    Bevel_Panel = new QFrame(this);
    Bevel_Panel->setObjectName("Bevel_Panel");
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(Bevel_Panel);
}

// The toolbar becomes the button's parent and deletes it. If `before` is not in this toolbar, no
// place is found and the button goes to the end.
QToolButton* ToolBarTemplate::addButton(const QString& objectName, const QIcon& glyph, QToolButton* before) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(glyph);
    button->setMinimumWidth(56);
    QAction* place = nullptr;
    if (before) {
        // insertWidget wants the action that stands for a widget, not the widget itself, so the
        // action is searched for here.
        for (QAction* a : ToolBar1->actions())
            if (ToolBar1->widgetForAction(a) == before) place = a;
    }
    place ? ToolBar1->insertWidget(place, button) : ToolBar1->addWidget(button);
    return button;
}

void ToolBarTemplate::setButtonVisible(QToolButton* button, bool visible) {
    // A widget inside a toolbar is shown and hidden through its action, so its space goes too.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == button) a->setVisible(visible);
}

// ComTraducoes runs while the base's argument is evaluated, so the catalogue is registered before
// ui::Form is built.
ToolBarForm::ToolBarForm(QWidget* parent) : ui::Form(ComTraducoes(parent)) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new ToolBarTemplate(this);
    layout->addWidget(Panel_ToolBar);
    ToolBar1 = Panel_ToolBar->ToolBar1;
    ToolBarForm::retranslateUi();
}

// The cast holds because the constructor installs a QVBoxLayout; a derived form must not replace
// it.
QVBoxLayout* ToolBarForm::bodyLayout() const {
    return static_cast<QVBoxLayout*>(layout());
}

void ToolBarForm::B_SairClick() {
    close();
}

void ToolBarForm::retranslateUi() {
    setWindowTitle(tr("<Inserir um Título>"));
}

void ToolBarForm::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, such as a restore after minimising. The
    // flag limits centring to the first show, so a form that is hidden and shown again stays where
    // the user moved it.
    if (!event->spontaneous() && !centred_) {
        centred_ = true;
        const QScreen* s = screen();
        if (s) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    ui::Form::showEvent(event);
}

// Leaving out the hint clears both tips.
void setButtonTexts(QToolButton* button, const QString& caption, const QString& hint) {
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
}

}  // namespace ordax::framework

namespace ordax::framework {

// Fills the three caller's pointers, so nothing may use them before this call. The menu and its
// item belong to the form.
void ToolBarForm::montaBotaoSair(QToolButton*& B_Sair, QMenu*& PopupMenu3, QAction*& Sair1,
                                 std::function<void()> sair1Click) {
    B_Sair = Panel_ToolBar->addButton("B_Sair", style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The lambda makes a virtual call, so a form that overrides B_SairClick needs no new
    // connection.
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    Sair1 = PopupMenu3->addAction(QString());
    Sair1->setObjectName("Sair1");
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    ui::connectGuarded(Sair1, &QAction::triggered, this, [click = std::move(sair1Click)](bool) { click(); });
    // Without this policy Qt does not send the signal that opens the menu on a right click.
    setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* menu = PopupMenu3;
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });
    setExitButton(B_Sair);
}

}  // namespace ordax::framework
