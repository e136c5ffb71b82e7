#pragma once
// A unit of work on a connection that is undone unless committed:
//
//   db::Transaction t(c);      // BEGIN, or a savepoint when c is already in a transaction
//   ... statements ...
//   t.commit();                // COMMIT, or RELEASE SAVEPOINT when nested
//   // leaving the scope without commit (an exception, an early return) rolls back: the whole
//   // transaction, or when nested only back to the savepoint, leaving the outer one usable.
//
// A transaction the host began on an adopted session counts as outer, so the module's work nests
// in it instead of committing the host's. Lock waits are bounded by the connection's lock timeout
// in every unit of work; inside the host's transaction the host's own setting returns when the unit
// ends.
#include <functional>
#include <optional>
#include <string>

namespace ordax::db {

class Connection;

class Transaction {
  public:
    explicit Transaction(Connection& c);
    ~Transaction();  // rolls back unless committed; never throws
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Rolls back now (the destructor then does nothing).
    void rollback();

    bool nested() const { return !savepoint_.empty(); }
    bool active() const { return active_; }

  private:
    Connection& c_;
    std::string savepoint_;
    // The host's lock-wait setting while this savepoint bounds it.
    std::optional<std::string> hostLockWait_;
    bool active_ = true;
};

// Runs `step` outside the unit of work open on the connection, its statements committing on their
// own, so that what it writes stays whatever that unit then does (a check that keeps its own
// records while a save may still be refused). That is possible only while the open transaction is
// one of ours that has written nothing yet: it ends (there is nothing in it to keep), `step` runs,
// and a new one begins for the rest of the caller's work, whatever `step` did. A transaction that
// already holds a write, or one the host began, is not ours to end: `step` then runs inside it.
// Outside any transaction `step` just runs.
void runOutsideTransaction(Connection& c, const std::function<void()>& step);

}  // namespace ordax::db
