#pragma once
// A spreadsheet being written cell by cell, row after row, with typed cells. Two formats:
// .xlsx (XlsxWriter) and the older binary .xls (XlsWriter).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <stdexcept>

namespace ordax::ui {

class SheetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class SheetFormat { Xlsx, Xls };

class SheetWriter {
  public:
    virtual ~SheetWriter() = default;
    virtual void addSheet(const QString& name) = 0;
    virtual void writeText(int row, int col, const QString& text) = 0;
    virtual void writeBoldText(int row, int col, const QString& text) = 0;
    // numFormat is the spreadsheet's number format ("#,##0.00"); empty for the general format.
    virtual void writeNumber(int row, int col, double value, const QString& numFormat = {}) = 0;
    virtual void writeBoolean(int row, int col, bool value) = 0;
    virtual void writeDate(int row, int col, const QDate& date) = 0;
    virtual void writeDateTime(int row, int col, const QDateTime& dateTime) = 0;
    virtual void setColumnWidth(int col, double characters) = 0;
    // Writes the file; throws SheetError when it cannot. Without close() nothing stays on disk.
    virtual void close() = 0;
    // The most rows a sheet of this format holds.
    virtual int maxRows() const = 0;

    static std::unique_ptr<SheetWriter> create(SheetFormat format, const QString& path);
};

// Days since the spreadsheets' day zero (30/12/1899), the serial number of a date cell.
double spreadsheetSerial(const QDateTime& dateTime);

}  // namespace ordax::ui
