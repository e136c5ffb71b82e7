#pragma once
// A small writer of .xlsx files over libxlsxwriter with typed cells: numbers stay numbers, dates
// are real dates shown "dd/mm/yyyy", text stays text (codes with leading zeros keep them).
// Rows are written in order, so large exports stream through with little memory.
#include <QString>
#include <QTemporaryFile>
#include <map>

#include "platform/ui/sheet_writer.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace ordax::ui {

class XlsxWriter : public SheetWriter {
  public:
    // Opens the workbook for writing. The file at path is replaced only by a successful close():
    // until then, and after any error, a file already there stays as it was (except in a folder
    // where no new file may be made: there the file is overwritten in place by close()).
    explicit XlsxWriter(const QString& path);
    ~XlsxWriter() override;
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    void addSheet(const QString& name) override;

    void writeText(int row, int col, const QString& text) override;
    void writeNumber(int row, int col, double value, const QString& numFormat = {}) override;
    void writeDate(int row, int col, const QDate& date) override;
    void writeDateTime(int row, int col, const QDateTime& dateTime) override;
    void writeBoldText(int row, int col, const QString& text) override;
    void writeBoolean(int row, int col, bool value) override;
    void setColumnWidth(int col, double characters) override;

    void close() override;
    int maxRows() const override { return 1048576; }

  private:
    lxw_format* numberFormat(const QString& numFormat);
    void check(int error, const char* what);
    lxw_worksheet* sheet();

    QString path_;
    QTemporaryFile work_;  // the workbook as libxlsxwriter writes it, copied to path_ when complete
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    lxw_format* dateTimeFormat_ = nullptr;
    lxw_format* boldFormat_ = nullptr;
    std::map<QString, lxw_format*> numberFormats_;
};

}  // namespace ordax::ui
