#pragma once
#include <QString>
#include <QStringList>

#include "platform/report/report.h"

namespace ordax::report::test {

// Orders of three regions, `rows` in all.
MemoryRowSource salesRows(int rows);

// A report over salesRows: page header with title and logo, column header, a group per region with
// a sum in its footer, detail, summary with the grand total, page footer with page n of m.
Report salesReport(const RowSource* rows);

// Text of a PDF file (pdftotext -layout), pages separated by form feeds; "" when it cannot be read.
QString pdfText(const QString& path, int page = 0);
// "portrait" or "landscape" from pdfinfo's page size.
QString pdfOrientation(const QString& path);

// Saves a picture for a human to look at when ORDAX_KEEP_PICTURES names a folder.
void keepPicture(const QImage& img, const QString& name);

}  // namespace ordax::report::test
