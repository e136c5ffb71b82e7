#pragma once
// Reports over a dataset of the data layer: the rows the dataset holds (after its filter), read by
// position without moving its cursor, so a report never disturbs the screen showing the same data.
#include "platform/report/row_source.h"

namespace ordax::db {
class Dataset;
}

namespace ordax::report {

class DatasetRowSource : public RowSource {
  public:
    explicit DatasetRowSource(const db::Dataset& dataset) : ds_(dataset) {}

    int rowCount() const override;  // 0 while the dataset is closed
    QStringList fieldNames() const override;
    // Numbers as double or qlonglong, dates as QDate, date-times as QDateTime, booleans as 1 or 0,
    // text as QString; Null as an invalid QVariant. Unknown field: std::out_of_range.
    QVariant value(int row, const QString& field) const override;
    QString displayFormat(const QString& field) const override;

  private:
    const db::Dataset& ds_;
};

}  // namespace ordax::report
