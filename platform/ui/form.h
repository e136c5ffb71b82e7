#pragma once
// The form base every window of the module derives from: the original toolkit's life cycle
// (create, show, activate, close query, close with an action, destroy), modal result, key preview,
// active control, and the keyboard conventions (Enter to the next control, Esc to the exit button,
// F3 to a code field's lookup) together with fields' exit rules.
#include <QAbstractButton>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/interaction.h"

class QAbstractItemView;
class QKeyEvent;

namespace ordax::ui {

// What happens to a form once its close has been accepted.
enum class CloseAction { None, Hide, Free };

// How the form's key preview treats Enter.
enum class EnterKey {
    Default,              // no form-level handling: the focused control gets Enter
    NextControl,          // next control; in a data grid the next column (memos lose Enter too)
    NextControlKeepMemo,  // as NextControl, but a memo keeps Enter for its new lines
    NextControlNoGrid,    // next control, in a grid too
};

// A control that holds a typed value not yet handed to its field (data-aware edits).
class PendingEdit {
  public:
    virtual ~PendingEdit() = default;
    virtual void commitEdit() = 0;
};

class Form : public QDialog {
    Q_OBJECT
  public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Takes the forms' application-wide key and focus watch out of the application (the next
    // form built puts it back), so that a host gets its application back as it was.
    static void removeApplicationFilter();

    // Runs the form modally through the interaction service (scripted in tests).
    ModalResult showModal();
    // The real modal loop; only the interaction service calls this.
    ModalResult execModal();
    // A modal run without a nested event loop, for the scripted interaction service: shows the
    // form as modal; the run ends when the form closes (endModalRun forces the end).
    void beginModalRun();
    void endModalRun(ModalResult result);
    bool isRunningModal() const { return runningModal_; }

    ModalResult modalResult() const { return modalResult_; }
    // Setting a result other than mrNone on a modally running form closes it (the close query runs;
    // a refused close puts the result back to mrNone).
    void setModalResult(ModalResult result);

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    EnterKey enterKey() const { return enterKey_; }
    // Also switches key preview on (the Enter convention is a key-preview handler).
    void setEnterKey(EnterKey mode);

    // Esc clicks this button (the form's "Sair").
    void setExitButton(QAbstractButton* button) { exitButton_ = button; }
    QAbstractButton* exitButton() const { return exitButton_; }

    // The control with the focus inside this form (also while the window is not active).
    QWidget* activeControl() const;
    // Focuses a control. With nullptr the focused control hands its typed value to its field and
    // its exit rule runs (errors propagate to the caller), then no control keeps the focus.
    void setActiveControl(QWidget* control);

    // A control's exit rule: runs when the focus moves from the control (or from a widget inside
    // it) to another control of this window, not when the window loses activation. An exception
    // keeps the focus in the control and goes through the handler guard.
    void setExitRule(QWidget* control, std::function<void()> rule);
    // Runs the focused control's exit rule now, once, after the control has handed its typed
    // value to its field; the focus stays. Errors propagate (they stop a save).
    void runExitRule();

    // F3 in the code field opens its lookup.
    void setLookup(QWidget* codeField, std::function<void()> lookup);

    // Moves the focus to the next control in tab order (what Enter does).
    void selectNextControl() { focusNextChild(); }

    void done(int result) override;
    void reject() override;
    void accept() override;

  signals:
    // Emitted when a close has been accepted, with the chosen action.
    void closed(ordax::ui::CloseAction action);

  protected:
    // Derived forms put their translatable texts here: call it at the end of the constructor; the
    // base calls it again on every language change.
    virtual void retranslateUi() {}
    virtual void formShow() {}
    virtual void formActivate() {}
    // False refuses the close.
    virtual bool formCloseQuery() { return true; }
    virtual void formClose(CloseAction& action) {}
    // Key preview: the form sees every key before the focused control. Return true to consume it.
    // The base applies the Enter, Esc and F3 conventions; derived forms call it for other keys.
    virtual bool formKeyPress(QKeyEvent* event);

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    friend class FormKeyFilter;
    bool previewKey(QKeyEvent* event);
    void closeRequested();
    void focusMoved(QWidget* from, QWidget* to);
    void forgetOnDestroy(QWidget* control);
    std::function<void()>* ruleFor(QWidget* control, QWidget** owner);

    ModalResult modalResult_ = mrNone;
    bool runningModal_ = false;
    bool closing_ = false;
    bool keyPreview_ = false;
    EnterKey enterKey_ = EnterKey::Default;
    QPointer<QAbstractButton> exitButton_;
    std::map<QWidget*, std::function<void()>> exitRules_;
    std::map<QWidget*, std::function<void()>> lookups_;
    std::vector<QMetaObject::Connection> controlWatches_;
};

// The page control of every tabbed form. A page change by the user (a click on a tab, the wheel
// over the tabs, Ctrl+Tab, Ctrl+Shift+Tab) first runs the focused control's exit rule, as the
// page control takes the focus: a refused exit shows its one message and keeps both the page and
// the focus where they are. Page changes made from code are not checked.
class TabPages : public QTabWidget {
    Q_OBJECT
  public:
    explicit TabPages(QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool mayLeavePage();
};

// Moves a grid's current cell to the next visible column of the same row, wrapping to the first.
void moveToNextColumn(QAbstractItemView* view);

// A panel of figures: in cell (row, column) of the grid, a caption label named `name` and beside it
// a sunken, right-aligned value label named `name` + "Valor", which is returned.
QLabel* addFigure(QGridLayout* grid, QWidget* parent, const char* name, int row, int column);

// While one of these lives, focus moves run no exit rules (used when a control takes the focus
// back after refusing to lose it).
class FocusRefusal {
  public:
    FocusRefusal();
    ~FocusRefusal();
    FocusRefusal(const FocusRefusal&) = delete;
    FocusRefusal& operator=(const FocusRefusal&) = delete;
    static bool active();
};

}  // namespace ordax::ui
