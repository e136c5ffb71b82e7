#pragma once
// Link between a dataset and the controls that show it. Controls (edits, grids, grid models)
// implement DataObserver and attach to a DataSource; the dataset tells its sources what changed.
#include <functional>
#include <vector>

namespace ordax::db {

class Dataset;
class Field;

enum class DataEventKind {
    ActiveChanged,   // opened or closed
    DataSetChanged,  // rows may all have changed (open, refresh, filter, cancel of updates, controls
                     // re-enabled): reset
    Scrolled,        // the current row moved (row = new current row)
    RecordChanged,   // values of one row changed (row; field set when a single field changed)
    RowInserted,     // a row appeared at row
    RowRemoved,      // the row at row went away
    StateChanged,    // Browse/Edit/Insert/Inactive
    LayoutChanged,   // a field's label, display format, width or visibility changed (field set)
    UpdateData,      // about to post: controls hand the text being edited to their field now
};

struct DataEvent {
    DataEventKind kind;
    int row = -1;  // visible position, when the event concerns one row
    const Field* field = nullptr;
};

class DataSource;

class DataObserver {
  public:
    virtual ~DataObserver() = default;
    virtual void dataEvent(const DataEvent& e) = 0;
    // The source is being destroyed: forget it (it must not be detached or read any more).
    // A form's data source member dies before the form's child controls that observe it.
    virtual void dataSourceDestroyed(DataSource& source) = 0;
};

class DataSource {
  public:
    explicit DataSource(Dataset* ds = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Dataset* dataset() const { return ds_; }
    // Switching datasets tells the observers ActiveChanged.
    void setDataset(Dataset* ds);

    // Observers are not owned; detach before destroying one. A source that dies first tells its
    // observers through dataSourceDestroyed.
    void attach(DataObserver* o);
    void detach(DataObserver* o);

    // When off, observers hear nothing (the original's Enabled).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Controls may start an edit by themselves when the user types (the original's AutoEdit).
    bool autoEdit = true;

    // Form-level handlers: any change of data or current row / any change of state.
    std::function<void(DataSource&, const Field*)> onDataChange;
    std::function<void(DataSource&)> onStateChange;

    // Called by the dataset.
    void dispatch(const DataEvent& e);

  private:
    friend class Dataset;
    Dataset* ds_ = nullptr;
    std::vector<DataObserver*> observers_;
    bool enabled_ = true;
};

}  // namespace ordax::db
