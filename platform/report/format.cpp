/*
 * Turns values into printed text. formatValue picks the route by the QVariant's type: numbers and
 * dates go to the data layer's formatters after conversion to its types, and the rest is treated
 * as text, with the display format read as an edit mask.
 */
#include "platform/report/format.h"

#include "platform/db/format.h"

namespace ordax::report {

QString formatNumber(double value, const QString& mask) {
    return QString::fromStdString(db::formatNumber(value, mask.toStdString()));
}

QString formatDateTime(const QDateTime& value, const QString& mask) {
    if (!value.isValid()) return QString();
    QString m = mask;
    if (m.isEmpty()) {
        // A date-time at exactly midnight counts as having no time, so with an empty mask it
        // prints as a date alone.
        const bool hasTime = value.time().isValid() && value.time() != QTime(0, 0);
        m = hasTime ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QStringLiteral("dd/mm/yyyy");
    }
    const QDate d = value.date();
    const QTime t = value.time();
    const auto dt = db::DateTime::fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                                            t.msec() * 1000);
    return QString::fromStdString(db::formatDateTime(dt, m.toStdString()));
}

// Example: "123456" with "99.999-9;0;_" gives "12.345-6". Raw text that runs out leaves its places
// empty but literals are still written, so "1234" gives "12.34-"; surplus raw characters are
// dropped.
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
        case QMetaType::QDate:
            return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)), displayFormat);
        case QMetaType::QDateTime:
            return formatDateTime(value.toDateTime(), displayFormat);
        case QMetaType::QTime:
            // The date only carries the time. The explicit default mask is needed because
            // formatDateTime's own default starts with the date.
            return formatDateTime(QDateTime(QDate(2000, 1, 1), value.toTime()),
                                  displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : displayFormat);
        default:
            return displayFormat.isEmpty() ? value.toString()
                                           : applyEditMask(value.toString(), displayFormat);
    }
}

}  // namespace ordax::report
