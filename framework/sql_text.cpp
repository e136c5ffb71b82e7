/*
 * Holds stateless helpers for SQL text, rounding and simple values. AtivaBlocosTexto builds on
 * SubstituiTexto, whose single pass without rescanning lets it double and halve colons reversibly.
 */
#include "framework/sql_text.h"

#include <cfenv>
#include <cmath>

namespace ordax::framework {

QString SubstituiTexto(const QString& texto, const QString& de, const QString& para) {
    if (de.isEmpty()) return texto;
    QString out;
    out.reserve(texto.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = texto.indexOf(de, from, Qt::CaseSensitive);
        if (at < 0) break;
        out += QStringView(texto).mid(from, at - from);
        out += para;
        // Continues after the match in the source text, so replacing ":" with "::" ends instead of
        // matching its own output.
        from = at + de.size();
    }
    out += QStringView(texto).mid(from);
    return out;
}

QString AtivaBlocosTexto(QString sql, const QStringList& blocos, bool ativa) {
    for (const QString& nome : blocos) {
        const QString onStart = "/*" + nome + "(I)*/", onEnd = "/*" + nome + "(F)*/";
        const QString offStart = "/*" + nome + "(R)", offEnd = nome + "(R)*/";
        const QString& fromStart = ativa ? offStart : onStart;
        const QString& fromEnd = ativa ? offEnd : onEnd;
        const QString& toStart = ativa ? onStart : offStart;
        const QString& toEnd = ativa ? onEnd : offEnd;
        // Each pass converts one block; its markers then no longer match, so the next pass finds
        // the following block.
        for (;;) {
            const qsizetype start = sql.indexOf(fromStart);
            const qsizetype end = sql.indexOf(fromEnd);
            if (start < 0 || end < 0 || end < start) break;
            QString bloco = sql.mid(start, end + fromEnd.size() - start);
            bloco = SubstituiTexto(bloco, fromStart, toStart);
            bloco = SubstituiTexto(bloco, fromEnd, toEnd);
            // Switching off turns C=:P into C=::P, and a cast x::int into x::::int; switching on
            // halves both back to the original.
            bloco = ativa ? SubstituiTexto(bloco, "::", ":") : SubstituiTexto(bloco, ":", "::");
            sql = sql.left(start) + bloco + sql.mid(end + fromEnd.size());
        }
    }
    return sql;
}

std::int64_t ArredondaMoeda(std::int64_t v) {
    const std::int64_t inteiro = v / 10000;  // truncates toward zero
    // 25000 gives 2 with remainder 5000 and becomes 3; 24999 stays 2. For -15000 the remainder is
    // -5000, so the result is -1.
    return (v % 10000 >= 5000) ? inteiro + 1 : inteiro;
}

double ArredondaDecimais(double valor, int casas) {
    const double escala = std::pow(10.0, casas);
    const int modo = std::fegetround();
    // nearbyint follows the thread's rounding mode, so it is set here and restored afterwards.
    // 0.125 to two decimals scales to 12.5 and gives 0.12.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(valor * escala) / escala;
    std::fesetround(modo);
    return r;
}

QVariant IIf(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
    return condicao.toBool() ? seVerdadeiro : seFalso;
}

QString SomenteNumeros(const QString& texto) {
    QString out;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

QDate PrimeiroDiaMes(const QDate& data) {
    return data.isValid() ? QDate(data.year(), data.month(), 1) : QDate();
}

}  // namespace ordax::framework
