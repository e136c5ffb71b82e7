/*
 * Feeds a Qt table view from a database dataset reached through a data source, and turns dataset
 * events into model signals. Columns name their fields; resolveFields() turns the names into field
 * indexes and caches the row count, and it runs inside each model reset. Reads go from data()
 * through valueAt() to the dataset, while edits go through setData() into the dataset's current
 * row and come back as events to dataEvent(). rows_ is changed only between the begin and end
 * calls Qt requires, so it is this count, not the dataset's live one, that views are told.
 */
#include "platform/ui/dataset_model.h"

#include "platform/db/format.h"
#include "platform/db/sql.h"
#include "platform/ui/guard.h"

namespace ordax::ui {
namespace {

// Decides the default alignment in dataOf(): these types go right, others left.
bool isNumeric(db::FieldType t) {
    return t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Numeric;
}

}  // namespace

// Applies the mask according to the kind the value holds, not the field's type. A null value or an
// empty mask falls back to the field's own display text, as do kinds without a mask formatter,
// such as text. Dereferencing get<T>() relies on the switch having matched that kind. A formatter
// may throw; displayText() catches that.
QString formatValue(const db::Field& field, const db::Value& v, const QString& mask) {
    if (mask.isEmpty() || v.isNull()) return QString::fromStdString(field.displayTextOf(v));
    const std::string m = mask.toStdString();
    switch (v.kind()) {
        case db::ValueKind::Int:
            return QString::fromStdString(db::formatNumber(*v.get<int64_t>(), m));
        case db::ValueKind::Double:
            return QString::fromStdString(db::formatNumber(*v.get<double>(), m));
        case db::ValueKind::Decimal:
            return QString::fromStdString(db::formatNumber(*v.get<db::Decimal>(), m));
        case db::ValueKind::DateTime:
            return QString::fromStdString(db::formatDateTime(*v.get<db::DateTime>(), m));
        case db::ValueKind::Date:
            return QString::fromStdString(db::formatDate(*v.get<db::Date>(), m));
        default:
            return QString::fromStdString(field.displayTextOf(v));
    }
}

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

// The source holds a pointer to this model from attach(), so it has to be dropped before the model
// goes.
DatasetModel::~DatasetModel() {
    if (source_) source_->detach(this);
}

// Setting the same source again returns early and so causes no reset, which would cost the view
// its selection and current cell. The swap happens inside the reset, so views never see the new
// source with the old field indexes.
void DatasetModel::setDataSource(db::DataSource* source) {
    if (source_ == source) return;
    beginResetModel();
    if (source_) source_->detach(this);
    source_ = source;
    if (source_) source_->attach(this);
    resolveFields();
    endResetModel();
    emit summariesChanged();
}

// source_ is cleared first, so resolveFields() finds no dataset and leaves zero rows instead of
// calling into a source that is going away. No detach is made here, and the destructor will make
// none either.
void DatasetModel::dataSourceDestroyed(db::DataSource& source) {
    if (&source != source_) return;
    beginResetModel();
    source_ = nullptr;
    resolveFields();
    endResetModel();
    emit summariesChanged();
}

// An inactive dataset counts as none, so callers need only one null test.
db::Dataset* DatasetModel::dataset() const {
    db::Dataset* ds = source_ ? source_->dataset() : nullptr;
    return ds && ds->active() ? ds : nullptr;
}

// Has to follow changes to columns_: until it runs, fieldIndex_ keeps its old length, and field()
// returns nullptr for a column added past that end.
void DatasetModel::columnsChanged() {
    beginResetModel();
    resolveFields();
    endResetModel();
    emit summariesChanged();
}

// Call only inside a model reset, since it may change rows_. A column whose field name is not
// found keeps -1, which field() turns into nullptr, so the column stays in the grid with blank
// cells.
void DatasetModel::resolveFields() {
    fieldIndex_.assign(columns_.size(), -1);
    styledRow_ = -1;
    db::Dataset* ds = dataset();
    rows_ = ds ? ds->rowCount() : 0;
    if (!ds) return;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (db::Field* f = ds->findField(columns_[i].fieldName.toStdString())) fieldIndex_[i] = f->index();
}

db::Field* DatasetModel::field(int column) const {
    db::Dataset* ds = dataset();
    if (!ds || column < 0 || column >= int(fieldIndex_.size()) || fieldIndex_[size_t(column)] < 0)
        return nullptr;
    return &ds->field(fieldIndex_[size_t(column)]);
}

// Checks the row against the dataset's live count, which can differ from rows_ while an event is
// under way. An unresolved column or a row out of range gives a default value.
db::Value DatasetModel::valueAt(int row, int column) const {
    db::Dataset* ds = dataset();
    if (!ds || !field(column) || row < 0 || row >= ds->rowCount()) return {};
    // Counts only the reads made here; summaryValue() reads the dataset directly and is not
    // counted.
    ++reads_;
    return ds->valueAt(row, fieldIndex_[size_t(column)]);
}

QString DatasetModel::displayText(int row, int column) const noexcept {
    // Views ask while they paint: a value that cannot be read shows blank, one that cannot be
    // formatted with the column's mask shows as plain text.
    try {
        db::Field* f = field(column);
        if (!f) return {};
        const db::Value v = valueAt(row, column);
        try {
            return formatValue(*f, v, columns_[size_t(column)].displayFormat);
        } catch (const std::exception&) {
            // Only a failed format lands here, with the value already read. Exceptions not derived
            // from std::exception pass on to the outer catch and show blank.
            return QString::fromStdString(v.asString());
        }
    } catch (...) {
        return {};
    }
}

// Keeps the style of one row, because Qt asks for background, foreground and font separately for
// each cell: painting a row of 5 cells asks 15 times but runs the hook once. The reference is
// valid only until the next call for another row. Whatever can change a style must set styledRow_
// to -1.
const RowStyle& DatasetModel::styleOf(int row) const {
    if (row != styledRow_) {
        style_ = RowStyle{};
        // Set before the hook runs, so a hook that throws is not called again for the same row
        // until the cache is dropped.
        styledRow_ = row;
        if (rowStyle) {
            try {
                rowStyle(row, style_);
            } catch (...) {
                // Discards whatever the hook had set before it threw.
                style_ = RowStyle{};
                reportOnce(std::current_exception());
            }
        }
    }
    return style_;
}

// The flag holds back further reports until a reset event in dataEvent() clears it; otherwise a
// failing hook would report for row after row. The lambda holds the exception itself, and Qt drops
// the queued call if the model is destroyed first.
void DatasetModel::reportOnce(std::exception_ptr error) const {
    if (failureReported_) return;
    failureReported_ = true;
    // After the paint that met it: a dialog opened inside a paint would paint the grid again.
    QMetaObject::invokeMethod(
        const_cast<DatasetModel*>(this), [error] { reportError(error); }, Qt::QueuedConnection);
}

// A flat table: a valid parent is a cell, and cells have no children.
int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    // Nothing may leave a model call that Qt makes while painting.
    try {
        return dataOf(index, role);
    } catch (...) {
        return {};
    }
}

QVariant DatasetModel::dataOf(const QModelIndex& index, int role) const {
    // A view may still hold an index past the end after rows have gone.
    if (!index.isValid() || index.row() >= rows_) return {};
    const GridColumn& col = columns_[size_t(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            if (col.checkBox) return {};
            return displayText(index.row(), index.column());
        // Gives the plain text without the column's mask, since setData() passes the edited text
        // back to the field.
        case Qt::EditRole: {
            db::Field* f = field(index.column());
            db::Value v = valueAt(index.row(), index.column());
            return f && !v.isNull() ? QString::fromStdString(v.asString()) : QString();
        }
        case Qt::CheckStateRole:
            if (!col.checkBox) return {};
            // Compares text, so any value other than checkedValue shows unchecked, not just
            // uncheckedValue.
            return QString::fromStdString(valueAt(index.row(), index.column()).asString()) == col.checkedValue ? Qt::Checked
                                                                                          : Qt::Unchecked;
        case Qt::TextAlignmentRole: {
            // A column alignment of zero means none was chosen, and the field's type decides.
            if (col.alignment) return int(col.alignment | Qt::AlignVCenter);
            db::Field* f = field(index.column());
            return int((f && isNumeric(f->type()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole: {
            const RowStyle& s = styleOf(index.row());
            return s.background.isValid() ? QVariant(s.background) : QVariant();
        }
        case Qt::ForegroundRole: {
            const RowStyle& s = styleOf(index.row());
            return s.foreground.isValid() ? QVariant(s.foreground) : QVariant();
        }
        case Qt::FontRole: {
            if (!styleOf(index.row()).bold) return {};
            QFont f;
            f.setBold(true);
            return f;
        }
        default:
            return {};
    }
}

// Writes go to the dataset's current row, so the cursor moves to the edited row before edit() and
// setText(). No dataChanged is emitted here; the dataset's RecordChanged event brings it. The
// result is what guarded() returns for the steps.
bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    db::Dataset* ds = dataset();
    db::Field* f = field(index.column());
    if (!ds || !f || !index.isValid()) return false;
    const GridColumn& col = columns_[size_t(index.column())];
    return guarded([&] {
        if (ds->currentRow() != index.row()) ds->moveTo(index.row());
        if (role == Qt::CheckStateRole && col.checkBox) {
            const bool on = value.toInt() == Qt::Checked;
            if (!ds->editing()) ds->edit();
            f->setText((on ? col.checkedValue : col.uncheckedValue).toStdString());
            // With checkPosts the click is stored at once; otherwise the row stays in edit state
            // until something else posts it.
            if (col.checkPosts) ds->post();
        } else if (role == Qt::EditRole) {
            if (!ds->editing()) ds->edit();
            f->setText(value.toString().toStdString());
        }
    });
}

// A cell is writable only if grid, column and field all allow it and the field is not calculated.
// Check columns become checkable but not editable, so no text editor opens over the box.
Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& col = columns_[size_t(index.column())];
    db::Field* f = field(index.column());
    const bool writable = !readOnly && !col.readOnly && f && !f->readOnly() && !f->calculated();
    if (col.checkBox) {
        if (writable) fl |= Qt::ItemIsUserCheckable;
    } else if (writable) {
        fl |= Qt::ItemIsEditable;
    }
    return fl;
}

// The caption wins, then the field's label; the bare field name shows only when no field is
// resolved.
QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size())) return {};
    const GridColumn& col = columns_[size_t(section)];
    if (role == Qt::DisplayRole) {
        if (!col.caption.isEmpty()) return col.caption;
        if (db::Field* f = field(section)) return QString::fromStdString(f->displayLabel());
        return col.fieldName;
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// Walks all rows on each call, so its cost grows with the dataset. Nulls are skipped: 10, null and
// 2.5 give 12.5. Count takes rows, not non-null values, and needs no field. A column out of range
// throws from at(), which summaryText() catches.
db::Decimal DatasetModel::summaryValue(int column) const {
    db::Dataset* ds = dataset();
    const GridColumn& col = columns_.at(size_t(column));
    if (!ds || col.summary == Summary::None) return {};
    if (col.summary == Summary::Count) return db::Decimal::fromInt(ds->rowCount());
    db::Decimal sum;
    if (!field(column)) return sum;
    const int fi = fieldIndex_[size_t(column)];
    for (int r = 0, n = ds->rowCount(); r < n; ++r) {
        db::Value v = ds->valueAt(r, fi);
        if (!v.isNull()) sum = sum + v.asDecimal();
    }
    return sum;
}

QString DatasetModel::summaryText(int column) const noexcept {
    // The footer paints this: a sum that cannot be made (a value that cannot be read, an
    // overflow) shows blank.
    try {
        const GridColumn& col = columns_.at(size_t(column));
        if (col.summary == Summary::None || !dataset()) return {};
        QString mask = col.summaryFormat;
        // The first non-empty mask wins: summaryFormat, then "0" for a count or the column's
        // displayFormat for a sum, then the field's format, then the default below. A count
        // therefore never picks up a money or date mask from its column.
        if (mask.isEmpty()) mask = col.summary == Summary::Count ? QStringLiteral("0") : col.displayFormat;
        if (mask.isEmpty()) {
            if (db::Field* f = field(column)) mask = QString::fromStdString(f->displayFormat());
        }
        if (mask.isEmpty()) mask = QStringLiteral("#,##0.00");
        return QString::fromStdString(db::formatNumber(summaryValue(column), mask.toStdString()));
    } catch (...) {
        return {};
    }
}

// Inserts and removals are passed on as single-row changes so that views keep their selection and
// scroll position; changes to the whole set or its layout reset the model.
void DatasetModel::dataEvent(const db::DataEvent& e) {
    using K = db::DataEventKind;
    switch (e.kind) {
        case K::ActiveChanged:
        case K::DataSetChanged:
        case K::LayoutChanged:
            // After a reset, a style hook that still fails may be reported once more.
            failureReported_ = false;
            beginResetModel();
            resolveFields();
            endResetModel();
            emit summariesChanged();
            // Comes after endResetModel(), because a reset clears the view's current index and a
            // move made earlier would be lost.
            if (db::Dataset* ds = dataset()) emit currentRowMoved(ds->currentRow());
            break;
        case K::RowInserted:
            beginInsertRows({}, e.row, e.row);
            ++rows_;
            // Rows after this one have shifted, so the cached row number may now mean another
            // record.
            styledRow_ = -1;
            endInsertRows();
            emit summariesChanged();
            break;
        case K::RowRemoved:
            beginRemoveRows({}, e.row, e.row);
            --rows_;
            styledRow_ = -1;
            endRemoveRows();
            emit summariesChanged();
            break;
        case K::RecordChanged:
            if (styledRow_ == e.row) styledRow_ = -1;
            // An event without a valid row emits no dataChanged, but the summaries are still
            // refreshed.
            if (e.row >= 0 && e.row < rows_)
                emit dataChanged(index(e.row, 0), index(e.row, columnCount() - 1));
            emit summariesChanged();
            break;
        case K::Scrolled:
            // A row's colours may follow the current row and the dataset's state.
            styledRow_ = -1;
            emit currentRowMoved(e.row);
            break;
        case K::StateChanged:
            // Only drops the cached style; the hook runs again when a view next asks for it.
            styledRow_ = -1;
            break;
        // Nothing to hand over: setData() writes straight to the field, and the model holds no
        // pending text.
        case K::UpdateData:
            break;
    }
}

}  // namespace ordax::ui
