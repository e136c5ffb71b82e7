#pragma once
// Internal: keeps two sessions from undoing each other's work through an update object.
//
// Before a dataset writes a modify or delete of a row it read, the guard locks that row in the
// table the statement writes (FOR UPDATE, with the connection's bounded lock wait) and compares the
// table's columns that the dataset read with the values it read. A row changed or deleted since
// then refuses the write with a message telling the user to reload; nothing is written.
//
// Which columns to compare comes from the server: a result column that reads a table column
// unchanged reports that table and column (also through subqueries), so no statement has to be
// written for it. The row is found by the table's primary key. A statement on a table without a
// primary key, or whose key the dataset does not read, is written unguarded.
//
// After the dataset's own write the guard reads the row back, because what is stored can differ
// from what was sent (defaults, COALESCE, triggers, rounding); those values are what the next
// write of the row is compared with, once the write is committed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sql.h"

typedef struct pg_result PGresult;

namespace ordax::db {
class Connection;
}

namespace ordax::db::detail {

class RowGuard {
  public:
    // A result was read: remembers where its columns come from and forgets every row version.
    void reset(const PGresult* r, const std::vector<FieldType>& types);
    void clear();

    // Locks and checks the row before a modify or delete. statement: the text about to run (its
    // target table is read from it). Throws DbError when the row changed or is gone.
    void check(Connection& c, std::string_view statement, int64_t rowKey,
               const std::vector<Value>& oldValues);
    // After the row was written: reads the stored values back (values: the row's new values, for
    // its key). A delete forgets the row.
    void written(Connection& c, std::string_view statement, bool deleted, int64_t rowKey,
                 const std::vector<Value>& values);
    // The row's values were set from a fresh read without a write: compare with them from now on.
    void refreshed(int64_t rowKey);
    // One result column of the row was written by a statement of the form's own and holds this
    // value now: the next check compares that column with it.
    void stored(int64_t rowKey, int column, const Value& value);
    // The result columns the check compares for a write by this statement (by their result names).
    std::vector<std::string> guardedColumns(Connection& c, std::string_view statement);
    // The row's committed values were read again: compare with them, now.
    void forget(int64_t rowKey) {
        versions_.erase(rowKey);
        pending_.erase(rowKey);
    }

    // Versions read back during an apply become the rows' versions when it is committed; an apply
    // that failed (rolled back) leaves the earlier ones.
    void applying() { pending_.clear(); }
    void committed();

  private:
    struct Table {
        bool usable = false;
        std::string lockSql;       // SELECT <guarded> FROM <table> WHERE <key> FOR UPDATE
        std::string qualified;     // the table's name as the server prints it
        std::vector<int> guarded;  // result columns compared, in the order of lockSql's columns
        std::vector<int> keys;     // result columns of the primary key, in the order of its binds
    };
    const Table* tableOf(Connection& c, std::string_view statement);
    // The row's stored values of the guarded columns; nullopt when the row is gone.
    std::optional<std::vector<Value>> readRow(Connection& c, const Table& t,
                                              const std::vector<Value>& rowValues, bool lock);

    std::vector<unsigned> originTable_;
    std::vector<int> originColumn_;
    std::vector<std::string> names_;
    std::vector<FieldType> types_;
    std::map<std::string, Table> tables_;  // by the statement's spelling of the target table
    // Per row key and result column: the values the table held after our last committed write
    // (a column without one, or a row without any, compares with the dataset's committed values).
    using Version = std::vector<std::optional<Value>>;
    std::map<int64_t, Version> versions_;
    std::map<int64_t, std::optional<Version>> pending_;
};

// The table a write statement works on: "UPDATE [ONLY] t", "DELETE FROM [ONLY] t",
// "INSERT INTO t" after leading blanks and comments; empty for anything else.
std::string targetTable(std::string_view statement);

}  // namespace ordax::db::detail
