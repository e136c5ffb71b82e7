/*
 * Builds an .xls workbook in memory and writes it to disk in close(). The write methods append
 * finished cell records to cells_ at once, while number formats, cell formats, widths and the used
 * area are collected beside them. On closing, globals() turns the collected formats into tables,
 * sheet() wraps the cell records, and compoundDocument() packs both into the container a
 * spreadsheet program opens. The cell records already carry format indexes, so globals() must
 * write its tables in exactly the order cellFormat() numbered them.
 */
#include "platform/ui/xls_writer.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <vector>

namespace ordax::ui {
namespace {

// Little-endian building blocks of the records.
void u8(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
}
// Low byte first whatever the machine's own order: 0x0809 is written as 09 08. Higher bits are
// dropped silently, so callers must keep values in range.
void u16(QByteArray& b, int v) {
    u8(b, v);
    u8(b, v >> 8);
}
void u32(QByteArray& b, quint32 v) {
    u16(b, int(v & 0xFFFF));
    u16(b, int(v >> 16));
}
void f64(QByteArray& b, double v) {
    quint64 bits;
    // Copying the bytes is the defined way to read a double's bits; 1.0 comes out as six zero
    // bytes, then F0 3F.
    std::memcpy(&bits, &v, 8);
    u32(b, quint32(bits & 0xFFFFFFFFu));
    u32(b, quint32(bits >> 32));
}
void utf16(QByteArray& b, const QString& s) {
    for (QChar c : s) u16(b, c.unicode());
}
// The length field has 16 bits, so data must stay below 65536 bytes.
void record(QByteArray& out, int id, const QByteArray& data) {
    u16(out, id);
    u16(out, int(data.size()));
    out.append(data);
}
// A string with a 16-bit length, always stored as UTF-16.
QByteArray longString(const QString& s) {
    // The length counts UTF-16 units, not bytes, and the 1 after it marks two-byte characters.
    // Font and sheet names have an 8-bit length instead, so they are written out by hand.
    QByteArray b;
    u16(b, int(s.size()));
    u8(b, 1);
    utf16(b, s);
    return b;
}

QByteArray bof(int type) {
    QByteArray b;
    u16(b, 0x0600);  // BIFF8
    u16(b, type);    // 0x0005 workbook globals, 0x0010 worksheet
    u16(b, 0x0DBB);
    u16(b, 0x07CC);
    u32(b, 0);
    u32(b, 0x06);
    return b;
}

QByteArray font(bool bold) {
    QByteArray b;
    u16(b, 200);  // 10 points, in twentieths
    u16(b, 0);
    u16(b, 0x7FFF);  // automatic colour
    u16(b, bold ? 700 : 400);
    u16(b, 0);
    u8(b, 0);
    u8(b, 0);
    u8(b, 0);
    u8(b, 0);
    const QString name = QStringLiteral("Arial");
    u8(b, int(name.size()));
    u8(b, 1);
    utf16(b, name);
    return b;
}

QByteArray xf(int fontIndex, int formatIndex, bool style) {
    QByteArray b;
    u16(b, fontIndex);
    u16(b, formatIndex);
    u16(b, style ? 0xFFF5 : 0x0001);  // style XF (no parent) or cell XF on the Normal style
    u8(b, 0x20);                      // bottom aligned
    u8(b, 0);
    // Which attributes a cell XF sets itself (number format, font).
    u16(b, style ? 0 : ((formatIndex ? 1 : 0) << 10 | (fontIndex ? 1 : 0) << 11));
    u32(b, 0);
    u32(b, 0);
    u16(b, 0x20C0);  // default pattern colours
    return b;
}

// ---- compound document (the container of the workbook stream) ----
constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;
constexpr int kSector = 512;

// Each entry is exactly 128 bytes. The name fills a fixed 64 of them, and its stored length is in
// bytes with the closing zero: "Root Entry" gives (10 + 1) * 2 = 22.
QByteArray directoryEntry(const QString& name, int type, quint32 child, quint32 start, quint32 size) {
    QByteArray b;
    QByteArray n;
    utf16(n, name);
    n.append(64 - n.size(), '\0');
    b.append(n);
    u16(b, name.isEmpty() ? 0 : int(name.size() + 1) * 2);
    u8(b, type);
    u8(b, 1);  // black
    u32(b, kFree);
    u32(b, kFree);
    u32(b, child);
    b.append(16, '\0');  // class id
    u32(b, 0);           // state
    b.append(16, '\0');  // times
    u32(b, start);
    u32(b, size);
    u32(b, 0);
    return b;
}

QByteArray compoundDocument(QByteArray stream) {
    // Streams under 4096 bytes would belong in the mini stream; padding keeps one simple layout.
    if (stream.size() < 4096) stream.append(4096 - stream.size(), '\0');
    const quint32 size = quint32(stream.size());
    if (stream.size() % kSector) stream.append(kSector - stream.size() % kSector, '\0');
    const int dataSectors = int(stream.size() / kSector);
    // FAT sectors hold 128 entries; the header lists 109 of them, DIFAT sectors 127 more each.
    int fat = 1, difat = 0;
    // The FAT also lists its own sectors, the DIFAT's and the directory's, so the counts are
    // repeated until they settle. With 127 data sectors, one FAT sector makes a total of 129,
    // which needs two; two make 130, which still needs two.
    for (;;) {
        const int total = dataSectors + fat + difat + 1;
        const int needFat = (total + 127) / 128;
        const int needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
        if (needFat == fat && needDifat == difat) break;
        fat = needFat;
        difat = needDifat;
    }
    // Sectors are numbered in the order they are appended to out below; changing one order without
    // the other breaks every link.
    const int fatStart = dataSectors, difatStart = fatStart + fat, dirSector = difatStart + difat;
    std::vector<quint32> table(size_t(fat) * 128, kFree);
    // Each data sector's entry names the sector after it, and the last one ends the chain.
    for (int i = 0; i < dataSectors; ++i) table[size_t(i)] = i + 1 < dataSectors ? quint32(i + 1) : kEnd;
    for (int i = 0; i < fat; ++i) table[size_t(fatStart + i)] = kFatSect;
    for (int i = 0; i < difat; ++i) table[size_t(difatStart + i)] = kDifSect;
    table[size_t(dirSector)] = kEnd;

    QByteArray out;
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');
    u16(out, 0x003E);
    u16(out, 0x0003);
    u16(out, 0xFFFE);
    u16(out, 9);  // 512-byte sectors
    u16(out, 6);  // 64-byte mini sectors
    out.append(6, '\0');
    u32(out, 0);
    u32(out, quint32(fat));
    u32(out, quint32(dirSector));
    u32(out, 0);
    u32(out, 4096);
    u32(out, kEnd);
    u32(out, 0);
    u32(out, difat ? quint32(difatStart) : kEnd);
    u32(out, quint32(difat));
    // This list brings the header to 512 bytes: 76 before it and 109 * 4 = 436 here.
    for (int i = 0; i < 109; ++i) u32(out, i < fat ? quint32(fatStart + i) : kFree);

    out.append(stream);
    for (quint32 v : table) u32(out, v);
    for (int d = 0; d < difat; ++d) {
        for (int i = 0; i < 127; ++i) {
            // The numbering goes on where the header's list stopped: with 110 FAT sectors, the
            // first DIFAT entry holds number 109 and the rest are free.
            const int k = 109 + d * 127 + i;
            u32(out, k < fat ? quint32(fatStart + k) : kFree);
        }
        u32(out, d + 1 < difat ? quint32(difatStart + d + 1) : kEnd);
    }
    QByteArray dir;
    dir.append(directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0));
    dir.append(directoryEntry(QStringLiteral("Workbook"), 2, kFree, 0, size));
    // Two empty entries fill the directory's sector: 4 * 128 = 512.
    dir.append(directoryEntry(QString(), 0, kFree, 0, 0));
    dir.append(directoryEntry(QString(), 0, kFree, 0, 0));
    out.append(dir);
    return out;
}

}  // namespace

XlsWriter::XlsWriter(const QString& path) : path_(path) {}

void XlsWriter::addSheet(const QString& name) {
    QString clean = name;
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'}) clean.remove(bad);
    // Cut to the 31 characters a sheet name may have, after the removal so that dropped characters
    // do not count. If nothing is left, globals() uses "Sheet1".
    sheetName_ = clean.left(31);
}

// Called before a record is built, so a position outside the sheet throws with cells_ unchanged.
// It also widens the used area that sheet() reports.
void XlsWriter::cell(int row, int col) {
    if (row < 0 || row >= maxRows() || col < 0 || col > 255)
        throw SheetError("cell out of the .xls sheet: row " + std::to_string(row + 1) + ", column " +
                         std::to_string(col + 1));
    lastRow_ = std::max(lastRow_, row);
    lastCol_ = std::max(lastCol_, col);
}

// Numbers are given out on first use: formats from 164, where custom ones start, and cell formats
// from 16, since 15 is the plain one. If "dd/mm/yyyy" comes first and bold second, they get 16 and
// 17.
int XlsWriter::cellFormat(const QString& numFormat, bool bold) {
    int fmt = 0;
    if (!numFormat.isEmpty()) {
        auto it = numFormats_.find(numFormat);
        if (it == numFormats_.end()) it = numFormats_.emplace(numFormat, 164 + int(numFormats_.size())).first;
        fmt = it->second;
    }
    if (fmt == 0 && !bold) return 15;
    auto key = std::make_pair(fmt, bold);
    auto it = cellXfs_.find(key);
    if (it == cellXfs_.end()) it = cellXfs_.emplace(key, 16 + int(cellXfs_.size())).first;
    return it->second;
}

void XlsWriter::label(int row, int col, const QString& text, int xfIndex) {
    cell(row, col);
    QByteArray b;
    u16(b, row);
    u16(b, col);
    u16(b, xfIndex);
    // The cut at 255 units is the limit of this kind of text cell.
    b.append(longString(text.left(255)));
    record(cells_, 0x0204, b);
}

void XlsWriter::writeText(int row, int col, const QString& text) {
    // An empty text leaves no record and does not widen the used area; writeBoldText does write
    // one.
    if (!text.isEmpty()) label(row, col, text, 15);
}

void XlsWriter::writeBoldText(int row, int col, const QString& text) {
    label(row, col, text, cellFormat({}, true));
}

void XlsWriter::writeNumber(int row, int col, double value, const QString& numFormat) {
    cell(row, col);
    QByteArray b;
    u16(b, row);
    u16(b, col);
    u16(b, cellFormat(numFormat, false));
    f64(b, value);
    record(cells_, 0x0203, b);
}

void XlsWriter::writeBoolean(int row, int col, bool value) {
    cell(row, col);
    QByteArray b;
    u16(b, row);
    u16(b, col);
    u16(b, 15);
    u8(b, value ? 1 : 0);
    // The zero marks the byte before it as a boolean rather than an error code.
    u8(b, 0);
    record(cells_, 0x0205, b);
}

void XlsWriter::writeDate(int row, int col, const QDate& date) {
    if (date.isValid())
        writeNumber(row, col, spreadsheetSerial(QDateTime(date, QTime(0, 0))), QStringLiteral("dd/mm/yyyy"));
}

void XlsWriter::writeDateTime(int row, int col, const QDateTime& dateTime) {
    if (dateTime.isValid())
        writeNumber(row, col, spreadsheetSerial(dateTime), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
}

void XlsWriter::setColumnWidth(int col, double characters) {
    if (col >= 0 && col <= 255) widths_[col] = characters;
}

QByteArray XlsWriter::globals(int sheetOffset) const {
    QByteArray g;
    record(g, 0x0809, bof(0x0005));
    QByteArray cp;
    u16(cp, 1200);  // texts are UTF-16
    record(g, 0x0042, cp);
    QByteArray w1;
    for (int v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) u16(w1, v);
    record(g, 0x003D, w1);
    // Four plain fonts (index 4 does not exist in this format), then the bold one as index 5.
    for (int i = 0; i < 4; ++i) record(g, 0x0031, font(false));
    record(g, 0x0031, font(true));
    for (const auto& [text, index] : numFormats_) {
        QByteArray f;
        u16(f, index);
        f.append(longString(text));
        record(g, 0x041E, f);
    }
    // Fifteen style entries take indexes 0 to 14, which makes the cell entry after them number 15,
    // the one plain cells refer to.
    for (int i = 0; i < 15; ++i) record(g, 0x00E0, xf(0, 0, true));
    record(g, 0x00E0, xf(0, 0, false));
    std::vector<std::pair<int, bool>> extra(cellXfs_.size());
    // The map is ordered by key, not by number, so the entries are first put back at the positions
    // their indexes promise.
    for (const auto& [key, index] : cellXfs_) extra[size_t(index - 16)] = key;
    for (const auto& [fmt, bold] : extra) record(g, 0x00E0, xf(bold ? 5 : 0, fmt, false));
    QByteArray style;
    u16(style, 0x8000);  // built-in style "Normal" on XF 0
    u8(style, 0);
    u8(style, 0xFF);
    record(g, 0x0293, style);
    QByteArray sheetRec;
    u32(sheetRec, quint32(sheetOffset));
    u16(sheetRec, 0);
    const QString name = sheetName_.isEmpty() ? QStringLiteral("Sheet1") : sheetName_;
    u8(sheetRec, int(name.size()));
    u8(sheetRec, 1);
    utf16(sheetRec, name);
    record(g, 0x0085, sheetRec);
    record(g, 0x000A, {});
    return g;
}

QByteArray XlsWriter::sheet() const {
    QByteArray s;
    record(s, 0x0809, bof(0x0010));
    for (const auto& [col, chars] : widths_) {
        QByteArray c;
        u16(c, col);
        u16(c, col);
        // Widths are stored in 1/256 of a character: 10.5 becomes 2688.
        u16(c, std::clamp(int(chars * 256), 0, 0xFFFF));
        u16(c, 15);
        u16(c, 0);
        u16(c, 0);
        record(s, 0x007D, c);
    }
    QByteArray dim;
    u32(dim, 0);
    // The bounds are one past the end: a last row of 9 and a last column of 3 are stored as 10 and
    // 4.
    u32(dim, quint32(lastRow_ + 1));
    u16(dim, 0);
    u16(dim, lastCol_ + 1);
    u16(dim, 0);
    record(s, 0x0200, dim);
    s.append(cells_);
    QByteArray w2;
    u16(w2, 0x06B6);
    u16(w2, 0);
    u16(w2, 0);
    u32(w2, 64);
    u16(w2, 0);
    u16(w2, 0);
    u32(w2, 0);
    record(s, 0x023E, w2);
    record(s, 0x000A, {});
    return s;
}

void XlsWriter::close() {
    if (closed_) return;
    // Set before writing, so a second call does nothing, even after a first one that threw.
    closed_ = true;
    // The globals' length does not depend on the sheet's offset: build once to measure.
    const int offset = int(globals(0).size());
    QByteArray stream = globals(offset);
    stream.append(sheet());
    // Written beside the file and renamed over it; in a folder where no new file may be made, a
    // file there that may be written is overwritten in place (not all at once).
    QSaveFile file(path_);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(compoundDocument(std::move(stream))) < 0 ||
        !file.commit())
        throw SheetError("cannot write " + path_.toStdString() + ": " + file.errorString().toStdString());
}

double spreadsheetSerial(const QDateTime& dateTime) {
    const QTime t = dateTime.time();
    // Whole days plus the fraction of the day: noon on 31/12/1899 gives 1.5.
    return double(QDate(1899, 12, 30).daysTo(dateTime.date())) + t.msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace ordax::ui
