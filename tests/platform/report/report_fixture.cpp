/*
 * Builds the sample rows and the sales report that the report tests lay out, and reads finished
 * PDFs back through the pdftotext and pdfinfo command-line tools. The data, the print time and the
 * logo are fixed in code, so totals and footer text can be compared with literals. The report
 * stores the row source as a pointer, so the rows have to outlive it. Drawing the logo text needs
 * a running Qt GUI application before salesReport is called.
 */
#include "report_fixture.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

namespace ordax::report::test {

// Amounts follow 100 * (i + 1) + 0.5, so sums can be worked out by hand: with 90 rows, the first
// region holds 30 of them and adds up to 100 * 465 + 15 = 46515.
MemoryRowSource salesRows(int rows) {
    MemoryRowSource src({"REGIAO", "NUMERO_PEDIDO", "CLIENTE", "DATA_EMISSAO", "VALOR_TOTAL", "OBSERVACAO"});
    const char* regions[] = {"Norte", "Sul", "Oeste"};
    for (int i = 0; i < rows; ++i) {
        // Integer division cuts the rows into three consecutive runs, which grouping by region
        // relies on. With 90 rows, i = 29 gives 0, i = 30 gives 1 and i = 89 gives 2. Since i <
        // rows the index stays below 3, and with zero rows the division is never reached.
        const int region = i * 3 / rows;
        src.addRow({QString(regions[region]), qlonglong(1000 + i),
                    QString("Cliente %1").arg(i + 1, 3, 10, QChar('0')), QDate(2026, 1, 1).addDays(i),
                    100.0 * (i + 1) + 0.5, i == 0 ? QVariant(QString("Primeiro pedido")) : QVariant()});
    }
    return src;
}

namespace {
// The string is a literal caption for a Label and a field name for other kinds. Vertical centring
// is added here, so callers pass just the horizontal alignment.
Element text(ElementKind kind, const QString& s, QRectF r, Qt::Alignment a = Qt::AlignLeft) {
    Element e;
    e.kind = kind;
    if (kind == ElementKind::Label)
        e.text = s;
    else
        e.field = s;
    e.rect = r;
    e.alignment = a | Qt::AlignVCenter;
    return e;
}
// A horizontal line is a rectangle without height, at y below the top of its band.
Element rule(double y, double w) {
    Element e;
    e.kind = ElementKind::Line;
    e.rect = QRectF(0, y, w, 0);
    return e;
}
}  // namespace

Report salesReport(const RowSource* rows) {
    Report r;
    r.jobName = "Pedidos de Venda";
    // A fixed print time lets the tests compare the footer's date and time with a literal.
    r.printedAt = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0));
    const double w = r.page.bodyWidth();

    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(QColor(30, 80, 160));
    {
        // The inner scope ends the painter before the image is copied into its element.
        QPainter p(&logo);
        p.setPen(Qt::white);
        p.drawText(logo.rect(), Qt::AlignCenter, "LOGO");
    }
    Element img;
    img.kind = ElementKind::Image;
    img.image = logo;
    img.rect = QRectF(0, 0, 30, 15);
    r.pageHeader.height = 18;
    r.pageHeader.add(img);
    Element title = text(ElementKind::Label, "Pedidos de Venda", QRectF(35, 2, w - 35, 10));
    title.font.setPointSize(14);
    title.font.setBold(true);
    r.pageHeader.add(title);
    r.pageHeader.add(rule(17, w));

    r.pageFooter.height = 7;
    r.pageFooter.add(rule(0.5, w));
    r.pageFooter.add(text(ElementKind::Label, "KANDIMOR Software", QRectF(0, 1.5, 60, 5)));
    Element when;
    when.kind = ElementKind::SystemValue;
    when.system = SystemKind::DateTime;
    // The formatted date and time replace %1.
    when.text = "Emissão: %1";
    when.rect = QRectF(70, 1.5, 60, 5);
    r.pageFooter.add(when);
    Element page;
    page.kind = ElementKind::SystemValue;
    page.system = SystemKind::PageNofM;
    page.rect = QRectF(w - 40, 1.5, 40, 5);
    page.alignment = Qt::AlignRight | Qt::AlignVCenter;
    r.pageFooter.add(page);

    Section& s = r.main;
    s.source = rows;
    s.columnHeader.height = 7;
    // Positions and widths repeat those of the detail texts below, so a column moved here must be
    // moved there too, and in the sums that stand under it.
    for (auto [caption, x, wd, align] :
         std::initializer_list<std::tuple<const char*, double, double, Qt::Alignment>>{
             {"Pedido", 0, 25, Qt::AlignLeft},
             {"Cliente", 27, 60, Qt::AlignLeft},
             {"Emissão", 90, 30, Qt::AlignLeft},
             {"Valor Total", 150, 40, Qt::AlignRight}}) {
        Element h = text(ElementKind::Label, caption, QRectF(x, 0.5, wd, 5), align);
        h.font.setBold(true);
        s.columnHeader.add(h);
    }
    s.columnHeader.add(rule(6.5, w));

    Group g;
    g.field = "REGIAO";
    g.header.height = 7;
    g.header.add(text(ElementKind::Label, "Região:", QRectF(0, 1, 20, 5)));
    Element gname = text(ElementKind::DataText, "REGIAO", QRectF(21, 1, 60, 5));
    gname.font.setBold(true);
    g.header.add(gname);
    g.footer.height = 7;
    g.footer.add(text(ElementKind::Label, "Total da região", QRectF(90, 1, 50, 5)));
    Element sum = text(ElementKind::DataText, "VALOR_TOTAL", QRectF(150, 1, 40, 5), Qt::AlignRight);
    sum.aggregate = Aggregate::Sum;
    sum.displayFormat = "#,0.00;(#,0.00)";
    g.footer.add(sum);
    // The group is copied into the list, so it must be complete by now; later changes to g would
    // be lost.
    s.groups.push_back(g);

    s.detail.height = 5;
    Element shade;
    shade.kind = ElementKind::Shape;
    shade.name = "Fundo";
    shade.rect = QRectF(0, 0, w, 5);
    shade.penWidth = 0;
    // Added before the data texts, so that its fill lies behind them.
    s.detail.add(shade);
    s.detail.add(text(ElementKind::DataText, "NUMERO_PEDIDO", QRectF(0, 0, 25, 5)));
    s.detail.add(text(ElementKind::DataText, "CLIENTE", QRectF(27, 0, 60, 5)));
    s.detail.add(text(ElementKind::DataText, "DATA_EMISSAO", QRectF(90, 0, 30, 5)));
    Element value = text(ElementKind::DataText, "VALOR_TOTAL", QRectF(150, 0, 40, 5), Qt::AlignRight);
    value.displayFormat = "#,0.00;(#,0.00)";
    value.name = "Valor";
    s.detail.add(value);
    // Alternate row shading, the first row grey.
    auto odd = std::make_shared<bool>(false);
    // The flag is shared through a pointer, so it outlives this function and copies of the
    // callback keep one state. It starts false and is flipped before use, which makes the first
    // row grey. The lookup depends on the shape's name staying "Fundo".
    s.detail.beforePrint = [odd](Band& b, const Row&) {
        *odd = !*odd;
        b.find("Fundo")->fill = *odd ? QColor(219, 219, 219) : QColor(Qt::white);
    };

    s.summary.height = 9;
    s.summary.add(rule(1, w));
    s.summary.add(text(ElementKind::Label, "TOTAL", QRectF(90, 2, 50, 5)));
    Element total = text(ElementKind::DataText, "VALOR_TOTAL", QRectF(150, 2, 40, 5), Qt::AlignRight);
    total.aggregate = Aggregate::Sum;
    total.displayFormat = "#,0.00";
    s.summary.add(total);
    return r;
}

// Page numbers start at 1 here, and 0 reads the whole document. The final "-" sends the text to
// standard output. A tool that is missing, exits with an error or runs over 30 seconds yields an
// empty string.
QString pdfText(const QString& path, int page) {
    QProcess p;
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << path << "-";
    p.start("pdftotext", args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    // Ligatures ("ﬁ") back to their letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

QString pdfOrientation(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    if (!p.waitForFinished(30000)) return {};
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(info);
    if (!m.hasMatch()) return {};
    // The sizes are compared as numbers: 595 x 842 is portrait, and so is a square page.
    return m.captured(1).toDouble() > m.captured(2).toDouble() ? "landscape" : "portrait";
}

void keepPicture(const QImage& img, const QString& name) {
    const QString dir = qEnvironmentVariable("ORDAX_KEEP_PICTURES");
    // The folder must already exist, since saving does not create it. A failed save is ignored and
    // does not fail a test.
    if (!dir.isEmpty()) img.save(dir + "/" + name);
}

}  // namespace ordax::report::test
