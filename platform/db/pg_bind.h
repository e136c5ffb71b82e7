#pragma once
// Internal: running statements with typed parameters.
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/sql.h"

namespace ordax::db::detail {

// One parameter: its value and the declared type (used for the type of a NULL).
struct Bind {
    const Value* value;
    FieldType type;
};

// Runs sql ($1..$n) with the parameters; throws DbError unless the result is a success.
PgResult execBound(PGconn* c, const std::string& sql, const std::vector<Bind>& binds);

// Column type of a result column from its type OID.
FieldType fieldTypeOf(unsigned oid);

// A result cell as a typed value. dayFirst: the session prints dates day first.
Value cellValue(const PGresult* r, int row, int col, FieldType type, bool dayFirst);

}  // namespace ordax::db::detail
