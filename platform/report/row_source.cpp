/*
 * Keeps rows as vectors of values in field order, and finds a column by searching the field names
 * without regard to case.
 */
#include "platform/report/row_source.h"

#include <stdexcept>

namespace ordax::report {

MemoryRowSource::MemoryRowSource(QStringList fields) : fields_(std::move(fields)) {}

void MemoryRowSource::setFields(QStringList fields) {
    fields_ = std::move(fields);
    // Rows and formats are stored by column position, so they would not match a new field list.
    rows_.clear();
    formats_.clear();
}

QString MemoryRowSource::displayFormat(const QString& field) const {
    const int col = fieldIndex(field);
    // formats_ stays empty until a format is set. Unlike value, an unknown field gives an empty
    // format here and no exception.
    return col >= 0 && size_t(col) < formats_.size() ? formats_[size_t(col)] : QString();
}

void MemoryRowSource::setDisplayFormat(const QString& field, const QString& format) {
    const int col = fieldIndex(field);
    if (col < 0) throw std::out_of_range("report: unknown field " + field.toStdString());
    formats_.resize(size_t(fields_.size()));
    formats_[size_t(col)] = format;
}

void MemoryRowSource::addRow(std::vector<QVariant> values) {
    // Every row gets exactly one value per field, so value can index the column directly; surplus
    // values are dropped.
    values.resize(size_t(fields_.size()));
    rows_.push_back(std::move(values));
}

int MemoryRowSource::fieldIndex(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant MemoryRowSource::value(int row, const QString& field) const {
    const int col = fieldIndex(field);
    if (col < 0) throw std::out_of_range("report: unknown field " + field.toStdString());
    if (row < 0 || row >= rowCount()) throw std::out_of_range("report: row out of range");
    return rows_[size_t(row)][size_t(col)];
}

}  // namespace ordax::report
