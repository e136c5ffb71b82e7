/*
 * Checks the report engine from row source to finished page. Tests build a Report by hand, through
 * salesReport or through buildListing, let produce lay it out into a Document, and then look
 * either at the placed items in millimetres or at text read back from an exported PDF. Row sources
 * are handed over by pointer and stay alive in the test body until the layout is done. Page
 * indexes in a Document start at 0, while pdfText counts from 1.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/document.h"
#include "platform/report/listing.h"
#include "report_fixture.h"
#include "support/qt_test.h"

using namespace ordax::report;
using namespace ordax::report::test;

namespace {

// Creates the Qt application before a test body runs, since fonts and painting need it, and gives
// the test its own temporary folder, removed with the fixture. A failed assertion in SetUp keeps
// the body from running.
class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ordax::test::qtApp();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

// Texts of every item on a page, in placing order.
QStringList textsOn(const Document& doc, int page) {
    QStringList out;
    // Texts go through textOf with the page index, because system values such as the page number
    // depend on the page they are on.
    for (const PlacedItem& it : doc.pages[size_t(page)].items) out << doc.textOf(it, page);
    return out;
}

}  // namespace

// Follows 90 rows through groups, sums and page breaks into a PDF. The regions sum to 46.515,00,
// 136.515,00 and 226.515,00, which together make the grand total 409.545,00.
TEST_F(ReportTest, SalesReportToPdf) {
    const MemoryRowSource rows = salesRows(90);
    Report r = salesReport(&rows);
    const Document doc = produce(r);
    ASSERT_GE(doc.pageCount(), 2);
    const QString n = QString::number(doc.pageCount());
    const QString path = dir.filePath("vendas.pdf");
    doc.exportPdf(path);
    EXPECT_EQ(pdfOrientation(path), "portrait");

    const QString all = pdfText(path);
    // The pattern allows several blanks after the caption, because pdftotext -layout fills the gap
    // between two texts with a varying number of them.
    for (const char* region : {"Norte", "Sul", "Oeste"})
        EXPECT_TRUE(all.contains(QRegularExpression(QString("Região: +%1\\b").arg(region)))) << region;
    for (const QString& s :
         {QString("Cliente 001"), QString("Cliente 045"), QString("Cliente 090"), QString("46.515,00"),
          QString("136.515,00"), QString("226.515,00"), QString("409.545,00"), QString("TOTAL"),
          QString("100,50"), QString("9.000,50"), QString("01/01/2026")})
        EXPECT_TRUE(all.contains(s)) << s.toStdString();
    // Page header, column header and page footer have to come back on every page, so pages are
    // read one at a time. The expected "n of m" also shows that the page total was known when page
    // 1 was written.
    for (int p = 1; p <= doc.pageCount(); ++p) {
        const QString page = pdfText(path, p);
        for (const QString& s : {QString("Pedidos de Venda"), QString("Pedido"), QString("Valor Total"),
                                 QString("KANDIMOR Software"), QString("Emissão: 17/12/2026 10:30:00"),
                                 QString("Página %1 de %2").arg(p).arg(n)})
            EXPECT_TRUE(page.contains(s)) << "page " << p << ": " << s.toStdString();
    }
    keepPicture(doc.pageImage(0, 110), "report_page1.png");
    keepPicture(doc.pageImage(doc.pageCount() - 1, 110), "report_last_page.png");
}

TEST_F(ReportTest, PrintsThroughQPrinterWithTheSamePainter) {
    const MemoryRowSource rows = salesRows(12);
    Report r = salesReport(&rows);
    const Document doc = produce(r);
    // The printer writes to a PDF file, so no real device is needed and the outcome can be read
    // like an export.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printer.pdf"));
    doc.print(printer);
    // The printer object still exists here, so print() itself must have finished the file.
    const QString text = pdfText(dir.filePath("printer.pdf"));
    EXPECT_TRUE(text.contains("Cliente 012"));
    EXPECT_TRUE(text.contains("Página 1 de 1"));
}

// Layout rules: groups, the footer at the page bottom, stretching memos, sub-sections with their own
// rows and row numbers, groups on new pages, headers kept with their first row.
TEST_F(ReportTest, BandsGroupsMemosAndSubSections) {
    // The first order carries a text far too long for one line of the 50 mm memo, the second a
    // short one, so stretched and unstretched bands are both laid out.
    MemoryRowSource orders({"PEDIDO", "OBS"});
    orders.addRow({qlonglong(1), QString("Palavra ").repeated(80)});
    orders.addRow({qlonglong(2), QString("Curta")});
    // Starts empty; the sub-section's callback fills it for each order.
    MemoryRowSource items({"PRODUTO", "QTDE"});

    Report r;
    r.pageFooter.height = 5;
    Element pg;
    pg.kind = ElementKind::SystemValue;
    pg.system = SystemKind::PageNumber;
    pg.text = "Pág. %1";
    pg.rect = QRectF(0, 0, 30, 5);
    r.pageFooter.add(pg);
    Group g;
    g.field = "PEDIDO";
    // The first group must not leave an empty page in front of it: two orders give exactly two
    // pages.
    g.newPage = true;
    g.header.height = 6;
    Element num;
    num.kind = ElementKind::DataText;
    num.field = "PEDIDO";
    num.text = "";
    num.rect = QRectF(0, 0, 30, 6);
    // Pads with zeros, so order 1 prints as 000001.
    num.displayFormat = "000000";
    g.header.add(num);
    r.main.source = &orders;
    r.main.groups.push_back(g);
    Element memo;
    memo.kind = ElementKind::Memo;
    memo.field = "OBS";
    // The band's 5 mm are then a minimum: it grows with the wrapped text, and what follows moves
    // down.
    memo.stretch = true;
    memo.rect = QRectF(0, 1, 50, 4);
    r.main.detail.height = 5;
    r.main.detail.add(memo);

    auto sub = std::make_shared<Section>();
    sub->source = &items;
    // Runs for each master row before the sub-section reads its own rows. Without the clear, lines
    // of the previous order would be printed again. The rows are captured by reference, so they
    // must live until produce returns.
    sub->beforeOpen = [&items](const Row& master) {
        // Reopen the lines of the current order: order n has n + 1 lines.
        items.clear();
        for (int i = 0; i <= master.value("PEDIDO").toInt(); ++i)
            items.addRow({QString("P%1").arg(i), 1.5 * (i + 1)});
    };
    sub->columnHeader.height = 5;
    Element h;
    h.kind = ElementKind::Label;
    h.text = "Produto";
    h.rect = QRectF(0, 0, 30, 5);
    sub->columnHeader.add(h);
    sub->detail.height = 5;
    Element item;
    item.kind = ElementKind::SystemValue;
    // Numbering restarts whenever the sub-section is opened: 01 to 02 under the first order, 01 to
    // 03 under the second.
    item.system = SystemKind::RowNumber;
    item.displayFormat = "00";
    item.text = "%1";
    item.rect = QRectF(0, 0, 10, 5);
    sub->detail.add(item);
    Element prod;
    prod.kind = ElementKind::DataText;
    prod.field = "PRODUTO";
    prod.rect = QRectF(10, 0, 30, 5);
    sub->detail.add(prod);
    sub->summary.height = 5;
    Element total;
    total.kind = ElementKind::DataText;
    total.field = "QTDE";
    // The sum restarts with each order as well: 1.5 + 3.0 = 4.5 for the first, 1.5 + 3.0 + 4.5 =
    // 9.0 for the second. The format's point is printed as a decimal comma.
    total.aggregate = Aggregate::Sum;
    total.displayFormat = "0.0";
    total.rect = QRectF(0, 0, 30, 5);
    sub->summary.add(total);
    r.main.detail.subSections.push_back(sub);

    const Document doc = produce(r);
    ASSERT_EQ(doc.pageCount(), 2);  // the second order starts a new page
    // The list also fixes the order of bands: group header, detail, the sub-section's header, rows
    // and summary, and last the page footer. The wrapped memo still counts as one item with its
    // whole text.
    EXPECT_EQ(textsOn(doc, 0), (QStringList{"000001", QString("Palavra ").repeated(80), "Produto", "01", "P0",
                                            "02", "P1", "4,5", "Pág. 1"}));
    EXPECT_EQ(textsOn(doc, 1), (QStringList{"000002", "Curta", "Produto", "01", "P0", "02", "P1", "03", "P2",
                                            "9,0", "Pág. 2"}));

    // The long memo grew its band: the sub-section starts below the wrapped text.
    const auto& p0 = doc.pages[0].items;
    // Item 0 is the group header's number, item 1 the memo and item 2 the "Produto" caption.
    // Unstretched, the memo would be 4 mm high.
    EXPECT_GT(p0[1].rect.height(), 10);
    EXPECT_NEAR(p0[2].rect.top(), p0[1].rect.bottom(), 0.01);
    // The footer sits at the bottom margin.
    EXPECT_NEAR(p0.back().rect.bottom(), 297 - 10, 0.01);
}

TEST_F(ReportTest, BandsBreakToANewPageAndRepeatTheColumnHeader) {
    MemoryRowSource rows({"N"});
    for (int i = 0; i < 100; ++i) rows.addRow({qlonglong(i)});
    // The field is "N" but is named "n" here, so the lookup must ignore case.
    rows.setDisplayFormat("n", "000");  // the data text sets none: the field's format holds
    Report r;
    r.main.source = &rows;
    r.main.columnHeader.height = 10;
    Element h;
    h.kind = ElementKind::Label;
    h.text = "Número";
    h.rect = QRectF(0, 0, 30, 10);
    r.main.columnHeader.add(h);
    r.main.detail.height = 10;
    Element d;
    d.kind = ElementKind::DataText;
    d.field = "N";
    d.rect = QRectF(0, 0, 30, 10);
    r.main.detail.add(d);
    // The title is filled in last, yet it prints first: the place of a band comes from its role,
    // not from the order of assignment.
    r.title.height = 10;
    Element t;
    t.kind = ElementKind::Label;
    t.text = "Só na primeira";
    t.rect = QRectF(0, 0, 50, 10);
    r.title.add(t);
    const Document doc = produce(r);
    // 277 mm of body: the title (first page only), the column header and 25 rows; then 26 rows a page.
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(textsOn(doc, 0).mid(0, 3), (QStringList{"Só na primeira", "Número", "000"}));
    // Title, column header and 25 rows make 27 items.
    EXPECT_EQ(doc.pages[0].items.size(), 27u);
    EXPECT_EQ(textsOn(doc, 1).mid(0, 2), (QStringList{"Número", "025"}));
    // No item may reach into the bottom margin, which starts at 297 - 10 = 287 mm. The small
    // excess allows for rounding in the added heights.
    for (const RenderedPage& p : doc.pages)
        for (const PlacedItem& it : p.items) EXPECT_LE(it.rect.bottom(), 287.0001);
}

TEST_F(ReportTest, AnUnknownFieldIsAnError) {
    MemoryRowSource rows({"A"});
    rows.addRow({1});
    Report r;
    r.main.source = &rows;
    Element d;
    d.kind = ElementKind::DataText;
    d.field = "B";
    r.main.detail.add(d);
    // The name is looked up when the report is produced, so adding the element raises nothing.
    EXPECT_THROW(produce(r), std::out_of_range);
}

TEST_F(ReportTest, ExportToAnUnwritablePathFails) {
    Report r;
    // A report without a row source can still be produced. This happens outside the expectation,
    // so only the export can satisfy it.
    const Document doc = produce(r);
    EXPECT_THROW(doc.exportPdf(dir.filePath("no/such/folder/x.pdf")), std::runtime_error);
}

TEST_F(ReportTest, ListingFitsPortrait) {
    const MemoryRowSource rows = salesRows(5);
    // The widths add up to 25 + 80 + 30 = 135 mm, well within the 190 mm of a portrait page.
    Listing l = buildListing(&rows,
                             {{"Pedido", "NUMERO_PEDIDO", 25, Qt::AlignRight, "000000"},
                              {"Cliente", "CLIENTE", 80, Qt::AlignLeft, ""},
                              {"Valor Total", "VALOR_TOTAL", 30, Qt::AlignRight, "#,0.00"}},
                             {"Listagem de Pedidos", {}, " ORDAX - Sistemas Corporativos"});
    EXPECT_EQ(l.report.page.orientation, Orientation::Portrait);
    EXPECT_TRUE(l.omittedColumns.isEmpty());
    // Set after building and before produce, so the printed time is known to the check below.
    l.report.printedAt = QDateTime(QDate(2026, 5, 4), QTime(8, 0, 1));
    const QString path = dir.filePath("listagem.pdf");
    produce(l.report).exportPdf(path);
    EXPECT_EQ(pdfOrientation(path), "portrait");
    const QString text = pdfText(path);
    for (const char* s :
         {"Listagem de Pedidos", "Pedido", "Cliente", "Valor Total", "001000", "Cliente 005", "500,50",
          "ORDAX - Sistemas Corporativos", "Emissão:", "04/05/2026 08:00:01", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // This would also hold for an unreadable PDF, whose text is empty; the positive checks above
    // rule that out.
    EXPECT_FALSE(text.contains("Colunas não impressas"));
}

TEST_F(ReportTest, TooWideListingTurnsLandscapeAndNamesWhatIsLeftOut) {
    const MemoryRowSource rows = salesRows(5);
    // 190 mm fit portrait; the third column needs landscape (277 mm); the fourth does not fit even
    // there and is left out, while the narrow fifth still fits after it.
    Listing l = buildListing(&rows,
                             {{"Pedido", "NUMERO_PEDIDO", 40, Qt::AlignRight, ""},
                              {"Cliente", "CLIENTE", 120, Qt::AlignLeft, ""},
                              {"Emissão", "DATA_EMISSAO", 60, Qt::AlignLeft, ""},
                              {"Observação", "OBSERVACAO", 100, Qt::AlignLeft, ""},
                              {"Valor Total", "VALOR_TOTAL", 50, Qt::AlignRight, "#,0.00"}},
                             {"Pedidos Largos", {}, " ORDAX - Sistemas Corporativos"});
    EXPECT_EQ(l.report.page.orientation, Orientation::Landscape);
    EXPECT_EQ(l.omittedColumns, QStringList{"Observação"});
    const QString path = dir.filePath("larga.pdf");
    const Document doc = produce(l.report);
    doc.exportPdf(path);
    EXPECT_EQ(pdfOrientation(path), "landscape");
    const QString text = pdfText(path);
    for (const char* s : {"Pedidos Largos", "Emissão", "05/01/2026", "Valor Total", "500,50",
                          "Página:", "Colunas não impressas por falta de espaço: Observação"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // This is the first row's remark. Its absence shows that the data of the omitted column is
    // gone too, while the heading still appears in the note.
    EXPECT_FALSE(text.contains("Primeiro pedido"));
    keepPicture(doc.pageImage(0, 80), "listing_landscape.png");
}

TEST_F(ReportTest, ListingWithoutDataHasNoColumns) {
    Listing l =
        buildListing(nullptr, {{"Pedido", "NUMERO_PEDIDO", 40, Qt::AlignRight, ""}}, {"Vazia", {}, "x"});
    EXPECT_TRUE(l.report.main.columnHeader.elements.empty());
    EXPECT_TRUE(l.report.main.detail.elements.empty());
    EXPECT_EQ(produce(l.report).pageCount(), 1);
}

// Data texts in the page header show the row the page starts with; in the footer, the last row
// printed on the page.
TEST_F(ReportTest, PageHeaderAndFooterReadTheMainRows) {
    MemoryRowSource rows({"N", "REGIAO"});
    // The region changes at row 20, in the middle of page 1, so a header that took the page's last
    // row would show R1 instead of R0.
    for (int i = 0; i < 30; ++i) rows.addRow({qlonglong(i), QString("R%1").arg(i / 20)});
    Report r;
    r.main.source = &rows;
    auto data = [](const char* field, const char* name) {
        Element e;
        e.kind = ElementKind::DataText;
        e.field = field;
        e.name = name;
        e.rect = QRectF(0, 0, 30, 10);
        return e;
    };
    r.pageHeader.height = 10;
    r.pageHeader.add(data("REGIAO", "cab"));
    r.pageFooter.height = 10;
    r.pageFooter.add(data("N", "rod"));
    r.main.detail.height = 10;
    r.main.detail.add(data("N", "det"));
    const Document doc = produce(r);
    ASSERT_EQ(doc.pageCount(), 2);  // 257 mm of body: 25 rows, then 5
    // Header items are placed first on a page and footer items last. Page 2 begins with row 25,
    // hence R1, and the footers show rows 24 and 29. The text is read from the element itself, so
    // the field value was already filled in during layout.
    EXPECT_EQ(doc.pages[0].items.front().element.text, "R0");
    EXPECT_EQ(doc.pages[0].items.back().element.text, "24");
    EXPECT_EQ(doc.pages[1].items.front().element.text, "R1");
    EXPECT_EQ(doc.pages[1].items.back().element.text, "29");
}
