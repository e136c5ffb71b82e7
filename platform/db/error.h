#pragma once
// Exceptions of the data layer.
#include <exception>
#include <stdexcept>
#include <string>

typedef struct pg_result PGresult;
typedef struct pg_conn PGconn;

namespace ordax::db {

// An error reported by the database server (or by libpq on the way). what() is the server's full
// message text ("ERROR:  ..." with its DETAIL/HINT/CONTEXT lines), which the error form reads.
class DbError : public std::runtime_error {
  public:
    DbError(std::string fullMessage, std::string sqlState = {}, std::string primary = {},
            std::string detail = {}, std::string hint = {});
    static DbError fromResult(const PGresult* r, PGconn* c);
    static DbError fromConnection(PGconn* c);

    const std::string& sqlState() const { return sqlState_; }

    // What callers tell apart by SQLSTATE.
    bool uniqueViolation() const { return sqlState_ == "23505"; }
    // A lock not granted within lock_timeout (or NOWAIT).
    bool lockTimeout() const { return sqlState_ == "55P03"; }
    // Serialization failure or deadlock: the transaction may be retried as a whole.
    bool serializationFailure() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }
    // The session is gone (connection exceptions, administrator shutdown, a dead socket). A
    // connection error the server reports while the session stays up (a link to another server that
    // does not answer) is that statement's failure, not a lost session.
    bool connectionLost() const;
    // The primary message alone, without "ERROR:" or the extra lines.
    const std::string& message() const { return primary_; }
    const std::string& detail() const { return detail_; }
    const std::string& hint() const { return hint_; }

  private:
    std::string sqlState_, primary_, detail_, hint_;
    bool sessionUp_ = false;  // the server reported it over a session that stayed up
};

// Whether an exception is the loss of the database session (a DbError whose connectionLost()
// holds), for handlers that catch everything and must let a loss through.
bool sessionLost(const std::exception_ptr& error) noexcept;

// Misuse of a dataset (post while browsing, unknown field, ...): a program error, not a server one.
class DatasetError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The silent cancel: aborts the current action without any message. The UI's handler guard
// swallows it; everything else treats it as an ordinary exception (rolls back, restores state).
class SilentAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace ordax::db
