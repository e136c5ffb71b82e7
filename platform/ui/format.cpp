/*
 * Turns numbers and dates into display text and reads typed text back. Numbers are first written
 * with a plain point and get the display separators afterwards. A mask is split into sections, one
 * is picked by the value's sign, and applySection lays the digits into it. The parsers return
 * nullopt for text they do not accept, never a default value.
 */
#include "platform/ui/format.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace ordax::ui {
namespace {

// Tells whether a formatted number shows nothing but zeros, so that "-0,00" can lose its sign.
bool allZero(const QString& digits) {
    for (QChar c : digits)
        if (c.isDigit() && c != u'0') return false;
    return true;
}

// Groups the integer digits by thousands.
QString grouped(const QString& digits) {
    // Expects bare digits, since positions are counted from the end: "1234567" gets separators
    // before the 2 and the 5.
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += kThousandSeparator;
        out += digits[i];
    }
    return out;
}

// Splits a mask into its sections, leaving separators inside quotes alone.
QStringList sections(const QString& mask) {
    // Quotes stay in the sections because applySection reads them again. The list has at least one
    // entry, even for an empty mask.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            cur += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// The first pass measures the mask, the second writes literals and puts the whole number at the
// first placeholder. For "#,##0.00" the span is 0 to 7 with two fixed decimals, so 1234.5 becomes
// "1234.50" and is then grouped. A section without placeholders shows only its literal text.
QString applySection(double absValue, const QString& section) {
    // Where the digits go and how many: the span from the first to the last digit placeholder.
    int first = -1, last = -1, point = -1;
    bool thousands = false;
    int minInt = 0, minDec = 0, maxDec = 0;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (first < 0) first = i;
            last = i;
            if (point < 0) {
                if (c == u'0') ++minInt;
            } else {
                ++maxDec;
                // The last '0' after the point sets the fixed decimals: "0.0#" gives 1.5 one
                // decimal and 1.25 two.
                if (c == u'0') minDec = maxDec;
            }
        } else if (c == u'.' && point < 0) {
            point = i;
            if (first < 0) first = i;
            last = std::max(last, i);
        } else if (c == u',') {
            thousands = true;
            if (first < 0) first = i;
            last = std::max(last, i);
        }
    }
    QString number = QString::number(absValue, 'f', maxDec);
    QString intPart = number.section(u'.', 0, 0);
    QString decPart = maxDec > 0 ? number.section(u'.', 1, 1) : QString();
    while (decPart.size() > minDec && decPart.endsWith(u'0')) decPart.chop(1);
    // Without a '0' before the point a zero integer part vanishes: 0.5 in "#.00" starts with the
    // decimal separator.
    if (intPart == QLatin1String("0") && minInt == 0) intPart.clear();
    while (intPart.size() < minInt) intPart.prepend(u'0');
    QString digits = thousands ? grouped(intPart) : intPart;
    if (!decPart.isEmpty()) digits += kDecimalSeparator + decPart;

    QString out;
    quote = QChar();
    for (int i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (first >= 0 && i >= first && i <= last) {
            if (i == first) out += digits;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

QString formatFixed(double value, int decimals) {
    QString s = QString::number(value, 'f', std::max(0, decimals));
    if (s.startsWith(u'-') && allZero(s)) s.remove(0, 1);
    s.replace(u'.', kDecimalSeparator);
    return s;
}

QString formatThousands(double value, int decimals) {
    QString s = formatFixed(value, decimals);
    bool negative = s.startsWith(u'-');
    // The sign must go before grouping, or "-123" would count as four characters and get a
    // separator after the minus.
    if (negative) s.remove(0, 1);
    int comma = s.indexOf(kDecimalSeparator);
    QString intPart = comma < 0 ? s : s.left(comma);
    QString rest = comma < 0 ? QString() : s.mid(comma);
    return (negative ? QStringLiteral("-") : QString()) + grouped(intPart) + rest;
}

QString formatMask(double value, const QString& mask) {
    if (mask.isEmpty()) {
        QString s = QString::number(value, 'g', 15);
        if (s.contains(u'e')) s = QString::number(value, 'f', 6);
        s.replace(u'.', kDecimalSeparator);
        return s;
    }
    const QStringList parts = sections(mask);
    if (value == 0 && parts.size() >= 3 && !parts[2].isEmpty()) return applySection(0, parts[2]);
    // The section gets the positive value and must show the sign itself: -5 in "0;(0)" gives
    // "(5)".
    if (value < 0 && parts.size() >= 2 && !parts[1].isEmpty()) return applySection(-value, parts[1]);
    QString s = applySection(std::fabs(value), parts[0]);
    // A value that rounds to zero, such as -0.001 in "0.00", gets no minus.
    if (value < 0 && !allZero(s)) s.prepend(u'-');
    return s;
}

QString formatDate(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString formatDateTime(const QDateTime& dateTime) {
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int year = m.captured(3).toInt();
    // Two-digit years pivot at 50: 49 is 2049, 50 is 1950.
    if (m.captured(3).size() == 2) year += year < 50 ? 2000 : 1900;
    QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<double> parseNumber(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d{1,3}(\\.\\d{3})+|\\d*)(,(\\d*))?\\s*$"));
    auto m = re.match(text);
    // The point is only a thousands separator: "1.234,5" is 1234.5, "12.345" is 12345 and "1.23"
    // is refused. Digits may be missing on one side of the comma, not on both, so empty text and a
    // lone sign fail.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(5).isEmpty())) return std::nullopt;
    QString plain = m.captured(1) + m.captured(2).remove(u'.') + QLatin1Char('.') + m.captured(5);
    if (plain.endsWith(u'.')) plain.chop(1);
    bool ok = false;
    double v = plain.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace ordax::ui
