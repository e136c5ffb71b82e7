/*
 * Gives windows a shared life cycle and keyboard behaviour on top of QDialog. One application-wide
 * filter offers key presses to a form with key preview before its focused control, and turns focus
 * moves into exit rules, which refuse the move by throwing. Closing by Esc, by the window frame or
 * by a modal result meets in closeRequested, where a derived form can refuse; done then ends a
 * modal run. The page control runs the same exit rule before a user's page change. FocusRefusal
 * keeps focus moves made here from running rules again.
 */
#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>

#include "platform/ui/guard.h"

namespace ordax::ui {

namespace {
// A count, not a flag, so that refusals can nest: rules stay off until the last FocusRefusal is
// gone.
int refusals = 0;
}

FocusRefusal::FocusRefusal() {
    ++refusals;
}
FocusRefusal::~FocusRefusal() {
    --refusals;
}
bool FocusRefusal::active() {
    return refusals > 0;
}

// One application-wide filter gives every form with key preview the keys of its controls first,
// and watches focus moves for the exit rules.
class FormKeyFilter : public QObject {
  public:
    static void ensure() {
        if (filter) return;
        filter = new FormKeyFilter(qApp);
        qApp->installEventFilter(filter);
        QObject::connect(qApp, &QApplication::focusChanged, filter, [](QWidget* from, QWidget* to) {
            // A null side means that no widget of the application had or gets the focus, as when
            // the window loses activation; that is not an exit.
            if (!from || !to || from == to || FocusRefusal::active()) return;
            if (from->window() != to->window()) return;
            if (auto* form = qobject_cast<Form*>(from->window())) form->focusMoved(from, to);
        });
    }
    // Deleting the filter takes it out of the application and ends its focus connection.
    static void remove() { delete filter.data(); }

  protected:
    explicit FormKeyFilter(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        // A key travels up the parents when not accepted; the form sees it once, at its target.
        QWidget* focus = QApplication::focusWidget();
        // Only the first delivery counts: the one aimed at the focused widget or, with no focus,
        // at the form itself. Without this test a key ignored by an edit would be previewed again
        // at its parents.
        if (focus ? widget != focus : !qobject_cast<Form*>(widget)) return false;
        auto* form = qobject_cast<Form*>(widget->window());
        if (!form || !form->keyPreview_) return false;
        return form->previewKey(static_cast<QKeyEvent*>(event));
    }

  private:
    static inline QPointer<FormKeyFilter> filter;
};

void Form::removeApplicationFilter() {
    FormKeyFilter::remove();
}

Form::Form(QWidget* parent) : QDialog(parent) {
    FormKeyFilter::ensure();
    // Closing must not delete the form: execModal still reads modalResult_ afterwards, and
    // closeRequested does the deleting for CloseAction::Free.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() {
    // The controls die after this object's members: they must not reach the maps any more.
    for (auto& c : controlWatches_) disconnect(c);
}

ModalResult Form::showModal() {
    return interaction().runModal(*this);
}

// Clears the result of an earlier run first. done() stores the new one before exec() returns, so
// the member is returned and exec's own value is ignored.
ModalResult Form::execModal() {
    modalResult_ = mrNone;
    runningModal_ = true;
    QDialog::exec();
    runningModal_ = false;
    return modalResult_;
}

void Form::beginModalRun() {
    modalResult_ = mrNone;
    runningModal_ = true;
    setModal(true);
    show();
}

// Goes straight to done(), so neither the close query nor the closed signal runs.
void Form::endModalRun(ModalResult result) {
    done(result);
}

void Form::setModalResult(ModalResult result) {
    modalResult_ = result;
    if (result != mrNone && runningModal_) closeRequested();
}

void Form::done(int result) {
    modalResult_ = static_cast<ModalResult>(result);
    runningModal_ = false;
    QDialog::done(result);
}

// Esc without an exit button and Qt's own rejections go through the close cycle like any close.
void Form::reject() {
    close();
}

void Form::accept() {
    setModalResult(mrOk);
}

void Form::setEnterKey(EnterKey mode) {
    enterKey_ = mode;
    if (mode != EnterKey::Default) keyPreview_ = true;
}

QWidget* Form::activeControl() const {
    QWidget* w = focusWidget();
    return (w && w != this) ? w : nullptr;
}

void Form::setActiveControl(QWidget* control) {
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* current = activeControl();
    if (!current) return;
    // Runs before the focus is cleared: if the rule throws, the exception leaves from here and the
    // control keeps the focus.
    runExitRule();
    FocusRefusal quiet;
    current->clearFocus();
}

void Form::setExitRule(QWidget* control, std::function<void()> rule) {
    if (!rule) {
        exitRules_.erase(control);
        return;
    }
    if (!exitRules_.count(control) && !lookups_.count(control)) forgetOnDestroy(control);
    exitRules_[control] = std::move(rule);
}

void Form::setLookup(QWidget* codeField, std::function<void()> lookup) {
    if (!lookup) {
        lookups_.erase(codeField);
        return;
    }
    if (!exitRules_.count(codeField) && !lookups_.count(codeField)) forgetOnDestroy(codeField);
    lookups_[codeField] = std::move(lookup);
}

void Form::forgetOnDestroy(QWidget* control) {
    controlWatches_.push_back(connect(control, &QObject::destroyed, this, [this, control] {
        exitRules_.erase(control);
        lookups_.erase(control);
    }));
}

// Walks from the control up to, but not including, the form; the nearest rule wins and owner
// receives the widget holding it. The result points into exitRules_ and dies with its entry, so
// callers copy the function before running it.
std::function<void()>* Form::ruleFor(QWidget* control, QWidget** owner) {
    for (QWidget* w = control; w && w != this; w = w->parentWidget()) {
        auto it = exitRules_.find(w);
        if (it != exitRules_.end()) {
            if (owner) *owner = w;
            return &it->second;
        }
    }
    return nullptr;
}

static void commitPending(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        // The focus may sit in an inner widget of the edit, hence the walk up; only the nearest
        // PendingEdit is committed.
        if (auto* pending = dynamic_cast<PendingEdit*>(w)) {
            pending->commitEdit();
            return;
        }
        if (w->isWindow()) return;
    }
}

void Form::runExitRule() {
    QWidget* current = activeControl();
    if (!current) return;
    // The typed value must reach its field first, or a rule reading the field would see the old
    // one.
    commitPending(current);
    QWidget* owner = nullptr;
    if (auto* rule = ruleFor(current, &owner)) {
        auto copy = *rule;  // the rule may replace itself
        copy();
    }
}

void Form::focusMoved(QWidget* from, QWidget* to) {
    // A control that took the focus back while losing it leaves the focus where it was.
    if (QApplication::focusWidget() != to) return;
    QWidget* owner = nullptr;
    auto* rule = ruleFor(from, &owner);
    // A move inside the owner, such as from a composite control's edit to its button, is not an
    // exit.
    if (!rule || owner->isAncestorOf(to) || owner == to) return;
    auto copy = *rule;
    QPointer<QWidget> back = owner;
    if (!guarded(copy) && back) {
        // A refused exit keeps the focus in the field.
        FocusRefusal quiet;
        back->setFocus(Qt::OtherFocusReason);
    }
}

TabPages::TabPages(QWidget* parent) : QTabWidget(parent) {
    tabBar()->installEventFilter(this);
}

// True lets the page change go on. A window that is not a Form, or a focus already on the tab bar,
// leaves no rule to run.
bool TabPages::mayLeavePage() {
    auto* form = qobject_cast<Form*>(window());
    QWidget* current = form ? form->activeControl() : nullptr;
    if (!current || current == tabBar()) return true;
    if (!guarded([form] { form->runExitRule(); })) return false;
    // The rule has run: the page control takes the focus quietly, so the page change does not
    // run it a second time by hiding the control.
    FocusRefusal quiet;
    setFocus(Qt::TabFocusReason);
    return true;
}

bool TabPages::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tabBar()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // The second press of a fast double click arrives as MouseButtonDblClick, so it needs the
        // same check.
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            int target = tabBar()->tabAt(mouse->position().toPoint());
            if (target < 0 || target == currentIndex() || !isTabEnabled(target)) return false;
            return !mayLeavePage();
        }
        case QEvent::Wheel:
            return count() > 1 && !mayLeavePage();
        default:
            return false;
    }
}

void TabPages::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    const bool changesPage = control && count() > 1 && (key == Qt::Key_Tab || key == Qt::Key_Backtab);
    if (changesPage && !mayLeavePage()) {
        // Accepting stops the refused key from travelling on to an outer page control.
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

void moveToNextColumn(QAbstractItemView* view) {
    auto* model = view->model();
    if (!model || model->columnCount() == 0) return;
    QModelIndex current = view->currentIndex();
    int row = current.isValid() ? current.row() : 0;
    if (model->rowCount() == 0) return;
    auto* table = qobject_cast<QTableView*>(view);
    int columns = model->columnCount();
    int col = current.isValid() ? current.column() : -1;
    auto hidden = [&](int c) { return table && table->isColumnHidden(c); };
    // Example with three columns and column 1 hidden: from 0 the loop passes 1 and stops at 2;
    // from 2, (2 + 1) % 3 gives 0. Without a current cell col starts at -1, so column 0 is tried
    // first. The step limit ends the loop when every column is hidden.
    for (int step = 0; step < columns; ++step) {
        col = (col + 1) % columns;
        if (!hidden(col)) break;
    }
    view->setCurrentIndex(model->index(row, col));
}

static QAbstractItemView* enclosingGrid(QWidget* w, QWidget* window) {
    for (; w && w != window; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view;
    return nullptr;
}

static bool isMemo(QWidget* w) {
    return qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

bool Form::formKeyPress(QKeyEvent* event) {
    // Enter on the numeric keypad carries KeypadModifier; masking it out makes that key count as
    // plain too.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QWidget* active = activeControl();
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (enterKey_ == EnterKey::Default) return false;
        if (enterKey_ != EnterKey::NextControlNoGrid) {
            if (QAbstractItemView* grid = enclosingGrid(active, this)) {
                moveToNextColumn(grid);
                return false;  // the grid receives Enter as well
            }
        }
        if (enterKey_ == EnterKey::NextControlKeepMemo && active && isMemo(active)) return false;
        focusNextChild();
        return true;
    }
    if (plain && event->key() == Qt::Key_Escape && exitButton_) {
        exitButton_->click();
        return true;
    }
    if (plain && event->key() == Qt::Key_F3 && active) {
        for (QWidget* w = active; w && w != this; w = w->parentWidget()) {
            auto it = lookups_.find(w);
            if (it != lookups_.end()) {
                auto copy = it->second;
                guarded(copy);
                return true;
            }
        }
    }
    return false;
}

bool Form::previewKey(QKeyEvent* event) {
    bool consumed = false;
    // When formKeyPress throws, consumed stays false and the key goes on to the control.
    guarded([&] { consumed = formKeyPress(event); });
    return consumed;
}

void Form::closeRequested() {
    // Refusal is the default: a query that returns false, a hook that throws and an action of None
    // each leave this false.
    bool closeAccepted = false;
    CloseAction action = CloseAction::Hide;
    guarded([&] {
        if (!formCloseQuery()) return;
        formClose(action);
        closeAccepted = action != CloseAction::None;
    });
    if (!closeAccepted) {
        // Without the reset a refused result would stay, and a later close by the window frame
        // would report it instead of mrCancel.
        modalResult_ = mrNone;
        return;
    }
    emit closed(action);
    // Ending the dialog can make Qt send a close event; the flag lets closeEvent accept it without
    // starting a second cycle.
    closing_ = true;
    if (runningModal_) {
        done(modalResult_);
    } else {
        hide();
    }
    closing_ = false;
    if (action == CloseAction::Free) deleteLater();
}

void Form::closeEvent(QCloseEvent* event) {
    // The base dialog would reject; the close cycle decides instead.
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    // The window frame and Esc set no result of their own, so a modal run reports mrCancel.
    if (runningModal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
    closeRequested();
}

void Form::keyPressEvent(QKeyEvent* event) {
    // With the Enter convention, an Enter that a grid let through must not click a default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && enterKey_ != EnterKey::Default) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // formShow is only for shows made by the program.
    if (!event->spontaneous()) guarded([this] { formShow(); });
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) guarded([this] { formActivate(); });
    return QDialog::event(event);
}

void Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) guarded([this] { retranslateUi(); });
    QDialog::changeEvent(event);
}

// A figure fills two grid columns: column 1 puts the caption in grid column 2 and the value in 3.
// Neither label gets a text here.
QLabel* addFigure(QGridLayout* grid, QWidget* parent, const char* name, int row, int column) {
    auto* caption = new QLabel(parent);
    caption->setObjectName(QString::fromLatin1(name));
    auto* value = new QLabel(parent);
    value->setObjectName(QString::fromLatin1(name) + "Valor");
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(90);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    grid->addWidget(caption, row, column * 2);
    grid->addWidget(value, row, column * 2 + 1);
    return value;
}

}  // namespace ordax::ui
