// Lays a report out page by page: bands are measured (stretching memos), placed while they fit,
// and a new page starts (footer below, header and the running column headers on top) when not.
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/report/document.h"
#include "platform/report/format.h"

namespace ordax::report {

namespace {

// Measuring at a high resolution keeps pixel rounding small against the millimetres used in the
// layout: 25.4 mm are 720 pixels.
constexpr double kMeasureDpi = 720;

// Height in mm a text needs when wrapped into a width in mm.
double wrappedHeight(const QString& text, const QFont& font, double widthMm, Qt::Alignment align) {
    // Font metrics depend on a device's resolution, so a one-pixel image made once stands in for
    // the paper; nothing is drawn on it.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(kMeasureDpi / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    const QFontMetricsF fm(font, &device);
    const double px = widthMm / 25.4 * kMeasureDpi;
    // The huge height leaves only the width as a limit, so the result is the full height of the
    // wrapped text.
    const QRectF r = fm.boundingRect(QRectF(0, 0, px, 1e7), int(align) | Qt::TextWordWrap, text);
    return r.height() / kMeasureDpi * 25.4;
}

// What a band is printed with: the row its fields read and the inclusive row range its aggregates
// cover. The default range 0 to -1 is empty, so aggregates in a band without a range come out as
// 0.
struct Ctx {
    Row row;
    int from = 0, to = -1;  // rows an aggregate covers
    int rowNumber = 0;
};

// Holds the state of one layout run. printSection walks the rows and calls printBand, which opens
// a new page when a band does not fit; placeFixed serves headers and footers and never breaks a
// page. y_ is the next free position in mm from the top of the paper. run moves the document out,
// so an instance serves one run.
class Layouter {
  public:
    explicit Layouter(Report& r) : r_(r) {
        doc_.page = r.page;
        doc_.jobName = r.jobName;
        // Taken once, so the date and time are the same on all pages.
        stamp_ = r.printedAt.isValid() ? r.printedAt : QDateTime::currentDateTime();
    }

    Document run() {
        if (r_.beforePrint) r_.beforePrint(r_);
        // Page headers and footers read the main rows: the first one before anything printed.
        if (r_.main.source && r_.main.source->rowCount() > 0) mainRow_ = Row{r_.main.source, 0};
        startPage();
        printSection(r_.main, Row{});
        finishPage();
        return std::move(doc_);
    }

  private:
    double bodyBottom() const {
        const double footer = r_.pageFooter.visible ? r_.pageFooter.height : 0;
        return r_.page.paperHeight() - r_.page.marginBottom - footer;
    }

    void startPage() {
        // The old page's footer goes to the last page in the list, so it must be placed before the
        // new page is added.
        if (pageOpen_) finishPage();
        doc_.pages.emplace_back();
        pageOpen_ = true;
        y_ = r_.page.marginTop;
        placeFixed(r_.pageHeader, Ctx{mainRow_});
        if (doc_.pages.size() == 1) placeFixed(r_.title, Ctx{});
        for (const auto& [section, ctx] : running_) placeFixed(section->columnHeader, ctx);
        // Headers do not count as body. printBand relies on this: a band too tall for any page is
        // placed on a fresh page instead of starting another one.
        bodyEmpty_ = true;
    }

    void finishPage() {
        if (!pageOpen_) return;
        pageOpen_ = false;
        if (!r_.pageFooter.visible) return;
        y_ = r_.page.paperHeight() - r_.page.marginBottom - r_.pageFooter.height;
        // A page on which no main row was completed, such as one filled by a single row's
        // sub-sections, falls back to the row being printed.
        placeFixed(r_.pageFooter, Ctx{lastOnPage_.valid() ? lastOnPage_ : mainRow_});
        lastOnPage_ = Row{};
    }

    // Header-like bands: placed where the cursor is, never causing a page break.
    void placeFixed(Band& band, const Ctx& ctx) {
        // The event runs before the band is looked at, so it can hide the band or change its
        // elements for this row.
        if (band.beforePrint) band.beforePrint(band, ctx.row);
        if (!band.visible) return;
        placeBand(band, ctx, measure(band, ctx));
        if (band.afterPrint) band.afterPrint(band, ctx.row);
    }

    QFont fontOf(const Element& e) const { return e.font.resolve(r_.defaultFont); }

    // A data text's own format, else its field's.
    static QString formatOf(const Element& e, const Ctx& ctx) {
        if (!e.displayFormat.isEmpty() || e.field.isEmpty() || !ctx.row.source) return e.displayFormat;
        return ctx.row.source->displayFormat(e.field);
    }

    QString resolve(const Element& e, const Ctx& ctx) const {
        switch (e.kind) {
            case ElementKind::Label:
                return e.text;
            case ElementKind::Memo:
                return e.field.isEmpty() ? e.text : ctx.row.value(e.field).toString();
            case ElementKind::DataText: {
                if (e.aggregate != Aggregate::None) {
                    double sum = 0;
                    int count = 0;
                    for (int i = ctx.from; i <= ctx.to; ++i) {
                        const QVariant v = e.expression ? e.expression(Row{ctx.row.source, i})
                                                        : ctx.row.source->value(i, e.field);
                        // Nulls are skipped for the count as well as the sum, so a count gives the
                        // rows that have a value, not all rows in the range.
                        if (v.isNull() || !v.isValid()) continue;
                        sum += v.toDouble();
                        ++count;
                    }
                    return formatNumber(e.aggregate == Aggregate::Sum ? sum : count, formatOf(e, ctx));
                }
                return formatValue(e.expression ? e.expression(ctx.row) : ctx.row.value(e.field),
                                   formatOf(e, ctx));
            }
            case ElementKind::SystemValue: {
                const QString tpl = e.text.isEmpty() ? QStringLiteral("%1") : e.text;
                switch (e.system) {
                    case SystemKind::Date:
                        return tpl.arg(formatDateTime(stamp_, e.displayFormat.isEmpty()
                                                                  ? QStringLiteral("dd/mm/yyyy")
                                                                  : e.displayFormat));
                    case SystemKind::Time:
                        return tpl.arg(formatDateTime(stamp_, e.displayFormat.isEmpty()
                                                                  ? QStringLiteral("hh:nn:ss")
                                                                  : e.displayFormat));
                    case SystemKind::DateTime:
                        return tpl.arg(formatDateTime(stamp_, e.displayFormat.isEmpty()
                                                                  ? QStringLiteral("dd/mm/yyyy hh:nn:ss")
                                                                  : e.displayFormat));
                    case SystemKind::RowNumber:
                        return tpl.arg(formatNumber(ctx.rowNumber, e.displayFormat));
                    default:
                        return e.text;  // page values are filled in when the page is painted
                }
            }
            default:
                return QString();
        }
    }

    // The band grows to its tallest stretching memo but never shrinks. With a height of 10 and a
    // memo at top 2, 5 high, whose text needs 14, the result is max(10, 2 + 14) = 16; placeBand
    // then makes that memo 16 - 2 = 14 high.
    double measure(const Band& band, const Ctx& ctx) const {
        double h = band.height;
        for (const Element& e : band.elements) {
            if (!e.visible || e.kind != ElementKind::Memo || !e.stretch) continue;
            const double need = wrappedHeight(resolve(e, ctx), fontOf(e), e.rect.width(), e.alignment);
            h = std::max(h, e.rect.top() + std::max(e.rect.height(), need));
        }
        return h;
    }

    void placeBand(const Band& band, const Ctx& ctx, double height) {
        RenderedPage& page = doc_.pages.back();
        const double x0 = r_.page.marginLeft;
        for (const Element& e : band.elements) {
            if (!e.visible) continue;
            // The element is copied because events may change the band again for the next row,
            // while placed items must keep what was printed.
            PlacedItem item{e, e.rect.translated(x0, y_)};
            item.element.font = fontOf(e);
            // Its result is already in the text, so the finished document does not call back into
            // the report.
            item.element.expression = nullptr;
            item.element.text = resolve(e, ctx);
            if (e.kind == ElementKind::Memo) {
                item.element.wordWrap = true;
                if (e.stretch) item.rect.setHeight(height - e.rect.top());
            }
            page.items.push_back(std::move(item));
        }
        y_ += height;
    }

    void printBand(Band& band, const Ctx& ctx, double keepWithNext = 0) {
        if (band.beforePrint) band.beforePrint(band, ctx.row);
        if (band.visible) {
            const double h = measure(band, ctx);
            // keepWithNext asks for room for what follows without using it up. The tiny tolerance
            // stops rounding from pushing out a band that fits exactly.
            if (y_ + h + keepWithNext > bodyBottom() + 1e-6 && !bodyEmpty_) startPage();
            placeBand(band, ctx, h);
            bodyEmpty_ = false;
            if (band.afterPrint) band.afterPrint(band, ctx.row);
        }
        // Sub-sections print even when their band is hidden, with the band's row as their master.
        for (const auto& sub : band.subSections) printSection(*sub, ctx.row);
    }

    void printSection(Section& s, const Row& master) {
        // Runs before the source and its row count are read, so the event can still choose the
        // rows for this master.
        if (s.beforeOpen) s.beforeOpen(master);
        const RowSource* src = s.source;
        const int n = src ? src->rowCount() : 0;
        const int groups = int(s.groups.size());
        // This is the designed height; a detail that stretches can still move to the next page and
        // leave its header behind.
        const double detailKeep = s.detail.visible ? s.detail.height : 0;
        const Ctx first{Row{src, n > 0 ? 0 : -1}, 0, n - 1, 0};
        if (!s.columnHeader.empty()) printBand(s.columnHeader, first, n > 0 ? detailKeep : 0);
        // Registered only after the column header is printed; otherwise a page break caused by
        // that header would place it twice.
        running_.emplace_back(&s, first);

        std::vector<QString> keys(static_cast<size_t>(groups));
        std::vector<int> starts(static_cast<size_t>(groups), 0);
        // Closes groups from the innermost out to downTo. Each footer reads the group's last row
        // and sums from the group's first row, so this must run before starts is updated.
        auto printFooters = [&](int downTo, int lastRow) {
            for (int g = groups - 1; g >= downTo; --g)
                printBand(s.groups[size_t(g)].footer, Ctx{Row{src, lastRow}, starts[size_t(g)], lastRow, 0});
        };
        for (int i = 0; i < n; ++i) {
            const Row row{src, i};
            if (&s == &r_.main) mainRow_ = row;
            // Finds the outermost group whose key changed; that group and all inside it restart.
            // With groups 0 and 1, a change in group 1 alone gives level 1, while a change in
            // group 0 restarts both even if the key of group 1 is equal. No change leaves level at
            // groups, and both loops below do nothing.
            int level = groups;
            for (int g = 0; g < groups; ++g) {
                const QString k = s.groups[size_t(g)].keyOf(row);
                if (i == 0 || k != keys[size_t(g)]) {
                    level = g;
                    break;
                }
            }
            if (i > 0 && level < groups) printFooters(level, i - 1);
            for (int g = level; g < groups; ++g) {
                Group& grp = s.groups[size_t(g)];
                keys[size_t(g)] = grp.keyOf(row);
                starts[size_t(g)] = i;
                if (grp.newPage && i > 0 && !bodyEmpty_) startPage();
                printBand(grp.header, Ctx{row, i, i, 0}, grp.keepTogether ? detailKeep : 0);
            }
            // Counts from 1 within the innermost group: if it started at row 5, row 7 is number 3.
            // Without groups, row 7 is number 8.
            const int rowNumber = i - (groups ? starts[size_t(groups - 1)] : 0) + 1;
            // Set before the detail prints, so a page break there or in its sub-sections repeats
            // the column header with this row.
            running_.back().second = Ctx{row, i, i, rowNumber};
            printBand(s.detail, Ctx{row, i, i, rowNumber});
            // Set after printing, unlike mainRow_: when row 10 does not fit, the old page's footer
            // still shows row 9 and the new header shows row 10.
            if (&s == &r_.main) lastOnPage_ = row;
        }
        if (n > 0) printFooters(0, n - 1);
        // Removed before the summary, so a page the summary starts does not repeat this section's
        // column header.
        running_.pop_back();
        if (!s.summary.empty()) printBand(s.summary, Ctx{Row{src, n - 1}, 0, n - 1, 0});
    }

    Report& r_;
    Document doc_;
    QDateTime stamp_;
    double y_ = 0;
    bool pageOpen_ = false;
    bool bodyEmpty_ = true;
    std::vector<std::pair<Section*, Ctx>> running_;  // sections printing, outermost first
    Row mainRow_;                                    // main row being printed: what a page header shows
    Row lastOnPage_;  // last main row placed on the current page: what its footer shows
};

}  // namespace

Document produce(Report& report) {
    return Layouter(report).run();
}

}  // namespace ordax::report
