#pragma once
// Data-aware controls: each shows one field of a data source's dataset, follows the dataset's
// current row, starts an edit when the user changes it (when the data source allows), and hands
// the typed value to the field when the focus leaves it or before a post.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <memory>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/ui/form.h"

class QButtonGroup;
class QRadioButton;

namespace ordax::ui {

// The link of one control to one field.
class FieldLink : public db::DataObserver {
  public:
    FieldLink(std::function<void()> refresh, std::function<void()> commit);
    ~FieldLink() override;
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }
    // The open dataset, or nullptr.
    db::Dataset* dataset() const;
    // The field, when the dataset is open and has it.
    db::Field* field() const;
    // Shows the field's value in the control. Runs inside Qt's events, so it never throws: a
    // value that cannot be read or shown leaves the control as it is without a field (blank).
    void refresh() noexcept;
    // Whether the user may change the value now (open, field writable, editing or auto-edit).
    bool canModify() const;
    // Puts the dataset in edit when it is browsing and the data source allows it; false when the
    // value cannot be changed.
    bool edit();

    void dataEvent(const db::DataEvent& e) override;
    void dataSourceDestroyed(db::DataSource& source) override;

  private:
    db::DataSource* source_ = nullptr;
    QString fieldName_;
    std::function<void()> refresh_, commit_;
    bool startingEdit_ = false;
    bool blank_ = false;
};

enum class CharCase { Normal, Upper, Lower };

class DBEdit : public QLineEdit, public PendingEdit {
    Q_OBJECT
  public:
    explicit DBEdit(QWidget* parent = nullptr);
    FieldLink& link() { return link_; }
    void setDataSource(db::DataSource* s) { link_.setDataSource(s); }
    void setFieldName(const QString& n) { link_.setFieldName(n); }
    db::Field* field() const { return link_.field(); }
    void setCharCase(CharCase c) { charCase_ = c; }
    CharCase charCase() const { return charCase_; }
    void commitEdit() override;
    void refresh();

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void userEdited(const QString& text);
    FieldLink link_;
    CharCase charCase_ = CharCase::Normal;
    bool modified_ = false;
    int explicitMaxLength_ = -1;
};

class DBMemo : public QPlainTextEdit, public PendingEdit {
    Q_OBJECT
  public:
    explicit DBMemo(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* s) { link_.setDataSource(s); }
    void setFieldName(const QString& n) { link_.setFieldName(n); }
    db::Field* field() const { return link_.field(); }
    // The most characters the user may type or paste (0: no limit); what the field already holds
    // is shown whole.
    void setMaxLength(int n) { maxLength_ = n; }
    int maxLength() const { return maxLength_; }
    void commitEdit() override;
    void refresh();

  protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void changeEvent(QEvent* e) override;

  private:
    // Characters that may still be inserted in place of the selection.
    int room() const;
    FieldLink link_;
    bool modified_ = false;
    bool refreshing_ = false;
    int maxLength_ = 0;
};

// A check box whose click rule runs whenever its state changes: clicked by the user or set from
// code (once per change), as the original's check boxes did.
class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit CheckBox(const QString& text = {}, QWidget* parent = nullptr);
    // Runs inside the handler guard.
    std::function<void()> onClick;

  protected:
    // Every change of state, whoever made it; the base runs the click rule.
    virtual void checkedChanged(bool checked);
    // While set, state changes do nothing (the box only shows its field's value).
    bool quiet_ = false;
};

// A check box on a field: checked when the field holds valueChecked.
class DBCheckBox : public CheckBox {
    Q_OBJECT
  public:
    explicit DBCheckBox(const QString& text = {}, QWidget* parent = nullptr);
    void setDataSource(db::DataSource* s) { link_.setDataSource(s); }
    void setFieldName(const QString& n) { link_.setFieldName(n); }
    db::Field* field() const { return link_.field(); }
    // The field's values for checked and unchecked (default "1" and "0").
    void setValues(const QString& checked, const QString& unchecked);
    const QString& valueChecked() const { return valueChecked_; }
    const QString& valueUnchecked() const { return valueUnchecked_; }
    void refresh();

  protected:
    void checkedChanged(bool checked) override;

  private:
    FieldLink link_;
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
};

class DBComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* s) { link_.setDataSource(s); }
    void setFieldName(const QString& n) { link_.setFieldName(n); }
    db::Field* field() const { return link_.field(); }
    void refresh();
    // Read-only: the text cannot be typed and no item can be chosen (the list does not open).
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    void showPopup() override;

  private:
    void userChose(const QString& text);
    FieldLink link_;
    bool refreshing_ = false;
    bool readOnly_ = false;
};

// A list of the rows of another dataset: shows listField, stores keyField's value in the field.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;
    void setDataSource(db::DataSource* s) { link_.setDataSource(s); }
    void setFieldName(const QString& n) { link_.setFieldName(n); }
    db::Field* field() const { return link_.field(); }
    void setListSource(db::DataSource* source, const QString& keyField, const QString& listField);
    // Re-reads the list rows.
    void reloadList();
    void refresh();

  private:
    class ListObserver;
    void userChose(int index);
    FieldLink link_;
    db::DataSource* listSource_ = nullptr;
    QString keyField_, listField_;
    std::vector<db::Value> keys_;
    std::unique_ptr<ListObserver> listObserver_;
    bool refreshing_ = false;
};

// A date edit showing "dd/mm/yyyy"; an empty field shows blank.
class DBDateEdit : public QDateEdit {
    Q_OBJECT
  public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* s) { link_.setDataSource(s); }
    void setFieldName(const QString& n) { link_.setFieldName(n); }
    db::Field* field() const { return link_.field(); }
    bool isNull() const { return date() == minimumDate(); }
    void refresh();

  protected:
    void changeEvent(QEvent* e) override;

  private:
    void userChanged(const QDate& d);
    FieldLink link_;
    bool refreshing_ = false;
};

// Radio buttons for the values of a field: item i stores values[i] (or its caption).
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit DBRadioGroup(const QString& caption = {}, QWidget* parent = nullptr);
    void setDataSource(db::DataSource* s) { link_.setDataSource(s); }
    void setFieldName(const QString& n) { link_.setFieldName(n); }
    db::Field* field() const { return link_.field(); }
    void setItems(const QStringList& captions, const QStringList& values = {});
    int itemIndex() const;
    void setReadOnly(bool on) { readOnly_ = on; }
    bool isReadOnly() const { return readOnly_; }
    std::function<void()> onClick;
    void refresh();

  private:
    void userClicked(int index);
    FieldLink link_;
    QButtonGroup* group_;
    QStringList values_;
    bool readOnly_ = false;
    bool refreshing_ = false;
};

// A label showing a field's display text.
class DBText : public QLabel {
    Q_OBJECT
  public:
    explicit DBText(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* s) { link_.setDataSource(s); }
    void setFieldName(const QString& n) { link_.setFieldName(n); }
    void refresh();

  private:
    FieldLink link_;
};

// Kinds of control, for switching a form's controls between editable and read-only.
enum class ControlKind {
    Edit,          // single-line edit (QLineEdit, not a data-aware one)
    DataEdit,      // DBEdit
    NumEdit,       // TNumEdit
    Memo,          // multi-line edit (not data-aware)
    DataMemo,      // DBMemo
    DateEdit,      // date edits, data-aware or not
    ComboBox,      // plain combo box
    DataComboBox,  // DBComboBox
    LookupComboBox,
    Button,      // push and tool buttons
    RadioGroup,  // group of radio buttons, data-aware or not
    CheckBox,
    DataCheckBox,
    Grid,
    Container,  // a widget with children that is none of the above
    Other,
};
ControlKind controlKind(const QWidget* w);

// Read-only where the kind has a read-only state (edits, memos, date edits, grids, data radio
// groups); returns false for kinds without one (the caller then uses Enabled).
bool setControlReadOnly(QWidget* w, bool readOnly);
// Whether Tab stops at the control (a control without a tab stop still takes a click).
void setTabStop(QWidget* w, bool on);
// The background of an edit: white when editable, the disabled background when read-only. The
// edits, memos, number and date edits of this layer take it by themselves whenever their
// read-only state changes, so a locked field never looks like an open one.
void setEditColour(QWidget* w, bool editable);
// The same, by the read-only state.
inline void showReadOnly(QWidget* w, bool readOnly) {
    setEditColour(w, !readOnly);
}

}  // namespace ordax::ui
