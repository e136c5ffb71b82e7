/*
 * Binds Qt widgets to one field of a dataset's current record. Each bound control owns a
 * FieldLink: dataset events arrive there and call the control's refresh, and a user's change goes
 * through link_.edit() before it reaches the field. DBEdit and DBMemo hold typed text back, marked
 * by modified_, until focus leaves or UpdateData asks for it; check box, combo boxes, date and
 * radio group write at once. Flags such as refreshing_ and quiet_ keep a refresh from being taken
 * for user input. The functions at the end classify widgets and set read-only state, tab stop and
 * colour.
 */
#include "platform/ui/data_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/db/sql.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"
#include "platform/ui/num_edit.h"

namespace ordax::ui {
namespace {

// Switching windows or opening a popup takes the focus without the user having left the control,
// so neither counts as a reason to commit.
bool isLeave(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
FieldLink::FieldLink(std::function<void()> refresh, std::function<void()> commit)
    : refresh_(std::move(refresh)), commit_(std::move(commit)) {}

// The source holds a pointer to this link from attach on, so it must be detached before the link
// dies.
FieldLink::~FieldLink() {
    if (source_) source_->detach(this);
}

void FieldLink::setDataSource(db::DataSource* source) {
    if (source_ == source) return;
    if (source_) source_->detach(this);
    source_ = source;
    if (source_) source_->attach(this);
    refresh();
}

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    refresh();
}

db::Dataset* FieldLink::dataset() const {
    db::Dataset* ds = source_ ? source_->dataset() : nullptr;
    return ds && ds->active() ? ds : nullptr;
}

// Looked up afresh on each call, so no field pointer is kept across a dataset closing or being
// swapped. blank_ forces the no-field answer while refresh recovers from an error.
db::Field* FieldLink::field() const {
    if (blank_) return nullptr;
    db::Dataset* ds = dataset();
    return ds ? ds->findField(fieldName_.toStdString()) : nullptr;
}

// A refresh_ that throws is run again with blank_ set, so field() returns null and the control
// takes its empty path. The second run also resets the control's refreshing_ or quiet_ flag, which
// the exception left on.
void FieldLink::refresh() noexcept {
    if (!refresh_) return;
    try {
        refresh_();
    } catch (...) {
        // The control shows what it shows without a field.
        blank_ = true;
        try {
            refresh_();
        } catch (...) {
        }
        blank_ = false;
    }
}

bool FieldLink::canModify() const {
    db::Field* f = field();
    if (!f || f->readOnly() || f->calculated()) return false;
    // source_ is set here, because field() found its dataset through it. Outside an edit, autoEdit
    // decides whether input may start one.
    return dataset()->editing() || source_->autoEdit;
}

// Returns true once the dataset is in edit state, starting the edit if needed. A refusal comes
// back as false or as an exception from ds->edit(), so callers handle both.
bool FieldLink::edit() {
    if (!canModify()) return false;
    db::Dataset* ds = dataset();
    if (!ds->editing()) {
        // The control starting the edit keeps what the user is typing or choosing.
        startingEdit_ = true;
        try {
            ds->edit();
        } catch (...) {
            startingEdit_ = false;
            throw;
        }
        startingEdit_ = false;
    }
    return ds->editing();
}

void FieldLink::dataEvent(const db::DataEvent& e) {
    using K = db::DataEventKind;
    switch (e.kind) {
        case K::UpdateData:
            if (commit_) commit_();
            break;
        case K::RecordChanged:
            // A change that names another field is skipped; names match without regard to case,
            // and an event that names no field refreshes.
            if (e.field && e.field->name() != fieldName_.toStdString() &&
                QString::compare(QString::fromStdString(e.field->name()), fieldName_, Qt::CaseInsensitive) != 0)
                break;
            [[fallthrough]];
        case K::ActiveChanged:
        case K::DataSetChanged:
        case K::Scrolled:
        case K::StateChanged:
        case K::LayoutChanged:
            // While this link is starting an edit, a refresh on StateChanged would replace the
            // first typed character with the old value.
            if (!startingEdit_) refresh();
            break;
        default:
            break;
    }
}

void FieldLink::dataSourceDestroyed(db::DataSource& source) {
    if (&source != source_) return;
    // Cleared first, so that refresh_ finds no field and the destructor does not detach from a
    // dead source.
    source_ = nullptr;
    if (refresh_) refresh_();
}

// ---------------------------------------------------------------------------------------------
DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_([this] { refresh(); }, [this] { commitEdit(); }) {
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userEdited);
}

void DBEdit::refresh() {
    db::Field* f = link_.field();
    const QSignalBlocker block(this);
    if (!f) {
        clear();
        modified_ = false;
        return;
    }
    // 32767 is QLineEdit's own default, so the field's size applies only where no other limit has
    // been set.
    if (f->type() == db::FieldType::Text && f->size() > 0 && maxLength() == 32767) setMaxLength(f->size());
    // With focus the box holds the text form for editing, otherwise the one for display; the two
    // focus handlers switch between them.
    setText(QString::fromStdString(hasFocus() ? f->editText() : f->displayText()));
    modified_ = false;
}

// textEdited arrives after the box has changed, so a refused edit is undone by refreshing from the
// field. Only the first keystroke since the last refresh or commit asks for an edit.
void DBEdit::userEdited(const QString& text) {
    if (!modified_) {
        bool ok = false;
        if (!guarded([&] { ok = link_.edit(); }) || !ok) {
            interaction().beep();
            link_.refresh();
            return;
        }
    }
    if (charCase_ != CharCase::Normal) {
        // setText moves the cursor to the end, which would disturb typing in the middle of a word.
        const int pos = cursorPosition();
        const QSignalBlocker block(this);
        setText(charCase_ == CharCase::Upper ? text.toUpper() : text.toLower());
        setCursorPosition(pos);
    }
    modified_ = true;
}

void DBEdit::commitEdit() {
    if (!modified_) return;
    db::Field* f = link_.field();
    if (!f) return;
    // Cleared before the write, so a commit reached again from inside setText returns at once.
    modified_ = false;
    try {
        f->setText(text().toStdString());
    } catch (...) {
        modified_ = true;  // the typed text stays for another try
        throw;
    }
}

void DBEdit::focusInEvent(QFocusEvent* e) {
    // Done before the base handler, which selects the whole text on entry by Tab; a later setText
    // would drop that selection. Text still waiting for its commit is left as typed.
    if (!modified_) {
        if (db::Field* f = link_.field()) {
            const QSignalBlocker block(this);
            try {
                setText(QString::fromStdString(f->editText()));
            } catch (...) {
                link_.refresh();  // a value that cannot be read shows blank
            }
        }
    }
    QLineEdit::focusInEvent(e);
}

// Qt sends ReadOnlyChange from setReadOnly, so the look follows the state whoever changes it.
void DBEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) showReadOnly(this, isReadOnly());
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    if (isLeave(e) && !FocusRefusal::active() && modified_) {
        if (!guarded([this] { commitEdit(); })) {
            // A refused value keeps the focus here.
            FocusRefusal quiet;
            // FocusRefusal must exist before this call: taking the focus back makes the other
            // control lose it, and its own focusOutEvent would otherwise try to commit too.
            // Returning without the base handler also keeps editingFinished from being emitted for
            // a refused value.
            setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QLineEdit::focusOutEvent(e);
    if (!modified_) link_.refresh();
}

// ---------------------------------------------------------------------------------------------
DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), link_([this] { refresh(); }, [this] { commitEdit(); }) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing_) modified_ = true;
    });
}

// Selected text counts as free because typing or pasting replaces it: with a limit of 100, 98
// characters present and 5 selected, 7 more fit.
int DBMemo::room() const {
    return maxLength_ - int(toPlainText().size()) + int(textCursor().selectedText().size());
}

void DBMemo::keyPressEvent(QKeyEvent* e) {
    // A key that would insert a character past the limit is refused (backspace, delete and the
    // other control keys insert nothing).
    const QString typed = e->text();
    // Return and Tab lie below 0x20 but insert a character, so they are tested separately; 0x7f
    // lies above it and has to be excluded.
    const bool inserts = !typed.isEmpty() &&
                         (typed[0] >= QChar(0x20) || typed[0] == QChar('\r') || typed[0] == QChar('\t')) &&
                         typed[0] != QChar(0x7f);
    if (maxLength_ > 0 && inserts && !isReadOnly() && room() < int(typed.size())) {
        e->accept();
        return;
    }
    // The first change of the user starts the edit; a dataset that cannot edit refuses the key.
    if (!modified_ && !e->text().isEmpty() && !isReadOnly()) {
        bool ok = false;
        if (!guarded([&] { ok = link_.edit(); }) || !ok) {
            interaction().beep();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void DBMemo::insertFromMimeData(const QMimeData* source) {
    if (maxLength_ <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Pasted or dropped text is cut to what still fits.
    const int cabe = std::max(0, room());
    if (cabe > 0) insertPlainText(source->text().left(cabe));
}

void DBMemo::refresh() {
    // setPlainText emits textChanged, whose handler would otherwise mark the loaded text as the
    // user's.
    refreshing_ = true;
    db::Field* f = link_.field();
    setPlainText(f ? QString::fromStdString(f->asString()) : QString());
    refreshing_ = false;
    modified_ = false;
}

void DBMemo::commitEdit() {
    if (!modified_) return;
    db::Field* f = link_.field();
    if (!f) return;
    // Same order as in DBEdit: cleared for nested calls, restored when the field refuses the text.
    modified_ = false;
    try {
        f->setText(toPlainText().toStdString());
    } catch (...) {
        modified_ = true;
        throw;
    }
}

void DBMemo::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) showReadOnly(this, isReadOnly());
}

void DBMemo::focusOutEvent(QFocusEvent* e) {
    if (isLeave(e) && !FocusRefusal::active() && modified_ && !guarded([this] { commitEdit(); })) {
        FocusRefusal quiet;
        setFocus(Qt::OtherFocusReason);
        return;
    }
    QPlainTextEdit::focusOutEvent(e);
}

// ---------------------------------------------------------------------------------------------
CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    // toggled fires for setChecked as well as for clicks, so quiet_ masks the changes a refresh
    // makes.
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (!quiet_) checkedChanged(on);
    });
}

void CheckBox::checkedChanged(bool) {
    if (onClick) guarded(onClick);
}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : CheckBox(text, parent), link_([this] { refresh(); }, nullptr) {}

// The field takes the new state first, so that the click rule sees it.
void DBCheckBox::checkedChanged(bool checked) {
    if (link_.field()) {
        const bool ok = guarded([&] {
            // Throwing turns a refused edit into a false result from guarded, the same path as a
            // rejected value. The refresh then puts the old state back and onClick does not run.
            if (!link_.edit()) throw db::SilentAbort();
            link_.field()->setText((checked ? valueChecked_ : valueUnchecked_).toStdString());
        });
        if (!ok) {
            link_.refresh();
            return;
        }
    }
    CheckBox::checkedChanged(checked);
}

void DBCheckBox::setValues(const QString& checked, const QString& unchecked) {
    valueChecked_ = checked;
    valueUnchecked_ = unchecked;
    link_.refresh();
}

void DBCheckBox::refresh() {
    db::Field* f = link_.field();
    quiet_ = true;
    // Any value other than the checked one, or no field at all, shows as unchecked.
    setChecked(f && QString::fromStdString(f->asString()) == valueChecked_);
    quiet_ = false;
}

// ---------------------------------------------------------------------------------------------
DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), link_([this] { refresh(); }, nullptr) {
    connect(this, &QComboBox::textActivated, this, &DBComboBox::userChose);
    // editTextChanged also fires for text set by code, so refreshing_ and the focus test narrow it
    // down. Typing is written to the field as it goes, without waiting for the focus to leave.
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!refreshing_ && lineEdit() && lineEdit()->hasFocus()) userChose(t);
    });
}

// QComboBox has no read-only mode of its own, so it is built from three parts: showPopup keeps the
// list shut, the line edit refuses typing and userChose undoes other choices.
void DBComboBox::setReadOnly(bool on) {
    readOnly_ = on;
    showReadOnly(this, on);
    if (lineEdit()) lineEdit()->setReadOnly(on);
}

void DBComboBox::showPopup() {
    if (!readOnly_) QComboBox::showPopup();
}

void DBComboBox::userChose(const QString& text) {
    if (refreshing_) return;
    // A choice by key or wheel on a read-only box goes back to the field's value.
    if (readOnly_ || !guarded([&] {
            if (!link_.edit()) throw db::SilentAbort();
            link_.field()->setText(text.toStdString());
        }))
        link_.refresh();
}

void DBComboBox::refresh() {
    refreshing_ = true;
    db::Field* f = link_.field();
    const QString value = f ? QString::fromStdString(f->asString()) : QString();
    const int i = findText(value);
    // An editable box can show a value missing from the list; a fixed one gets index -1 and shows
    // nothing.
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(i);
    refreshing_ = false;
}

// ---------------------------------------------------------------------------------------------
class DBLookupComboBox::ListObserver : public db::DataObserver {
  public:
    explicit ListObserver(DBLookupComboBox* box) : box_(box) {}
    void dataEvent(const db::DataEvent& e) override {
        using K = db::DataEventKind;
        // Scrolled is not listed, since moving through the list dataset changes neither keys nor
        // captions.
        if (e.kind == K::ActiveChanged || e.kind == K::DataSetChanged || e.kind == K::RowInserted ||
            e.kind == K::RowRemoved || e.kind == K::RecordChanged)
            box_->reloadList();
    }
    void dataSourceDestroyed(db::DataSource& source) override {
        if (box_->listSource_ != &source) return;
        // Cleared so that neither reloadList nor the destructor touches the dying source.
        box_->listSource_ = nullptr;
        box_->reloadList();
    }

  private:
    DBLookupComboBox* box_;
};

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent),
      link_([this] { refresh(); }, nullptr),
      listObserver_(std::make_unique<ListObserver>(this)) {
    connect(this, qOverload<int>(&QComboBox::activated), this, &DBLookupComboBox::userChose);
}

DBLookupComboBox::~DBLookupComboBox() {
    // Must come before the unique_ptr member frees the observer that the source still points to.
    if (listSource_) listSource_->detach(listObserver_.get());
}

void DBLookupComboBox::setListSource(db::DataSource* source, const QString& keyField,
                                     const QString& listField) {
    if (listSource_) listSource_->detach(listObserver_.get());
    listSource_ = source;
    keyField_ = keyField;
    listField_ = listField;
    if (listSource_) listSource_->attach(listObserver_.get());
    reloadList();
}

// Keeps keys_ and the items in step: item i belongs to keys_[i], which refresh and userChose rely
// on. If the key or list field is missing, both stay empty.
void DBLookupComboBox::reloadList() {
    refreshing_ = true;
    clear();
    keys_.clear();
    db::Dataset* ds = listSource_ ? listSource_->dataset() : nullptr;
    if (ds && ds->active()) {
        db::Field* key = ds->findField(keyField_.toStdString());
        db::Field* shown = ds->findField(listField_.toStdString());
        if (key && shown) {
            for (int r = 0, n = ds->rowCount(); r < n; ++r) {
                keys_.push_back(ds->valueAt(r, key->index()));
                addItem(QString::fromStdString(shown->displayTextOf(ds->valueAt(r, shown->index()))));
            }
        }
    }
    refreshing_ = false;
    // Clearing the list lost the selection, so it is found again from the field's value.
    link_.refresh();
}

void DBLookupComboBox::refresh() {
    refreshing_ = true;
    int index = -1;
    if (db::Field* f = link_.field(); f && !f->isNull()) {
        const db::Value v = f->value();
        for (size_t i = 0; i < keys_.size(); ++i) {
            // The text form lets keys of different types match, such as a number and the same
            // digits held as text. With duplicate keys the first row wins.
            if (keys_[i] == v || keys_[i].asString() == v.asString()) {
                index = int(i);
                break;
            }
        }
    }
    setCurrentIndex(index);
    refreshing_ = false;
}

void DBLookupComboBox::userChose(int index) {
    if (refreshing_ || index < 0 || index >= int(keys_.size())) return;
    if (!guarded([&] {
            if (!link_.edit()) throw db::SilentAbort();
            // Stores the key behind the chosen row, not the caption shown.
            link_.field()->setValue(keys_[size_t(index)]);
        }))
        link_.refresh();
}

// ---------------------------------------------------------------------------------------------
DBDateEdit::DBDateEdit(QWidget* parent) : QDateEdit(parent), link_([this] { refresh(); }, nullptr) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The lowest date stands for an empty field and shows blank.
    setMinimumDate(QDate(1752, 9, 14));
    setSpecialValueText(QStringLiteral(" "));
    connect(this, &QDateEdit::dateChanged, this, &DBDateEdit::userChanged);
}

void DBDateEdit::changeEvent(QEvent* e) {
    QDateEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) showReadOnly(this, isReadOnly());
}

void DBDateEdit::refresh() {
    // setDate emits dateChanged; without this flag, merely moving to a record with a null date
    // would start an edit and clear the field.
    refreshing_ = true;
    db::Field* f = link_.field();
    if (!f || f->isNull()) {
        setDate(minimumDate());
    } else {
        int y, m, d;
        f->asDate().ymd(y, m, d);
        setDate(QDate(y, m, d));
    }
    refreshing_ = false;
}

void DBDateEdit::userChanged(const QDate& d) {
    if (refreshing_) return;
    if (!guarded([&] {
            if (!link_.edit()) throw db::SilentAbort();
            // Mirrors refresh: 14/09/1752, the date shown as blank, clears the field instead of
            // being stored.
            if (d == minimumDate())
                link_.field()->clear();
            else
                link_.field()->setDate(db::Date::fromYmd(d.year(), d.month(), d.day()));
        }))
        link_.refresh();
}

// ---------------------------------------------------------------------------------------------
DBRadioGroup::DBRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), link_([this] { refresh(); }, nullptr), group_(new QButtonGroup(this)) {
    new QVBoxLayout(this);
    connect(group_, &QButtonGroup::idClicked, this, &DBRadioGroup::userClicked);
}

void DBRadioGroup::setItems(const QStringList& captions, const QStringList& values) {
    // buttons() returns a copy of the list, so removing while looping does not disturb the
    // iteration. Deleting a button also takes it out of the layout.
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    // Values run parallel to captions, and a button's id is the index into both. Without values
    // the caption itself is stored.
    values_ = values.isEmpty() ? captions : values;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        group_->addButton(b, i);
        layout()->addWidget(b);
    }
    link_.refresh();
}

int DBRadioGroup::itemIndex() const {
    return group_->checkedId();
}

void DBRadioGroup::userClicked(int index) {
    if (refreshing_) return;
    // Qt has already checked the button by now, so a read-only group or a refused write must
    // refresh to move the mark back. onClick runs only after the field took the value, or not at
    // all.
    if (readOnly_ || !guarded([&] {
            if (!link_.edit()) throw db::SilentAbort();
            link_.field()->setText(values_.value(index).toStdString());
        })) {
        link_.refresh();
        return;
    }
    if (onClick) guarded(onClick);
}

void DBRadioGroup::refresh() {
    refreshing_ = true;
    db::Field* f = link_.field();
    const int index = f && !f->isNull() ? int(values_.indexOf(QString::fromStdString(f->asString()))) : -1;
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for index -1, where no button may stay marked.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(group_->id(b) == index);
    group_->setExclusive(true);
    refreshing_ = false;
}

// ---------------------------------------------------------------------------------------------
DBText::DBText(QWidget* parent) : QLabel(parent), link_([this] { refresh(); }, nullptr) {}

// Takes the display form, since the label never starts an edit.
void DBText::refresh() {
    db::Field* f = link_.field();
    setText(f ? QString::fromStdString(f->displayText()) : QString());
}

// ---------------------------------------------------------------------------------------------
ControlKind controlKind(const QWidget* w) {
    // Tests run from derived class to base, because qobject_cast also accepts subclasses: with
    // QLineEdit first, a DBEdit would never be reported as DataEdit. The tests on children come
    // last because text edits and editable combo boxes have inner widgets and would pass for
    // containers.
    if (qobject_cast<const DBEdit*>(w)) return ControlKind::DataEdit;
    if (qobject_cast<const TNumEdit*>(w)) return ControlKind::NumEdit;
    if (qobject_cast<const QLineEdit*>(w)) return ControlKind::Edit;
    if (qobject_cast<const DBMemo*>(w)) return ControlKind::DataMemo;
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)) return ControlKind::Memo;
    if (qobject_cast<const QDateEdit*>(w)) return ControlKind::DateEdit;
    if (qobject_cast<const DBLookupComboBox*>(w)) return ControlKind::LookupComboBox;
    if (qobject_cast<const DBComboBox*>(w)) return ControlKind::DataComboBox;
    if (qobject_cast<const QComboBox*>(w)) return ControlKind::ComboBox;
    if (qobject_cast<const DBCheckBox*>(w)) return ControlKind::DataCheckBox;
    if (qobject_cast<const QCheckBox*>(w)) return ControlKind::CheckBox;
    if (qobject_cast<const QAbstractButton*>(w)) return ControlKind::Button;
    if (qobject_cast<const DBRadioGroup*>(w)) return ControlKind::RadioGroup;
    if (qobject_cast<const DataGrid*>(w) || qobject_cast<const QAbstractItemView*>(w))
        return ControlKind::Grid;
    // A plain group box counts as a radio group only when radio buttons are its direct children.
    if (qobject_cast<const QGroupBox*>(w) &&
        !w->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).isEmpty())
        return ControlKind::RadioGroup;
    if (!w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) return ControlKind::Container;
    return ControlKind::Other;
}

// Returns false and changes nothing for a widget it does not handle, such as a push button, check
// box or fixed-list combo box, so the caller must deal with those in another way.
bool setControlReadOnly(QWidget* w, bool readOnly) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(readOnly);
        showReadOnly(e, readOnly);
        return true;
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setReadOnly(readOnly);
        showReadOnly(m, readOnly);
        return true;
    }
    if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setReadOnly(readOnly);
        showReadOnly(t, readOnly);
        return true;
    }
    if (auto* d = qobject_cast<QDateEdit*>(w)) {
        d->setReadOnly(readOnly);
        showReadOnly(d, readOnly);
        return true;
    }
    if (auto* g = qobject_cast<DataGrid*>(w)) {
        g->setReadOnly(readOnly);
        return true;
    }
    if (auto* r = qobject_cast<DBRadioGroup*>(w)) {
        r->setReadOnly(readOnly);
        return true;
    }
    if (auto* c = qobject_cast<DBComboBox*>(w); c && c->isEditable()) {
        c->setReadOnly(readOnly);
        return true;
    }
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
        c->lineEdit()->setReadOnly(readOnly);
        showReadOnly(c, readOnly);
        return true;
    }
    return false;
}

void setTabStop(QWidget* w, bool on) {
    // Turning the stop off keeps focus by mouse. A widget that did not accept Tab keeps its
    // policy, so NoFocus is not turned into ClickFocus.
    if (on)
        w->setFocusPolicy(Qt::StrongFocus);
    else if (w->focusPolicy() & Qt::TabFocus)
        w->setFocusPolicy(Qt::ClickFocus);
}

void setEditColour(QWidget* w, bool editable) {
    // Only the active and inactive backgrounds change: the disabled one stays the style's, and is
    // the read-only colour.
    QPalette p = w->palette();
    // The disabled colour is never written here, so it remains available as the source however
    // often the state switches.
    const QColor base = editable ? QColor(Qt::white) : p.color(QPalette::Disabled, QPalette::Base);
    p.setColor(QPalette::Active, QPalette::Base, base);
    p.setColor(QPalette::Inactive, QPalette::Base, base);
    w->setPalette(p);
}

}  // namespace ordax::ui
