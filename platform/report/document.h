#pragma once
// A produced report: its pages with every element placed on the paper, ready to be painted on any
// device through one painter path (preview images, printers, PDF files).
#include <QString>

#include "platform/report/report.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace ordax::report {

struct PlacedItem {
    Element element;  // text already resolved, except page numbers and the page count
    QRectF rect;      // mm from the paper's top left corner
};

struct RenderedPage {
    std::vector<PlacedItem> items;
};

class Document {
  public:
    PageSetup page;
    QString jobName;
    std::vector<RenderedPage> pages;

    int pageCount() const { return int(pages.size()); }
    // The text an item shows on a page (page number and count filled in).
    QString textOf(const PlacedItem& item, int pageIndex) const;

    // Paints one page with the painter's origin at the paper's top left corner; the device's
    // resolution sets the scale.
    void paintPage(QPainter& painter, int pageIndex) const;
    // One page as a picture at the given resolution (white paper).
    QImage pageImage(int pageIndex, double dpi) const;
    // Every page, from `from` to `to` (1-based, 0 = to the end), on a paged device; sets its page
    // size and orientation.
    void paintAll(QPagedPaintDevice& device, int from = 1, int to = 0) const;
    // Writes a PDF file; throws std::runtime_error when the file cannot be written.
    void exportPdf(const QString& path) const;
    // Prints on a printer as set up by the caller (print dialog), honouring its page range.
    void print(QPrinter& printer) const;
};

// Lays the report out over its rows (runs the report's and the bands' events).
Document produce(Report& report);

}  // namespace ordax::report
