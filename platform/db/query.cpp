/*
 * Runs SQL text with named parameters as a dataset, writes edited rows back through an update
 * object, and calls stored routines. A change of the text closes the query and rebuilds its
 * parameters; opening binds them, keeps the server's result and decodes cells from it on demand.
 * To write a row, its statement is parsed anew, the guard checks the stored row unless it is an
 * insert, the write runs, and the guard records what the server then holds, all in one
 * transaction. The routine call stands apart and copies the first result row into its own
 * parameters.
 */
#include "platform/db/query.h"

#include <libpq-fe.h>

#include <unordered_map>

#include "platform/db/messages.h"
#include "platform/db/pg_bind.h"

namespace ordax::db {

namespace {

// Lowers ASCII letters only, so the bytes of a UTF-8 name outside ASCII stay as they are.
std::string lowerName(std::string_view n) {
    std::string k(n);
    for (char& ch : k)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch + 32);
    return k;
}

void refusePositional(const ParsedSql& p) {
    if (!p.positional.empty())
        throw DatasetError("Positional parameter " + p.positional +
                           " in a statement with named parameters; name it (:name) instead");
}

}  // namespace

// The callback captures this, so a Query has to stay at the address where it was built.
Query::Query(std::string databaseName) : dbName_(std::move(databaseName)), sql_([this] { sqlChanged(); }) {}

Query::Query(Connection& c) : dbName_(c.databaseName()), conn_(&c), sql_([this] { sqlChanged(); }) {}

// The handlers are dropped first so that none runs on an object being destroyed. Closing has to
// happen here, because in the base destructor the virtual doClose would no longer reach this
// class. An exception leaving a destructor would end the program, hence the empty catch; the last
// line detaches what an unfinished close left attached.
Query::~Query() {
    beforeClose = nullptr;
    afterClose = nullptr;
    try {
        close();
    } catch (...) {
    }
    if (attachedTo_) attachedTo_->detachDataset(this);
}

void Query::setDatabaseName(std::string n) {
    close();
    dbName_ = std::move(n);
    conn_ = nullptr;
}

void Query::setConnection(Connection& c) {
    close();
    conn_ = &c;
    dbName_ = c.databaseName();
}

// A connection given earlier is used only while it is alive; after that the lookup falls back to
// the name taken from it.
Connection* Query::connection() const {
    if (conn_ && Connection::alive(conn_)) return conn_;
    return &Connection::named(dbName_);
}

// Both pointers are cleared without detaching, so no later close or destructor calls into the
// connection that went away.
void Query::connectionGone(Connection* c) {
    if (conn_ == c) conn_ = nullptr;
    if (attachedTo_ == c) attachedTo_ = nullptr;
}

bool Query::canModify() const {
    return upd_ != nullptr || cachedUpdates();
}

// Parameters follow the names of the new text, and a name that was there before keeps its value
// whatever its case: going from :ID and :NAME to :id and :CITY keeps the first value and starts
// CITY empty. The map points into params_, so the new list is built aside and replaces the old one
// last.
void Query::sqlChanged() {
    close();
    parsed_ = parseSql(sql_.text());
    std::unordered_map<std::string, const Param*> before;
    before.reserve(size_t(params_.count()));
    for (const Param& p : params_) before.try_emplace(lowerName(p.name()), &p);
    Params fresh;
    for (const std::string& n : parsed_.names) {
        auto it = before.find(lowerName(n));
        fresh.add(it != before.end() ? *it->second : Param(n));
    }
    params_ = std::move(fresh);
}

Params& Query::params() {
    return params_;
}

// Shared by doOpen and execute. The binds hold addresses of the parameters' values, not copies, so
// params_ must not change until execBound returns.
PgResult Query::run() {
    if (isBlankSql(sql_.text())) throw DatasetError("No SQL statement available");
    refusePositional(parsed_);
    Connection* c = connection();
    std::vector<detail::Bind> binds;
    binds.reserve(parsed_.names.size());
    for (size_t i = 0; i < parsed_.names.size(); ++i) {
        // The list is built in the order of the names; look up by name only if someone changed it.
        const std::string& n = parsed_.names[i];
        const Param& p = i < size_t(params_.count()) && sameName(params_[int(i)].name(), n)
                             ? params_[int(i)]
                             : params_.byName(n);
        binds.push_back({&p.value(), p.dataType()});
    }
    return detail::execBound(*c, parsed_.text, binds, detail::Send::Varying);
}

void Query::doOpen(std::vector<ColumnInfo>& columns, int& sourceRows) {
    PgResult r = run();
    // Refused before any member is touched, so a command without rows leaves no half-opened state.
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw DatasetError("The statement returned no result set");
    Connection* c = connection();
    const int n = PQnfields(r.get());
    colTypes_.assign(size_t(n), FieldType::Text);
    columns.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        ColumnInfo& ci = columns[size_t(i)];
        ci.name = PQfname(r.get(), i);
        Oid oid = PQftype(r.get(), i);
        ci.type = detail::fieldTypeOf(oid);
        int mod = PQfmod(r.get(), i);
        // PostgreSQL sends the declared length of varchar and char plus 4: varchar(20) arrives as
        // 24. Without a declared length the modifier is -1 and the size stays unset.
        if ((oid == 1043 || oid == 1042) && mod > 4) ci.size = mod - 4;
        // For numeric, precision sits in the upper 16 bits and scale in the lower ones, again plus
        // 4: numeric(10,2) arrives as 655366, and 655362 splits into 10 and 2.
        if (oid == 1700 && mod > 4) {
            ci.precision = ((mod - 4) >> 16) & 0xffff;
            ci.scale = (mod - 4) & 0xffff;
        }
        colTypes_[size_t(i)] = ci.type;
    }
    dayFirst_ = c->dayFirstDates();
    sourceRows = PQntuples(r.get());
    // The guard reads the columns' origins from r, so this must come before r is moved into
    // result_.
    guard_.reset(r.get(), colTypes_);
    result_ = std::move(r);
    if (attachedTo_ != c) {
        if (attachedTo_) attachedTo_->detachDataset(this);
        c->attachDataset(this);
        attachedTo_ = c;
    }
}

void Query::doClose() {
    result_.reset();
    guard_.clear();
    if (attachedTo_) {
        attachedTo_->detachDataset(this);
        attachedTo_ = nullptr;
    }
}

Value Query::sourceValue(int row, int column) const {
    return detail::cellValue(result_.get(), row, column, colTypes_[size_t(column)], dayFirst_);
}

int64_t Query::execute() {
    PgResult r = run();
    const char* t = PQcmdTuples(r.get());
    // libpq gives an empty string for commands that count no rows, which stoll would reject with
    // an exception.
    rowsAffected_ = (t && *t) ? std::stoll(t) : 0;
    return rowsAffected_;
}

// Writes one row in the order check, write, record. An exception at any of these steps rolls back
// a transaction begun here, while one the host began is left for the host to end.
void Query::writeRow(UpdateKind kind, int64_t key, const std::vector<Value>& values,
                     const std::vector<Value>& oldValues) {
    if (!upd_) throw DatasetError("No update object to write the changes of '" + name + "'");
    std::string text = upd_->sql(kind).text();
    if (isBlankSql(text)) {
        // Nothing written: the row's values were set from a fresh read, so they are what the
        // next write of it is checked against.
        if (kind == UpdateKind::Modify) guard_.refreshed(key);
        return;
    }
    ParsedSql p = parseSql(text);
    refusePositional(p);
    std::vector<detail::Bind> binds;
    binds.reserve(p.names.size());
    for (const std::string& n : p.names) {
        std::string_view name(n);
        int col = -1;
        bool old = false;
        // :OLD_ID takes the committed value of column ID. If there is no column ID, the whole name
        // is tried, so a column really called OLD_ID still binds, with its current value.
        if (name.size() > 4 && sameName(name.substr(0, 4), "OLD_")) {
            col = dataColumn(name.substr(4));
            old = col >= 0;
        }
        if (col < 0) col = dataColumn(name);
        if (col < 0) throw DatasetError("Field '" + n + "' not found");
        const Value& v = old ? oldValues[size_t(col)] : values[size_t(col)];
        binds.push_back({&v, colTypes_.size() > size_t(col) ? colTypes_[size_t(col)] : FieldType::Unknown});
    }
    Connection& c = *connection();
    c.handle();
    // The check and the write belong together: without a transaction around them the lock would
    // end before the write.
    const bool own = !c.inTransaction();
    if (own) c.startTransaction();
    try {
        // An insert has no stored row yet to lock or compare.
        if (kind != UpdateKind::Insert) guard_.check(c, text, key, oldValues);
        PgResult r = detail::execBound(c, p.text, binds, detail::Send::Varying);
        // A write that finds no row must never pass for a success.
        std::string_view tag = PQcmdStatus(r.get());
        const char* cnt = PQcmdTuples(r.get());
        bool dml = tag.rfind("UPDATE", 0) == 0 || tag.rfind("DELETE", 0) == 0 || tag.rfind("INSERT", 0) == 0;
        if (dml && cnt && std::string_view(cnt) == "0")
            throw DbError(kind == UpdateKind::Insert ? kRowNotInsertedMessage : kRowDeletedMessage,
                          kSqlStateRowChanged);
        // Read back inside the same transaction, after the write and before the commit, so that no
        // other session's change can be taken for this one's.
        guard_.written(c, text, kind == UpdateKind::Delete, key, values);
        if (own) c.commit();
    } catch (...) {
        if (own) c.rollback();
        throw;
    }
}

// The modify statement serves only to name the table; it is not run. The row lock lasts until the
// transaction ends, so the caller's own statement must follow in that same transaction.
void Query::lockCurrentRow() {
    if (!active() || isEmpty() || !upd_) return;
    const std::string text = upd_->modifySql.text();
    if (isBlankSql(text)) return;
    guard_.check(*connection(), text, currentRowKey(), currentOldValues());
}

std::vector<std::string> Query::guardedColumns() {
    if (!active() || !upd_) return {};
    const std::string text = upd_->modifySql.text();
    if (isBlankSql(text)) return {};
    return guard_.guardedColumns(*connection(), text);
}

// ---------------------------------------------------------------- StoredProc

namespace {
// Accepts unquoted ASCII identifiers joined by dots. start is true where a new part must begin,
// which refuses "a..b", ".a", "a." and "1a" alike.
bool validRoutineName(std::string_view n) {
    if (n.empty()) return false;
    bool start = true;
    for (char c : n) {
        bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bool digit = (c >= '0' && c <= '9') || c == '$';
        if (c == '.') {
            if (start) return false;
            start = true;
        } else if (start) {
            if (!alpha) return false;
            start = false;
        } else if (!alpha && !digit) {
            return false;
        }
    }
    return !start;
}
}  // namespace

StoredProc::StoredProc(std::string routineName, std::string databaseName)
    : routine_(std::move(routineName)), dbName_(std::move(databaseName)) {}

StoredProc::StoredProc(std::string routineName, Connection& c)
    : routine_(std::move(routineName)), dbName_(c.databaseName()), conn_(&c) {}

void StoredProc::execute() {
    // The name is joined into the SQL text, since a routine name cannot be sent as a parameter, so
    // it is checked before any text is built.
    if (!validRoutineName(routine_)) throw DatasetError("Invalid routine name '" + routine_ + "'");
    Connection& c = conn_ && Connection::alive(conn_) ? *conn_ : Connection::named(dbName_);
    std::string sql = (procedure ? "CALL " : "SELECT * FROM ") + routine_ + "(";
    std::vector<detail::Bind> binds;
    // Static because binds keep its address until the call is made.
    static const Value kNull;
    for (const Param& p : params_) {
        bool in = p.direction() == ParamDirection::Input || p.direction() == ParamDirection::InputOutput;
        bool out = p.direction() == ParamDirection::Output;
        // An output parameter is an argument only in CALL; a Result parameter is never one.
        if (!in && !(procedure && out)) continue;
        if (!binds.empty()) sql += ", ";
        // Numbered by what is bound, not by position in params_. With input, output, input, a
        // function gets $1, $2 and a procedure $1, $2, $3, the second being null.
        sql += "$" + std::to_string(binds.size() + 1);
        binds.push_back({in ? &p.value() : &kNull, p.dataType()});
    }
    sql += ")";
    PgResult r = detail::execBound(c, sql, binds, detail::Send::Varying);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0) return;
    const int nf = PQnfields(r.get());
    int nextOut = 0;
    for (Param& p : params_) {
        if (p.direction() == ParamDirection::Input) continue;
        int col = -1;
        for (int i = 0; i < nf; ++i)
            if (sameName(PQfname(r.get(), i), p.name())) col = i;
        // Without a column of its name, a Result takes column 0 and another parameter the column
        // at its position among the non-input ones. nextOut advances for matched parameters too,
        // so a third output falls back to column 2.
        if (col < 0) col = p.direction() == ParamDirection::Result ? 0 : nextOut;
        ++nextOut;
        // With fewer columns than outputs, the parameters left over keep the value they had.
        if (col >= nf) continue;
        FieldType t = detail::fieldTypeOf(PQftype(r.get(), col));
        p.setValue(detail::cellValue(r.get(), 0, col, t, c.dayFirstDates()));
    }
}

}  // namespace ordax::db
