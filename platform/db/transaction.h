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

}  // namespace ordax::db
