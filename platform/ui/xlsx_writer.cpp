/*
 * Streams typed cells through libxlsxwriter into a temporary workbook and puts the result at the
 * target path only in close(). The constructor opens that workbook and makes the shared formats;
 * the write methods convert Qt values, take the current sheet from sheet() and turn library errors
 * into SheetError through check(). The workbook owns its sheets and formats, so nothing may be
 * written after close(). The factory at the end chooses between this writer and the .xls one.
 */
#include "platform/ui/xlsx_writer.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/ui/xls_writer.h"

namespace ordax::ui {

XlsxWriter::XlsxWriter(const QString& path)
    : path_(path), work_(QDir::tempPath() + QStringLiteral("/ordax-XXXXXX.xlsx")) {
    // The options take a bare pointer to these bytes. Being static, they outlive the constructor
    // and each workbook, and the folder is fixed by the first writer made.
    static QByteArray tmp = QDir::tempPath().toLocal8Bit();
    if (!work_.open()) throw SheetError("cannot create workbook " + path.toStdString());
    work_.close();  // libxlsxwriter writes the file by its name; the name stays reserved
    lxw_workbook_options options{};
    // In this mode the library flushes a row as soon as a later one begins, so cells must be
    // written in row order: after row 5 has begun, row 4 can no longer be reached.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmp.data();
    book_ = workbook_new_opt(QFile::encodeName(work_.fileName()).constData(), &options);
    if (!book_) throw SheetError("cannot create workbook " + path.toStdString());
    // Excel stores a date as a plain number; without a date format the cell would show that
    // number. The workbook frees these formats, so this class never does.
    dateFormat_ = workbook_add_format(book_);
    format_set_num_format(dateFormat_, "dd/mm/yyyy");
    dateTimeFormat_ = workbook_add_format(book_);
    format_set_num_format(dateTimeFormat_, "dd/mm/yyyy hh:mm:ss");
    boldFormat_ = workbook_add_format(book_);
    format_set_bold(boldFormat_);
}

XlsxWriter::~XlsxWriter() {
    // Not closed: an error path. Free the workbook; the work file goes with work_, and the file
    // at path_ was never touched.
    if (book_) workbook_close(book_);
}

void XlsxWriter::check(int error, const char* what) {
    if (error != LXW_NO_ERROR)
        throw SheetError(std::string(what) + ": " + lxw_strerror(static_cast<lxw_error>(error)));
}

// Gives callers that never named a sheet a default one on their first write. Later calls return
// the sheet added last.
lxw_worksheet* XlsxWriter::sheet() {
    if (!sheet_) addSheet(QString());
    return sheet_;
}

void XlsxWriter::addSheet(const QString& name) {
    QString clean = name;
    // Excel refuses these characters and names over 31 characters. Removal comes before the cut,
    // so removed characters do not use up the limit: "A/B" becomes "AB". Names that become equal
    // this way clash, and the second one throws below.
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'}) clean.remove(bad);
    clean = clean.left(31);
    QByteArray utf8 = clean.toUtf8();
    // A null name lets the library number the sheet itself, as in "Sheet1".
    sheet_ = workbook_add_worksheet(book_, clean.isEmpty() ? nullptr : utf8.constData());
    if (!sheet_) throw SheetError("cannot add worksheet " + name.toStdString());
}

void XlsxWriter::writeText(int row, int col, const QString& text) {
    if (text.isEmpty()) return;
    check(worksheet_write_string(sheet(), row, col, text.toUtf8().constData(), nullptr), "write text");
}

void XlsxWriter::writeBoldText(int row, int col, const QString& text) {
    check(worksheet_write_string(sheet(), row, col, text.toUtf8().constData(), boldFormat_), "write text");
}

void XlsxWriter::writeBoolean(int row, int col, bool value) {
    check(worksheet_write_boolean(sheet(), row, col, value ? 1 : 0, nullptr), "write Boolean");
}

// Keeps one format per distinct text, so a column of 10,000 values in "0.00" adds a single format
// to the workbook. An empty text gives null, the general format.
lxw_format* XlsxWriter::numberFormat(const QString& numFormat) {
    if (numFormat.isEmpty()) return nullptr;
    auto it = numberFormats_.find(numFormat);
    if (it != numberFormats_.end()) return it->second;
    lxw_format* f = workbook_add_format(book_);
    format_set_num_format(f, numFormat.toUtf8().constData());
    numberFormats_[numFormat] = f;
    return f;
}

void XlsxWriter::writeNumber(int row, int col, double value, const QString& numFormat) {
    check(worksheet_write_number(sheet(), row, col, value, numberFormat(numFormat)), "write number");
}

void XlsxWriter::writeDate(int row, int col, const QDate& date) {
    if (!date.isValid()) return;
    lxw_datetime dt{date.year(), date.month(), date.day(), 0, 0, 0};
    check(worksheet_write_datetime(sheet(), row, col, &dt, dateFormat_), "write date");
}

void XlsxWriter::writeDateTime(int row, int col, const QDateTime& dateTime) {
    if (!dateTime.isValid()) return;
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    // Milliseconds become a fraction of the second: 5 s and 250 ms give 5.25. The cell format
    // shows whole seconds.
    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    check(worksheet_write_datetime(sheet(), row, col, &dt, dateTimeFormat_), "write date");
}

void XlsxWriter::setColumnWidth(int col, double characters) {
    check(worksheet_set_column(sheet(), col, col, characters, nullptr), "set column width");
}

void XlsxWriter::close() {
    lxw_workbook* book = book_;
    // Cleared before the call because workbook_close() frees the workbook even when it fails;
    // otherwise the destructor would close it again after the throw.
    book_ = nullptr;
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        throw SheetError("cannot write " + path_.toStdString() + ": " + lxw_strerror(err));
    // The complete workbook replaces the file at once (written beside it, then renamed over it).
    // In a folder where no new file may be made, a file there that may be written is overwritten
    // in place instead: then a failure part way can leave it incomplete.
    QFile in(work_.fileName());
    QSaveFile out(path_);
    out.setDirectWriteFallback(true);
    bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty chunk before the end means a failed read, and a short write a failed output.
        // Either ends the loop and prevents the commit.
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    if (!ok || !out.commit()) {
        const QString why = out.error() != QFileDevice::NoError ? out.errorString() : in.errorString();
        throw SheetError("cannot write " + path_.toStdString() + ": " + why.toStdString());
    }
}

}  // namespace ordax::ui

namespace ordax::ui {

std::unique_ptr<SheetWriter> SheetWriter::create(SheetFormat format, const QString& path) {
    if (format == SheetFormat::Xls) return std::make_unique<XlsWriter>(path);
    return std::make_unique<XlsxWriter>(path);
}

}  // namespace ordax::ui
