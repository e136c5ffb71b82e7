#pragma once
#include <functional>
// The top toolbar every base form shows: a white panel holding a thin white strip, a toolbar of
// flat buttons (glyph above caption) and a bevel line along its bottom edge; and the window that
// carries it (single border, centred on the screen, a placeholder caption).
#include <QFrame>
#include <QIcon>
#include <QString>

#include "platform/ui/form.h"

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace ordax::framework {

class ToolBarTemplate : public QFrame {
    Q_OBJECT
  public:
    explicit ToolBarTemplate(QWidget* parent = nullptr);

    QFrame* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Bevel_Panel;

    // Adds a flat button at the end of the toolbar (or before `before` when given). The caption
    // and hint are set by the owning form's retranslation.
    QToolButton* addButton(const QString& objectName, const QIcon& glyph = {}, QToolButton* before = nullptr);
    // Shows or hides a button together with its place in the toolbar.
    void setButtonVisible(QToolButton* button, bool visible);
};

// A form with the toolbar template on top. The base forms of both generations, the OK/Cancel
// dialog and the list and editor bases are built on it.
class ToolBarForm : public ui::Form {
    Q_OBJECT
  public:
    explicit ToolBarForm(QWidget* parent = nullptr);

    ToolBarTemplate* Panel_ToolBar;
    QToolBar* ToolBar1;
    // The form's layout: the toolbar panel first, derived forms' controls below it.
    QVBoxLayout* bodyLayout() const;

    // Closes the form.
    virtual void B_SairClick();

  protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    // The dialog bases' close button "B_Sair" and the pop-up menu item "Sair1" whose Esc shortcut
    // runs `sair1Click` (which clicks B_Sair, so a form that re-binds the button changes Esc too).
    void montaBotaoSair(QToolButton*& B_Sair, QMenu*& PopupMenu3, QAction*& Sair1,
                        std::function<void()> sair1Click);

  private:
    bool centred_ = false;
};

// Caption (with its "&" accelerator) and hint of a toolbar button.
void setButtonTexts(QToolButton* button, const QString& caption, const QString& hint = {});

}  // namespace ordax::framework
