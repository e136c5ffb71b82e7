#pragma once
// Re-sorting a grid's query when the user clicks a column title. The statement is edited at two
// comment markers: conditions go after "/* Clausula WHERE */", the sort after
// "/* Clausula ORDER BY */". The sort names the clicked field exactly as the server returned it,
// in double quotes.
#include <string>
#include <string_view>

#include "platform/db/query.h"

namespace ordax::framework {

inline constexpr std::string_view kClausulaWhere = "/* Clausula WHERE */";
inline constexpr std::string_view kClausulaOrderBy = "/* Clausula ORDER BY */";
inline constexpr std::string_view kOrderAsc = " ASC /* ORDER ASC */";
inline constexpr std::string_view kOrderDesc = " DESC /* ORDER DESC */";

// A column name as a quoted identifier (inner double quotes doubled).
std::string NomeEntreAspas(std::string_view campo);

// Index of the last line holding the marker; -1 when there is none (a marker on the very first
// line counts as none, the statement's own text starts there).
int UltimaLinhaCom(const db::SqlLines& sql, std::string_view marcador);

// The statement text sorted by a column, cutting at the first ORDER BY marker or wrapping the
// whole text in a sub-select when it has none. With alternaDirecao the sort goes descending when
// the text already holds an ascending sort on this column, otherwise ascending; without it no
// direction is written.
std::string TextoOrdenado(const std::string& sql, std::string_view campo, bool alternaDirecao);

// Sorts the query by the column (text variant, no direction) and reopens it. When the query is a
// first-generation list's filter query, the list remembers the sort for its filter dialog.
void OrdenaPelaColuna(db::Query& query, std::string_view campo);

// The line variant of the sort (lists, editors, consult forms, lookups) is OrdenaPorTitulo.
}  // namespace ordax::framework
