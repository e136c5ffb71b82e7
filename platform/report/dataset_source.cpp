/*
 * Adapts a data layer dataset to the row source that reports read from. A report asks for a row
 * number and a field name; the name is looked up in the dataset, the value is fetched by row and
 * field index, and toVariant turns it into the Qt type the print formatting expects.
 */
#include "platform/report/dataset_source.h"

#include <QDateTime>
#include <stdexcept>

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/value.h"

namespace ordax::report {

namespace {

const db::Field& fieldOf(const db::Dataset& ds, const QString& name) {
    const db::Field* f = ds.findField(name.toStdString());
    if (!f) throw std::out_of_range("report: unknown field " + name.toStdString());
    return *f;
}

QVariant toVariant(const db::Value& v) {
    if (v.isNull()) return QVariant();
    if (auto* i = v.get<int64_t>()) return QVariant(qlonglong(*i));
    if (auto* d = v.get<double>()) return QVariant(*d);
    if (auto* d = v.get<db::Decimal>()) return QVariant(d->toDouble());
    if (auto* s = v.get<std::string>()) return QVariant(QString::fromStdString(*s));
    // Booleans become integers so that number masks apply to them; a bool QVariant would print as
    // "true" or "false".
    if (auto* b = v.get<bool>()) return QVariant(qlonglong(*b ? 1 : 0));
    if (auto* d = v.get<db::Date>()) return QVariant(QDate(d->year(), d->month(), d->day()));
    if (auto* t = v.get<db::DateTime>()) {
        int h = 0, m = 0, s = 0, us = 0;
        t->hms(h, m, s, us);
        const db::Date d = t->date();
        // QTime holds milliseconds, so 123456 microseconds become 123 and the rest is dropped.
        return QVariant(QDateTime(QDate(d.year(), d.month(), d.day()), QTime(h, m, s, us / 1000)));
    }
    return QVariant();  // binary data prints nothing
}

}  // namespace

int DatasetRowSource::rowCount() const {
    return ds_.active() ? ds_.rowCount() : 0;
}

QStringList DatasetRowSource::fieldNames() const {
    QStringList out;
    for (int i = 0; i < ds_.fieldCount(); ++i) out << QString::fromStdString(ds_.field(i).name());
    return out;
}

QVariant DatasetRowSource::value(int row, const QString& field) const {
    const db::Field& f = fieldOf(ds_, field);
    // rowCount is 0 on a closed dataset, so every row number is refused there before valueAt is
    // reached.
    if (row < 0 || row >= rowCount()) throw std::out_of_range("report: row out of range");
    return toVariant(ds_.valueAt(row, f.index()));
}

QString DatasetRowSource::displayFormat(const QString& field) const {
    // Unlike value, an unknown field is no error here: it simply has no format.
    const db::Field* f = ds_.findField(field.toStdString());
    return f ? QString::fromStdString(f->displayFormat()) : QString();
}

}  // namespace ordax::report
