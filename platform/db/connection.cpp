#include "platform/db/connection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <mutex>

#include "platform/db/dataset.h"
#include "platform/db/messages.h"
#include "platform/db/pg_bind.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"

namespace ordax::db {

void PgResultDeleter::operator()(PGresult* r) const {
    PQclear(r);
}

namespace {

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
    std::lock_guard lock(registryMutex());
    for (const Connection* x : registry())
        if (x->adopted() && x->connected() && x->rawHandle() == c) return true;
    return false;
}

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

PgResult execBound(PGconn* c, const std::string& sql, const std::vector<Bind>& binds) {
    // libpq takes texts as C strings: a NUL byte would silently cut the statement or the value
    // ("abc\0def" stored as "abc"), so such text never leaves the client.
    if (sql.find('\0') != std::string::npos) throw DbError(kNulByteMessage, kSqlStateNulByte);
    for (const Bind& b : binds)
        if (b.value->kind() == ValueKind::Text &&
            b.value->get<std::string>()->find('\0') != std::string::npos)
            throw DbError(kNulByteMessage, kSqlStateNulByte);
    const int n = int(binds.size());
    std::vector<std::string> texts(static_cast<size_t>(n));
    std::vector<const char*> values(size_t(n), nullptr);
    std::vector<Oid> types(size_t(n), 0);
    std::vector<int> lengths(size_t(n), 0), formats(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const Value& v = *binds[size_t(i)].value;
        // Text goes as "unknown" so the server reads it as whatever the context needs, as a typed
        // literal would be; integers as int4/int8, fractions as numeric (which the server widens
        // to float where a float is expected), the rest with their own types.
        Oid t = 0;
        switch (v.kind()) {
            case ValueKind::Null:
                continue;  // value stays nullptr
            case ValueKind::Int: {
                int64_t x = *v.get<int64_t>();
                t = (x >= INT32_MIN && x <= INT32_MAX) ? kInt4 : kInt8;
                break;
            }
            case ValueKind::Double:
                t = kNumeric;
                break;
            case ValueKind::Decimal:
                t = kNumeric;
                break;
            case ValueKind::Text:
                if (v.get<std::string>()->empty()) continue;  // empty text is NULL
                t = 0;
                break;
            case ValueKind::DateTime:
                t = kTimestamp;
                break;
            case ValueKind::Date:
                t = kDate;
                break;
            case ValueKind::Bytes:
                t = kBytea;
                formats[size_t(i)] = 1;
                break;
            case ValueKind::Bool:
                t = kBool;
                break;
        }
        types[size_t(i)] = t;
        if (v.kind() == ValueKind::Text) {
            values[size_t(i)] = v.get<std::string>()->c_str();
        } else if (v.kind() == ValueKind::Bytes) {
            const std::string& b = v.get<Bytes>()->data;
            values[size_t(i)] = b.data();
            lengths[size_t(i)] = int(b.size());
        } else {
            texts[size_t(i)] = toPgText(v);
            values[size_t(i)] = texts[size_t(i)].c_str();
        }
    }
    // A NULL takes the declared type, so that "IS NULL" and overloads still resolve.
    for (int i = 0; i < n; ++i) {
        const Value& v = *binds[size_t(i)].value;
        if (v.isNull()) {
            switch (binds[size_t(i)].type) {
                case FieldType::Integer:
                    types[size_t(i)] = kInt8;
                    break;
                case FieldType::Float:
                case FieldType::Numeric:
                    types[size_t(i)] = kNumeric;
                    break;
                case FieldType::DateTime:
                    types[size_t(i)] = kTimestamp;
                    break;
                case FieldType::Date:
                    types[size_t(i)] = kDate;
                    break;
                case FieldType::Time:
                    types[size_t(i)] = kTime;
                    break;
                case FieldType::Bytes:
                    types[size_t(i)] = kBytea;
                    break;
                case FieldType::Bool:
                    types[size_t(i)] = kBool;
                    break;
                default:
                    break;
            }
        }
    }
    PgResult r(
        PQexecParams(c, sql.c_str(), n, types.data(), values.data(), lengths.data(), formats.data(), 0));
    ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY) {
        DbError e = DbError::fromResult(r.get(), c);
        // libpq's own English text stays in the detail for whoever diagnoses it.
        if (PQstatus(c) == CONNECTION_BAD) {
            const char* texto = hostSession(c) ? kHostConnectionLostMessage : kConnectionLostMessage;
            throw DbError(texto, kSqlStateConnectionLost, texto, e.what());
        }
        if (e.sqlState() == kSqlStateLockTimeout)
            throw DbError(kLockTimeoutMessage, kSqlStateLockTimeout, kLockTimeoutMessage, e.message());
        throw e;
    }
    return r;
}

}  // namespace detail

// ---------------------------------------------------------------- Connection

Connection::Connection(std::string databaseName) : name_(std::move(databaseName)) {
    std::lock_guard lock(registryMutex());
    for (Connection* c : registry())
        if (sameName(c->name_, name_)) throw DatasetError("Duplicate database name '" + name_ + "'");
    registry().push_back(this);
}

Connection::~Connection() {
    try {
        close();
    } catch (...) {
    }
    for (Dataset* d : datasets_) d->connectionGone(this);
    std::lock_guard lock(registryMutex());
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Connection* Connection::find(std::string_view databaseName) {
    std::lock_guard lock(registryMutex());
    for (Connection* c : registry())
        if (sameName(c->name_, databaseName)) return c;
    return nullptr;
}

bool Connection::alive(const Connection* c) {
    std::lock_guard lock(registryMutex());
    return std::find(registry().begin(), registry().end(), c) != registry().end();
}

Connection& Connection::named(std::string_view databaseName) {
    if (Connection* c = find(databaseName)) return *c;
    throw DatasetError("Database '" + std::string(databaseName) + "' not found");
}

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

std::optional<std::string> Connection::param(std::string_view key) const {
    for (const auto& line : params_) {
        size_t eq = line.find('=');
        std::string_view k = std::string_view(line).substr(0, eq);
        if (sameName(k, key)) return eq == std::string::npos ? std::string() : line.substr(eq + 1);
    }
    return std::nullopt;
}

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
        std::string s = *server;
        size_t slash = s.find('/');
        if (slash != std::string::npos) {
            set("dbname", s.substr(slash + 1));
            s.resize(slash);
        }
        size_t colon = s.rfind(':');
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
    for (const auto& line : params_) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k(trimmed(std::string_view(line).substr(0, eq)));
        for (const char* kw : kKeywords)
            if (k == kw) set(k, line.substr(eq + 1));
    }
    set("client_encoding", "UTF8");
    std::vector<const char*> keys, vals;
    for (auto& p : kv) {
        keys.push_back(p.first.c_str());
        vals.push_back(p.second.c_str());
    }
    keys.push_back(nullptr);
    vals.push_back(nullptr);
    PGconn* c = PQconnectdbParams(keys.data(), vals.data(), 0);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        DbError e = DbError::fromConnection(c);
        if (c) PQfinish(c);
        throw e;
    }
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
    if (conn_ && !adopted_) PQfinish(conn_);
    conn_ = nullptr;
    adopted_ = false;
    ownTransaction_ = false;
}

void Connection::close() {
    closeDatasets();
    closeSession();
}

void Connection::adopt(PGconn* foreign) {
    if (!foreign) throw DatasetError("Invalid database handle");
    // Datasets keep their rows and pending changes: the host hands over a session again after
    // restoring a lost one, and what the user typed meanwhile is written on the new session.
    if (conn_ && conn_ != foreign) closeSession();
    conn_ = foreign;
    adopted_ = true;
    ownTransaction_ = false;
}

void Connection::release() {
    if (adopted_) {
        conn_ = nullptr;
        adopted_ = false;
    }
}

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
            if (!reconnecting) throw;
            throw DbError(kReconnectFailedMessage, kSqlStateConnectionLost, kReconnectFailedMessage,
                          e.what());
        }
    }
    return conn_;
}

bool Connection::lost() const {
    return conn_ && PQstatus(conn_) == CONNECTION_BAD;
}

int Connection::lockTimeoutMs() const {
    constexpr int kDefault = 5000;
    const auto v = param("LOCK TIMEOUT");
    if (!v || v->empty()) return kDefault;
    try {
        size_t used = 0;
        const double seconds = std::stod(*v, &used);
        if (used != v->size() || !(seconds > 0) || seconds > 3600) return kDefault;
        return std::max(1, int(seconds * 1000));
    } catch (const std::exception&) {
        return kDefault;
    }
}

bool Connection::inTransaction() const {
    if (!conn_) return false;
    PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Connection::startTransaction() {
    handle();
    if (inTransaction()) throw DatasetError("A transaction is already active");
    execute("BEGIN");
    ownTransaction_ = true;
    // A row another session keeps locked is waited for a bounded time, then the save is refused.
    limitLockWait();
}

std::string Connection::limitLockWait() {
    PgResult r = exec("SELECT current_setting('lock_timeout'), set_config('lock_timeout', $1, true)",
                      {Value(std::to_string(lockTimeoutMs()) + "ms")});
    return PQgetvalue(r.get(), 0, 0);
}

void Connection::restoreLockWait(const std::string& previous) {
    execute("SELECT set_config('lock_timeout', $1, true)", {Value(previous)});
}

void Connection::commit() {
    if (lost()) {
        ownTransaction_ = false;
        throw DbError(adopted_ ? kHostConnectionLostMessage : kConnectionLostMessage,
                      kSqlStateConnectionLost);
    }
    if (!inTransaction()) throw DatasetError("No transaction is active");
    ownTransaction_ = false;
    PgResult r = exec("COMMIT");
    if (std::string_view(PQcmdStatus(r.get())) == "ROLLBACK")
        throw DbError("ERROR:  current transaction is aborted, it was rolled back", "25P02",
                      "current transaction is aborted, it was rolled back");
}

void Connection::rollback() {
    ownTransaction_ = false;
    if (lost() || !inTransaction()) return;  // a lost session took its transaction with it
    execute("ROLLBACK");
}

void Connection::withSavepoint(const std::function<void()>& fn) {
    if (!inTransaction()) {
        fn();
        return;
    }
    Transaction t(*this);
    fn();
    t.commit();
}

void Connection::applyUpdates(const std::vector<Dataset*>& datasets) {
    Transaction t(*this);
    for (Dataset* d : datasets) d->applyUpdates();
    t.commit();
    for (Dataset* d : datasets) d->commitUpdates();
}

PgResult Connection::exec(std::string_view sql, const std::vector<Value>& params) {
    PGconn* c = handle();
    ParsedSql p{std::string(sql), {}};
    std::vector<detail::Bind> binds;
    binds.reserve(params.size());
    for (const Value& v : params) binds.push_back({&v, FieldType::Unknown});
    return detail::execBound(c, p.text, binds);
}

int64_t Connection::execute(std::string_view sql, const std::vector<Value>& params) {
    PgResult r = exec(sql, params);
    const char* n = PQcmdTuples(r.get());
    return (n && *n) ? std::stoll(n) : 0;
}

Value Connection::scalar(std::string_view sql, const std::vector<Value>& params) {
    PgResult r = exec(sql, params);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0)
        return Value();
    return detail::cellValue(r.get(), 0, 0, detail::fieldTypeOf(PQftype(r.get(), 0)), dayFirstDates());
}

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

bool Connection::dayFirstDates() const {
    if (!conn_) return false;
    const char* ds = PQparameterStatus(conn_, "DateStyle");
    if (!ds) return false;
    std::string_view s(ds);
    return s.find("ISO") != 0 && s.find("DMY") != std::string_view::npos;
}

}  // namespace ordax::db
