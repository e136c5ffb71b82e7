// The one painter path: preview pictures, printers and PDF files all go through paintPage.
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <stdexcept>

#include "platform/report/document.h"

namespace ordax::report {

// Draws placed report items on whatever device a painter is open on. paintPage does the drawing,
// scaling millimetres by the device's logical resolution, so pageImage and paintAll must fix the
// resolution before they call it. exportPdf and print only prepare their device and hand it to
// paintAll. Page number and page count texts are filled in here, at paint time, from the page
// index and the document's page count. Page indexes are 0-based, while printed numbers and
// paintAll's range are 1-based: index 2 of five pages prints "Página 3 de 5".
QString Document::textOf(const PlacedItem& item, int pageIndex) const {
    const Element& e = item.element;
    if (e.kind != ElementKind::SystemValue) return e.text;
    const QString page = QString::number(pageIndex + 1), count = QString::number(pageCount());
    switch (e.system) {
        case SystemKind::PageNumber:
            return (e.text.isEmpty() ? QStringLiteral("%1") : e.text).arg(page);
        case SystemKind::PageCount:
            return (e.text.isEmpty() ? QStringLiteral("%1") : e.text).arg(count);
        case SystemKind::PageNofM:
            return (e.text.isEmpty() ? QStringLiteral("Página %1 de %2") : e.text).arg(page, count);
        default:
            return e.text;
    }
}

void Document::paintPage(QPainter& p, int pageIndex) const {
    // An index outside the document draws nothing, so pageImage then returns a blank white
    // picture.
    if (pageIndex < 0 || pageIndex >= pageCount()) return;
    // There are 25.4 mm to the inch: at 600 dpi a 10 mm offset becomes about 236 device units.
    const double sx = p.device()->logicalDpiX() / 25.4, sy = p.device()->logicalDpiY() / 25.4;
    auto dev = [&](const QRectF& mm) {
        return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PlacedItem& item : pages[size_t(pageIndex)].items) {
        const Element& e = item.element;
        const QRectF r = dev(item.rect);
        QPen pen(e.penColor, std::max(e.penWidth * sx, 0.0));
        // A flat cap ends the line exactly at the rectangle's edge; Qt's default cap would run
        // past it by half the pen width.
        pen.setCapStyle(Qt::FlatCap);
        switch (e.kind) {
            case ElementKind::Line:
                p.setPen(pen);
                if (r.width() >= r.height())
                    p.drawLine(r.topLeft(), r.topRight());
                else
                    p.drawLine(r.topLeft(), r.bottomLeft());
                break;
            case ElementKind::Shape:
                // A Qt pen of width 0 still draws a one-pixel line, so a shape without an outline
                // needs NoPen.
                p.setPen(e.penWidth > 0 ? pen : QPen(Qt::NoPen));
                p.setBrush(e.fill);
                if (e.radius > 0)
                    p.drawRoundedRect(r, e.radius * sx, e.radius * sy);
                else
                    p.drawRect(r);
                p.setBrush(Qt::NoBrush);
                break;
            case ElementKind::Image: {
                if (e.image.isNull()) break;
                QRectF target = r;
                if (e.keepAspect) {
                    // The picture keeps its proportions and the top left corner: 400 x 200 pixels
                    // in a 100 x 100 rectangle fill 100 x 50.
                    QSizeF s = QSizeF(e.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.topLeft(), s);
                }
                p.drawImage(target, e.image);
                break;
            }
            default: {
                if (e.fill.alpha() > 0) p.fillRect(r, e.fill);
                p.setFont(e.font);
                p.setPen(e.color);
                int flags = int(e.alignment);
                if (e.wordWrap || e.kind == ElementKind::Memo) flags |= Qt::TextWordWrap;
                p.drawText(r, flags, textOf(item, pageIndex));
            }
        }
    }
    p.restore();
}

QImage Document::pageImage(int pageIndex, double dpi) const {
    const QSize size(int(std::lround(page.paperWidth() / 25.4 * dpi)),
                     int(std::lround(page.paperHeight() / 25.4 * dpi)));
    QImage img(size, QImage::Format_RGB32);
    // paintPage reads its scale from these values, so they must be set before it runs; 96 dpi
    // gives 3780 dots per metre.
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds uninitialised pixels, and paintPage draws only the items.
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, pageIndex);
    return img;
}

void Document::paintAll(QPagedPaintDevice& device, int from, int to) const {
    device.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4),
        page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // The range is inclusive, and a `to` of 0 or less means the last page. With five pages, 0 to 0
    // gives 1 to 5, and 3 to 9 gives 3 to 5.
    const int first = std::max(1, from), last = to <= 0 ? pageCount() : std::min(to, pageCount());
    QPainter p;
    if (!p.begin(&device)) throw std::runtime_error("report: cannot start painting on the output device");
    for (int i = first; i <= last; ++i) {
        // begin has already opened the first page, so a new one is started only between pages.
        if (i > first) device.newPage();
        paintPage(p, i - 1);
    }
    p.end();
}

void Document::exportPdf(const QString& path) const {
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    pdf.setTitle(jobName);
    pdf.setCreator(QStringLiteral("ORDAX"));
    paintAll(pdf);
}

void Document::print(QPrinter& printer) const {
    printer.setFullPage(true);  // our coordinates start at the paper's corner
    printer.setDocName(jobName);
    if (printer.printRange() == QPrinter::PageRange)
        paintAll(printer, printer.fromPage(), printer.toPage());
    else
        paintAll(printer);
}

}  // namespace ordax::report
