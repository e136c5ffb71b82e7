#pragma once
// Internal: running statements with typed parameters.
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/prepared.h"
#include "platform/db/sql.h"

namespace ordax::db::detail {

// One parameter: its value and the declared type (used for the type of a NULL).
struct Bind {
    const Value* value;
    FieldType type;
};

// Runs sql ($1..$n) with the parameters on the connection's session (opening it when needed);
// throws DbError unless the result is a success. Statements other than session commands are
// prepared on the session (unless its parameters say not to) and wait a bounded time for locked
// rows, in a transaction or not.
PgResult execBound(Connection& c, const std::string& sql, const std::vector<Bind>& binds, Send how);

// Column type of a result column from its type OID.
FieldType fieldTypeOf(unsigned oid);

// A result cell as a typed value. dayFirst: the session prints dates day first.
Value cellValue(const PGresult* r, int row, int col, FieldType type, bool dayFirst);

}  // namespace ordax::db::detail
