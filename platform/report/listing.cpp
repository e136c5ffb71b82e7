/*
 * Builds a complete report definition from a list of columns; nothing is printed here.
 * buildListing places the columns from left to right, which settles the page orientation and the
 * omitted columns, and only then calls buildFrame, because the title, lines and footer are sized
 * from the final page width. The small helpers make single elements with positions in mm relative
 * to their band.
 */
#include "platform/report/listing.h"

namespace ordax::report {

namespace {

Element label(const QString& name, const QString& text, QRectF rect, Qt::Alignment align = Qt::AlignLeft) {
    Element e;
    e.kind = ElementKind::Label;
    e.name = name;
    e.text = text;
    e.rect = rect;
    e.alignment = align | Qt::AlignVCenter;
    return e;
}

Element line(double y, double width) {
    Element e;
    e.kind = ElementKind::Line;
    e.rect = QRectF(0, y, width, 0);
    e.penWidth = 0.3;
    return e;
}

Element system(const QString& name, SystemKind kind, QRectF rect, Qt::Alignment align = Qt::AlignLeft) {
    Element e;
    e.kind = ElementKind::SystemValue;
    e.name = name;
    e.system = kind;
    e.rect = rect;
    e.alignment = align | Qt::AlignVCenter;
    return e;
}

constexpr double kRowHeight = 4.5;
constexpr double kGap = 1;  // between columns

// Header and footer depend on the page width, so they are laid out once the columns are placed.
void buildFrame(Report& r, const ListingOptions& o, const QStringList& omitted) {
    const double w = r.page.bodyWidth();
    Band& h = r.pageHeader;
    h.height = 18;
    if (!o.logo.isNull()) {
        Element img;
        img.kind = ElementKind::Image;
        img.name = QStringLiteral("QRImage1");
        img.image = o.logo;
        img.rect = QRectF(0, 0, 35, 15);
        h.add(img);
    }
    // A logo takes 35 mm, so the title starts at 40 to leave a gap of 5.
    const double titleX = o.logo.isNull() ? 0 : 40;
    Element title = label(kListingTitle, o.title.isEmpty() ? QStringLiteral("Título do Relatório") : o.title,
                          QRectF(titleX, 2, w - titleX, 12));
    title.font.setPointSizeF(14);
    title.font.setBold(true);
    h.add(title);
    h.add(line(16.5, w));

    Band& f = r.pageFooter;
    // The note about omitted columns starts at 6.5 and is 4.5 high, which gives the taller footer
    // its 11 mm.
    f.height = omitted.isEmpty() ? 7 : 11;
    f.add(line(0.5, w));
    f.add(label(QStringLiteral("LabelSistema"), o.systemName, QRectF(0, 1.5, 70, 5)));
    // Kept at the right edge, so the landscape switch moves them along.
    f.add(label(QStringLiteral("LabelEmissao"), QStringLiteral("Emissão:"), QRectF(w - 95, 1.5, 17, 5),
                Qt::AlignRight));
    f.add(system(QStringLiteral("DataHora"), SystemKind::DateTime, QRectF(w - 77, 1.5, 38, 5)));
    f.add(label(QStringLiteral("LabelPagina"), QStringLiteral("Página:"), QRectF(w - 37, 1.5, 17, 5),
                Qt::AlignRight));
    // Positions count back from the body width: with 190 mm the number spans 171 to 190, its label
    // 153 to 170.
    f.add(system(QStringLiteral("Pagina"), SystemKind::PageNumber, QRectF(w - 19, 1.5, 19, 5)));
    if (!omitted.isEmpty()) {
        Element note = label(QStringLiteral("LabelColunasOmitidas"),
                             QStringLiteral("Colunas não impressas por falta de espaço: ") +
                                 omitted.join(QStringLiteral(", ")),
                             QRectF(0, 6.5, w, 4.5));
        note.font.setPointSizeF(7);
        note.font.setItalic(true);
        f.add(note);
    }
}

}  // namespace

Listing buildListing(const RowSource* source, const std::vector<ListingColumn>& columns,
                     const ListingOptions& options) {
    Listing out;
    Report& r = out.report;
    r.jobName = options.title;
    // Only the pointer is kept, so the source must outlive the report and its layout. A null
    // source still yields a header and footer, but no columns.
    r.main.source = source;
    Band& head = r.main.columnHeader;
    Band& detail = r.main.detail;
    head.height = 6;
    detail.height = kRowHeight;
    if (source) {
        double x = 0;
        for (const ListingColumn& c : columns) {
            const double right = x + c.width;
            // The switch is made at most once and is not undone, even if the column that caused it
            // is then omitted.
            if (right > r.page.bodyWidth() && r.page.orientation == Orientation::Portrait)
                r.page.orientation = Orientation::Landscape;
            if (right > r.page.bodyWidth()) {
                out.omittedColumns << c.caption;
                // x stays where it is, so a narrower column later in the list can still take the
                // free space.
                continue;
            }
            Element caption = label(QStringLiteral("Titulo_") + c.field, c.caption,
                                    QRectF(x, 0.5, c.width, 5), c.alignment);
            caption.font.setBold(true);
            head.add(caption);
            Element data;
            data.kind = ElementKind::DataText;
            data.name = QStringLiteral("Campo_") + c.field;
            data.field = c.field;
            // When this is empty, the layout uses the format the row source gives for the field.
            data.displayFormat = c.displayFormat;
            data.rect = QRectF(x, 0, c.width, kRowHeight);
            data.alignment = c.alignment | Qt::AlignVCenter;
            detail.add(data);
            // The gap is added after the width test, so the last column may end exactly at the
            // right margin. Two columns of 30 mm cover 0 to 30 and 31 to 61.
            x = right + kGap;
        }
        // Drawn after the loop because the width may have grown with the switch to landscape.
        head.add(line(5.8, r.page.bodyWidth()));
    }
    buildFrame(r, options, out.omittedColumns);
    return out;
}

}  // namespace ordax::report
