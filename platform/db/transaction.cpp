#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace ordax::db {

Transaction::Transaction(Connection& c) : c_(c) {
    if (c_.inTransaction()) {
        savepoint_ = c_.nextSavepointName();
        c_.execute("SAVEPOINT " + savepoint_);
        // Our own transaction bounds lock waits already; one the host began keeps its setting, so
        // the bound holds for this unit of work only (a rollback to the savepoint undoes it too).
        if (!c_.ownsTransaction()) {
            try {
                hostLockWait_ = c_.limitLockWait();
                c_.markLockWaitBounded(true);
            } catch (...) {
                try {
                    rollback();
                } catch (...) {
                    // The session is gone with its transaction.
                }
                throw;
            }
        }
    } else {
        c_.startTransaction();
    }
}

Transaction::~Transaction() {
    if (!active_) return;
    try {
        rollback();
    } catch (...) {
        // The session may be gone; the server has ended the transaction with it.
    }
}

void Transaction::commit() {
    if (!active_) throw DatasetError("The transaction has already ended");
    active_ = false;
    if (nested()) {
        if (hostLockWait_) {
            c_.markLockWaitBounded(false);
            c_.restoreLockWait(*hostLockWait_);
        }
        c_.execute("RELEASE SAVEPOINT " + savepoint_);
    } else {
        c_.commit();
    }
}

void Transaction::rollback() {
    if (!active_) return;
    active_ = false;
    if (nested()) {
        if (hostLockWait_) c_.markLockWaitBounded(false);
        c_.execute("ROLLBACK TO SAVEPOINT " + savepoint_);
        c_.execute("RELEASE SAVEPOINT " + savepoint_);
    } else {
        c_.rollback();
    }
}

void runOutsideTransaction(Connection& c, const std::function<void()>& step) {
    const bool suspende =
        c.inTransaction() && c.ownsTransaction() && c.scalar("SELECT txid_current_if_assigned()").isNull();
    if (!suspende) {
        step();
        return;
    }
    c.commit();
    struct Retoma {
        Connection& c;
        ~Retoma() {
            try {
                if (!c.inTransaction()) c.startTransaction();
            } catch (...) {
                // A lost session fails the caller's own next statement.
            }
        }
    } retoma{c};
    step();
}

}  // namespace ordax::db
