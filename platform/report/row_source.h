#pragma once
// What a report reads its rows from: a table of rows with named fields. Values are text (QString),
// numbers (double or qlonglong), dates (QDate, QDateTime) or null (an invalid QVariant).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace ordax::report {

class RowSource {
  public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    // Field names compare case-insensitively, as the datasets do. An unknown field is an error
    // (std::out_of_range) so a misspelt layout does not print blanks silently.
    virtual QVariant value(int row, const QString& field) const = 0;
    // The field's own display format, used by data texts that set none.
    virtual QString displayFormat(const QString& field) const { return QString(); }
};

// Rows held in memory, for listings built at run time and for tests.
class MemoryRowSource : public RowSource {
  public:
    explicit MemoryRowSource(QStringList fields = {});
    void setFields(QStringList fields);
    void addRow(std::vector<QVariant> values);  // in field order; missing trailing values are null
    void clear() { rows_.clear(); }

    int rowCount() const override { return int(rows_.size()); }
    QStringList fieldNames() const override { return fields_; }
    QVariant value(int row, const QString& field) const override;
    QString displayFormat(const QString& field) const override;
    void setDisplayFormat(const QString& field, const QString& format);
    int fieldIndex(const QString& field) const;  // -1 when unknown

  private:
    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<QString> formats_;
};

// One row of a source, as the bands see it while they print.
struct Row {
    const RowSource* source = nullptr;
    int index = -1;
    bool valid() const { return source && index >= 0 && index < source->rowCount(); }
    QVariant value(const QString& field) const { return valid() ? source->value(index, field) : QVariant(); }
};

}  // namespace ordax::report
