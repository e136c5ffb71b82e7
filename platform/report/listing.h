#pragma once
// Listings built at run time from a list of columns (what a list form's grid shows): a page header
// with the logo and the title, a column header and a detail line per row, and a page footer with
// the system's name, the issue date and time and the page number.
//
// Columns go left to right. The first column that does not fit the portrait page switches the page
// to landscape; a column that does not fit the landscape page is left out and named in
// `omittedColumns` and in a note in the page footer.
#include <QImage>
#include <QStringList>

#include "platform/report/report.h"

namespace ordax::report {

struct ListingColumn {
    QString caption;
    QString field;
    double width = 30;  // mm
    Qt::Alignment alignment = Qt::AlignLeft;
    QString displayFormat;
};

struct ListingOptions {
    QString title;
    QImage logo;  // none: no image
    QString systemName = QStringLiteral(" ORDAX - Sistemas Corporativos");
};

struct Listing {
    Report report;
    QStringList omittedColumns;
};

Listing buildListing(const RowSource* source, const std::vector<ListingColumn>& columns,
                     const ListingOptions& options);

// Name of the title label in the page header, for callers that set it afterwards.
inline const QString kListingTitle = QStringLiteral("QRLabel1");

}  // namespace ordax::report
