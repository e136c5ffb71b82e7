#pragma once
// Writes the binary .xls format (a BIFF8 workbook stream inside a compound document), for users
// who still choose it: one sheet, typed cells, number formats, bold captions, column widths.
// A sheet holds at most 65,536 rows and a text cell at most 255 characters (longer texts are cut).
#include <QByteArray>
#include <QString>
#include <map>
#include <utility>

#include "platform/ui/sheet_writer.h"

namespace ordax::ui {

class XlsWriter : public SheetWriter {
  public:
    explicit XlsWriter(const QString& path);
    ~XlsWriter() override = default;

    void addSheet(const QString& name) override;
    void writeText(int row, int col, const QString& text) override;
    void writeBoldText(int row, int col, const QString& text) override;
    void writeNumber(int row, int col, double value, const QString& numFormat = {}) override;
    void writeBoolean(int row, int col, bool value) override;
    void writeDate(int row, int col, const QDate& date) override;
    void writeDateTime(int row, int col, const QDateTime& dateTime) override;
    void setColumnWidth(int col, double characters) override;
    void close() override;
    int maxRows() const override { return 65536; }

  private:
    int cellFormat(const QString& numFormat, bool bold);
    void cell(int row, int col);
    void label(int row, int col, const QString& text, int xf);
    QByteArray globals(int sheetOffset) const;
    QByteArray sheet() const;

    QString path_;
    QString sheetName_;
    QByteArray cells_;
    std::map<int, double> widths_;
    std::map<QString, int> numFormats_;            // format text -> format index (from 164)
    std::map<std::pair<int, bool>, int> cellXfs_;  // (format index, bold) -> XF index (from 16)
    int lastRow_ = -1, lastCol_ = -1;
    bool closed_ = false;
};

}  // namespace ordax::ui
