/*
 * Relays change events from one dataset to the attached observers and to two form-level handlers.
 * setDataset unhooks the source from the old dataset before hooking it to the new one, and events
 * go out through dispatch, which stays silent while the source is disabled.
 */
#include "platform/db/data_source.h"

#include <algorithm>

#include "platform/db/dataset.h"

namespace ordax::db {

DataSource::DataSource(Dataset* ds) {
    setDataset(ds);
}

DataSource::~DataSource() {
    if (ds_) ds_->detachSource(this);
    ds_ = nullptr;
    // Observers only forget this source; none may detach from it any more.
    auto list = std::move(observers_);
    observers_.clear();
    for (DataObserver* o : list) o->dataSourceDestroyed(*this);
}

void DataSource::setDataset(Dataset* ds) {
    if (ds == ds_) return;
    if (ds_) ds_->detachSource(this);
    ds_ = ds;
    if (ds_) ds_->attachSource(this);
    dispatch(DataEvent{DataEventKind::ActiveChanged});
}

void DataSource::attach(DataObserver* o) {
    if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void DataSource::detach(DataObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void DataSource::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Events missed while disabled are not kept, so one full reset makes observers read everything
    // again.
    if (on) dispatch(DataEvent{DataEventKind::DataSetChanged});
}

void DataSource::dispatch(const DataEvent& e) {
    if (!enabled_) return;
    // The walk uses a copy because an observer may attach or detach others; the lookup in the live
    // list skips one that was detached earlier in the same round.
    auto list = observers_;
    for (DataObserver* o : list)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->dataEvent(e);
    switch (e.kind) {
        case DataEventKind::StateChanged:
        case DataEventKind::ActiveChanged:
            if (onStateChange) onStateChange(*this);
            // Opening, closing or switching the dataset counts as a change of both state and data.
            if (e.kind == DataEventKind::ActiveChanged && onDataChange) onDataChange(*this, nullptr);
            break;
        case DataEventKind::UpdateData:
        case DataEventKind::LayoutChanged:
            break;
        case DataEventKind::RecordChanged:
            if (onDataChange) onDataChange(*this, e.field);
            break;
        default:
            if (onDataChange) onDataChange(*this, nullptr);
    }
}

}  // namespace ordax::db
