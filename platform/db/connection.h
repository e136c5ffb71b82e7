#pragma once
// A database session: either one of our own (opened with PQconnectdbParams from the parameter
// list) or the host's open session adopted for a while. Named connections are found through a
// process-wide registry by name without regard to case ("Data_Base" == "data_base").
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/value.h"

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace ordax::db {

class Dataset;
class Query;
namespace detail {
class PreparedStatements;
}

// Owning handle of a libpq result.
struct PgResultDeleter {
    void operator()(PGresult* r) const;
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

class Connection {
  public:
    // Registers the connection under its database name. Names must be unique in the process.
    explicit Connection(std::string databaseName = "Data_Base");
    ~Connection();  // closes an own session, releases an adopted one (never closes it)
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Registry lookup, case-insensitive; nullptr when no connection of that name exists.
    static Connection* find(std::string_view databaseName);
    // True while c is a live, registered connection.
    static bool alive(const Connection* c);
    // As find, but throws DatasetError when missing.
    static Connection& named(std::string_view databaseName);

    const std::string& databaseName() const { return name_; }

    // Parameter list: lines "KEY=value" (a key ends at the first '='; keys compare without case).
    const std::vector<std::string>& params() const { return params_; }
    void setParams(std::vector<std::string> lines) { params_ = std::move(lines); }
    // One line per '\n' of the text (a trailing '\r' is dropped, empty lines skipped).
    void setParamsText(std::string_view text);
    // Value of the first line with the key; nullopt when absent.
    std::optional<std::string> param(std::string_view key) const;
    void setParam(std::string_view key, std::string_view value);

    // Runs after a session of our own is opened (never after adopting). An exception from it
    // closes the session again and propagates to whoever caused the connect.
    std::function<void(Connection&)> afterConnect;

    // Opens a session of our own. Keys read from the parameter list: "SERVER NAME" as
    // "host[:port][/dbname]", "USER NAME", "PASSWORD", and any libpq keyword written in lower case
    // (host, port, dbname, user, password, sslmode, connect_timeout, options, application_name ...).
    // Throws DbError when the server refuses.
    void open();
    // Closes datasets open on this connection, then the session (an adopted one is released).
    void close();
    bool connected() const { return conn_ != nullptr; }
    // The session as it is, without opening or checking it (nullptr when not connected).
    PGconn* rawHandle() const { return conn_; }

    // Uses the host's open session. The handle stays the host's: release() and the destructor
    // leave it open. The after-connect hook does not run. Open datasets keep their rows and
    // pending changes when a session is replaced by another.
    void adopt(PGconn* foreign);
    void release();
    bool adopted() const { return adopted_; }

    // The live session; opens one of our own first when not connected (a statement that names
    // the connection before any hand-over connects by itself). A session of our own that was lost
    // is opened again (the after-connect hook runs again), except while a transaction begun with
    // startTransaction is open: until it is rolled back, and for a lost adopted session always,
    // this throws DbError with SQLSTATE 08006 and a message for the user.
    PGconn* handle();
    // The session was lost (the server ended it or the network dropped it).
    bool lost() const;

    // How long a statement in a transaction waits for a row another session keeps locked before
    // it is refused: parameter "LOCK TIMEOUT" in seconds, 5 when absent or invalid.
    int lockTimeoutMs() const;
    // Bounds lock waits to lockTimeoutMs until the current transaction (or savepoint) ends and
    // returns the setting it replaced; restoreLockWait puts such a setting back. Only inside a
    // transaction.
    std::string limitLockWait();
    void restoreLockWait(const std::string& previous);
    // The open transaction was begun by startTransaction (not by the host).
    bool ownsTransaction() const { return ownTransaction_; }
    // A unit of work of the module bounds lock waits inside the host's transaction (Transaction
    // marks its savepoint's span); statements outside such a span carry the bound themselves.
    bool lockWaitBounded() const { return boundUnits_ > 0; }
    void markLockWaitBounded(bool on) { boundUnits_ += on ? 1 : -1; }

    // Statements are prepared once per session under names of the module's own, unless the
    // parameter "PREPARED STATEMENTS" says 0 (N, F, FALSE, OFF): a connection pooler in
    // transaction mode does not keep a session's prepared statements.
    bool preparesStatements() const;
    // Sees every statement sent through this connection's statement path, as it goes out: for
    // tools that replay the same work through plain libpq (the benchmarks).
    struct SentStatement {
        std::string sql;                                  // $1..$n
        std::vector<std::optional<std::string>> values;  // as sent; nullopt for NULL
        std::vector<unsigned> types;                     // type OIDs sent (0: the server infers)
        bool session = false;  // a session command or transaction control, never prepared
        bool bounded = false;  // sent with the lock bound of a statement outside a transaction
    };
    std::function<void(const SentStatement&)> onStatementSent;

    // How many statements of the module are prepared on the session now.
    size_t preparedCount() const;
    detail::PreparedStatements& preparedStatements() { return *prepared_; }

    // Transactions. Outside an explicit transaction each statement commits on its own.
    // inTransaction is the session's real state, so a transaction the host began counts too.
    // startTransaction bounds lock waits (lockTimeoutMs) for the transaction. commit on a lost
    // session throws the loss; rollback then just forgets the transaction.
    bool inTransaction() const;
    void startTransaction();  // throws DatasetError when one is already active
    // Throws DatasetError when none is active, and DbError (25P02) when an earlier error had
    // already aborted it: the server then rolls back, and that must not pass for a commit.
    void commit();
    void rollback();  // does nothing when none is active

    // Runs fn; inside a transaction it runs under a savepoint, so a failing statement whose error
    // the caller catches leaves the transaction usable (rolled back to the savepoint, then the
    // exception propagates). Outside a transaction it just runs fn.
    void withSavepoint(const std::function<void()>& fn);
    // A savepoint name not used before on this connection (for Transaction).
    std::string nextSavepointName() { return "ordax_sp_" + std::to_string(++savepointSeq_); }

    // Applies the cached updates of the datasets in one transaction (a savepoint when one is
    // already active), commits it, then marks their caches committed. On error rolls back and
    // rethrows; the caches stay pending.
    void applyUpdates(const std::vector<Dataset*>& datasets);

    // Plain statements without parameters (session commands, transaction control). Statements
    // with values go through statement.h, which binds by name.
    // Values bind as typed parameters $1..$n (text "" as NULL).
    PgResult exec(std::string_view sql, const std::vector<Value>& params = {});
    // Rows affected of a statement.
    int64_t execute(std::string_view sql, const std::vector<Value>& params = {});
    // First column of the first row; Null when there is no row.
    Value scalar(std::string_view sql, const std::vector<Value>& params = {});

    // Datasets register themselves so that close() can close them.
    void attachDataset(Dataset* d);
    void detachDataset(Dataset* d);
    // Closes every dataset open on this connection.
    void closeDatasets();

    // Reads day-before-month from the session's DateStyle (needed to read date texts).
    bool dayFirstDates() const;

  private:
    void closeSession();
    std::string name_;
    std::vector<std::string> params_;
    PGconn* conn_ = nullptr;
    bool adopted_ = false;
    bool ownTransaction_ = false;  // begun by startTransaction, not yet committed or rolled back
    std::vector<Dataset*> datasets_;
    int savepointSeq_ = 0;
    int boundUnits_ = 0;
    std::unique_ptr<detail::PreparedStatements> prepared_;
};

}  // namespace ordax::db
