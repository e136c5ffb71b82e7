/*
 * Keeps rows in memory behind a cursor, with editing, filtering, cached updates and change events.
 * rows_ holds the rows in order, view_ the indices of those that pass the filter while filtering
 * is on, and cur_ the position among the visible ones, -1 when there is none. Values come from the
 * opened source until a row gets its own copy in data. Edits collect in editBuf_; post then writes
 * the row at once or marks it pending, and pending rows go out through applyUpdates and are
 * settled by commitUpdates. Operations that move the cursor first leave edit mode through
 * checkBrowseMode, and state is brought up to date before observers are told.
 */
#include "platform/db/dataset.h"

#include <algorithm>

#include "platform/db/data_source.h"

namespace ordax::db {

namespace {

// Lower case for ASCII and the Latin-1 letters in UTF-8 (enough for Portuguese and Spanish names).
std::string foldCase(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = char(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // In UTF-8 the byte 0xC3 leads U+00C0 to U+00FF, where a capital's second byte lies
            // 0x20 below its lower-case form: C3 87 (Ç) becomes C3 A7 (ç). 0x97 is the
            // multiplication sign, which has no lower case.
            unsigned char d = static_cast<unsigned char>(out[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = char(d + 0x20);
            ++i;
        }
    }
    return out;
}

// Null matches only null, so a null key finds empty fields. The options affect the text branch
// alone; other types compare by value in the field's own type.
bool matches(const Field& f, const Value& have, const Value& want, const LocateOptions& opt) {
    if (want.isNull()) return have.isNull();
    if (have.isNull()) return false;
    if (f.type() == FieldType::Text || f.type() == FieldType::Unknown || f.type() == FieldType::Bytes) {
        std::string a = have.asString(), b = want.asString();
        if (opt.caseInsensitive) {
            a = foldCase(a);
            b = foldCase(b);
        }
        // compare looks at no more than b.size() bytes of a, so the key "Sil" matches "Silva",
        // while a text shorter than the key does not match.
        return opt.partialKey ? a.compare(0, b.size(), b) == 0 : a == b;
    }
    try {
        switch (f.type()) {
            case FieldType::Integer:
            case FieldType::Float:
            case FieldType::Numeric:
                // One double on either side makes both compare as doubles; otherwise the
                // comparison is made on decimals.
                if (have.kind() == ValueKind::Double || want.kind() == ValueKind::Double)
                    return have.asDouble() == want.asDouble();
                return have.asDecimal() == want.asDecimal();
            case FieldType::Date:
                return have.asDate() == want.asDate();
            case FieldType::DateTime:
            case FieldType::Time:
                return have.asDateTime() == want.asDateTime();
            case FieldType::Bool:
                return have.asBool() == want.asBool();
            default:
                return have == want;
        }
    } catch (const std::invalid_argument&) {
        // A value that cannot be read as the field's type counts as no match, so the search goes
        // on instead of failing.
        return false;
    }
}

}  // namespace

Dataset::Dataset() = default;

Dataset::~Dataset() {
    auto list = sources_;
    for (DataSource* s : list) {
        // The link is cut before the event goes out, so an observer that asks the source for its
        // dataset gets null and not an object being destroyed.
        s->ds_ = nullptr;
        s->dispatch(DataEvent{DataEventKind::ActiveChanged});
    }
}

void Dataset::checkActive() const {
    if (state_ == DatasetState::Inactive)
        throw DatasetError("Cannot perform this operation on a closed dataset");
}

void Dataset::notify(int kind, int row, const Field* f) {
    auto k = static_cast<DataEventKind>(kind);
    // Events held back here are not queued; the flag makes enableControls send one reset in their
    // place. UpdateData still passes, because text being typed must reach its field before a post
    // even while controls are disabled.
    if (disabled_ > 0 && k != DataEventKind::UpdateData) {
        changedWhileDisabled_ = true;
        return;
    }
    if (sources_.empty()) return;
    auto list = sources_;
    for (DataSource* s : list) s->dispatch(DataEvent{k, row, f});
}

void Dataset::fieldLayoutChanged(const Field& f) {
    notify(int(DataEventKind::LayoutChanged), -1, &f);
}

void Dataset::attachSource(DataSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void Dataset::detachSource(DataSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void Dataset::disableControls() {
    ++disabled_;
}

void Dataset::enableControls() {
    // Calls nest through the counter: after two disableControls the second enableControls sends
    // the reset. A surplus enable is ignored, so the counter cannot go negative.
    if (disabled_ == 0) return;
    if (--disabled_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        notify(int(DataEventKind::DataSetChanged), cur_);
    }
}

// ---------------------------------------------------------------- values

Value Dataset::rowValue(const Row& r, int col) const {
    // Once a row has data, its cur values hide the source row completely.
    if (r.data) return r.data->cur[size_t(col)];
    return r.src >= 0 ? sourceValue(r.src, col) : Value();
}

// The old value is the base if the row has one and otherwise the source value. A row changed since
// it was read therefore still yields what was read, even though cur already differs.
Value Dataset::rowOldValue(const Row& r, int col) const {
    if (r.data && r.data->hasBase) return r.data->base[size_t(col)];
    return r.src >= 0 ? sourceValue(r.src, col) : Value();
}

std::vector<Value> Dataset::rowValues(const Row& r) const {
    std::vector<Value> v;
    v.reserve(size_t(dataColumns_));
    for (int c = 0; c < dataColumns_; ++c) v.push_back(rowValue(r, c));
    return v;
}

std::vector<Value> Dataset::rowOldValues(const Row& r) const {
    std::vector<Value> v;
    v.reserve(size_t(dataColumns_));
    for (int c = 0; c < dataColumns_; ++c) v.push_back(rowOldValue(r, c));
    return v;
}

// Gives a row its own copy of the values the first time it must differ from the source. References
// to r.data stay usable afterwards, since a second call returns the same object.
Dataset::RowValues& Dataset::materialize(Row& r) {
    if (!r.data) {
        // The values must be collected before r.data is set, because rowValue would otherwise read
        // from the still empty cur.
        std::vector<Value> values = rowValues(r);
        r.data = std::make_unique<RowValues>();
        r.data->cur = std::move(values);
    }
    return *r.data;
}

// Works out a calculated field for a row other than the current one. It points override_ at the
// row, gives onCalcFields a fresh calcBuf_ to fill, picks the field's slot and then puts the
// previous buffer, override and flag back, so the current row's calculated values survive.
Value Dataset::calcValueAt(int rowIdx, const Field& f) const {
    auto* self = const_cast<Dataset*>(this);
    if (!onCalcFields) return Value();
    std::vector<Value> saved = std::move(self->calcBuf_);
    self->calcBuf_.assign(size_t(calcCount_), Value());
    int savedOverride = override_;
    bool savedInCalc = inCalc_;
    override_ = rowIdx;
    self->inCalc_ = true;
    Value v;
    try {
        self->onCalcFields(*self);
        v = calcBuf_[size_t(f.slot_)];
    } catch (...) {
        // A failing handler yields null here, so showing another row does not throw; calculate,
        // which serves the current row, passes the exception on.
        v = Value();
    }
    override_ = savedOverride;
    self->inCalc_ = savedInCalc;
    self->calcBuf_ = std::move(saved);
    return v;
}

// Reads a field for the row named by override_, or for the current row when override_ is negative.
// Filters, locate, valueAt and calcValueAt rely on this to read other rows without moving the
// cursor.
Value Dataset::currentValue(const Field& f) const {
    if (state_ == DatasetState::Inactive) return Value();
    const int curIdx = currentRowIndex();
    if (f.kind_ == FieldKind::Calculated) {
        // While onCalcFields runs, calcBuf_ belongs to the row being calculated, so a calculated
        // field can read one set earlier in the same run without starting another run.
        if (inCalc_ || override_ < 0 || override_ == curIdx)
            return calcBuf_.empty() ? Value() : calcBuf_[size_t(f.slot_)];
        return calcValueAt(override_, f);
    }
    int idx = override_ >= 0 ? override_ : curIdx;
    if (idx < 0) return Value();
    // Unposted input shows for the current row alone; other rows give their stored values.
    if (idx == curIdx && editing()) return editBuf_[size_t(f.slot_)];
    return rowValue(rows_[size_t(idx)], f.slot_);
}

Value Dataset::currentOldValue(const Field& f) const {
    if (f.kind_ == FieldKind::Calculated) return Value();
    int idx = override_ >= 0 ? override_ : currentRowIndex();
    if (idx < 0) return Value();
    return rowOldValue(rows_[size_t(idx)], f.slot_);
}

void Dataset::setFieldValue(Field& f, Value v) {
    if (f.kind_ == FieldKind::Calculated) {
        // Calculated fields can be set only while onCalcFields runs. They go to calcBuf_ and do
        // not mark the record modified or raise events.
        if (!inCalc_) throw DatasetError("Field '" + f.displayLabel() + "' cannot be modified");
        calcBuf_[size_t(f.slot_)] = f.convert(v);
        return;
    }
    if (!editing()) throw DatasetError("Dataset not in edit or insert mode");
    if (f.readOnly_) throw DatasetError("Field '" + f.displayLabel() + "' cannot be modified");
    Value c = f.convert(v);
    // The validator sees the converted value before it is stored, so throwing from it leaves the
    // edit buffer and modified_ as they were.
    if (f.onValidate) f.onValidate(f, c);
    editBuf_[size_t(f.slot_)] = std::move(c);
    modified_ = true;
    // Calculated fields are brought up to date before observers hear of the change, so that they
    // do not read results of the old value. onChange comes last and can itself set further fields.
    calculate();
    notify(int(DataEventKind::RecordChanged), cur_, &f);
    if (f.onChange) f.onChange(f);
}

void Dataset::calculate() {
    if (calcCount_ == 0) return;
    // The buffer is reset even when there is no handler or no current row, so results of an
    // earlier row cannot linger.
    calcBuf_.assign(size_t(calcCount_), Value());
    if (!onCalcFields || cur_ < 0) return;
    inCalc_ = true;
    try {
        onCalcFields(*this);
    } catch (...) {
        // The flag must fall on failure too, or calculated fields would stay writable outside the
        // handler.
        inCalc_ = false;
        throw;
    }
    inCalc_ = false;
}

// ---------------------------------------------------------------- fields

Field& Dataset::fieldByName(std::string_view n) const {
    if (Field* f = findField(n)) return *f;
    throw DatasetError((name.empty() ? std::string() : name + ": ") + "Field '" + std::string(n) +
                       "' not found");
}

Field* Dataset::findField(std::string_view n) const {
    for (const auto& f : fields_)
        if (sameName(f->name_, n)) return f.get();
    return nullptr;
}

// Gives the column's position in the row values, not the field's index, and -1 when no data field
// has the name; calculated fields are passed over.
int Dataset::dataColumn(std::string_view n) const {
    for (const auto& f : fields_)
        if (f->kind_ == FieldKind::Data && sameName(f->name_, n)) return f->slot_;
    return -1;
}

// The new field's slot counts calculated fields alone and is its place in calcBuf_, while index_
// is its place in fields_.
Field& Dataset::addCalculatedField(std::string n, FieldType type, int size) {
    if (active()) throw DatasetError("Cannot perform this operation on an open dataset");
    auto f = std::make_unique<Field>(this, std::move(n), type, FieldKind::Calculated, calcCount_++);
    f->size_ = size;
    f->index_ = int(fields_.size());
    fields_.push_back(std::move(f));
    return *fields_.back();
}

// Matches the fields to the columns just opened. Field objects are reused by kind and name, so
// pointers to them and the settings made on them survive reopening; data fields whose column is
// gone are destroyed on return, and pointers to those become invalid.
void Dataset::buildFields(const std::vector<ColumnInfo>& cols) {
    std::vector<std::unique_ptr<Field>> old = std::move(fields_);
    fields_.clear();
    auto take = [&](std::string_view n, FieldKind kind) -> std::unique_ptr<Field> {
        // An entry already handed out is null and is skipped, so two columns with the same name
        // get two separate fields.
        for (auto& f : old)
            if (f && f->kind_ == kind && sameName(f->name_, n)) return std::move(f);
        return nullptr;
    };
    for (size_t i = 0; i < cols.size(); ++i) {
        const ColumnInfo& c = cols[i];
        auto f = take(c.name, FieldKind::Data);
        if (!f) f = std::make_unique<Field>(this, c.name, c.type, FieldKind::Data, int(i));
        f->name_ = c.name;
        f->type_ = c.type;
        f->slot_ = int(i);
        f->size_ = c.size;
        f->precision_ = c.precision;
        f->scale_ = c.scale;
        fields_.push_back(std::move(f));
    }
    // Calculated fields follow the data columns and are renumbered from zero: with three columns
    // and two calculated fields, the latter get slots 0 and 1 and indices 3 and 4.
    calcCount_ = 0;
    for (auto& f : old)
        if (f && f->kind_ == FieldKind::Calculated) {
            f->slot_ = calcCount_++;
            fields_.push_back(std::move(f));
        }
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = int(i);
    dataColumns_ = int(cols.size());
}

// ---------------------------------------------------------------- open / close

void Dataset::open() {
    if (active()) return;
    if (beforeOpen) beforeOpen(*this);
    std::vector<ColumnInfo> cols;
    int n = 0;
    // Fields, rows and state are touched only after this returns, so a failing open leaves the
    // dataset inactive.
    doOpen(cols, n);
    buildFields(cols);
    rows_.clear();
    rows_.resize(size_t(n));
    // A row starts as a mere index into the source; its values are read on demand and copied on
    // the first change.
    for (int i = 0; i < n; ++i) rows_[size_t(i)].src = i;
    deleted_.clear();
    editBuf_.clear();
    state_ = DatasetState::Browse;
    modified_ = false;
    insertRow_ = -1;
    rebuildView();
    cur_ = visibleCount() > 0 ? 0 : -1;
    // On an empty dataset both flags are set, so loops that run until either end stop at once.
    bof_ = true;
    eof_ = visibleCount() == 0;
    calculate();
    notify(int(DataEventKind::ActiveChanged));
    if (afterOpen) afterOpen(*this);
    if (afterScroll) afterScroll(*this);
}

// An edit in progress and pending updates are dropped without being written. beforeClose runs
// while the dataset is still active and is the last chance to post or apply them.
void Dataset::close() {
    if (!active()) return;
    if (beforeClose) beforeClose(*this);
    doClose();
    rows_.clear();
    view_.clear();
    deleted_.clear();
    editBuf_.clear();
    calcBuf_.clear();
    cur_ = -1;
    insertRow_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    state_ = DatasetState::Inactive;
    notify(int(DataEventKind::ActiveChanged));
    if (afterClose) afterClose(*this);
}

void Dataset::refresh() {
    checkActive();
    // An edited record is posted first. With cached updates it becomes pending, and the next check
    // then refuses the refresh.
    checkBrowseMode();
    // Reading the rows again would drop the changes not yet written.
    if (updatesPending()) throw DatasetError("Cannot refresh a dataset with pending cached updates");
    if (beforeRefresh) beforeRefresh(*this);
    // The position is kept by number, not by record: with 7 kept and five rows visible afterwards,
    // the cursor lands on 4.
    int keep = cur_;
    doClose();
    std::vector<ColumnInfo> cols;
    int n = 0;
    try {
        doOpen(cols, n);
    } catch (...) {
        // The previous rows were given up by doClose, so there is nothing to return to and the
        // dataset ends up closed before the error goes on.
        rows_.clear();
        view_.clear();
        deleted_.clear();
        cur_ = -1;
        bof_ = eof_ = true;
        state_ = DatasetState::Inactive;
        notify(int(DataEventKind::ActiveChanged));
        throw;
    }
    buildFields(cols);
    rows_.clear();
    rows_.resize(size_t(n));
    for (int i = 0; i < n; ++i) rows_[size_t(i)].src = i;
    deleted_.clear();
    rebuildView();
    cur_ = std::min(keep, visibleCount() - 1);
    // Applies when the dataset was empty before and has rows now: keep was -1, so the cursor goes
    // to the first row.
    if (cur_ < 0 && visibleCount() > 0) cur_ = 0;
    bof_ = cur_ <= 0;
    eof_ = visibleCount() == 0;
    calculate();
    notify(int(DataEventKind::DataSetChanged), cur_);
    if (afterRefresh) afterRefresh(*this);
}

// Empties the dataset but leaves it active. Pending changes, including remembered deletions, are
// lost as well.
void Dataset::clearRows() {
    discardEdit();
    rows_.clear();
    view_.clear();
    deleted_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    calculate();
    notify(int(DataEventKind::DataSetChanged));
}

// ---------------------------------------------------------------- filter / view

bool Dataset::rowVisible(int rowIdx) const {
    if (!onFilterRecord) return true;
    int saved = override_;
    // The filter handler reads fields through currentValue, so the override shows it this row
    // while the cursor stays put. It has to be restored on failure too, or later reads would keep
    // landing on the tested row.
    override_ = rowIdx;
    bool ok;
    try {
        ok = onFilterRecord(*const_cast<Dataset*>(this));
    } catch (...) {
        override_ = saved;
        throw;
    }
    override_ = saved;
    return ok;
}

// Collects the visible row indices in ascending order, which the binary searches in
// positionAtRowIndex and beginNewRow depend on. keepRow and a row being inserted go in without
// asking the filter.
void Dataset::rebuildView(int keepRow) {
    view_.clear();
    // Without a filter view_ stays empty, and a visible position is the row index itself.
    if (!filtered_) return;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (i == keepRow || i == insertRow_ || rowVisible(i)) view_.push_back(i);
}

// Puts the cursor on a row given by its index in rows_. It resets both end flags unless nothing is
// visible, so callers that want bof_ on the first row set it afterwards.
void Dataset::positionAtRowIndex(int rowIdx) {
    int pos = -1;
    if (!filtered_) {
        pos = rowIdx < int(rows_.size()) ? rowIdx : -1;
    } else {
        // A hidden row gives way to the next visible one, or to the last if none follows. With
        // view_ {1, 4, 7}, row 4 gives position 1, row 5 gives position 2 and row 9 also gives 2.
        auto it = std::lower_bound(view_.begin(), view_.end(), rowIdx);
        pos = int(it - view_.begin());
        if (pos >= int(view_.size())) pos = int(view_.size()) - 1;
    }
    if (pos < 0) pos = visibleCount() - 1;
    cur_ = pos;
    bof_ = eof_ = visibleCount() == 0;
}

void Dataset::setFiltered(bool on) {
    if (filtered_ == on) return;
    // The edit is finished under the old filter setting, before the view is taken apart.
    if (active()) checkBrowseMode();
    std::vector<int32_t> before;
    view_.swap(before);
    // rebuildView tests this flag, so it has to change first and be turned back if the filter
    // throws.
    filtered_ = on;
    if (!active()) return;
    try {
        rebuildView();
    } catch (...) {  // a filter that throws leaves the dataset as it was
        filtered_ = !on;
        view_ = std::move(before);
        throw;
    }
    // Switching the filter goes to the first visible row, unlike refilter, which tries to stay on
    // the current one.
    cur_ = visibleCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = visibleCount() == 0;
    calculate();
    notify(int(DataEventKind::DataSetChanged), cur_);
    if (afterScroll) afterScroll(*this);
}

void Dataset::refilter() {
    if (!active() || !filtered_) return;
    checkBrowseMode();
    // This is an index into rows_, taken after checkBrowseMode because posting or cancelling can
    // change the current row. Rebuilding the view does not move rows, so the index stays good
    // until it is used below.
    int key = currentRowIndex();
    std::vector<int32_t> before;
    view_.swap(before);
    try {
        rebuildView();
    } catch (...) {  // a filter that throws leaves the view and the current row as they were
        view_ = std::move(before);
        throw;
    }
    if (key >= 0)
        positionAtRowIndex(key);
    else
        cur_ = visibleCount() > 0 ? 0 : -1;
    bof_ = cur_ <= 0;
    eof_ = visibleCount() == 0;
    calculate();
    notify(int(DataEventKind::DataSetChanged), cur_);
}

// ---------------------------------------------------------------- navigation

void Dataset::checkBrowseMode() {
    // Ends edit or insert before the cursor or the rows change. Controls hand over their text
    // first, which can set modified_; then a changed record is posted and an untouched one
    // cancelled. If the post throws, the caller's operation does not take place.
    if (!editing()) return;
    notify(int(DataEventKind::UpdateData), cur_);
    if (modified_)
        post();
    else
        cancel();
}

void Dataset::first() {
    checkActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    cur_ = visibleCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = visibleCount() == 0;
    calculate();
    notify(int(DataEventKind::Scrolled), cur_);
    if (afterScroll) afterScroll(*this);
}

void Dataset::last() {
    checkActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    cur_ = visibleCount() - 1;
    // eof_ is set on arrival here, whereas stepping with next sets it only on an attempt to pass
    // the last row.
    eof_ = true;
    bof_ = visibleCount() == 0;
    calculate();
    notify(int(DataEventKind::Scrolled), cur_);
    if (afterScroll) afterScroll(*this);
}

// Moves by n visible rows, backwards when n is negative, and returns how far the cursor really
// went.
int Dataset::moveBy(int n) {
    checkActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    int moved = 0;
    // Once an end flag is set, another move in that direction does nothing; on an empty dataset
    // both are set, so the arithmetic below is not reached.
    if ((n > 0 && !eof_) || (n < 0 && !bof_)) {
        bof_ = eof_ = false;
        long target = long(cur_) + n;
        // Going too far stops at the last row and sets eof_: with ten rows, cur_ 8 and n 5, the
        // target 13 becomes 9 and the result is 1. Calling next on the last row moves 0 but sets
        // eof_, which is what ends a loop over the rows.
        if (target >= visibleCount()) {
            target = visibleCount() - 1;
            eof_ = true;
        }
        if (target < 0) {
            target = 0;
            bof_ = true;
        }
        moved = int(target) - cur_;
        cur_ = int(target);
        // A step that only sets an end flag sends no Scrolled event, though the scroll handlers
        // still run.
        if (moved != 0) {
            calculate();
            notify(int(DataEventKind::Scrolled), cur_);
        }
    }
    if (afterScroll) afterScroll(*this);
    return moved;
}

void Dataset::next() {
    moveBy(1);
}
void Dataset::prior() {
    moveBy(-1);
}

// Record numbers start at 1 and are clamped to the visible range. An empty dataset is left alone
// without any scroll event.
void Dataset::setRecNo(int n) {
    checkActive();
    checkBrowseMode();
    if (visibleCount() == 0) return;
    n = std::clamp(n, 1, visibleCount());
    if (beforeScroll) beforeScroll(*this);
    cur_ = n - 1;
    // Landing on the first or last row does not count as reaching an end, so prior from record 1
    // still runs once and sets bof_.
    bof_ = eof_ = false;
    calculate();
    notify(int(DataEventKind::Scrolled), cur_);
    if (afterScroll) afterScroll(*this);
}

void Dataset::moveTo(int row) {
    setRecNo(row + 1);
}

// ---------------------------------------------------------------- editing

void Dataset::edit() {
    checkActive();
    if (editing()) return;
    if (!canModify()) throw DatasetError("Cannot modify a read-only dataset");
    // With no row to edit, editing starts a new one, so the state afterwards is Insert.
    if (isEmpty()) {
        insert();
        return;
    }
    if (beforeEdit) beforeEdit(*this);
    // Input goes to a copy, so cancelling only has to drop the buffer while the row keeps its
    // values.
    editBuf_ = rowValues(rows_[size_t(currentRowIndex())]);
    state_ = DatasetState::Edit;
    modified_ = false;
    notify(int(DataEventKind::StateChanged), cur_);
    if (afterEdit) afterEdit(*this);
}

// Opens a posted but still pending new row as an insert again; any other row goes through the
// ordinary edit.
void Dataset::resumeEditing() {
    checkActive();
    if (editing()) return;
    const int idx = currentRowIndex();
    if (idx < 0 || rows_[size_t(idx)].status != UpdateStatus::Inserted) {
        edit();
        return;
    }
    Row& r = rows_[size_t(idx)];
    editBuf_ = r.data->cur;
    // The row loses its place in the update order while it is open, and post gives it a new one.
    r.data->seq = 0;
    // Marks the row as being inserted, so updatesPending and commitUpdates leave it out, and
    // cancelling removes it altogether.
    insertRow_ = idx;
    state_ = DatasetState::Insert;
    // The values were typed since the insert began: leaving the row must post them, not drop it.
    modified_ = true;
    notify(int(DataEventKind::StateChanged), cur_);
}

void Dataset::append() {
    beginNewRow(true);
}
void Dataset::insert() {
    beginNewRow(false);
}

// Puts an empty row into rows_ at once and makes it current, so that grids can show it during
// input. It goes before the current row, or to the end when appending or when there is no current
// row.
void Dataset::beginNewRow(bool atEnd) {
    checkActive();
    checkBrowseMode();
    if (!canModify()) throw DatasetError("Cannot modify a read-only dataset");
    if (beforeInsert) beforeInsert(*this);
    if (beforeScroll) beforeScroll(*this);
    int curIdx = currentRowIndex();
    // The previous row is remembered by key, because the insertion may shift its index. INT64_MIN
    // stands for no previous row.
    keyBeforeInsert_ = curIdx >= 0 ? rowKey(rows_[size_t(curIdx)]) : INT64_MIN;
    int rowIdx = (atEnd || curIdx < 0) ? int(rows_.size()) : curIdx;
    Row r;
    r.data = std::make_unique<RowValues>();
    r.data->cur.assign(size_t(dataColumns_), Value());
    r.data->id = nextId_--;
    r.status = UpdateStatus::Inserted;
    rows_.insert(rows_.begin() + rowIdx, std::move(r));
    insertRow_ = rowIdx;
    if (filtered_) {
        // Rows from the insertion point on have moved up by one. With view_ {1, 4, 7} and a new
        // row at 4 this gives {1, 5, 8}, and the insertion then makes it {1, 4, 5, 8}.
        for (auto& v : view_)
            if (v >= rowIdx) ++v;
        view_.insert(std::lower_bound(view_.begin(), view_.end(), rowIdx), rowIdx);
    }
    positionAtRowIndex(rowIdx);
    editBuf_.assign(size_t(dataColumns_), Value());
    state_ = DatasetState::Insert;
    modified_ = false;
    calculate();
    notify(int(DataEventKind::RowInserted), cur_);
    notify(int(DataEventKind::StateChanged), cur_);
    try {
        // The handler can fill in defaults because the Insert state and the edit buffer are
        // already in place. If it throws, the new row is taken out again.
        if (onNewRecord) onNewRecord(*this);
    } catch (...) {
        discardEdit();
        throw;
    }
    // Defaults do not count as input: a new row left untouched is dropped by checkBrowseMode
    // instead of posted.
    modified_ = false;
    calculate();
    notify(int(DataEventKind::RecordChanged), cur_);
    if (afterInsert) afterInsert(*this);
    if (afterScroll) afterScroll(*this);
}

// Leaves edit or insert without events: the edit buffer is dropped, a new row removed.
void Dataset::discardEdit() {
    if (!editing()) return;
    bool inserting = state_ == DatasetState::Insert;
    editBuf_.clear();
    state_ = DatasetState::Browse;
    modified_ = false;
    if (inserting && insertRow_ >= 0) {
        int pos = cur_;
        int idx = insertRow_;
        // The marker is cleared before the row goes, since the index would otherwise point at
        // another row.
        insertRow_ = -1;
        rows_.erase(rows_.begin() + idx);
        if (filtered_) {
            view_.erase(std::remove(view_.begin(), view_.end(), idx), view_.end());
            for (auto& v : view_)
                if (v > idx) --v;
        }
        notify(int(DataEventKind::RowRemoved), pos);
        // Back to the row that was current before the insert.
        int back = -1;
        // The earlier row is looked up by its key. If it is not there, the cursor stays at the
        // same position or moves to the last row.
        for (int i = 0; i < int(rows_.size()); ++i)
            if (rowKey(rows_[size_t(i)]) == keyBeforeInsert_) {
                back = i;
                break;
            }
        if (back >= 0)
            positionAtRowIndex(back);
        else
            cur_ = std::min(pos, visibleCount() - 1);
        bof_ = eof_ = visibleCount() == 0;
    }
    calculate();
    notify(int(DataEventKind::StateChanged), cur_);
}

// The first change alone fixes the status and the place in the update order. A row modified twice
// keeps its first number, and a pending new row stays Inserted, to be written once with its latest
// values.
void Dataset::markPending(Row& r, UpdateStatus s) {
    if (r.status == UpdateStatus::Unmodified) {
        materialize(r).seq = ++seq_;
        r.status = s;
    }
}

void Dataset::post() {
    checkActive();
    if (!editing()) throw DatasetError("Dataset not in edit or insert mode");
    // Text still in a control must arrive before beforePost and the check for required fields,
    // which would otherwise judge the old values.
    notify(int(DataEventKind::UpdateData), cur_);
    if (beforePost) beforePost(*this);
    for (const auto& f : fields_)
        if (f->required_ && f->kind_ == FieldKind::Data && editBuf_[size_t(f->slot_)].isNull())
            throw DatasetError("Field '" + f->displayLabel() + "' must have a value");

    const bool inserting = state_ == DatasetState::Insert;
    const int idx = currentRowIndex();
    Row& r = rows_[size_t(idx)];
    if (!cached_) {
        // Written at once; on failure nothing changes and the row stays in edit.
        std::vector<Value> old = inserting ? std::vector<Value>(size_t(dataColumns_)) : rowOldValues(r);
        updatesApplying();
        writeRow(inserting ? UpdateKind::Insert : UpdateKind::Modify, rowKey(r), editBuf_, old);
        updatesCommitted();
        // Reached only after the write succeeded. The posted values become the base too, so the
        // next change is written against what is now stored.
        RowValues& d = materialize(r);
        d.cur = std::move(editBuf_);
        d.base = d.cur;
        d.hasBase = true;
        d.seq = 0;
        r.status = UpdateStatus::Unmodified;
    } else {
        RowValues& d = materialize(r);
        if (inserting) {
            // Posting a reopened new row gives it a later number, so it is written after changes
            // posted in the meantime.
            d.seq = ++seq_;
            r.status = UpdateStatus::Inserted;
        } else {
            markPending(r, UpdateStatus::Modified);
        }
        // Only cur is replaced; the old values stay reachable through the base or the source for
        // the later write.
        d.cur = std::move(editBuf_);
    }
    editBuf_.clear();
    // Cleared before the view is rebuilt, because rebuildView lets insertRow_ past the filter.
    insertRow_ = -1;
    state_ = DatasetState::Browse;
    modified_ = false;
    if (filtered_) {
        rebuildView(idx);  // the posted row stays visible until the filter is evaluated again
        positionAtRowIndex(idx);
    }
    calculate();
    notify(int(DataEventKind::RecordChanged), cur_);
    notify(int(DataEventKind::StateChanged), cur_);
    if (afterPost) afterPost(*this);
}

void Dataset::cancel() {
    if (!editing()) return;
    if (beforeCancel) beforeCancel(*this);
    // Dropping a new row moves back to the row that was current before it: a move like any other,
    // so handlers that follow the current row hear it.
    const bool moves = state_ == DatasetState::Insert;
    if (moves && beforeScroll) beforeScroll(*this);
    discardEdit();
    notify(int(DataEventKind::RecordChanged), cur_);
    if (afterCancel) afterCancel(*this);
    if (moves && afterScroll) afterScroll(*this);
}

void Dataset::remove() {
    checkActive();
    // A row still being inserted has not been posted, so deleting it is the same as cancelling.
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty()) throw DatasetError("Cannot perform this operation on an empty dataset");
    if (!canModify()) throw DatasetError("Cannot modify a read-only dataset");
    if (beforeDelete) beforeDelete(*this);
    // Unposted input is dropped first; the deletion concerns the row as last posted.
    if (state_ == DatasetState::Edit) discardEdit();
    if (beforeScroll) beforeScroll(*this);
    const int pos = cur_;
    const int idx = currentRowIndex();
    Row& r = rows_[size_t(idx)];
    if (!cached_) {
        updatesApplying();
        writeRow(UpdateKind::Delete, rowKey(r), rowValues(r), rowOldValues(r));
        updatesCommitted();
    } else if (r.status != UpdateStatus::Inserted) {
        // A row already modified keeps its number, so its deletion takes the place of the
        // modification in the update order. A pending new row gets here neither way: it was not
        // written, so it just disappears without a delete.
        uint64_t seq = r.status == UpdateStatus::Unmodified ? ++seq_ : r.data->seq;
        r.status = UpdateStatus::Deleted;
        // The whole row is kept with its index, so that cancelUpdates and revertLastDelete can put
        // it back. The emptied slot is erased below.
        deleted_.push_back(DeletedRow{std::move(r), idx, seq});
    }
    rows_.erase(rows_.begin() + idx);
    if (filtered_) {
        view_.erase(view_.begin() + pos);
        for (auto& v : view_)
            if (v > idx) --v;
    }
    // The position stays, so the following row becomes current; deleting the last of five rows
    // moves from position 4 to 3.
    cur_ = std::min(pos, visibleCount() - 1);
    bof_ = cur_ <= 0;
    eof_ = visibleCount() == 0;
    calculate();
    notify(int(DataEventKind::RowRemoved), pos);
    notify(int(DataEventKind::Scrolled), cur_);
    if (afterDelete) afterDelete(*this);
    if (afterScroll) afterScroll(*this);
}

// ---------------------------------------------------------------- cached updates

void Dataset::setCachedUpdates(bool on) {
    if (cached_ == on) return;
    // Otherwise later posts would be written at once while older changes still wait.
    if (active() && updatesPending())
        throw DatasetError("Cannot change cached updates while updates are pending");
    cached_ = on;
}

bool Dataset::updatesPending() const {
    if (!deleted_.empty()) return true;
    // A row being inserted has the status Inserted from the start but does not count as pending
    // until it is posted.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (int(i) != insertRow_ && rows_[i].status != UpdateStatus::Unmodified) return true;
    return false;
}

// Writes the pending changes but keeps them marked as pending. commitUpdates must follow once the
// writes are final; if something fails before that, the same changes can be applied again.
void Dataset::applyUpdates() {
    checkActive();
    checkBrowseMode();
    struct Item {
        uint64_t seq;
        UpdateKind kind;
        const Row* row;
    };
    std::vector<Item> items;
    for (const Row& r : rows_) {
        if (r.status == UpdateStatus::Modified)
            items.push_back({r.data->seq, UpdateKind::Modify, &r});
        else if (r.status == UpdateStatus::Inserted)
            items.push_back({r.data->seq, UpdateKind::Insert, &r});
    }
    for (const DeletedRow& d : deleted_) items.push_back({d.seq, UpdateKind::Delete, &d.row});
    // Modifications, inserts and deletions are mixed in the order they were made. If a record is
    // deleted with number 3 and another with the same key is inserted with number 4, the key is
    // free when the insert runs.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.seq < b.seq; });
    updatesApplying();
    for (const Item& it : items) {
        std::vector<Value> old =
            it.kind == UpdateKind::Insert ? std::vector<Value>(size_t(dataColumns_)) : rowOldValues(*it.row);
        writeRow(it.kind, rowKey(*it.row), rowValues(*it.row), old);
    }
}

void Dataset::commitUpdates() {
    if (!active()) return;
    updatesCommitted();
    for (Row& r : rows_) {
        if (r.status == UpdateStatus::Unmodified) continue;
        // A new row still being typed was not part of the applied updates and stays an insert.
        if (insertRow_ >= 0 && &r == &rows_[size_t(insertRow_)]) continue;
        // What was written is now the stored state, from which later changes and reverts start.
        r.data->base = r.data->cur;
        r.data->hasBase = true;
        r.data->seq = 0;
        r.status = UpdateStatus::Unmodified;
    }
    deleted_.clear();
}

// Takes a row back to its stored values: from the base if it has one, otherwise by dropping the
// copy so that reads go to the source again.
void Dataset::restoreRow(Row& r) {
    if (r.data) {
        if (r.data->hasBase)
            r.data->cur = r.data->base;
        else
            r.data.reset();
    }
    if (r.data) r.data->seq = 0;
    r.status = UpdateStatus::Unmodified;
}

void Dataset::cancelUpdates() {
    if (!active()) return;
    if (editing()) discardEdit();
    // The current row is remembered by key, since removing and restoring rows shifts the indices.
    int64_t key = cur_ >= 0 ? rowKey(rows_[size_t(currentRowIndex())]) : INT64_MIN;
    // Walking backwards keeps the indices still to be visited valid when a row is erased.
    for (int i = int(rows_.size()) - 1; i >= 0; --i) {
        Row& r = rows_[size_t(i)];
        if (r.status == UpdateStatus::Inserted)
            rows_.erase(rows_.begin() + i);
        else if (r.status == UpdateStatus::Modified)
            restoreRow(r);
    }
    // Deletions are undone last first, so each recorded position fits the list again. From A, B,
    // C, deleting A and then B records 0 twice; restoring B at 0 and then A at 0 gives A, B, C.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        restoreRow(it->row);
        int at = std::clamp(it->position, 0, int(rows_.size()));
        rows_.insert(rows_.begin() + at, std::move(it->row));
    }
    deleted_.clear();
    rebuildView();
    int back = -1;
    for (int i = 0; i < int(rows_.size()) && key != INT64_MIN; ++i)
        if (rowKey(rows_[size_t(i)]) == key) back = i;
    if (back >= 0)
        positionAtRowIndex(back);
    else
        cur_ = visibleCount() > 0 ? std::clamp(cur_, 0, visibleCount() - 1) : -1;
    bof_ = cur_ <= 0;
    eof_ = visibleCount() == 0;
    calculate();
    notify(int(DataEventKind::DataSetChanged), cur_);
}

// Takes the values of the other dataset's current record into this row, matched by field name.
// Fields without a counterpart there keep their values.
void Dataset::refreshCurrentRow(const Dataset& from) {
    checkActive();
    if (editing()) throw DatasetError("Cannot refresh a record being edited");
    const int idx = currentRowIndex();
    if (idx < 0) throw DatasetError("No current record");
    Row& r = rows_[size_t(idx)];
    // The copied values also become the base, which would wipe out a change not yet written.
    if (r.status != UpdateStatus::Unmodified)
        throw DatasetError("Cannot refresh a record with pending changes");
    RowValues& d = materialize(r);
    for (const auto& f : fields_) {
        if (f->calculated()) continue;
        if (const Field* source = from.findField(f->name()); source && !source->calculated())
            d.cur[size_t(f->slot_)] = source->value();
    }
    d.base = d.cur;
    d.hasBase = true;
    rowReread(rowKey(r));
    calculate();
    notify(int(DataEventKind::RecordChanged), cur_);
}

// Runs onCalcFields again for the current row, for results that depend on something other than its
// fields; changes to the fields themselves already trigger it.
void Dataset::recalculate() {
    if (state_ == DatasetState::Inactive || calcCount_ == 0 || cur_ < 0) return;
    calculate();
    notify(int(DataEventKind::RecordChanged), cur_);
}

// Records a value that is already stored, without making the row count as modified: it goes into
// both cur and base, so a later write does not treat it as a change.
void Dataset::takeStoredValue(std::string_view fieldName, const Value& stored) {
    checkActive();
    Field& f = fieldByName(fieldName);
    if (f.calculated()) throw DatasetError("Field '" + f.displayLabel() + "' is not stored");
    if (state_ == DatasetState::Insert) throw DatasetError("Cannot take a stored value into a new record");
    const int idx = currentRowIndex();
    if (idx < 0) throw DatasetError("No current record");
    Row& r = rows_[size_t(idx)];
    // Converted before the row is touched, so a value that does not fit leaves everything as it
    // was.
    const Value v = f.convert(stored);
    const size_t col = size_t(f.slot_);
    RowValues& d = materialize(r);
    // The base needs every column before one of them is replaced. It is filled from the old
    // values, not cur, so other pending changes in the row still differ from it.
    if (!d.hasBase) {
        d.base = rowOldValues(r);
        d.hasBase = true;
    }
    d.cur[col] = v;
    d.base[col] = v;
    // Without this, posting the open edit would put the earlier value back.
    if (state_ == DatasetState::Edit) editBuf_[col] = v;
    columnStored(rowKey(r), f.slot_, v);
    calculate();
    notify(int(DataEventKind::RecordChanged), cur_, &f);
}

// Brings back the most recently deleted row, and a second call the one before it. Changes made to
// the row before its deletion are undone too, because restoreRow returns to the stored values.
void Dataset::revertLastDelete() {
    checkActive();
    if (deleted_.empty()) return;
    if (editing()) discardEdit();
    DeletedRow d = std::move(deleted_.back());
    deleted_.pop_back();
    restoreRow(d.row);
    const int at = std::clamp(d.position, 0, int(rows_.size()));
    rows_.insert(rows_.begin() + at, std::move(d.row));
    rebuildView();
    positionAtRowIndex(at);
    bof_ = cur_ <= 0;
    eof_ = visibleCount() == 0;
    calculate();
    notify(int(DataEventKind::DataSetChanged), cur_);
}

void Dataset::revertRecord() {
    checkActive();
    if (editing()) discardEdit();
    if (cur_ < 0) return;
    int idx = currentRowIndex();
    Row& r = rows_[size_t(idx)];
    // A pending new row has no stored values to go back to, so it is removed; a modified one gets
    // its stored values back and keeps its place.
    if (r.status == UpdateStatus::Inserted) {
        int pos = cur_;
        rows_.erase(rows_.begin() + idx);
        if (filtered_) {
            view_.erase(view_.begin() + pos);
            for (auto& v : view_)
                if (v > idx) --v;
        }
        cur_ = std::min(pos, visibleCount() - 1);
        bof_ = cur_ <= 0;
        eof_ = visibleCount() == 0;
        notify(int(DataEventKind::RowRemoved), pos);
    } else if (r.status == UpdateStatus::Modified) {
        restoreRow(r);
        notify(int(DataEventKind::RecordChanged), cur_);
    }
    calculate();
}

UpdateStatus Dataset::updateStatus() const {
    if (state_ == DatasetState::Insert) return UpdateStatus::Inserted;
    if (cur_ < 0) return UpdateStatus::Unmodified;
    return rows_[size_t(currentRowIndex())].status;
}

// ---------------------------------------------------------------- locate / bookmarks / row access

bool Dataset::locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions opt) {
    checkActive();
    checkBrowseMode();
    std::vector<Field*> fs;
    size_t start = 0;
    // Names are separated by semicolons and trimmed of spaces, and empty ones are skipped: "A; B;"
    // gives the two fields A and B. An unknown name throws from fieldByName.
    while (start <= fieldNames.size()) {
        size_t semi = fieldNames.find(';', start);
        std::string_view n =
            fieldNames.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
        while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
        while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
        if (!n.empty()) fs.push_back(&fieldByName(n));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    if (fs.size() != values.size()) throw DatasetError("Locate: number of fields and values differ");
    int found = -1;
    // The search runs from the first visible row, wherever the cursor is, and stops at the first
    // match.
    for (int pos = 0; pos < visibleCount() && found < 0; ++pos) {
        int idx = rowIndex(pos);
        bool all = true;
        for (size_t k = 0; k < fs.size() && all; ++k) {
            int saved = override_;
            // Reading through the override lets calculated fields take part in the search, worked
            // out for each row tried.
            override_ = idx;
            Value have = currentValue(*fs[k]);
            override_ = saved;
            all = matches(*fs[k], have, values[k], opt);
        }
        if (all) found = pos;
    }
    // Without a match the cursor does not move, but an open edit has already been posted or
    // cancelled.
    if (found < 0) return false;
    setRecNo(found + 1);
    return true;
}

Bookmark Dataset::bookmark() const {
    if (cur_ < 0) return {};
    return Bookmark{rowKey(rows_[size_t(currentRowIndex())])};
}

// A row hidden by the filter counts as not found, just as in gotoBookmark, which throws for it.
bool Dataset::bookmarkValid(const Bookmark& b) const {
    if (!b.valid() || !active()) return false;
    for (int pos = 0; pos < visibleCount(); ++pos)
        if (rowKey(rows_[size_t(rowIndex(pos))]) == b.key) return true;
    return false;
}

void Dataset::gotoBookmark(const Bookmark& b) {
    checkActive();
    checkBrowseMode();
    for (int pos = 0; pos < visibleCount(); ++pos)
        if (b.valid() && rowKey(rows_[size_t(rowIndex(pos))]) == b.key) {
            setRecNo(pos + 1);
            return;
        }
    throw DatasetError("Record not found");
}

// Reads a visible row without moving the cursor or raising events; for the current row this
// includes input not yet posted. A row out of range gives null.
Value Dataset::valueAt(int row, int fieldIndex) const {
    const Field& f = field(fieldIndex);
    if (row < 0 || row >= visibleCount()) return Value();
    int saved = override_;
    override_ = rowIndex(row);
    Value v;
    try {
        v = currentValue(f);
    } catch (...) {
        override_ = saved;
        throw;
    }
    override_ = saved;
    return v;
}

std::string Dataset::displayTextAt(int row, int fieldIndex) const {
    return field(fieldIndex).displayTextOf(valueAt(row, fieldIndex));
}

UpdateStatus Dataset::statusAt(int row) const {
    if (row < 0 || row >= visibleCount()) return UpdateStatus::Unmodified;
    return rows_[size_t(rowIndex(row))].status;
}

}  // namespace ordax::db
