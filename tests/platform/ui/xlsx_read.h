/*
 * Turns the first worksheet of an .xlsx archive into a map from cell reference, such as B2, to the
 * cell's type, text and number format. The XML members are extracted one by one with the external
 * unzip program and read in a fixed order: shared strings, styles, then the sheet, whose cells
 * point into the first two by index. A member the archive lacks yields no bytes, so its table
 * simply stays empty.
 */
#pragma once
// Reads the cells of the first sheet of an .xlsx file back (through unzip), for tests.
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace ordax::ui::testing {

struct XlsxCell {
    QString type;    // "n" number, "s"/"inlineStr"/"str" text, "b" Boolean
    QString value;   // the number as written, or the text
    QString format;  // number format of the cell's style ("" for general)
};

// With -p unzip writes the member's bytes to standard output, so no temporary file is needed. The
// call blocks for up to 60 seconds.
inline QByteArray unzipMember(const QString& file, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

inline QMap<QString, XlsxCell> readXlsx(const QString& file) {
    // A string's position in this list is the index that cells of type "s" store. Text split into
    // several runs is joined into one entry, which keeps the positions right.
    QStringList shared;
    {
        QXmlStreamReader x(unzipMember(file, QStringLiteral("xl/sharedStrings.xml")));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                cur.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi)
                cur += x.readElementText();
            else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                shared << cur;
                inSi = false;
            }
        }
    }
    QMap<int, QString> customFormats;
    QList<int> xfFormats;
    {
        QXmlStreamReader x(unzipMember(file, QStringLiteral("xl/styles.xml")));
        // Other style lists also contain xf elements. Counting those would shift the positions
        // that the cells' style numbers refer to.
        bool inCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                customFormats[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    x.attributes().value(QLatin1String("formatCode")).toString();
            if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) inCellXfs = true;
            if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) inCellXfs = false;
            if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
                xfFormats << x.attributes().value(QLatin1String("numFmtId")).toInt();
        }
    }
    QMap<QString, XlsxCell> cells;
    QXmlStreamReader x(unzipMember(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    XlsxCell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            // Starts each cell empty, since the value is built up by appending and would otherwise
            // carry over.
            cell = XlsxCell{};
            cell.type = x.attributes().hasAttribute(QLatin1String("t"))
                            ? x.attributes().value(QLatin1String("t")).toString()
                            : QStringLiteral("n");
            // A cell without a style attribute gives 0, the first format record.
            int style = x.attributes().value(QLatin1String("s")).toInt();
            int fmt = style < xfFormats.size() ? xfFormats[style] : 0;
            // Only formats declared in the file have a code here; a built-in number such as 14
            // yields an empty string.
            cell.format = customFormats.value(fmt);
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            cell.value += x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            // Resolved at the end tag, when the index is complete: a value of "3" becomes the
            // fourth shared string.
            if (cell.type == QLatin1String("s")) cell.value = shared.value(cell.value.toInt());
            cells[ref] = cell;
        }
    }
    return cells;
}

}  // namespace ordax::ui::testing
