#include "platform/report/format.h"

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <limits>

namespace ordax::report {

namespace {

// Splits a mask into its sections, keeping ';' inside quotes.
QStringList sections(const QString& mask) {
    QStringList out{QString()};
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << QString();
            continue;
        }
        out.last() += c;
    }
    return out;
}

// Digits of |value| rounded half away from zero to `decimals` places: integer part and fraction.
void splitDigits(double value, int decimals, QString& intPart, QString& fracPart) {
    char buf[400];
    // Nudge by a relative epsilon so 2.675 (stored as 2.67499999...) rounds the way people expect.
    const double v = std::fabs(value) * (1 + 4 * std::numeric_limits<double>::epsilon());
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    const QString s = QString::fromLatin1(buf);
    const int dot = int(s.indexOf(u'.'));
    intPart = dot < 0 ? s : s.left(dot);
    fracPart = dot < 0 ? QString() : s.mid(dot + 1);
    if (intPart == u"0") intPart.clear();
}

QString formatSection(double value, const QString& section) {
    // Read the pattern: literal prefix, digit placeholders, literal suffix.
    QString prefix, suffix;
    int intZeros = 0, fracZeros = 0, fracHashes = 0;
    bool grouping = false, seenDigit = false, inFrac = false, seenPoint = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else (seenDigit ? suffix : prefix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') { quote = c; continue; }
        const bool placeholder = c == u'0' || c == u'#';
        if (placeholder && !suffix.isEmpty()) { suffix += c; continue; }
        if (placeholder) {
            seenDigit = true;
            if (inFrac) ++(c == u'0' ? fracZeros : fracHashes);
            else if (c == u'0') ++intZeros;
        } else if (c == u'.' && !seenPoint && suffix.isEmpty()) {
            seenPoint = inFrac = true;
            seenDigit = true;
        } else if (c == u',' && !inFrac && suffix.isEmpty()) {
            grouping = true;
        } else {
            (seenDigit ? suffix : prefix) += c;
        }
    }
    const int decimals = fracZeros + fracHashes;
    QString ip, fp;
    splitDigits(value, decimals, ip, fp);
    while (fp.size() > fracZeros && fp.endsWith(u'0')) fp.chop(1);
    if (ip.size() < intZeros) ip = QString(intZeros - ip.size(), u'0') + ip;
    if (grouping) {
        for (int i = int(ip.size()) - 3; i > 0; i -= 3) ip.insert(i, u'.');
    }
    QString body = ip;
    if (!fp.isEmpty()) body += u',' + fp;
    return prefix + body + suffix;
}

QString shortest(double value) {
    QString s = QString::number(value, 'g', 15);
    if (s.contains(u'e') || s.contains(u'E')) s = QString::number(value, 'f', 6);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    s.replace(u'.', u',');
    return s == u"-0" ? QStringLiteral("0") : s;
}

}  // namespace

QString formatNumber(double value, const QString& mask) {
    if (mask.isEmpty()) return shortest(value);
    const QStringList secs = sections(mask);
    // Decide the section on the value as it will be shown (rounded to the positive section).
    const QString& pos = secs[0];
    int decimals = 0;
    if (int dot = int(pos.indexOf(u'.')); dot >= 0)
        for (int i = dot + 1; i < pos.size() && (pos[i] == u'0' || pos[i] == u'#'); ++i) ++decimals;
    const double scale = std::pow(10.0, decimals);
    const bool isZero = std::round(std::fabs(value) * scale) == 0;
    if (isZero && secs.size() > 2 && !secs[2].isEmpty()) return formatSection(0, secs[2]);
    if (value < 0 && !isZero) {
        if (secs.size() > 1 && !secs[1].isEmpty()) return formatSection(value, secs[1]);
        return u'-' + formatSection(value, pos);
    }
    return formatSection(value, pos);
}

QString formatDateTime(const QDateTime& value, const QString& mask) {
    if (!value.isValid()) return QString();
    if (mask.isEmpty()) {
        const bool hasTime = value.time().isValid() && value.time() != QTime(0, 0);
        return formatDateTime(value, hasTime ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QStringLiteral("dd/mm/yyyy"));
    }
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i].toLower();
        int n = 1;
        while (i + n < mask.size() && mask[i + n].toLower() == c) ++n;
        auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
        switch (c.unicode()) {
        case 'd': out += n >= 2 ? two(d.day()) : QString::number(d.day()); break;
        case 'y': out += n >= 4 ? QString::number(d.year()).rightJustified(4, u'0') : two(d.year() % 100); break;
        case 'h': out += n >= 2 ? two(t.hour()) : QString::number(t.hour()); afterHour = true; break;
        case 'n': out += n >= 2 ? two(t.minute()) : QString::number(t.minute()); break;
        case 's': out += n >= 2 ? two(t.second()) : QString::number(t.second()); break;
        case 'm':
            if (afterHour) out += n >= 2 ? two(t.minute()) : QString::number(t.minute());
            else out += n >= 2 ? two(d.month()) : QString::number(d.month());
            break;
        default: out += mask.mid(i, n); i += n; continue;
        }
        if (c != u'h') afterHour = false;
        i += n;
    }
    return out;
}

QString applyEditMask(const QString& raw, const QString& mask) {
    const QString pattern = mask.section(u';', 0, 0);
    QString out;
    int r = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            out += pattern[++i];
        } else if (QStringLiteral("90#LlAaCc").contains(c)) {
            if (r < raw.size()) out += raw[r++];
        } else if (c == u'>' || c == u'<' || c == u'!') {
            // case and fill directives print nothing
        } else {
            out += c;
        }
    }
    return out;
}

QString formatValue(const QVariant& value, const QString& displayFormat) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return formatNumber(value.toDouble(), displayFormat);
    case QMetaType::QDate: return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)), displayFormat);
    case QMetaType::QDateTime: return formatDateTime(value.toDateTime(), displayFormat);
    case QMetaType::QTime: return formatDateTime(QDateTime(QDate(2000, 1, 1), value.toTime()),
                                                 displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : displayFormat);
    default: return displayFormat.isEmpty() ? value.toString() : applyEditMask(value.toString(), displayFormat);
    }
}

}  // namespace ordax::report
