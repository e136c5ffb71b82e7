#pragma once
// A small writer of .xlsx files over libxlsxwriter with typed cells: numbers stay numbers, dates
// are real dates shown "dd/mm/yyyy", text stays text (codes with leading zeros keep them).
// Rows are written in order, so large exports stream through with little memory.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <map>
#include <stdexcept>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace ordax::ui {

class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XlsxWriter {
public:
    // Opens the workbook for writing (the file itself is written by close()).
    explicit XlsxWriter(const QString& path);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    void addSheet(const QString& name);

    void writeText(int row, int col, const QString& text);
    // numFormat is Excel's number format ("#,##0.00"); empty for the general format.
    void writeNumber(int row, int col, double value, const QString& numFormat = {});
    void writeDate(int row, int col, const QDate& date);
    void writeDateTime(int row, int col, const QDateTime& dateTime);
    void writeBoldText(int row, int col, const QString& text);
    void writeBoolean(int row, int col, bool value);
    void setColumnWidth(int col, double characters);

    // Writes the file; throws XlsxError when it cannot be written.
    void close();

private:
    lxw_format* numberFormat(const QString& numFormat);
    void check(int error, const char* what);
    lxw_worksheet* sheet();

    QString path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    lxw_format* dateTimeFormat_ = nullptr;
    lxw_format* boldFormat_ = nullptr;
    std::map<QString, lxw_format*> numberFormats_;
};

}  // namespace ordax::ui
