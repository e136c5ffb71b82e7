/*
 * Runs SQL with named arguments on a connection, returns the result as rows, and keeps a list of
 * the living Statement objects. Every query goes through all(), where runBound matches arguments
 * to names and executes; one, atMostOne and run then only check the row count or read the affected
 * count. Plain text is sent as Varying and a Statement as Catalogued, which is the only difference
 * between the overload pairs. Statements enter and leave the shared list in their constructor and
 * destructor, under one mutex.
 */
#include "platform/db/statement.h"

#include <libpq-fe.h>

#include <algorithm>
#include <mutex>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/pg_bind.h"
#include "platform/db/sql.h"

namespace ordax::db {

namespace {

std::shared_ptr<const PGresult> runBound(Connection& c, std::string_view sql, const Args& args,
                                         detail::Send how) {
    // Names are checked in both directions before anything is sent: an argument the text does not
    // use is refused here, and a name without an argument in the loop below.
    const ParsedSql parsed = parseSql(sql);
    for (const Arg& a : args)
        if (std::none_of(parsed.names.begin(), parsed.names.end(),
                         [&](const std::string& n) { return sameName(n, a.name); }))
            throw DatasetError("Parameter '" + a.name + "' is not in the statement");
    std::vector<detail::Bind> binds;
    binds.reserve(parsed.names.size());
    for (const std::string& name : parsed.names) {
        auto it =
            std::find_if(args.begin(), args.end(), [&](const Arg& a) { return sameName(a.name, name); });
        if (it == args.end()) throw DatasetError("Parameter '" + name + "' has no value");
        // Binds follow the order of parsed.names, since entry 0 supplies $1. Each holds a pointer
        // to the caller's value, so args must stay alive until execBound returns.
        binds.push_back({&it->value, FieldType::Unknown});
    }
    // release() gives up ownership so that the shared pointer alone frees the result. The cast is
    // needed because PQclear takes a non-const pointer.
    PgResult r = detail::execBound(c, parsed.text, binds, how);
    return std::shared_ptr<const PGresult>(r.release(),
                                           [](const PGresult* p) { PQclear(const_cast<PGresult*>(p)); });
}

std::mutex& catalogueMutex() {
    // Created on first use, so statements with static storage can register whatever the
    // initialization order, and never destroyed, so late destructors can still lock it.
    static auto* m = new std::mutex();
    return *m;
}
// Never destroyed: statements of a library unloaded late still find it at their destruction.
std::vector<const Statement*>& catalogue() {
    static auto* list = new std::vector<const Statement*>();
    return *list;
}

}  // namespace

int Row::columnCount() const {
    return PQnfields(r_.get());
}

std::string Row::columnName(int column) const {
    const char* n = PQfname(r_.get(), column);
    // libpq returns null for a column number out of range; that becomes an empty name.
    return n ? n : "";
}

Value Row::operator[](int column) const {
    if (column < 0 || column >= columnCount())
        throw DatasetError("Column " + std::to_string(column) + " out of range");
    return detail::cellValue(r_.get(), row_, column, detail::fieldTypeOf(PQftype(r_.get(), column)),
                             dayFirst_);
}

Value Row::operator[](std::string_view column) const {
    // When several columns share a name, as after a join, the first one is returned; the others
    // need their index.
    for (int i = 0, n = columnCount(); i < n; ++i)
        if (sameName(PQfname(r_.get(), i), column)) return (*this)[i];
    throw DatasetError("Column '" + std::string(column) + "' not found");
}

int Rows::size() const {
    return PQntuples(r_.get());
}

Row Rows::operator[](int row) const {
    if (row < 0 || row >= size()) throw DatasetError("Row " + std::to_string(row) + " out of range");
    return Row(r_, row, dayFirst_);
}

int64_t Rows::affected() const {
    const char* n = PQcmdTuples(const_cast<PGresult*>(r_.get()));
    // The count is an empty string for commands that have none, such as CREATE TABLE, and
    // std::stoll would throw on it.
    return (n && *n) ? std::stoll(n) : 0;
}

Rows all(Connection& c, std::string_view sql, const Args& args) {
    auto r = runBound(c, sql, args, detail::Send::Varying);
    return Rows(std::move(r), c.dayFirstDates());
}

Rows all(Connection& c, const Statement& s, const Args& args) {
    auto r = runBound(c, s.text(), args, detail::Send::Catalogued);
    return Rows(std::move(r), c.dayFirstDates());
}

namespace {

Row exactlyOne(Rows rows) {
    // Checked after execution: a statement that wrote something has already run when this throws.
    if (rows.size() != 1) throw DatasetError("Expected exactly one row, got " + std::to_string(rows.size()));
    return rows[0];
}

std::optional<Row> noneOrOne(Rows rows) {
    if (rows.size() > 1) throw DatasetError("Expected at most one row, got " + std::to_string(rows.size()));
    // No row is a normal outcome here, while two or more are refused instead of silently taking
    // the first.
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

}  // namespace

Row one(Connection& c, std::string_view sql, const Args& args) {
    return exactlyOne(all(c, sql, args));
}

Row one(Connection& c, const Statement& s, const Args& args) {
    return exactlyOne(all(c, s, args));
}

std::optional<Row> atMostOne(Connection& c, std::string_view sql, const Args& args) {
    return noneOrOne(all(c, sql, args));
}

std::optional<Row> atMostOne(Connection& c, const Statement& s, const Args& args) {
    return noneOrOne(all(c, s, args));
}

int64_t run(Connection& c, std::string_view sql, const Args& args) {
    return all(c, sql, args).affected();
}

int64_t run(Connection& c, const Statement& s, const Args& args) {
    return all(c, s, args).affected();
}

Statement::Statement(std::string name, std::string text, std::vector<MarkerSample> markers)
    : name_(std::move(name)), text_(std::move(text)), markers_(std::move(markers)) {
    // The object is listed by its address, so the destructor must take out that same address
    // before the memory goes away.
    std::lock_guard lock(catalogueMutex());
    catalogue().push_back(this);
}

Statement::~Statement() {
    std::lock_guard lock(catalogueMutex());
    auto& list = catalogue();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<const Statement*> statementCatalogue() {
    std::lock_guard lock(catalogueMutex());
    // The copy is made while the lock is held, so callers can walk it freely. The pointers do not
    // keep the statements alive.
    return catalogue();
}

}  // namespace ordax::db
