/*
 * Rewrites a query's SQL text so that it sorts by one column, then reopens it. Everything from the
 * first ORDER BY marker on is replaced, so repeated sorts swap the old order instead of nesting
 * another sub-select.
 */
#include "framework/title_sort.h"

#include <QString>

#include "framework/tf_entry_grid2.h"
#include "framework/wait_cursor.h"

namespace ordax::framework {

std::string NomeEntreAspas(std::string_view campo) {
    std::string out = "\"";
    for (char c : campo) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

int UltimaLinhaCom(const db::SqlLines& sql, std::string_view marcador) {
    for (int i = sql.count() - 1; i > 0; --i)
        if (sql[i].find(marcador) != std::string::npos) return i;
    return -1;
}

static bool containsNoCase(const std::string& text, const std::string& what) {
    return QString::fromStdString(text).contains(QString::fromStdString(what), Qt::CaseInsensitive);
}

std::string TextoOrdenado(const std::string& sql, std::string_view campo, bool alternaDirecao) {
    const std::string quoted = NomeEntreAspas(campo);
    std::string direcao;
    if (alternaDirecao) {
        // Looks for the whole tail an earlier call wrote, direction comment included: after an
        // ascending sort on "NOME" the next call writes DESC, and the one after that ASC again.
        const bool ascendente = containsNoCase(sql, "ORDER BY " + quoted + std::string(kOrderAsc));
        direcao = std::string(ascendente ? kOrderDesc : kOrderAsc);
    }
    std::string base;
    const size_t at = sql.find(kClausulaOrderBy);
    if (at != std::string::npos) {
        base = sql.substr(0, at);
        while (!base.empty() && (base.back() == '\n' || base.back() == '\r')) base.pop_back();
    } else {
        // The line break before ") X" keeps a trailing line comment from swallowing it.
        base = "SELECT * FROM (\n" + sql + "\n) X";
    }
    // Writing the marker back gives the next call its cut point.
    return base + "\n" + std::string(kClausulaOrderBy) + "\nORDER BY " + quoted + direcao;
}

void OrdenaPelaColuna(db::Query& query, std::string_view campo) {
    WaitCursor wait;
    query.close();
    query.sql().setText(TextoOrdenado(query.sql().text(), campo, false));
    query.open();
    // Reached only when open did not throw, so a sort that fails is not remembered.
    TF_EntryGrid2::LembraOrdenacao(query, std::string(campo));
}

}  // namespace ordax::framework
