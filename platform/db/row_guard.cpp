/*
 * Detects whether a row was changed or deleted by another session between its reading and its
 * writing. The table named in the write statement is looked up in the catalog and matched to the
 * result's columns by origin, which yields a SELECT by primary key. A check runs it with a row
 * lock and compares each column with the expected value; after the write it runs again without the
 * lock to learn what the server stored. Those values wait in pending_ and become the expected ones
 * only when committed() is called. reset must come first, as without column origins nothing is
 * checked.
 */
#include "platform/db/row_guard.h"

#include <libpq-fe.h>

#include "platform/db/connection.h"
#include "platform/db/messages.h"
#include "platform/db/pg_bind.h"

namespace ordax::db::detail {

namespace {

// Columns of the table, each with whether it belongs to the primary key.
const char* const kCatalogSql =
    "SELECT c.oid, c.oid::regclass::text, a.attnum, quote_ident(a.attname), a.attname,\n"
    "       COALESCE(a.attnum = ANY (i.indkey), false)\n"
    "  FROM pg_catalog.pg_class c\n"
    "  JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped\n"
    "  LEFT JOIN pg_catalog.pg_index i ON i.indrelid = c.oid AND i.indisprimary\n"
    " WHERE c.oid = pg_catalog.to_regclass($1)\n"
    " ORDER BY a.attnum";

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// Bytes from 0x80 up count as letters, so an identifier with UTF-8 characters stays one word.
bool wordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// Reads the statement word by word, skipping blanks and comments.
class Words {
  public:
    explicit Words(std::string_view s) : s_(s) {}
    // The next word: an identifier chain ("a.b", "\"Odd\".b") or a single other character.
    std::string next() {
        skip();
        if (i_ >= s_.size()) return {};
        const size_t start = i_;
        while (i_ < s_.size()) {
            if (s_[i_] == '"') {
                size_t j = i_ + 1;
                // A doubled quote belongs to the name and is stepped over in pairs; a single one
                // ends it. In "a""b" the pair at 2 and 3 is skipped and the quote at 5 closes the
                // name.
                while (j < s_.size() && !(s_[j] == '"' && (j + 1 >= s_.size() || s_[j + 1] != '"')))
                    j += s_[j] == '"' ? 2 : 1;
                // An unclosed quote runs to the end of the text; the min keeps the position inside
                // it.
                i_ = std::min(j + 1, s_.size());
            } else if (wordChar(s_[i_])) {
                while (i_ < s_.size() && wordChar(s_[i_])) ++i_;
            } else {
                break;
            }
            if (i_ < s_.size() && s_[i_] == '.')
                ++i_;
            else
                break;
        }
        // Nothing matched, so one character is taken as a word; this makes every call advance
        // until the text ends.
        if (i_ == start) ++i_;
        return std::string(s_.substr(start, i_ - start));
    }

  private:
    void skip() {
        while (i_ < s_.size()) {
            if (blank(s_[i_])) {
                ++i_;
            } else if (s_.substr(i_, 2) == "--") {
                size_t nl = s_.find('\n', i_);
                i_ = nl == std::string_view::npos ? s_.size() : nl + 1;
            } else if (s_.substr(i_, 2) == "/*") {
                int depth = 1;
                i_ += 2;
                while (i_ < s_.size() && depth > 0) {
                    if (s_.substr(i_, 2) == "/*")
                        ++depth, i_ += 2;
                    else if (s_.substr(i_, 2) == "*/")
                        --depth, i_ += 2;
                    else
                        ++i_;
                }
            } else {
                break;
            }
        }
    }
    std::string_view s_;
    size_t i_ = 0;
};

// One SQLSTATE serves both refusals, changed and deleted; the detail names the table and, for a
// changed row, the column that differs.
DbError refusal(const char* message, const std::string& table, std::string detail = {}) {
    return DbError(message, kSqlStateRowChanged, message,
                   detail.empty() ? "tabela " + table : detail + " (tabela " + table + ")");
}

}  // namespace

// Returns the name as spelled, schema and quotes included: "UPDATE ONLY ven.item SET ..." gives
// ven.item. Any other opening word, WITH among them, gives an empty string, and tableOf then finds
// no table.
std::string targetTable(std::string_view statement) {
    Words w(statement);
    std::string first = w.next();
    std::string name;
    if (sameName(first, "UPDATE")) {
        name = w.next();
    } else if (sameName(first, "DELETE") || sameName(first, "INSERT")) {
        std::string into = w.next();
        if (!sameName(into, sameName(first, "DELETE") ? "FROM" : "INTO")) return {};
        name = w.next();
    } else {
        return {};
    }
    if (sameName(name, "ONLY")) name = w.next();
    if (name.empty() || !(wordChar(name[0]) || name[0] == '"')) return {};
    return name;
}

// Copies all it needs from the result, so the guard does not depend on how long the result lives.
// libpq reports origin 0 for a computed column, which therefore never matches a table's column.
void RowGuard::reset(const PGresult* r, const std::vector<FieldType>& types) {
    clear();
    const int n = r ? PQnfields(r) : 0;
    for (int i = 0; i < n; ++i) {
        originTable_.push_back(PQftable(r, i));
        originColumn_.push_back(PQftablecol(r, i));
        names_.emplace_back(PQfname(r, i));
    }
    types_ = types;
}

void RowGuard::clear() {
    originTable_.clear();
    originColumn_.clear();
    names_.clear();
    types_.clear();
    tables_.clear();
    versions_.clear();
    pending_.clear();
}

// Works out the lock statement once per table name and keeps it until the next reset or clear. An
// unusable table is remembered as well, so the catalog is not asked again for each row. Null means
// that the row cannot be checked.
const RowGuard::Table* RowGuard::tableOf(Connection& c, std::string_view statement) {
    const std::string name = targetTable(statement);
    if (name.empty() || originTable_.empty()) return nullptr;
    auto it = tables_.find(name);
    if (it == tables_.end()) {
        Table t;
        const Value arg(name);
        // to_regclass gives null for an unknown name, so no rows come back, no keys are found and
        // the table ends up unusable.
        PgResult r = execBound(c, kCatalogSql, {Bind{&arg, FieldType::Text}}, Send::Catalogued);
        std::string columns, where;
        bool keyMissing = false;
        for (int row = 0; row < PQntuples(r.get()); ++row) {
            const unsigned oid = unsigned(std::stoul(PQgetvalue(r.get(), row, 0)));
            t.qualified = PQgetvalue(r.get(), row, 1);
            const int attnum = std::stoi(PQgetvalue(r.get(), row, 2));
            const std::string quoted = PQgetvalue(r.get(), row, 3);
            const std::string_view attname = PQgetvalue(r.get(), row, 4);
            const bool key = *PQgetvalue(r.get(), row, 5) == 't';
            // A column of the same table read through another alias (a master row joined to
            // its detail) reports the same origin: only the column under its own name counts.
            int col = -1;
            for (size_t j = 0; j < originTable_.size() && col < 0; ++j)
                if (originTable_[j] == oid && originColumn_[j] == attnum && sameName(names_[j], attname))
                    col = int(j);
            if (key) {
                // Without every primary key column in the result, the WHERE could match several
                // rows, so one missing column rules the table out.
                if (col < 0)
                    keyMissing = true;
                else {
                    where +=
                        (t.keys.empty() ? "" : " AND ") + quoted + " = $" + std::to_string(t.keys.size() + 1);
                    // The position in keys is the parameter number: a key of pedido and item gives
                    // "pedido = $1 AND item = $2", and readRow binds in this same order.
                    t.keys.push_back(col);
                }
            }
            // The select list and guarded grow together, so column i of the row read back belongs
            // to result column guarded[i].
            if (col >= 0) {
                columns += (t.guarded.empty() ? "" : ", ") + quoted;
                t.guarded.push_back(col);
            }
        }
        t.usable = !keyMissing && !t.keys.empty();
        if (t.usable) t.lockSql = "SELECT " + columns + " FROM " + t.qualified + " WHERE " + where;
        it = tables_.emplace(name, std::move(t)).first;
    }
    return it->second.usable ? &it->second : nullptr;
}

// Returns the guarded columns in the order of t.guarded, or nothing when no row has that key. A
// null key value also gives nothing, without a query, since "= NULL" matches no row.
std::optional<std::vector<Value>> RowGuard::readRow(Connection& c, const Table& t,
                                                    const std::vector<Value>& rowValues, bool lock) {
    std::vector<Bind> binds;
    for (int k : t.keys) {
        if (rowValues[size_t(k)].isNull()) return std::nullopt;
        binds.push_back({&rowValues[size_t(k)], types_[size_t(k)]});
    }
    PgResult r;
    if (!lock) {
        r = execBound(c, t.lockSql, binds, Send::Varying);
    } else {
        // The wait for another session's lock is bounded for this statement only; a transaction
        // the host began keeps its own setting afterwards.
        const std::string previous = c.limitLockWait();
        try {
            r = execBound(c, t.lockSql + " FOR UPDATE", binds, Send::Varying);
        } catch (const DbError& e) {
            // Only the lock timeout gets a message for the user; other errors pass on unchanged.
            if (e.sqlState() == kSqlStateLockTimeout)
                throw DbError(kLockTimeoutMessage, kSqlStateLockTimeout, kLockTimeoutMessage,
                              "tabela " + t.qualified);
            throw;
        }
        c.restoreLockWait(previous);
    }
    if (PQntuples(r.get()) == 0) return std::nullopt;
    std::vector<Value> out;
    out.reserve(t.guarded.size());
    const bool dayFirst = c.dayFirstDates();
    // Decoded with the types of the opened result, so that the comparison in check sets like
    // against like.
    for (size_t i = 0; i < t.guarded.size(); ++i)
        out.push_back(cellValue(r.get(), 0, int(i), types_[size_t(t.guarded[i])], dayFirst));
    return out;
}

// Returns quietly if the row matches or its table cannot be checked, and throws otherwise. The row
// is locked before it is compared, so it cannot change between the comparison and the write while
// the transaction lasts.
void RowGuard::check(Connection& c, std::string_view statement, int64_t rowKey,
                     const std::vector<Value>& oldValues) {
    const Table* t = tableOf(c, statement);
    if (!t) return;
    std::optional<std::vector<Value>> now = readRow(c, *t, oldValues, true);
    if (!now) throw refusal(kRowDeletedMessage, t->qualified);
    const auto version = versions_.find(rowKey);
    for (size_t i = 0; i < t->guarded.size(); ++i) {
        const size_t col = size_t(t->guarded[i]);
        // A value recorded from this dataset's own committed write takes precedence over
        // oldValues. If 7 was written and a trigger stored 8, the next check expects 8 and does
        // not mistake the trigger's work for another session's.
        const bool known = version != versions_.end() && col < version->second.size() && version->second[col];
        const Value& expected = known ? *version->second[col] : oldValues[col];
        if (!((*now)[i] == expected))
            throw refusal(kRowChangedMessage, t->qualified, "coluna " + names_[col]);
    }
}

// Looks the row up by its new values, so a write that changed the primary key still finds it. No
// lock is asked for, as the write already holds one.
void RowGuard::written(Connection& c, std::string_view statement, bool deleted, int64_t rowKey,
                       const std::vector<Value>& values) {
    if (deleted) {
        pending_[rowKey] = std::nullopt;
        return;
    }
    const Table* t = tableOf(c, statement);
    if (!t) return;
    const std::optional<std::vector<Value>> now = readRow(c, *t, values, false);
    if (!now) {
        pending_[rowKey] = std::nullopt;
        return;
    }
    // Sized for all result columns; those outside the guard stay empty, and check falls back to
    // oldValues for them.
    Version v(names_.size());
    for (size_t i = 0; i < t->guarded.size(); ++i) v[size_t(t->guarded[i])] = (*now)[i];
    pending_[rowKey] = std::move(v);
}

// An empty entry makes the commit drop the recorded version, after which check compares with
// oldValues again.
void RowGuard::refreshed(int64_t rowKey) {
    pending_[rowKey] = std::nullopt;
}

// Replaces a value only where one is already recorded; a row or column without one stays so. Both
// maps are updated, since a pending version would otherwise bring the former value back at commit.
void RowGuard::stored(int64_t rowKey, int column, const Value& value) {
    const auto take = [&](Version& v) {
        if (size_t(column) < v.size() && v[size_t(column)]) v[size_t(column)] = value;
    };
    if (auto it = versions_.find(rowKey); it != versions_.end()) take(it->second);
    if (auto it = pending_.find(rowKey); it != pending_.end() && it->second) take(*it->second);
}

std::vector<std::string> RowGuard::guardedColumns(Connection& c, std::string_view statement) {
    std::vector<std::string> out;
    if (const Table* t = tableOf(c, statement))
        for (int col : t->guarded) out.push_back(names_[size_t(col)]);
    return out;
}

// Until this call, written and refreshed have touched only pending_, so versions_ still describes
// the last committed state. An entry with values replaces the row's version, an empty one removes
// it.
void RowGuard::committed() {
    for (auto& [key, values] : pending_) {
        if (values)
            versions_[key] = std::move(*values);
        else
            versions_.erase(key);
    }
    pending_.clear();
}

}  // namespace ordax::db::detail
