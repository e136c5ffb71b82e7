#pragma once
// The dataset: rows, a current row, fields, states, events, cached updates. Query (query.h) and
// MemoryDataset (memory_dataset.h) fill it; DataSource (data_source.h) tells controls about it.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/value.h"

namespace ordax::db {

class Connection;
class DataSource;

enum class DatasetState : uint8_t { Inactive, Browse, Edit, Insert };
enum class UpdateStatus : uint8_t { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind : uint8_t { Modify, Insert, Delete };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // text fields: the row's text starts with the searched text
};

// Identifies a row across navigation, inserts and deletes of other rows.
struct Bookmark {
    int64_t key = INT64_MIN;
    bool valid() const { return key != INT64_MIN; }
};

class Dataset {
  public:
    using Event = std::function<void(Dataset&)>;

    Dataset();
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    // Name for messages and debugging (the component name of the form).
    std::string name;

    // Events: one re-assignable handler each. An exception from a Before* handler stops the
    // action and leaves the dataset as it was (a failing BeforePost keeps the row in edit).
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, onNewRecord;
    Event beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event beforeRefresh, afterRefresh;
    // Sets the calculated fields of the current row (runs after each scroll, post and cancel, and
    // for each row a grid shows).
    Event onCalcFields;
    // Client-side filter: while filtered() is on, only rows for which it returns true are seen.
    std::function<bool(Dataset&)> onFilterRecord;

    // --- opening ---
    void open();
    void close();
    bool active() const { return state_ != DatasetState::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    // Reads the rows again and goes back to the same record number.
    void refresh();
    DatasetState state() const { return state_; }
    // Connection of a database dataset; nullptr for memory datasets.
    virtual Connection* connection() const { return nullptr; }

    // --- navigation (each move posts a pending edit first) ---
    void first();
    void last();
    void next();
    void prior();
    // Moves by n rows (negative: backwards); returns how many rows it moved.
    int moveBy(int n);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    // 1-based position of the current row; 0 when there is none.
    int recNo() const { return cur_ + 1; }
    void setRecNo(int n);
    int recordCount() const { return visibleCount(); }
    bool isEmpty() const { return visibleCount() == 0; }

    // --- editing ---
    void append();  // new row at the end
    void insert();  // new row before the current one
    void edit();    // on an empty dataset this inserts
    // Back into editing after a save that failed once the row was posted: a row whose insert is
    // still pending in the cache returns in Insert state with its values (so the save rules see a
    // new row again, cancel drops it and post caches it again); any other row goes into Edit.
    void resumeEditing();
    void post();
    void cancel();
    // Deletes the current row (while inserting, cancels the new row instead).
    void remove();
    // True when a field was set since edit/insert began (values set by OnNewRecord do not count).
    bool modified() const { return modified_; }
    bool editing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    // Posts when editing and modified, cancels when editing and unmodified.
    void checkBrowseMode();

    // --- fields ---
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int i) const { return *fields_.at(size_t(i)); }
    // Case-insensitive; throws DatasetError "Field 'x' not found".
    Field& fieldByName(std::string_view name) const;
    Field* findField(std::string_view name) const;
    // A calculated field (set in onCalcFields); define while the dataset is closed.
    Field& addCalculatedField(std::string name, FieldType type, int size = 0);

    // --- searching ---
    // fieldNames separated by ';'. Moves to the first matching row and returns true, or stays
    // and returns false.
    bool locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions opt = {});
    bool locate(std::string_view fieldName, const Value& value, LocateOptions opt = {}) {
        return locate(fieldName, std::vector<Value>{value}, opt);
    }

    // --- bookmarks ---
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& b) const;
    // Throws DatasetError when the row is gone.
    void gotoBookmark(const Bookmark& b);

    // --- controls (nested; controls hear one "everything changed" when re-enabled) ---
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // --- client-side filter ---
    bool filtered() const { return filtered_; }
    void setFiltered(bool on);
    // Re-evaluates the filter (after the values it depends on changed).
    void refilter();

    // --- cached updates ---
    // With cached updates on, posts and deletes stay in the dataset until applyUpdates() writes
    // them and commitUpdates() forgets them; without, each post/delete is written at once.
    bool cachedUpdates() const { return cached_; }
    void setCachedUpdates(bool on);
    bool updatesPending() const;
    // Writes every pending change (posting a pending edit first) in the order they were made.
    // Entries stay pending until commitUpdates(), so after a rollback they can be applied again.
    void applyUpdates();
    // Forgets the pending entries: the current values become the rows' committed values.
    void commitUpdates();
    // Discards every pending change: modified rows get their committed values back, new rows go,
    // deleted rows return.
    void cancelUpdates();
    // Discards the pending change of the current row.
    void revertRecord();
    // Brings back the row deleted last (its pending delete and any earlier change of it are
    // discarded) and makes it current; other pending changes stay. Nothing when no delete is pending.
    void revertLastDelete();
    UpdateStatus updateStatus() const;
    // Takes the values of the same-named fields of `from` (the row read again from the database)
    // as the current row's committed values, as if it had been read so: no edit, no post events,
    // nothing pending; controls hear the row changed. Refused while editing or when the row has a
    // pending change of its own.
    void refreshCurrentRow(const Dataset& from);
    // A statement of the form's own wrote a column of the current row (not through this dataset):
    // the stored value becomes that column's current and committed value, in the edit buffer too
    // while the row is being edited, so neither a comparison of values with their originals nor
    // the row guard takes it for a change. The row's other columns keep what was typed; nothing is
    // posted and no field event runs. Refused for a row being inserted and for a calculated field.
    void takeStoredValue(std::string_view fieldName, const Value& stored);
    // The current row's calculated fields are computed again: what they read outside the dataset
    // changed. Other rows compute theirs whenever they are read; the current row keeps its values
    // until it moves, changes or this is called. Controls hear the row changed.
    void recalculate();

    // --- row access without moving (for grid models; rows are 0-based visible positions) ---
    int rowCount() const { return visibleCount(); }
    int currentRow() const { return cur_; }
    // Moves to a row (with the usual auto-post and scroll events).
    void moveTo(int row);
    Value valueAt(int row, int fieldIndex) const;
    std::string displayTextAt(int row, int fieldIndex) const;
    UpdateStatus statusAt(int row) const;

    // Internal: the connection this dataset used is being destroyed.
    virtual void connectionGone(Connection* c) {}

    // Data sources register here (see DataSource).
    void attachSource(DataSource* s);
    void detachSource(DataSource* s);

  protected:
    struct ColumnInfo {
        std::string name;
        FieldType type = FieldType::Text;
        int size = 0, precision = 0, scale = 0;
    };
    // Subclasses open their rows here: return the columns and the number of rows read.
    virtual void doOpen(std::vector<ColumnInfo>& columns, int& sourceRows) = 0;
    virtual void doClose() {}
    // Value of a column of a row read from the source (rows added by the dataset have none).
    virtual Value sourceValue(int row, int column) const { return Value(); }
    // Writes one change. values/oldValues: current and committed value of each data column;
    // rowKey: the row's identity while the dataset stays open. Default: nothing to write (memory
    // datasets).
    virtual void writeRow(UpdateKind kind, int64_t rowKey, const std::vector<Value>& values,
                          const std::vector<Value>& oldValues) {}
    // An apply of cached updates begins; the changes written since are committed (commitUpdates, or
    // a post or delete written at once).
    virtual void updatesApplying() {}
    virtual void updatesCommitted() {}
    // The row's committed values were replaced by a fresh read (refreshCurrentRow).
    virtual void rowReread(int64_t rowKey) {}
    // One column of the row was written by another statement and holds this value now
    // (takeStoredValue).
    virtual void columnStored(int64_t rowKey, int column, const Value& value) {}
    // False makes edit/insert/delete fail with "Cannot modify a read-only dataset".
    virtual bool canModify() const { return true; }
    // The current row's identity (as writeRow gets it) and committed values; the dataset must
    // have a current row.
    int64_t currentRowKey() const { return rowKey(rows_.at(size_t(currentRowIndex()))); }
    std::vector<Value> currentOldValues() const { return rowOldValues(rows_.at(size_t(currentRowIndex()))); }
    // Column index by name for subclasses (case-insensitive), -1 when absent.
    int dataColumn(std::string_view name) const;
    int dataColumnCount() const { return dataColumns_; }
    // Drops every row and pending change (stays open).
    void clearRows();

  private:
    friend class Field;
    struct RowValues {
        std::vector<Value> cur;
        std::vector<Value> base;  // committed values when they no longer come from the source
        bool hasBase = false;
        uint64_t seq = 0;  // order of the first pending change
        int64_t id = 0;    // identity of a row that has no source row
    };
    struct Row {
        int32_t src = -1;
        UpdateStatus status = UpdateStatus::Unmodified;
        std::unique_ptr<RowValues> data;
    };
    struct DeletedRow {
        Row row;
        int position;
        uint64_t seq;
    };

    int visibleCount() const { return filtered_ ? int(view_.size()) : int(rows_.size()); }
    int rowIndex(int pos) const { return filtered_ ? view_[size_t(pos)] : pos; }
    int64_t rowKey(const Row& r) const { return r.src >= 0 ? r.src : r.data->id; }
    Value rowValue(const Row& r, int col) const;
    Value rowOldValue(const Row& r, int col) const;
    std::vector<Value> rowValues(const Row& r) const;
    std::vector<Value> rowOldValues(const Row& r) const;
    RowValues& materialize(Row& r);
    Value currentValue(const Field& f) const;
    Value currentOldValue(const Field& f) const;
    void setFieldValue(Field& f, Value v);
    bool rowVisible(int rowIdx) const;
    void rebuildView(int keepRow = -1);
    void positionAtRowIndex(int rowIdx);
    void calculate();
    void clearCalc();
    void notify(int kind, int row = -1, const Field* f = nullptr);
    void fieldLayoutChanged(const Field& f);
    void checkActive() const;
    void scrollTo(int pos, bool fromEnd);
    void beginNewRow(bool atEnd);
    void markPending(Row& r, UpdateStatus s);
    void restoreRow(Row& r);
    void buildFields(const std::vector<ColumnInfo>& cols);
    void discardEdit();
    int currentRowIndex() const { return cur_ >= 0 && cur_ < visibleCount() ? rowIndex(cur_) : -1; }
    Value calcValueAt(int rowIdx, const Field& f) const;

    DatasetState state_ = DatasetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    int dataColumns_ = 0;
    int calcCount_ = 0;
    std::vector<Row> rows_;
    std::vector<int32_t> view_;
    std::vector<DeletedRow> deleted_;
    std::vector<Value> editBuf_;
    std::vector<Value> calcBuf_;
    int cur_ = -1;               // visible position of the current row
    int insertRow_ = -1;         // row index of the row being inserted
    mutable int override_ = -1;  // row index read instead of the current one (filter, grid, calc)
    bool bof_ = true, eof_ = true;
    bool modified_ = false;
    bool filtered_ = false;
    bool cached_ = false;
    bool inCalc_ = false;
    int disabled_ = 0;
    bool changedWhileDisabled_ = false;
    uint64_t seq_ = 0;
    int64_t nextId_ = -1;
    int64_t keyBeforeInsert_ = INT64_MIN;
    std::vector<DataSource*> sources_;
};

}  // namespace ordax::db
