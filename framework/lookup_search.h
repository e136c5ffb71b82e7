#pragma once
// The search condition of the lookup dialogs. The column is compared on its text form (numbers
// with a decimal comma, dates as dd/mm/yyyy), so any column type can be searched with what the
// user types; the typed value is always a bound parameter, and "%" and "_" in it match literally.
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace ordax::framework {

// Case options of the search panel.
enum class ModoCaixa { Maiusculas, Minusculas, Identico };

// Bound parameters a caller gives for its own statement: name and value.
using ParametrosSQL = std::vector<std::pair<std::string, db::Value>>;

// Name of the parameter that carries the typed value (callers must not use it).
inline constexpr const char* kParametroPesquisa = "ORDAX_VALOR_PESQUISA";

struct CondicaoPesquisa {
    std::string sql;  // "<column expression> <predicate>" with :ORDAX_VALOR_PESQUISA
    db::Value valor;  // the value to bind
};

// The column's text form for the search, as SQL.
std::string ExpressaoTexto(const std::string& coluna, db::FieldType tipo);

// Escapes the LIKE wildcards of a typed text (backslash is the escape character).
QString EscapaLike(const QString& texto);

// Builds the condition for one column: operator "Contendo", "Iniciado", "Finalizado" or one of
// "=", "<", "<=", ">", ">=", "<>"; the value is trimmed and cased by the mode.
CondicaoPesquisa MontaCondicaoPesquisa(const std::string& coluna, db::FieldType tipo, const QString& operador,
                                       ModoCaixa modo, const QString& texto);

// Replaces the previous condition after the WHERE marker with "WHERE <condicoes>" (nothing when
// empty) and binds the value. The lines between the WHERE marker and the ORDER BY marker are the
// condition's own.
void AplicaCondicao(db::Query& query, const std::string& condicoes);

// Gives the caller's parameters their values.
void AplicaParametros(db::Query& query, const ParametrosSQL& parametros);

}  // namespace ordax::framework
