/*
 * Runs SQL on a PostgreSQL session that the module either opens itself from its parameter lines or
 * adopts from a host program. Statements go through execBound, which asks handle() for a live
 * session, reports the statement to an optional hook and decides how long it may wait for a lock.
 * Whether the session is adopted decides who may close it and who restores it after a loss. A
 * registry shared under one mutex finds connections by name, and each connection keeps the list of
 * datasets to close or notify when it ends.
 */
#include "platform/db/connection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

#include "platform/db/dataset.h"
#include "platform/db/messages.h"
#include "platform/db/pg_bind.h"
#include "platform/db/prepared.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"

namespace ordax::db {

// PQclear accepts null, so an empty result needs no test.
void PgResultDeleter::operator()(PGresult* r) const {
    PQclear(r);
}

namespace {

// A static inside a function is built on first use, so a connection that is itself a global object
// can register safely whatever the order of initialisation. The same holds for the registry below,
// which may be touched only with this mutex held.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::vector<Connection*>& registry() {
    static std::vector<Connection*> r;
    return r;
}

// The session is one the host handed over: its loss is the host's to restore.
bool hostSession(PGconn* c) {
    // The mutex is not recursive, so this must not be called by code already holding it.
    std::lock_guard lock(registryMutex());
    for (const Connection* x : registry())
        if (x->adopted() && x->connected() && x->rawHandle() == c) return true;
    return false;
}

// Returns a view into the caller's text, which must stay alive while the result is used. A
// carriage return is removed only at the end, where a line break may have left one.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Type OIDs (pg_type.h).
constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
                   kFloat8 = 701, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestamptz = 1184,
                   kTimetz = 1266, kNumeric = 1700;

}  // namespace

namespace detail {

// Maps the server's type to the field type that decides how cellValue parses the text. A type not
// listed, such as an array or uuid, is kept as text.
FieldType fieldTypeOf(unsigned oid) {
    switch (oid) {
        case kInt8:
        case kInt2:
        case kInt4:
        case kOid:
            return FieldType::Integer;
        case kFloat4:
        case kFloat8:
            return FieldType::Float;
        case kNumeric:
            return FieldType::Numeric;
        case kDate:
            return FieldType::Date;
        case kTimestamp:
        case kTimestamptz:
            return FieldType::DateTime;
        case kTime:
        case kTimetz:
            return FieldType::Time;
        case kBytea:
            return FieldType::Bytes;
        case kBool:
            return FieldType::Bool;
        default:
            return FieldType::Text;
    }
}

// Null has to be tested first, because PQgetvalue returns an empty string for it. The length is
// taken from the result, so the text is not cut at an embedded zero. dayFirst matters only to
// dates and timestamps and must describe the session the result came from.
Value cellValue(const PGresult* r, int row, int col, FieldType type, bool dayFirst) {
    if (PQgetisnull(r, row, col)) return Value();
    std::string_view s(PQgetvalue(r, row, col), size_t(PQgetlength(r, row, col)));
    switch (type) {
        case FieldType::Integer:
            return parsePgInt(s);
        case FieldType::Float:
            return parsePgDouble(s);
        case FieldType::Numeric:
            if (auto d = Decimal::parse(s)) return *d;
            return parsePgDouble(s);  // NaN, Infinity
        case FieldType::DateTime:
            return parsePgTimestamp(s, dayFirst);
        case FieldType::Date:
            return parsePgDate(s, dayFirst);
        case FieldType::Time:
            return parsePgTime(s);
        case FieldType::Bytes:
            return parsePgBytea(s);
        case FieldType::Bool:
            return parsePgBool(s);
        default:
            return std::string(s);
    }
}

// The way to the server for every statement sent through exec and its callers. The binds point at
// the caller's values, which must stay alive until it returns. handle() may open or reopen the
// session, so the raw pointer is fetched for each call and not kept.
PgResult execBound(Connection& c, const std::string& sql, const std::vector<Bind>& binds, Send how) {
    const BoundValues values(binds);
    PGconn* pc = c.handle();
    if (c.onStatementSent) {
        // The hook hears of a statement before it runs, so one that fails is reported too. The
        // last flag is true when a statement that is not plain starts with no transaction open.
        Connection::SentStatement sent{sql, {}, values.types, how == Send::Plain,
                                       how != Send::Plain && PQtransactionStatus(pc) == PQTRANS_IDLE};
        // A null pointer is recorded as SQL null. A length of zero means the value is measured up
        // to its terminator.
        for (int i = 0; i < values.count(); ++i)
            sent.values.push_back(values.values[size_t(i)]
                                      ? std::optional<std::string>(std::string(values.values[size_t(i)],
                                                                               values.lengths[size_t(i)]
                                                                                   ? size_t(values.lengths[size_t(i)])
                                                                                   : std::strlen(values.values[size_t(i)])))
                                      : std::nullopt);
        c.onStatementSent(sent);
    }
    try {
        // Plain statements get no lock bound here. BEGIN, COMMIT and the statements that set the
        // bound itself take this path.
        if (how == Send::Plain) return runUnprepared(pc, sql, values);
        // Every statement waits a bounded time for a row another session holds: a transaction of the
        // module bounds it already; otherwise the bound travels with the statement.
        LockBound bound = LockBound::None;
        // Idle: the statement carries its own bound. Inside a transaction that the module neither
        // began nor has bounded: the bound is set within the host's transaction. In all other
        // states, a failed transaction included, none is added.
        const PGTransactionStatusType st = PQtransactionStatus(pc);
        if (st == PQTRANS_IDLE)
            bound = LockBound::OwnStatement;
        else if (st == PQTRANS_INTRANS && !c.ownsTransaction() && !c.lockWaitBounded())
            bound = LockBound::InHostTransaction;
        return c.preparedStatements().run(pc, sql, values, how, c.preparesStatements(), bound,
                                          c.lockTimeoutMs());
    } catch (const DbError& e) {
        // A session the host handed over is the host's to restore: the clerk is told so.
        if (e.sqlState() == kSqlStateConnectionLost && PQstatus(pc) == CONNECTION_BAD && hostSession(pc))
            throw DbError(kHostConnectionLostMessage, kSqlStateConnectionLost, kHostConnectionLostMessage,
                          e.detail());
        throw;
    }
}

}  // namespace detail

// ---------------------------------------------------------------- Connection

Connection::Connection(std::string databaseName)
    : name_(std::move(databaseName)), prepared_(std::make_unique<detail::PreparedStatements>()) {
    // The lock is held from the search to the insertion, so two threads cannot both register one
    // name. A refused duplicate throws before it is added, so the registry never holds a
    // half-built object.
    std::lock_guard lock(registryMutex());
    for (Connection* c : registry())
        if (sameName(c->name_, name_)) throw DatasetError("Duplicate database name '" + name_ + "'");
    registry().push_back(this);
}

// A destructor must not throw, so a failure while closing is swallowed. Datasets still attached
// are then told that the connection is gone, and the name becomes free again.
Connection::~Connection() {
    try {
        close();
    } catch (...) {
    }
    // The loop walks datasets_ itself, so connectionGone must not call detachDataset, which would
    // change the list under it.
    for (Dataset* d : datasets_) d->connectionGone(this);
    std::lock_guard lock(registryMutex());
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// The lock covers only the search; the pointer is good for as long as the connection's owner keeps
// it. Null means that no connection has that name, a case named() turns into an error.
Connection* Connection::find(std::string_view databaseName) {
    std::lock_guard lock(registryMutex());
    for (Connection* c : registry())
        if (sameName(c->name_, databaseName)) return c;
    return nullptr;
}

// Compares addresses and never looks inside the object, so it can be asked about a connection that
// may already be destroyed.
bool Connection::alive(const Connection* c) {
    std::lock_guard lock(registryMutex());
    return std::find(registry().begin(), registry().end(), c) != registry().end();
}

Connection& Connection::named(std::string_view databaseName) {
    if (Connection* c = find(databaseName)) return *c;
    throw DatasetError("Database '" + std::string(databaseName) + "' not found");
}

// Replaces all the parameters, one per line. Blank lines and the carriage return of Windows line
// ends are dropped, so "A=1\r\n\r\nB=2" gives two entries. A session already open is not affected;
// open() reads the parameters next time.
void Connection::setParamsText(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    params_ = std::move(lines);
}

// The key ends at the first equals sign and the rest is the value, unchanged: "options=-c a=b"
// gives "-c a=b". A line without the sign counts as present with an empty value, which differs
// from the nullopt of a missing key. The first matching line wins.
std::optional<std::string> Connection::param(std::string_view key) const {
    for (const auto& line : params_) {
        size_t eq = line.find('=');
        std::string_view k = std::string_view(line).substr(0, eq);
        if (sameName(k, key)) return eq == std::string::npos ? std::string() : line.substr(eq + 1);
    }
    return std::nullopt;
}

// Rewrites the first matching line in place, with the key as the caller spells it, and appends one
// when there is none. param() also stops at the first match, so it sees the new value.
void Connection::setParam(std::string_view key, std::string_view value) {
    for (auto& line : params_) {
        size_t eq = line.find('=');
        if (sameName(std::string_view(line).substr(0, eq), key)) {
            line = std::string(key) + "=" + std::string(value);
            return;
        }
    }
    params_.push_back(std::string(key) + "=" + std::string(value));
}

// Does nothing while a handle exists, even a broken one; handle() is what notices the loss and
// clears it. Settings are gathered by key, a later one replacing an earlier one.
void Connection::open() {
    if (conn_) return;
    std::vector<std::pair<std::string, std::string>> kv;
    auto set = [&](const std::string& k, std::string v) {
        for (auto& p : kv)
            if (p.first == k) {
                p.second = std::move(v);
                return;
            }
        kv.emplace_back(k, std::move(v));
    };
    if (auto server = param("SERVER NAME"); server && !server->empty()) {
        // Takes the database after the first slash and then the port after the last colon:
        // "dbhost:5433/vendas" gives host dbhost, port 5433 and database vendas. A part left out
        // is not set, so libpq uses its default.
        std::string s = *server;
        size_t slash = s.find('/');
        if (slash != std::string::npos) {
            set("dbname", s.substr(slash + 1));
            s.resize(slash);
        }
        size_t colon = s.rfind(':');
        // A name with a closing bracket is an IPv6 address in brackets and is left whole, since
        // its colons do not introduce a port.
        if (colon != std::string::npos && s.find(']') == std::string::npos) {
            set("port", s.substr(colon + 1));
            s.resize(colon);
        }
        if (!s.empty()) set("host", s);
    }
    if (auto u = param("USER NAME"); u && !u->empty()) set("user", *u);
    if (auto p = param("PASSWORD"); p && !p->empty()) set("password", *p);
    // libpq's own keywords, written in lower case, pass through.
    static const char* const kKeywords[] = {"host",
                                            "hostaddr",
                                            "port",
                                            "dbname",
                                            "user",
                                            "password",
                                            "passfile",
                                            "connect_timeout",
                                            "options",
                                            "application_name",
                                            "sslmode",
                                            "sslrootcert",
                                            "sslcert",
                                            "sslkey",
                                            "target_session_attrs",
                                            "client_encoding",
                                            "keepalives"};
    // Read after the three named parameters, so a keyword line overrides what they gave. The
    // encoding is set after this loop and therefore wins over a client_encoding line; the module's
    // texts are UTF-8.
    for (const auto& line : params_) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k(trimmed(std::string_view(line).substr(0, eq)));
        for (const char* kw : kKeywords)
            if (k == kw) set(k, line.substr(eq + 1));
    }
    set("client_encoding", "UTF8");
    // The arrays point into the strings of kv, which must not change from here until the
    // connection attempt returns.
    std::vector<const char*> keys, vals;
    for (auto& p : kv) {
        keys.push_back(p.first.c_str());
        vals.push_back(p.second.c_str());
    }
    // libpq finds the end of both arrays by the null key. The final 0 in the call makes dbname a
    // plain name, so a value that looks like a connection string is not expanded.
    keys.push_back(nullptr);
    vals.push_back(nullptr);
    PGconn* c = PQconnectdbParams(keys.data(), vals.data(), 0);
    // A failed attempt still returns an object that has to be freed, and its message has to be
    // read before that. Null comes only when memory runs out.
    if (!c || PQstatus(c) != CONNECTION_OK) {
        DbError e = DbError::fromConnection(c);
        if (c) PQfinish(c);
        throw e;
    }
    // Stored before the hook runs, so afterConnect can already execute statements. If the hook
    // throws, the session is closed again, so open() either leaves a fully prepared session or
    // none.
    conn_ = c;
    adopted_ = false;
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            closeSession();
            throw;
        }
    }
}

void Connection::closeSession() {
    // The host's session is left as the module found it: without the module's statements.
    if (conn_ && adopted_) prepared_->deallocateAll(conn_);
    // The record of prepared statements belongs to one session; kept, it would name statements
    // that the next session does not have.
    prepared_->forget();
    // Only a session opened here is finished. An adopted handle is merely let go.
    if (conn_ && !adopted_) PQfinish(conn_);
    conn_ = nullptr;
    adopted_ = false;
    ownTransaction_ = false;
}

// The datasets are closed while the session still exists. handle() calls closeSession alone when
// it reconnects, so there the datasets stay open with their rows.
void Connection::close() {
    closeDatasets();
    closeSession();
}

// Given the handle already in use, it keeps the session and its prepared statements and only marks
// it as the host's. A different handle first ends the previous session in the way its ownership
// asks for.
void Connection::adopt(PGconn* foreign) {
    if (!foreign) throw DatasetError("Invalid database handle");
    // Datasets keep their rows and pending changes: the host hands over a session again after
    // restoring a lost one, and what the user typed meanwhile is written on the new session.
    if (conn_ && conn_ != foreign) closeSession();
    conn_ = foreign;
    adopted_ = true;
    ownTransaction_ = false;
}

// Gives the session back without closing it. A session opened by the module is not touched. After
// a release the next handle() opens one from the parameters.
void Connection::release() {
    if (adopted_) {
        prepared_->deallocateAll(conn_);
        conn_ = nullptr;
        adopted_ = false;
    }
}

// Opens the session on first use and replaces a lost one of the module's own. libpq marks a
// connection bad only after an operation on it has failed, so a dead server may first show in the
// statement that follows.
PGconn* Connection::handle() {
    bool reconnecting = false;
    if (conn_ && PQstatus(conn_) == CONNECTION_BAD) {
        // The host's session is the host's to restore; ours is opened again, but never in the
        // middle of a transaction of ours: its statements are gone with the session, so whoever
        // began it hears of the loss until it rolls back.
        if (adopted_) throw DbError(kHostConnectionLostMessage, kSqlStateConnectionLost);
        if (ownTransaction_) throw DbError(kConnectionLostMessage, kSqlStateConnectionLost);
        closeSession();
        reconnecting = true;
    }
    if (!conn_) {
        try {
            open();
        } catch (const DbError& e) {
            // A first connection's failure passes through unchanged; only a failed reconnection
            // gets the message about the loss, with the original error as its detail.
            if (!reconnecting) throw;
            throw DbError(kReconnectFailedMessage, kSqlStateConnectionLost, kReconnectFailedMessage,
                          e.what());
        }
    }
    return conn_;
}

// Having no session at all is not a loss.
bool Connection::lost() const {
    return conn_ && PQstatus(conn_) == CONNECTION_BAD;
}

// The parameter is in seconds and may have decimals: "2.5" gives 2500. Text after the number, as
// in "10s", and anything not above zero or above 3600 fall back to 5000. The negated comparison
// also rejects NaN.
int Connection::lockTimeoutMs() const {
    constexpr int kDefault = 5000;
    const auto v = param("LOCK TIMEOUT");
    if (!v || v->empty()) return kDefault;
    try {
        size_t used = 0;
        const double seconds = std::stod(*v, &used);
        if (used != v->size() || !(seconds > 0) || seconds > 3600) return kDefault;
        // At least 1, because PostgreSQL reads a lock_timeout of 0 as no limit: "0.0001" would
        // otherwise truncate to 0 and wait for ever.
        return std::max(1, int(seconds * 1000));
    } catch (const std::exception&) {
        return kDefault;
    }
}

// On unless a line turns it off in one of the listed spellings, whatever the case. A line with any
// other value leaves it on.
bool Connection::preparesStatements() const {
    const auto v = param("PREPARED STATEMENTS");
    if (!v) return true;
    std::string s(trimmed(*v));
    // toupper is undefined for negative values, which a char of a UTF-8 text can have, hence the
    // cast.
    for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return !(s == "0" || s == "N" || s == "NO" || s == "NAO" || s == "F" || s == "FALSE" || s == "OFF");
}

size_t Connection::preparedCount() const {
    return prepared_->size();
}

// A failed transaction still counts, because it stays open until it is rolled back. On a broken
// connection libpq reports an unknown state, which counts as none.
bool Connection::inTransaction() const {
    if (!conn_) return false;
    PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Connection::startTransaction() {
    // Called for its effect: a lost session is replaced before the state is tested, and
    // inTransaction() needs a session to look at.
    handle();
    if (inTransaction()) throw DatasetError("A transaction is already active");
    // A row another session keeps locked is waited for a bounded time, then the save is refused;
    // the bound goes with the BEGIN, in the same round trip.
    execute("BEGIN; SET LOCAL lock_timeout = '" + std::to_string(lockTimeoutMs()) + "ms'");
    // Set only once BEGIN has succeeded. From then on handle() refuses to reconnect until commit()
    // or rollback() clears it.
    ownTransaction_ = true;
}

// Returns the former limit and sets the new one in a single round trip. The last argument ties the
// setting to the current transaction, so it is useful only inside one. The result is what
// restoreLockWait needs afterwards.
std::string Connection::limitLockWait() {
    PgResult r = exec("SELECT current_setting('lock_timeout'), set_config('lock_timeout', $1, true)",
                      {Value(std::to_string(lockTimeoutMs()) + "ms")});
    return PQgetvalue(r.get(), 0, 0);
}

void Connection::restoreLockWait(const std::string& previous) {
    execute("SELECT set_config('lock_timeout', $1, true)", {Value(previous)});
}

// A lost session is reported as an error, never as a finished commit, and the flag is cleared so
// that the next call may reconnect.
void Connection::commit() {
    if (lost()) {
        ownTransaction_ = false;
        throw DbError(adopted_ ? kHostConnectionLostMessage : kConnectionLostMessage,
                      kSqlStateConnectionLost);
    }
    if (!inTransaction()) throw DatasetError("No transaction is active");
    ownTransaction_ = false;
    PgResult r = exec("COMMIT");
    // PostgreSQL answers the COMMIT of a failed transaction with the tag ROLLBACK and no error.
    // Without this test the caller would take the discarded work as saved.
    if (std::string_view(PQcmdStatus(r.get())) == "ROLLBACK")
        throw DbError("ERROR:  current transaction is aborted, it was rolled back", "25P02",
                      "current transaction is aborted, it was rolled back");
}

// Can be called when nothing is open. The flag is cleared first, even for a lost session, which is
// what lets handle() open a new one.
void Connection::rollback() {
    ownTransaction_ = false;
    if (lost() || !inTransaction()) return;  // a lost session took its transaction with it
    execute("ROLLBACK");
}

// Outside a transaction fn runs directly and its statements stand on their own. Inside one it is
// wrapped in a Transaction, and if fn throws, commit() is not reached.
void Connection::withSavepoint(const std::function<void()>& fn) {
    if (!inTransaction()) {
        fn();
        return;
    }
    Transaction t(*this);
    fn();
    t.commit();
}

// Writes the datasets in the order given, in one transaction. They are told to settle their
// changes only after the commit, so if any of them fails, none has dropped its pending changes and
// the save can be repeated.
void Connection::applyUpdates(const std::vector<Dataset*>& datasets) {
    Transaction t(*this);
    for (Dataset* d : datasets) d->applyUpdates();
    t.commit();
    for (Dataset* d : datasets) d->commitUpdates();
}

PgResult Connection::exec(std::string_view sql, const std::vector<Value>& params) {
    std::vector<detail::Bind> binds;
    binds.reserve(params.size());
    // The bind keeps the address of the value, so params must not change or go away before
    // execBound returns.
    for (const Value& v : params) binds.push_back({&v, FieldType::Unknown});
    return detail::execBound(*this, std::string(sql), binds, detail::Send::Plain);
}

int64_t Connection::execute(std::string_view sql, const std::vector<Value>& params) {
    PgResult r = exec(sql, params);
    // The count is an empty string for commands that affect no rows by nature, such as BEGIN, and
    // these give 0.
    const char* n = PQcmdTuples(r.get());
    return (n && *n) ? std::stoll(n) : 0;
}

// Returns the first column of the first row and ignores the rest. No row and a stored null both
// give a null value, so a caller that must tell them apart needs exec.
Value Connection::scalar(std::string_view sql, const std::vector<Value>& params) {
    PgResult r = exec(sql, params);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0)
        return Value();
    return detail::cellValue(r.get(), 0, 0, detail::fieldTypeOf(PQftype(r.get(), 0)), dayFirstDates());
}

// Attaching twice has no effect, so a dataset is closed or notified once. Detaching one that is
// not in the list does nothing either.
void Connection::attachDataset(Dataset* d) {
    if (std::find(datasets_.begin(), datasets_.end(), d) == datasets_.end()) datasets_.push_back(d);
}

void Connection::detachDataset(Dataset* d) {
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), d), datasets_.end());
}

void Connection::closeDatasets() {
    // Closing detaches, so work on a copy.
    auto list = datasets_;
    for (Dataset* d : list) d->close();
}

// ISO output puts the year first whatever the input order, so only the other styles can be day
// first: "SQL, DMY" gives true and "ISO, DMY" false. libpq keeps the setting up to date locally,
// so no query is sent.
bool Connection::dayFirstDates() const {
    if (!conn_) return false;
    const char* ds = PQparameterStatus(conn_, "DateStyle");
    if (!ds) return false;
    std::string_view s(ds);
    return s.find("ISO") != 0 && s.find("DMY") != std::string_view::npos;
}

}  // namespace ordax::db
