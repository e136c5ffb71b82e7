/*
 * Turns a column, an operator and a typed text into one SQL predicate plus the value to bind, and
 * splices a finished condition into a marked statement. MontaCondicaoPesquisa wraps the column's
 * text form in the chosen case function and shapes the value to match. AplicaCondicao changes
 * statement lines only; the value travels separately in the returned struct.
 */
#include "framework/lookup_search.h"

#include "framework/title_sort.h"

namespace ordax::framework {

std::string ExpressaoTexto(const std::string& coluna, db::FieldType tipo) {
    const std::string c = NomeEntreAspas(coluna);
    switch (tipo) {
        case db::FieldType::Text:
            return c;
        case db::FieldType::Date:
            return "to_char(" + c + ", 'DD/MM/YYYY')";
        case db::FieldType::DateTime:
            return "to_char(" + c + ", 'DD/MM/YYYY HH24:MI:SS')";
        case db::FieldType::Float:
        case db::FieldType::Numeric:
            return "replace(CAST(" + c + " AS text), '.', ',')";
        default:
            return "CAST(" + c + " AS text)";
    }
}

QString EscapaLike(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    for (QChar ch : texto) {
        // The backslash is escaped too, or a typed one would take the next character as its
        // escape. A typed 50% becomes 50\%.
        if (ch == u'\\' || ch == u'%' || ch == u'_') out += u'\\';
        out += ch;
    }
    return out;
}

CondicaoPesquisa MontaCondicaoPesquisa(const std::string& coluna, db::FieldType tipo, const QString& operador,
                                       ModoCaixa modo, const QString& texto) {
    std::string expr = ExpressaoTexto(coluna, tipo);
    QString valor = texto.trimmed();
    // Column and value must get the same casing, or the comparison would miss rows that differ
    // only in case.
    if (modo == ModoCaixa::Maiusculas) {
        expr = "UPPER(" + expr + ")";
        valor = valor.toUpper();
    } else if (modo == ModoCaixa::Minusculas) {
        expr = "LOWER(" + expr + ")";
        valor = valor.toLower();
    }
    const std::string param = std::string(":") + kParametroPesquisa;
    CondicaoPesquisa c;
    if (operador == QStringLiteral("Contendo")) {
        // With Maiusculas, a typed " ab_c " is trimmed and raised to AB_C, escaped to AB\_C and
        // bound as %AB\_C%. The outer wildcards are added after escaping so that they keep their
        // meaning.
        c.sql = expr + " LIKE " + param + " ESCAPE '\\'";
        valor = "%" + EscapaLike(valor) + "%";
    } else if (operador == QStringLiteral("Iniciado")) {
        c.sql = expr + " LIKE " + param + " ESCAPE '\\'";
        valor = EscapaLike(valor) + "%";
    } else if (operador == QStringLiteral("Finalizado")) {
        c.sql = expr + " LIKE " + param + " ESCAPE '\\'";
        valor = "%" + EscapaLike(valor);
    } else {
        static const char* const comparacoes[] = {"=", "<", "<=", ">", ">=", "<>"};
        std::string op = "=";
        // The operator in the SQL comes from this fixed list, not from the argument; an unknown
        // operator falls back to "=".
        for (const char* o : comparacoes)
            if (operador == QLatin1String(o)) op = o;
        c.sql = expr + " " + op + " " + param;
    }
    // Bound as text; an empty text goes as NULL, as every empty text does, so a comparison with it
    // finds no row (the lookup searches only for text that is not blank).
    c.valor = db::Value(valor.toStdString());
    return c;
}

void AplicaCondicao(db::Query& query, const std::string& condicoes) {
    db::SqlLines& sql = query.sql();
    std::vector<std::string> linhas = sql.lines();
    int where = UltimaLinhaCom(sql, kClausulaWhere);
    const int ordem = UltimaLinhaCom(sql, kClausulaOrderBy);
    if (where < 0) return;
    if (ordem > where) {
        linhas.erase(linhas.begin() + where, linhas.begin() + ordem);
    } else {
        linhas.erase(linhas.begin() + where, linhas.begin() + where + 1);
    }
    // The marker goes back in even without a condition, so the next search finds its place.
    std::vector<std::string> novas{std::string(kClausulaWhere)};
    if (!condicoes.empty()) novas.push_back("WHERE " + condicoes);
    linhas.insert(linhas.begin() + where, novas.begin(), novas.end());
    sql.setLines(std::move(linhas));
}

void AplicaParametros(db::Query& query, const ParametrosSQL& parametros) {
    for (const auto& [nome, valor] : parametros) query.paramByName(nome).setValue(valor);
}

}  // namespace ordax::framework
