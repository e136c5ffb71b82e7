#include "platform/db/prepared.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <climits>

#include "platform/db/messages.h"
#include "platform/db/pg_bind.h"

namespace ordax::db::detail {

namespace {

// Type OIDs (pg_type.h).
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt4 = 23, kDate = 1082, kTime = 1083, kTimestamp = 1114,
              kNumeric = 1700;

constexpr const char* kSqlStatePreparedGone = "26000";  // invalid_sql_statement_name
constexpr const char* kSqlStateResultChanged = "0A000";  // cached plan must not change result type

// The lock bound of one statement outside a transaction: set for the implicit transaction the
// statement runs in, so it ends with it.
const char* const kBoundLockWait = "SELECT set_config('lock_timeout', $1, true)";
// Inside the host's transaction the host's setting is kept aside and put back after the statement.
const char* const kBoundLockWaitInHost =
    "SELECT set_config('ordax.espera_bloqueio_anterior', current_setting('lock_timeout'), true),"
    " set_config('lock_timeout', $1, true)";
const char* const kRestoreLockWaitInHost =
    "SELECT set_config('lock_timeout', current_setting('ordax.espera_bloqueio_anterior'), true)";

[[noreturn]] void throwFor(const PGresult* r, PGconn* c) {
    DbError e = r ? DbError::fromResult(r, c) : DbError::fromConnection(c);
    // libpq's own English text stays in the detail for whoever diagnoses it.
    if (PQstatus(c) == CONNECTION_BAD)
        throw DbError(kConnectionLostMessage, kSqlStateConnectionLost, kConnectionLostMessage, e.what());
    if (e.sqlState() == kSqlStateLockTimeout)
        throw DbError(kLockTimeoutMessage, kSqlStateLockTimeout, kLockTimeoutMessage, e.message());
    throw e;
}

bool failed(const PGresult* r) {
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    return st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY;
}

std::string sqlStateOf(const PGresult* r) {
    const char* s = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return s ? s : "";
}

std::string quotedName(const std::string& name) {
    return "\"" + name + "\"";  // our names hold letters, digits and '_' only
}

// One round trip: the commands are queued in pipeline mode and their results read back in order.
class RoundTrip {
  public:
    struct Command {
        enum Kind { Query, Prepare, RunPrepared, Sync } kind;
        std::string text, name;
        const BoundValues* values = nullptr;
        std::vector<unsigned> types;  // of a Prepare
    };

    explicit RoundTrip(PGconn* c) : c_(c) {}
    size_t add(Command cmd) {
        commands_.push_back(std::move(cmd));
        return commands_.size() - 1;
    }
    // Sends everything and reads every answer; false when the session failed on the way.
    bool go();
    PGresult* result(size_t i) const { return results_[i].get(); }
    PgResult take(size_t i) { return std::move(results_[i]); }
    // The first command that failed (a command skipped after it reports "aborted", not an error).
    std::optional<size_t> firstError(size_t from, size_t to) const {
        for (size_t i = from; i < to; ++i) {
            if (commands_[i].kind == Command::Sync) continue;
            const PGresult* r = results_[i].get();
            if (r && PQresultStatus(r) == PGRES_PIPELINE_ABORTED) continue;
            if (failed(r)) return i;
        }
        return std::nullopt;
    }
    const Command& command(size_t i) const { return commands_[i]; }

  private:
    bool send(const Command& cmd);
    PGconn* c_;
    std::vector<Command> commands_;
    std::vector<PgResult> results_;
};

bool RoundTrip::send(const Command& cmd) {
    const BoundValues* v = cmd.values;
    switch (cmd.kind) {
        case Command::Query:
            return PQsendQueryParams(c_, cmd.text.c_str(), v ? v->count() : 0, v ? v->types.data() : nullptr,
                                     v ? v->values.data() : nullptr, v ? v->lengths.data() : nullptr,
                                     v ? v->formats.data() : nullptr, 0) == 1;
        case Command::Prepare:
            return PQsendPrepare(c_, cmd.name.c_str(), cmd.text.c_str(), int(cmd.types.size()),
                                 cmd.types.data()) == 1;
        case Command::RunPrepared:
            return PQsendQueryPrepared(c_, cmd.name.c_str(), v ? v->count() : 0, v ? v->values.data() : nullptr,
                                       v ? v->lengths.data() : nullptr, v ? v->formats.data() : nullptr,
                                       0) == 1;
        case Command::Sync:
            return PQpipelineSync(c_) == 1;
    }
    return false;
}

bool RoundTrip::go() {
    results_.clear();
    results_.resize(commands_.size());
    if (PQenterPipelineMode(c_) != 1) return false;
    bool ok = true;
    for (const Command& cmd : commands_)
        if (!send(cmd)) {
            ok = false;
            break;
        }
    if (!ok) {
        if (PQstatus(c_) == CONNECTION_OK) {
            // Nothing reached the server past the failed command: read what did, then leave.
            PQpipelineSync(c_);
            while (PGresult* r = PQgetResult(c_)) {
                const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (sync) break;
            }
        }
        PQexitPipelineMode(c_);
        return false;
    }
    // Each command answers with its result and a null; each sync with a sync result.
    size_t i = 0;
    int idle = 0;
    while (i < commands_.size()) {
        if (commands_[i].kind == Command::Sync) {
            PGresult* r = PQgetResult(c_);
            if (!r) {
                if (PQstatus(c_) == CONNECTION_BAD || ++idle > 2) break;
                continue;
            }
            idle = 0;
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                ++i;
            } else {
                results_[i].reset(r);  // an error the server sent for the sync itself
            }
            continue;
        }
        PGresult* r = PQgetResult(c_);
        if (!r) {
            if (results_[i]) {
                ++i;
                idle = 0;
            } else if (PQstatus(c_) == CONNECTION_BAD || ++idle > 2) {
                break;
            }
            continue;
        }
        idle = 0;
        results_[i].reset(r);  // one result per command here (no COPY, no single-row mode)
    }
    const bool complete = i == commands_.size();
    PQexitPipelineMode(c_);
    return complete && PQstatus(c_) == CONNECTION_OK;
}

}  // namespace

BoundValues::BoundValues(const std::vector<Bind>& binds) {
    // libpq takes texts as C strings: a NUL byte would silently cut the value ("abc\0def" stored
    // as "abc"), so such text never leaves the client.
    for (const Bind& b : binds)
        if (b.value->kind() == ValueKind::Text && b.value->get<std::string>()->find('\0') != std::string::npos)
            throw DbError(kNulByteMessage, kSqlStateNulByte);
    const size_t n = binds.size();
    texts.resize(n);
    values.assign(n, nullptr);
    types.assign(n, 0);
    lengths.assign(n, 0);
    formats.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const Value& v = *binds[i].value;
        // Text goes as "unknown" so the server reads it as whatever the context needs, as a typed
        // literal would be; integers as int4/int8, fractions as numeric (which the server widens
        // to float where a float is expected), the rest with their own types. A NULL takes the
        // declared type, so that "IS NULL" and overloads still resolve.
        switch (v.kind()) {
            case ValueKind::Null:
                switch (binds[i].type) {
                    case FieldType::Integer:
                        types[i] = kInt8;
                        break;
                    case FieldType::Float:
                    case FieldType::Numeric:
                        types[i] = kNumeric;
                        break;
                    case FieldType::DateTime:
                        types[i] = kTimestamp;
                        break;
                    case FieldType::Date:
                        types[i] = kDate;
                        break;
                    case FieldType::Time:
                        types[i] = kTime;
                        break;
                    case FieldType::Bytes:
                        types[i] = kBytea;
                        break;
                    case FieldType::Bool:
                        types[i] = kBool;
                        break;
                    default:
                        break;
                }
                continue;  // value stays nullptr
            case ValueKind::Int: {
                const int64_t x = *v.get<int64_t>();
                types[i] = (x >= INT32_MIN && x <= INT32_MAX) ? kInt4 : kInt8;
                break;
            }
            case ValueKind::Double:
            case ValueKind::Decimal:
                types[i] = kNumeric;
                break;
            case ValueKind::Text:
                if (v.get<std::string>()->empty()) continue;  // empty text is NULL, of no type
                values[i] = v.get<std::string>()->c_str();
                continue;
            case ValueKind::DateTime:
                types[i] = kTimestamp;
                break;
            case ValueKind::Date:
                types[i] = kDate;
                break;
            case ValueKind::Bytes: {
                types[i] = kBytea;
                formats[i] = 1;
                const std::string& b = v.get<Bytes>()->data;
                values[i] = b.data();
                lengths[i] = int(b.size());
                continue;
            }
            case ValueKind::Bool:
                types[i] = kBool;
                break;
        }
        texts[i] = toPgText(v);
        values[i] = texts[i].c_str();
    }
}

PgResult runUnprepared(PGconn* c, const std::string& sql, const BoundValues& v) {
    if (sql.find('\0') != std::string::npos) throw DbError(kNulByteMessage, kSqlStateNulByte);
    PgResult r(v.count() == 0 ? PQexec(c, sql.c_str())
                              : PQexecParams(c, sql.c_str(), v.count(), v.types.data(), v.values.data(),
                                             v.lengths.data(), v.formats.data(), 0));
    if (failed(r.get())) throwFor(r.get(), c);
    return r;
}

PreparedStatements::PreparedStatements() {
    static std::atomic<uint64_t> objects{0};
    prefix_ = std::string(kPrefix) + std::to_string(++objects) + "_";
}

void PreparedStatements::forget() {
    entries_.clear();
    dropped_.clear();
    varying_ = 0;
    owner_ = nullptr;
    backendPid_ = 0;
}

void PreparedStatements::checkSession(PGconn* c) {
    // A new session (a reconnect, another hand-over, a reset of the same handle) has none of ours.
    const int pid = PQbackendPID(c);
    if (owner_ != c || backendPid_ != pid) {
        forget();
        owner_ = c;
        backendPid_ = pid;
    }
}

PreparedStatements::Slot PreparedStatements::slot(const std::string& text, const std::vector<unsigned>& types,
                                                  bool kept) {
    // The parameter types are part of the key: the server infers the statement's types from the
    // ones sent, so a statement keeps answering exactly as it did when sent unprepared.
    Slot s;
    s.key.reserve(text.size() + 1 + types.size() * sizeof(unsigned));
    s.key.append(reinterpret_cast<const char*>(types.data()), types.size() * sizeof(unsigned));
    s.key.push_back('\0');
    s.key.append(text);
    s.kept = kept;
    auto it = entries_.find(s.key);
    if (it != entries_.end()) {
        it->second.used = ++clock_;
        s.name = it->second.name;
        return s;
    }
    s.name = prefix_ + std::to_string(++seq_);
    s.fresh = true;
    return s;
}

void PreparedStatements::adopt(const Slot& s) {
    if (!s.kept && ++varying_ > kVaryingLimit) evict();
    entries_[s.key] = Entry{s.name, ++clock_, s.kept};
}

void PreparedStatements::evict() {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (!it->second.kept && (oldest == entries_.end() || it->second.used < oldest->second.used)) oldest = it;
    if (oldest == entries_.end()) return;
    dropped_.push_back(oldest->second.name);
    entries_.erase(oldest);
    --varying_;
}

PgResult PreparedStatements::run(PGconn* c, const std::string& sql, const BoundValues& v, Send how,
                                 bool prepare, LockBound bound, int lockTimeoutMs) {
    if (sql.find('\0') != std::string::npos) throw DbError(kNulByteMessage, kSqlStateNulByte);
    checkSession(c);
    const bool outside = PQtransactionStatus(c) == PQTRANS_IDLE;
    const std::string timeout = std::to_string(lockTimeoutMs) + "ms";
    const Value timeoutValue(timeout);
    const Bind timeoutBind{&timeoutValue, FieldType::Text};
    const BoundValues timeoutValues({timeoutBind});
    for (int attempt = 0;; ++attempt) {
        RoundTrip trip(c);
        std::vector<Slot> slots;
        // Adds a statement to the round trip: by its name, prepared first when new here.
        auto statement = [&](const std::string& text, const BoundValues* values, bool kept) {
            if (!prepare) return trip.add({RoundTrip::Command::Query, text, {}, values, {}});
            Slot s = slot(text, values ? values->types : std::vector<unsigned>{}, kept);
            if (s.fresh)
                trip.add({RoundTrip::Command::Prepare, text, s.name, nullptr,
                          values ? values->types : std::vector<unsigned>{}});
            const size_t i = trip.add({RoundTrip::Command::RunPrepared, {}, s.name, values, {}});
            slots.push_back(std::move(s));
            return i;
        };
        // Statements dropped earlier go first, each in a transaction of its own so that one the
        // host deallocated meanwhile fails alone. Inside a transaction an error would abort it:
        // they wait for the next statement outside one.
        std::vector<std::string> deallocating;
        if (outside) {
            deallocating.swap(dropped_);
            for (const std::string& n : deallocating) {
                trip.add({RoundTrip::Command::Query, "DEALLOCATE " + quotedName(n), {}, nullptr, {}});
                trip.add({RoundTrip::Command::Sync, {}, {}, nullptr, {}});
            }
        }
        const size_t first = deallocating.size() * 2;
        if (bound == LockBound::OwnStatement)
            statement(kBoundLockWait, &timeoutValues, true);
        else if (bound == LockBound::InHostTransaction)
            statement(kBoundLockWaitInHost, &timeoutValues, true);
        const size_t main = statement(sql, &v, how == Send::Catalogued);
        if (bound == LockBound::InHostTransaction) statement(kRestoreLockWaitInHost, nullptr, true);
        const size_t end = trip.add({RoundTrip::Command::Sync, {}, {}, nullptr, {}});

        const bool ok = trip.go();
        // A name the server took is the server's until deallocated, whatever failed after it.
        for (size_t i = first, k = 0; i < end; ++i) {
            if (trip.command(i).kind != RoundTrip::Command::Prepare) continue;
            while (k < slots.size() && slots[k].name != trip.command(i).name) ++k;
            if (k < slots.size() && trip.result(i) && PQresultStatus(trip.result(i)) == PGRES_COMMAND_OK)
                adopt(slots[k]);
        }
        if (!ok) throwFor(trip.result(main), c);
        const auto error = trip.firstError(first, end);
        if (!error) return trip.take(main);

        const PGresult* r = trip.result(*error);
        const std::string state = sqlStateOf(r);
        const bool known = trip.command(*error).kind == RoundTrip::Command::RunPrepared;
        if (known && (state == kSqlStatePreparedGone || state == kSqlStateResultChanged)) {
            // The host deallocated the session's statements (DEALLOCATE ALL, DISCARD ALL), or a
            // table under this one changed its columns: prepare again. Outside a transaction
            // nothing was done and it is sent again at once; inside one the error has aborted the
            // transaction, which only its owner can repeat.
            if (state == kSqlStatePreparedGone) {
                entries_.clear();
                varying_ = 0;
            } else {
                const std::string& name = trip.command(*error).name;
                for (auto it = entries_.begin(); it != entries_.end(); ++it)
                    if (it->second.name == name) {
                        if (!it->second.kept) --varying_;
                        dropped_.push_back(name);
                        entries_.erase(it);
                        break;
                    }
            }
            if (outside && attempt == 0) continue;
            const DbError e = DbError::fromResult(r, c);
            throw DbError(kStatementRenewedMessage, state, kStatementRenewedMessage, e.message());
        }
        throwFor(r, c);
    }
}

void PreparedStatements::deallocateAll(PGconn* c) {
    if (!c || PQstatus(c) != CONNECTION_OK) {
        forget();
        return;
    }
    const PGTransactionStatusType st = PQtransactionStatus(c);
    if (st != PQTRANS_IDLE && st != PQTRANS_INTRANS) return;
    // The server's list, not ours: statements the module lost track of are deallocated too.
    PgResult names(PQexecParams(c,
                                "SELECT name FROM pg_prepared_statements"
                                " WHERE starts_with(name, $1) ORDER BY name",
                                1, nullptr, std::vector<const char*>{prefix_.c_str()}.data(), nullptr, nullptr, 0));
    if (PQresultStatus(names.get()) == PGRES_TUPLES_OK && PQntuples(names.get()) > 0) {
        RoundTrip trip(c);
        for (int i = 0; i < PQntuples(names.get()); ++i)
            trip.add({RoundTrip::Command::Query, "DEALLOCATE " + quotedName(PQgetvalue(names.get(), i, 0)), {},
                      nullptr, {}});
        trip.add({RoundTrip::Command::Sync, {}, {}, nullptr, {}});
        trip.go();
    }
    forget();
}

}  // namespace ordax::db::detail
