#pragma once
// The one table model over a dataset: rows and values are read from the dataset when the view
// asks for them (nothing is copied), columns are the grid's column definitions.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"

namespace ordax::ui {

enum class Summary { None, Count, Sum };

struct GridColumn {
    QString fieldName;
    QString name;     // the column's own name, for a grid with two columns on one field
    QString caption;  // empty: the field's display label
    int width = -1;   // pixels; -1: from the field's display width or the caption
    bool visible = true;
    Qt::Alignment alignment{};  // empty: numbers right, others left
    QString displayFormat;      // empty: the field's own display format
    bool readOnly = false;
    int band = -1;  // band of a banded view
    Summary summary = Summary::None;
    QString summaryFormat;  // mask of the footer value ("Total: 0", "#,##0.00")
    // A check column shows the field as a check box (checked when the value equals checkedValue)
    // and a click writes checkedValue or uncheckedValue.
    bool checkBox = false;
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    // A click on the box posts the row at once; off, the box is one more edit of the row.
    bool checkPosts = true;
    // A button inside the cell's editor (and F3 on the cell) calls the grid's onCellButton.
    bool button = false;
};

// What a row-paint hook may change.
struct RowStyle {
    QColor background;  // invalid: the view's own
    QColor foreground;
    bool bold = false;
};

class DatasetModel : public QAbstractTableModel, public db::DataObserver {
    Q_OBJECT
  public:
    explicit DatasetModel(QObject* parent = nullptr);
    ~DatasetModel() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    // The dataset when there is one and it is open.
    db::Dataset* dataset() const;

    std::vector<GridColumn>& columns() { return columns_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    // Call after changing the column list.
    void columnsChanged();
    // The dataset field of a column (nullptr when the dataset is closed or lacks it).
    db::Field* field(int column) const;

    // Called for each row the view paints: sets the row's colours (the original's draw hook). A
    // hook that throws leaves the row in the view's colours; its first error is reported once the
    // paint is over.
    std::function<void(int row, RowStyle& style)> rowStyle;
    bool readOnly = false;

    // Footer summary of a column over every row, as a number, and as the footer shows it.
    db::Decimal summaryValue(int column) const;
    // Blank when the sum cannot be made.
    QString summaryText(int column) const noexcept;

    // Cell text as the grid shows it: blank when the value cannot be read, plain text when the
    // column's mask cannot format it.
    QString displayText(int row, int column) const noexcept;

    // How many cell values have been read from the dataset (to watch that views read on demand).
    long long valueReads() const { return reads_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void dataEvent(const db::DataEvent& e) override;
    void dataSourceDestroyed(db::DataSource& source) override;

  signals:
    // The dataset's current row moved (to keep the view's current row in step).
    void currentRowMoved(int row);
    // Footer values may have changed.
    void summariesChanged();

  private:
    QVariant dataOf(const QModelIndex& index, int role) const;
    void resolveFields();
    const RowStyle& styleOf(int row) const;
    void reportOnce(std::exception_ptr error) const;
    db::Value valueAt(int row, int column) const;

    db::DataSource* source_ = nullptr;
    std::vector<GridColumn> columns_;
    std::vector<int> fieldIndex_;
    mutable long long reads_ = 0;
    mutable int styledRow_ = -1;
    mutable RowStyle style_;
    mutable bool failureReported_ = false;
    int rows_ = 0;
};

// A value in the grid's text form with an optional display mask.
QString formatValue(const db::Field& field, const db::Value& value, const QString& mask);

}  // namespace ordax::ui
