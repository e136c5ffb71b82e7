#pragma once
// The line-based title-click sort: a query's statement loses its old sort (the last line holding
// "/* Clausula ORDER BY */" and every line after it; a marker on the first line does not count),
// gets the marker line and an ORDER BY on the clicked column, and reopens.
#include <QString>

namespace ordax::db {
class Query;
}

namespace ordax::framework {

// When a "/* Clausula WHERE */" line goes in before the sort (a later filter rewrites from there).
enum class MarcaWhere {
    Nunca,
    SemOrderBy,  // when no old sort was found
    SemWhere,    // when the whole statement lacks the WHERE marker
};

// `direcao`: appended to the column (" ASC", " DESC"), or empty.
void OrdenaPorTitulo(db::Query& query, const QString& campo, MarcaWhere marca, const QString& direcao = {});

}  // namespace ordax::framework
