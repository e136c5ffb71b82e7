/*
 * Runs the steps of an item loop behind one flag, which once set makes item throw before its step
 * and refresh return without running its own.
 */
#include "platform/ui/per_item.h"

#include "platform/db/error.h"
#include "platform/ui/guard.h"

namespace ordax::ui {

void PerItemAction::item(const std::function<void()>& step, const Refusal& refused) {
    if (lost_) throw db::SilentAbort();
    try {
        step();
    } catch (const db::DbError& e) {
        if (e.connectionLost()) {
            lost_ = true;
            reportError(std::current_exception());
            throw db::SilentAbort();
        }
        // The bare throw passes on the caught exception itself, with its derived type intact.
        if (!refused) throw;
        refused(e);
    }
}

void PerItemAction::refresh(const std::function<void()>& step) noexcept {
    if (lost_) return;
    try {
        step();
    } catch (...) {
        // A loss found here is told once too: a second refresh is skipped.
        if (db::sessionLost(std::current_exception())) lost_ = true;
        reportError(std::current_exception());
    }
}

}  // namespace ordax::ui
