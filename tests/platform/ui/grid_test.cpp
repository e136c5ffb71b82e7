// Grids over a dataset: on-demand reading of a large dataset, banded header, footer, row colours,
// selection order, check column, title clicks, .xlsx export read back from the file.
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/db/memory_dataset.h"
#include "platform/db/sql.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/num_edit.h"
#include "platform/ui/xls_writer.h"
#include "ui_fixture.h"
#include "xlsx_read.h"

namespace ordax::ui {
namespace {

using db::FieldType;
using testing::UiTest;

// Tests grids from the dataset to the screen and on to spreadsheet files, which are then read back
// by separate readers. The GridTest cases share one dataset of this many rows, built once for the
// suite, while each case gets a new form and grid on top of it; a change to the data therefore
// outlives the case that made it. The remaining tests build small datasets or use a writer
// directly, and cover typed cells, replacing existing files, unreadable values, row groups and
// cell editors. A grid takes its columns and a source, and the model then fetches values as they
// are asked for.
constexpr int kRows = 100000;
// Cell types as xlrd reports them.
constexpr int xlrd_text = 1, xlrd_number = 2, xlrd_date = 3, xlrd_bool = 4;

// Orders: a code with leading zeros, a name, an amount, a date and a quantity per row.
class LargeDataset {
  public:
    // Fills the rows from the loop index alone, so a test can work out the contents of any row by
    // arithmetic.
    LargeDataset() {
        ds.addField("CODIGO", FieldType::Text, 6);
        ds.addField("NOME", FieldType::Text, 40);
        ds.addField("VALOR", FieldType::Numeric, 0, 12, 2);
        ds.addField("DATA", FieldType::Date);
        ds.addField("QTDE", FieldType::Integer);
        ds.addField("SEL", FieldType::Text, 1);
        ds.open();
        // Bound controls are held back while the rows go in, so they need not react to every
        // append and post.
        ds.disableControls();
        for (int i = 0; i < kRows; ++i) {
            ds.append();
            // Pads to six digits: index 0 gives "000001" and the last index gives "100000", which
            // exactly fills the field.
            ds.field(0).setText(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')).toStdString());
            ds.field(1).setText("Cliente " + std::to_string(i + 1));
            // The first argument is the amount without its decimal point: index 3 gives 325 with
            // two decimals, or 3,25. After 1000 rows the amounts start again.
            ds.field(2).setDecimal(db::Decimal((i % 1000) * 100 + 25, 2));  // 0,25 .. 999,25
            // The remainder runs from 0 to 364, so all dates stay within 2026.
            ds.field(3).setDate(db::Date::fromYmd(2026, 1, 1).addDays(i % 365));
            // Quantities cycle from 0 to 6, so zero-based rows 0, 7, 14 and so on hold a zero.
            ds.field(4).setInt(i % 7);
            ds.field(5).setText("0");
            ds.post();
        }
        ds.enableControls();
        ds.first();
        // The format is set on the field, not on the grid column; the cells on screen and the
        // exported amounts both pick it up from here.
        ds.field(2).setDisplayFormat("#,##0.00");
    }
    // The source takes this dataset's address, so the dataset is declared first and destroyed
    // last.
    db::MemoryDataset ds;
    db::DataSource source{&ds};
};

class GridTest : public UiTest {
  protected:
    // Runs once for all GridTest cases, because filling the rows is too slow to repeat for each.
    static void SetUpTestSuite() { data = new LargeDataset; }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
    }
    // Builds a sample form over the shared rows: a bound name, an unbound limit and a grid with
    // two bands, two summaries and a check column.
    void SetUp() override {
        UiTest::SetUp();
        form = std::make_unique<Form>();
        form->setWindowTitle(QStringLiteral("Pedidos"));
        form->setEnterKey(EnterKey::NextControlKeepMemo);
        auto* layout = new QVBoxLayout(form.get());
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("Cliente:")));
        auto* name = new DBEdit;
        name->setDataSource(&data->source);
        name->setFieldName(QStringLiteral("NOME"));
        top->addWidget(name);
        top->addWidget(new QLabel(QStringLiteral("Limite:")));
        auto* limit = new TNumEdit;
        limit->SetValue(1234.5);
        top->addWidget(limit);
        layout->addLayout(top);
        layout->addWidget(grid = new DataGrid);
        // A band is known by the index returned here, which the columns then store to place
        // themselves under it.
        int client = grid->addBand(QStringLiteral("Cliente"));
        int values = grid->addBand(QStringLiteral("Valores"));
        // Each reference is finished with before another column is added, so this code does not
        // depend on columns keeping their address.
        GridColumn& code = grid->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 70);
        code.band = client;
        code.summary = Summary::Count;
        // The count takes the place of the 0 in the format, giving "Total: 100000" in the footer.
        code.summaryFormat = QStringLiteral("Total: 0");
        grid->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 160).band = client;
        GridColumn& value = grid->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
        value.band = values;
        value.summary = Summary::Sum;
        grid->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90).band = values;
        grid->addColumn(QStringLiteral("QTDE"), QStringLiteral("Qtde"), 50).band = values;
        // Column 5 belongs to no band and shows its "0" or "1" as a check box.
        GridColumn& sel = grid->addColumn(QStringLiteral("SEL"), QStringLiteral("Sel"), 30);
        sel.checkBox = true;
        grid->applyColumns();
        grid->setDataSource(&data->source);
        form->resize(640, 400);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        // The form goes before the base is torn down and while the shared source still exists, so
        // its controls let go of a living source.
        form.reset();
        UiTest::TearDown();
    }
    // Shared by every case of the suite; null before the suite starts and after it ends.
    static LargeDataset* data;
    std::unique_ptr<Form> form;
    DataGrid* grid = nullptr;
};
LargeDataset* GridTest::data = nullptr;

TEST_F(GridTest, LargeDatasetOpensAndScrollsReadingOnDemand) {
    DatasetModel* model = grid->model();
    EXPECT_EQ(model->rowCount(), kRows);
    // Lets the pending layout and paint events run, so the count below includes a real first
    // painting.
    QCoreApplication::processEvents();
    (void)form->grab();
    // Only what is on screen is read: a handful of rows, never the 600,000 values of the dataset.
    EXPECT_GT(model->valueReads(), 0);
    // The bound leaves room for several paintings of the visible rows, yet is far below the
    // 600,000 values a full read would take.
    EXPECT_LT(model->valueReads(), 5000);

    grid->view()->scrollToBottom();
    QCoreApplication::processEvents();
    (void)form->grab();
    // The counter runs on from the first painting. Jumping to the end may read the rows shown
    // there, but not those passed over.
    EXPECT_LT(model->valueReads(), 10000);
    EXPECT_EQ(model->data(model->index(kRows - 1, 0), Qt::DisplayRole).toString(), QStringLiteral("100000"));
    // The last index is 99999, whose remainder by 1000 is 999: 99900 + 25 makes 999,25.
    EXPECT_EQ(model->data(model->index(kRows - 1, 2), Qt::DisplayRole).toString(), QStringLiteral("999,25"));
    EXPECT_EQ(model->data(model->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("01/01/2026"));
    // The role carries vertical alignment bits too, so only the right-hand bit is compared.
    EXPECT_EQ(model->data(model->index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);

    // The view's current row and the dataset's move together.
    grid->view()->setCurrentIndex(model->index(kRows - 2, 1));
    // Model rows count from 0 and recNo from 1: model row 99998 is record 99999.
    EXPECT_EQ(data->ds.recNo(), kRows - 1);
    // moveTo counts from 0 like the model, so the view must land on the same number.
    data->ds.moveTo(10);
    EXPECT_EQ(grid->view()->currentIndex().row(), 10);
}

TEST_F(GridTest, BandedHeaderFooterAndRowColours) {
    EXPECT_EQ(grid->header()->bands(), (QStringList{QStringLiteral("Cliente"), QStringLiteral("Valores")}));
    // An ordinary header on the same model gives the height of a single row of titles. The banded
    // one must be more than one and a half times as tall, which shows there is room for the bands.
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(grid->model());
    EXPECT_GT(grid->header()->sizeHint().height(), plain.sizeHint().height() * 3 / 2);

    EXPECT_TRUE(grid->footerVisible());
    EXPECT_EQ(grid->footerText(0), QStringLiteral("Total: 100000"));
    // 100 cycles of 0,25 + 1,25 + ... + 999,25 = 100 * 499.750
    EXPECT_EQ(grid->footerText(2), QStringLiteral("49.975.000,00"));

    grid->setRowStyle([&](int row, RowStyle& s) {
        // Column 4 is the quantity. Row 7 holds 7 % 7 = 0 and turns red; row 8 holds 1 and keeps
        // no background of its own.
        if (data->ds.valueAt(row, 4).asInt() == 0) s.background = Qt::red;
    });
    EXPECT_EQ(grid->model()->data(grid->model()->index(7, 1), Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_FALSE(grid->model()->data(grid->model()->index(8, 1), Qt::BackgroundRole).isValid());
    // Removes the hook, so the picture taken below shows the grid without red rows.
    grid->setRowStyle(nullptr);

    // Screenshot of the sample form for a human look.
    grid->view()->setFocus();
    // The image is written to the directory the tests are run from and stays there.
    const QString png = QDir::current().filePath(QStringLiteral("ui_sample_grid.png"));
    EXPECT_TRUE(form->grab().save(png));
}

TEST_F(GridTest, TitleClickSelectionOrderCheckColumnAndEnter) {
    QString clicked;
    grid->onTitleClick = [&](GridColumn& c) { clicked = c.fieldName; };
    QHeaderView* header = grid->header();
    // Bands fill the upper part of the header and column titles the lower part, so three quarters
    // of the way down hits a title. The 10 pixels keep the click off the column's edge, where it
    // could start a resize.
    const QPoint nameTitle(header->sectionViewportPosition(1) + 10, header->height() * 3 / 4);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameTitle);
    EXPECT_EQ(clicked, QStringLiteral("NOME"));

    grid->setMultiSelect(true);
    auto* sm = grid->view()->selectionModel();
    auto* model = grid->model();
    // Picked out of row order on purpose: the answer must follow the order of selection, not the
    // position in the grid.
    for (int row : {5, 2, 9})
        sm->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{5, 2, 9}));
    sm->select(model->index(2, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // Taking one row out leaves the other two in their original order.
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{5, 9}));
    grid->setMultiSelect(false);

    const QModelIndex sel = model->index(3, 5);
    EXPECT_TRUE(model->flags(sel) & Qt::ItemIsUserCheckable);
    // Ticking goes through the model with the check role, and the column's text "1" must arrive in
    // the dataset.
    EXPECT_TRUE(model->setData(sel, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(data->ds.valueAt(3, 5).asString(), "1");
    EXPECT_EQ(model->data(sel, Qt::CheckStateRole).toInt(), Qt::Checked);
    // Clearing the box checks the other direction and also gives the shared row back its original
    // value.
    model->setData(sel, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(data->ds.valueAt(3, 5).asString(), "0");

    // Enter in the grid goes to the next column.
    grid->view()->setFocus();
    grid->view()->setCurrentIndex(model->index(4, 0));
    QTest::keyClick(grid->view(), Qt::Key_Return);
    EXPECT_EQ(grid->view()->currentIndex(), model->index(4, 1));
}

TEST_F(GridTest, ExportsTypedCellsToXlsx) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pedidos.xlsx"));
    exportGrid(*grid, file, SheetFormat::Xlsx, QStringLiteral("Relatório"));
    // Cells are looked up by their sheet address. A missing one comes back empty and fails its
    // comparison.
    auto cells = testing::readXlsx(file);

    // Bands, then captions.
    EXPECT_EQ(cells[QStringLiteral("A1")].value, QStringLiteral("Cliente"));
    // VALOR is the third column and the first of its band, so the band's caption stands in C1.
    EXPECT_EQ(cells[QStringLiteral("C1")].value, QStringLiteral("Valores"));
    EXPECT_EQ(cells[QStringLiteral("A2")].value, QStringLiteral("Código"));
    EXPECT_EQ(cells[QStringLiteral("D2")].value, QStringLiteral("Data"));

    // First data row: code as text with its zeros, amount and quantity as numbers, a real date.
    EXPECT_NE(cells[QStringLiteral("A3")].type, QStringLiteral("n"));
    // As a number this code would shrink to 1; its zeros survive only in a text cell.
    EXPECT_EQ(cells[QStringLiteral("A3")].value, QStringLiteral("000001"));
    EXPECT_EQ(cells[QStringLiteral("B3")].value, QStringLiteral("Cliente 1"));
    EXPECT_EQ(cells[QStringLiteral("C3")].type, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(cells[QStringLiteral("C3")].value.toDouble(), 0.25);
    // The column sets no format here, so this one has come from the dataset field.
    EXPECT_EQ(cells[QStringLiteral("C3")].format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(cells[QStringLiteral("D3")].type, QStringLiteral("n"));
    EXPECT_EQ(cells[QStringLiteral("D3")].format, QStringLiteral("dd/mm/yyyy"));
    // A spreadsheet date is a plain number of days counted from 30 December 1899: 1 January 2026
    // is 46023. Only the cell's format makes it read as a date.
    EXPECT_EQ(cells[QStringLiteral("D3")].value.toInt(), QDate(1899, 12, 30).daysTo(QDate(2026, 1, 1)));
    // Row 4 is the second data row, index 1, so its quantity is 1 % 7 = 1.
    EXPECT_EQ(cells[QStringLiteral("E4")].value, QStringLiteral("1"));

    // Last row and the footer below it.
    const QString last = QString::number(kRows + 2);
    EXPECT_EQ(cells[QStringLiteral("A") + last].value, QStringLiteral("100000"));
    EXPECT_DOUBLE_EQ(cells[QStringLiteral("C") + last].value.toDouble(), 999.25);
    const QString footer = QString::number(kRows + 3);
    // The footer cell holds the bare count; the "Total:" wording seen on screen is not part of its
    // value.
    EXPECT_EQ(cells[QStringLiteral("A") + footer].value.toInt(), kRows);
    EXPECT_DOUBLE_EQ(cells[QStringLiteral("C") + footer].value.toDouble(), 49975000.0);
}

TEST_F(GridTest, XlsRefusesMoreRowsThanItHolds) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pedidos.xls"));
    // An .xls sheet ends at 65,536 rows, so 100,000 cannot fit. The export must fail with an error
    // instead of cutting the data short, and leave no file behind.
    EXPECT_THROW(exportGrid(*grid, file, SheetFormat::Xls), SheetError);
    EXPECT_FALSE(QFile::exists(file));
}

// The binary format, read back by an independent reader (xlrd): cell types, values and formats.
TEST_F(UiTest, ExportsTypedCellsToXls) {
    // One field for each cell type the writer must tell apart: text, number, date and boolean.
    db::MemoryDataset ds;
    ds.addField("CODIGO", FieldType::Text, 6);
    ds.addField("VALOR", FieldType::Numeric, 0, 12, 2);
    ds.addField("DATA", FieldType::Date);
    ds.addField("ATIVO", FieldType::Bool);
    ds.open();
    for (int i = 0; i < 300; ++i) {
        ds.append();
        ds.field(0).setText(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')).toStdString());
        // Row i holds i + 0,50, so row 1 is 1,50.
        ds.field(1).setDecimal(db::Decimal(i * 100 + 50, 2));
        // Row 1 is left without a date, to see what an empty value becomes in the sheet.
        if (i != 1) ds.field(2).setDate(db::Date::fromYmd(2026, 12, 17));
        ds.field(3).setBool(i % 2 == 0);
        ds.post();
    }
    db::DataSource source(&ds);
    // This grid has no parent and is never shown; exporting needs only its columns and its source.
    DataGrid grid;
    grid.addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"));
    GridColumn& value = grid.addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    // The format is given on the column this time, whereas the .xlsx test takes it from the field.
    value.displayFormat = QStringLiteral("#,##0.00");
    value.summary = Summary::Sum;
    grid.addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    grid.addColumn(QStringLiteral("ATIVO"), QStringLiteral("Ativo"));
    // No bands are defined, so the sheet has a single header row: data row i is sheet row i + 1,
    // and the footer is row 301, counting from 0.
    grid.applyColumns();
    grid.setDataSource(&source);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pedidos.xls"));
    exportGrid(grid, file, SheetFormat::Xls, QStringLiteral("Relatório"));

    // One line per cell: row, column, xlrd's type, value, number format.
    const char* script = R"(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
print('sheet', s.name)
for r in range(s.nrows):
    for c in range(s.ncols):
        x = s.cell(r, c)
        if x.ctype == xlrd.XL_CELL_EMPTY: continue
        fmt = b.format_map[b.xf_list[x.xf_index].format_key].format_str
        print(r, c, x.ctype, repr(x.value), fmt, sep='	')
)";
    QProcess py;
    // The script travels as an argument and the workbook's path follows it as sys.argv[1], so no
    // script file is needed.
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file});
    ASSERT_TRUE(py.waitForFinished(60000));
    // Python's own error text goes into the failure message, for instance when xlrd is not
    // installed.
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    QMap<QString, QStringList> cells;  // "r,c" -> type, value, format
    const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("sheet Relatório"));
    for (const QString& line : lines.mid(1)) {
        QStringList f = line.split(u'\t');
        // The first two parts form the key; the remaining type, value and format are kept in that
        // order.
        cells[f[0] + u',' + f[1]] = f.mid(2);
    }
    const QString text = QString::number(xlrd_text), number = QString::number(xlrd_number),
                  boolean = QString::number(xlrd_bool);
    // The script prints repr of the value, so text arrives with quotes around it and numbers
    // without.
    EXPECT_EQ(cells[QStringLiteral("0,0")],
              (QStringList{text, QStringLiteral("'Código'"), QStringLiteral("General")}));
    EXPECT_EQ(cells[QStringLiteral("1,0")],
              (QStringList{text, QStringLiteral("'000000'"), QStringLiteral("General")}));
    EXPECT_EQ(cells[QStringLiteral("2,1")],
              (QStringList{number, QStringLiteral("1.5"), QStringLiteral("#,##0.00")}));
    // Kept as a double and printed with one decimal because Python writes the float as "46373.0".
    const double serial = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 17));
    // xlrd calls a number a date because of its format, so the type checked here depends on the
    // format written with the cell.
    EXPECT_EQ(cells[QStringLiteral("1,2")],
              (QStringList{QString::number(xlrd_date), QString::number(serial, 'f', 1),
                           QStringLiteral("dd/mm/yyyy")}));
    EXPECT_FALSE(cells.contains(QStringLiteral("2,2")));  // an empty date stays an empty cell
    EXPECT_EQ(cells[QStringLiteral("1,3")].value(0), boolean);
    // Index 0 is even, so its flag is true, which xlrd reports as 1.
    EXPECT_EQ(cells[QStringLiteral("1,3")].value(1), QStringLiteral("1"));
    // Sheet row 300 is index 299, the last data row.
    EXPECT_EQ(cells[QStringLiteral("300,0")].value(1), QStringLiteral("'000299'"));
    // Footer: the sum of 0,50 + 1,50 + ... + 299,50.
    EXPECT_EQ(cells[QStringLiteral("301,1")].value(1), QStringLiteral("45000.0"));
}

}  // namespace
}  // namespace ordax::ui

namespace ordax::ui {
namespace {

// A workbook stream too big for the header's table of allocation sectors (over 7 MB) needs the
// extra table sectors of the container; an independent reader must still open it.
TEST(XlsWriter, LargeWorkbookStream) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.xls"));
    {
        XlsWriter out(file);
        out.addSheet(QStringLiteral("Dados"));
        const QString text = QStringLiteral("texto de trinta caracteres...");
        // Volume comes from 300,000 text cells, while the row count stays under the 65,536 an .xls
        // sheet can hold.
        for (int r = 0; r < 60000; ++r)
            for (int c = 0; c < 5; ++c) out.writeText(r, c, text);
        // A single number one row below the text shows that the end of the stream is readable too.
        out.writeNumber(60000, 0, 42);
        // The file is complete only after close(); the block then ends the writer before anything
        // reads the result.
        out.close();
    }
    // Guards the purpose of the test: a smaller file would pass without ever needing the extra
    // table sectors.
    EXPECT_GT(QFileInfo(file).size(), 8 * 1024 * 1024);
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, xlrd\ns = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                             "print(s.nrows, s.cell_value(59999, 4), s.cell_value(60000, 0))"),
              file});
    ASSERT_TRUE(py.waitForFinished(120000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    // Rows 0 to 60000 make 60001. The other two values come from the last text cell and the number
    // after it.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              QStringLiteral("60001 texto de trinta caracteres... 42.0"));
}

// Replacing a file the user already has: a writer dropped after an error (a cell past the sheet's
// last row) leaves that file as it was, a closed one replaces it, and nothing else is left in the
// folder either way.
TEST(SheetWriter, OnlyACompleteWorkbookReplacesTheFileThere) {
    for (SheetFormat format : {SheetFormat::Xlsx, SheetFormat::Xls}) {
        SCOPED_TRACE(format == SheetFormat::Xlsx ? "xlsx" : "xls");
        QTemporaryDir dir;
        // The name has no extension, so the format can only come from the argument given to
        // create.
        const QString file = dir.filePath(QStringLiteral("planilha"));
        // Opens the file anew on each call. The fallback text matches none of the expected
        // contents, so an unreadable file fails the check.
        auto contents = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
        };
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        {
            // This writer is never closed: it leaves scope after the error, and that alone must
            // discard its work.
            auto out = SheetWriter::create(format, file);
            out->addSheet(QStringLiteral("Dados"));
            out->writeText(0, 0, QStringLiteral("novo"));
            // Rows count from 0, so maxRows() is the first index past the end.
            EXPECT_THROW(out->writeText(out->maxRows(), 0, QStringLiteral("fora")), SheetError);
        }
        EXPECT_EQ(contents(), "antigo");
        // Hidden files are listed as well, because a temporary file may have a name starting with
        // a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"planilha"});

        auto out = SheetWriter::create(format, file);
        out->addSheet(QStringLiteral("Dados"));
        out->writeText(0, 0, QStringLiteral("novo"));
        out->close();
        // Destroying a writer that was already closed must not undo the replacement.
        out.reset();
        // The leading bytes tell the two containers apart, so the new file is shown to be of the
        // requested format.
        EXPECT_TRUE(contents().startsWith(format == SheetFormat::Xlsx ? "PK" : "\xD0\xCF\x11\xE0"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"planilha"});
    }
}

// Runs `work` as a user without rights (root may write anywhere) and answers its exit code.
int runAsUnprivilegedUser(const std::function<int()>& work) {
    // Without root rights the work runs in this process, and its exceptions reach the test
    // directly.
    if (geteuid() != 0) return work();
    // Giving up root cannot be undone, so it happens in a child process and the test itself keeps
    // its rights.
    const pid_t child = fork();
    if (child == 0) {
        // Stays 3 if the rights could not be dropped, in which case the work is not run at all; an
        // exception in the work gives 2.
        int code = 3;
        // The group has to change first: once the user has changed, the process may no longer set
        // its group.
        if (setgid(65534) == 0 && setuid(65534) == 0) {
            try {
                code = work();
            } catch (...) {
                code = 2;
            }
        }
        // Leaves at once, without the exit handlers and buffered output the child inherited from
        // the test program.
        _exit(code);
    }
    int status = 0;
    // Answers -1 when there was no child, no result, or a child ended by a signal, so none of
    // these can pass for a 0.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A folder where the user may not create files, with a file there the user may write: the file is
// overwritten in place (no save file can be made beside it), and nothing else appears there.
TEST(SheetWriter, ReplacesAWritableFileInAFolderClosedToNewFiles) {
    for (SheetFormat format : {SheetFormat::Xlsx, SheetFormat::Xls}) {
        SCOPED_TRACE(format == SheetFormat::Xlsx ? "xlsx" : "xls");
        QTemporaryDir dir;
        // A subfolder is closed, not the temporary folder itself, which must stay removable at the
        // end.
        const QString folder = dir.filePath(QStringLiteral("fechada"));
        const QString file = folder + QStringLiteral("/planilha");
        ASSERT_TRUE(QDir().mkdir(folder));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        const auto todos = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const auto entrar = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        const auto escrever = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        // A temporary folder is private to its owner; other users need to pass through it to reach
        // the subfolder.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), todos | entrar | QFileDevice::WriteOwner));
        ASSERT_TRUE(QFile::setPermissions(file, todos | escrever));
        // Closed last, because the old file had to be created inside first. Not even the owner
        // keeps write permission.
        ASSERT_TRUE(QFile::setPermissions(folder, todos | entrar));

        // The work may run in another process, so variables set inside it would not come back;
        // only the exit code and the file carry the result.
        const int codigo = runAsUnprivilegedUser([&] {
            auto out = SheetWriter::create(format, file);
            out->addSheet(QStringLiteral("Dados"));
            out->writeText(0, 0, QStringLiteral("novo"));
            out->close();
            return 0;
        });
        EXPECT_EQ(codigo, 0);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(format == SheetFormat::Xlsx ? "PK" : "\xD0\xCF\x11\xE0"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"planilha"});
        // Gives the owner write permission again, so that the temporary folder can delete its
        // contents.
        QFile::setPermissions(folder, todos | entrar | QFileDevice::WriteOwner);
    }
}

}  // namespace
}  // namespace ordax::ui

namespace ordax::ui {
namespace {

using db::FieldType;
using testing::UiTest;

// Rows read from a source where row 1's date cannot be read (as a server value beyond what the
// client can convert) and row 2's amount is not a number.
class UnreadableRows : public db::Dataset {
  protected:
    // Describes two columns and three rows without storing any data; values are made when they are
    // asked for.
    void doOpen(std::vector<ColumnInfo>& columns, int& sourceRows) override {
        columns = {{"DATA", FieldType::DateTime}, {"VALOR", FieldType::Float}};
        sourceRows = 3;
    }
    // Row 0 is good, row 1 throws for its date but has a valid amount, and row 2 has a valid date
    // with NaN as its amount. Each fault sits alone in its row.
    db::Value sourceValue(int row, int column) const override {
        if (column == 0) {
            if (row == 1) throw std::invalid_argument("'10000-01-01 08:00:00' is not a valid timestamp");
            return db::Value(db::DateTime::fromParts(2026, 12, 17, 8));
        }
        return db::Value(row == 2 ? std::nan("") : 1.5);
    }
};

TEST_F(UiTest, ValuesThatCannotBeShownNeverLeaveTheModel) {
    UnreadableRows ds;
    ds.open();
    db::DataSource source(&ds);
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* grid = new DataGrid;
    layout->addWidget(grid);
    grid->addColumn("DATA").displayFormat = QStringLiteral("dd/mm/yyyy");
    GridColumn& valor = grid->addColumn("VALOR");
    valor.displayFormat = QStringLiteral("#,##0.00");
    valor.summary = Summary::Sum;
    int hookCalls = 0;
    // The hook reads the date itself, so on row 1 it meets the unreadable value. The counter shows
    // that it went on being called.
    grid->setRowStyle([&](int row, RowStyle& s) {
        ++hookCalls;
        if (ds.valueAt(row, 0).isNull()) s.background = Qt::red;
    });
    grid->setDataSource(&source);
    form.show();

    // Painted more than once, with a plain application behind it: nothing may escape.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(grid->grab().isNull());
        grid->model()->columnsChanged();
    }
    const DatasetModel& m = *grid->model();
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("17/12/2026"));
    EXPECT_EQ(m.data(m.index(1, 0), Qt::DisplayRole).toString(), QString());  // unreadable: blank
    EXPECT_EQ(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("1,50"));  // row stays usable
    EXPECT_FALSE(m.data(m.index(2, 1), Qt::DisplayRole).toString().isEmpty());  // mask fails: plain text
    EXPECT_EQ(grid->footerText(1), QString());                                  // no sum of NaN
    // More than one call while only one error is expected below.
    EXPECT_GT(hookCalls, 1);

    // The failing colour hook is reported once, after the paint, not once per repaint.
    QApplication::processEvents();
    EXPECT_EQ(errors.size(), 1u);

    // A data control on the unreadable row shows blank and takes the focus without a throw.
    auto* date = new DBEdit;
    layout->addWidget(date);
    date->setDataSource(&source);
    date->setFieldName(QStringLiteral("DATA"));
    // The control has no display format, unlike the grid column, so the time is shown as well.
    EXPECT_EQ(date->text(), QStringLiteral("17/12/2026 08:00:00"));
    // Row 1, counted from 0, is the one whose date throws.
    ds.moveTo(1);
    EXPECT_EQ(date->text(), QString());
    // Taking the focus is a separate step from showing the row, and it must cope with the same
    // value.
    date->setFocus();
    EXPECT_EQ(date->text(), QString());
    // Going back to a good row brings the text back, so the failure left nothing stuck in the
    // control.
    ds.moveTo(0);
    EXPECT_FALSE(date->text().isEmpty());
}

}  // namespace
}  // namespace ordax::ui

namespace ordax::ui {
namespace {

using testing::UiTest;

TEST_F(UiTest, RowsGroupedByOneColumnEachGroupCaptioned) {
    db::MemoryDataset ds;
    ds.addField("ROMANEIO", db::FieldType::Integer);
    ds.addField("PEDIDO", db::FieldType::Text, 10);
    ds.open();
    // Equal numbers already stand together, giving the groups 7 with two rows, 9 with one and 12
    // with one.
    for (auto [romaneio, pedido] : {std::pair{7, "A"}, {7, "B"}, {9, "C"}, {12, "D"}}) {
        ds.append();
        ds.field(0).setInt(romaneio);
        ds.field(1).setText(pedido);
        ds.post();
    }
    db::DataSource source(&ds);
    Form form;
    auto* grid = new DataGrid;
    (new QVBoxLayout(&form))->addWidget(grid);
    // The grouping column is hidden as a column but still supplies the caption's title and value.
    grid->addColumn("ROMANEIO", QStringLiteral("Romaneio")).visible = false;
    grid->addColumn("PEDIDO");
    grid->setDataSource(&source);
    grid->setGroupColumn("ROMANEIO");
    form.show();

    // Each entry is the row where a group begins: A and B share the first, C starts at 2 and D at
    // 3.
    EXPECT_EQ(grid->groupStarts(), (std::vector<int>{0, 2, 3}));
    // The argument is a row, not the number of a group.
    EXPECT_EQ(grid->groupCaption(2), QStringLiteral("Romaneio: 9"));
    // Every group open: its first row carries the caption band above its own cells.
    EXPECT_GT(grid->view()->rowHeight(0), grid->view()->rowHeight(1));
    EXPECT_EQ(grid->view()->rowHeight(2), grid->view()->rowHeight(0));

    // A row that leaves takes its group with it when it was the group's only one.
    ds.moveTo(2);
    // Removes C, the only row of group 9. D moves up to row 2, so that row now starts group 12.
    ds.remove();
    EXPECT_EQ(grid->groupStarts(), (std::vector<int>{0, 2}));
    EXPECT_EQ(grid->groupCaption(2), QStringLiteral("Romaneio: 12"));
    EXPECT_EQ(grid->view()->rowHeight(2), grid->view()->rowHeight(0));
    // B is in the middle of a group and keeps the plain height; the extra height must not stay on
    // a row that starts nothing.
    EXPECT_EQ(grid->view()->rowHeight(1), grid->view()->verticalHeader()->defaultSectionSize());
}

// A cell's editor keeps to what its column holds: text to its length, a number to its whole digits
// and decimals, read as typed numbers are read everywhere (a lone '.' is the decimal point).
TEST_F(UiTest, CellEditorsTakeWhatTheColumnHolds) {
    db::MemoryDataset ds;
    // Seven digits with two decimals leave five whole digits; ORDEM below takes five and no
    // decimals.
    ds.addField("VALOR", db::FieldType::Numeric, 0, 7, 2);
    ds.addField("ORDEM", db::FieldType::Numeric, 0, 5, 0);
    ds.addField("NOME", db::FieldType::Text, 10);
    ds.open();
    ds.append();
    ds.field(0).setText("10");
    ds.field(1).setText("7");
    ds.field(2).setText("x");
    ds.post();
    db::DataSource source(&ds);
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* grid = new DataGrid;
    layout->addWidget(grid);
    for (const char* c : {"VALOR", "ORDEM", "NOME"}) grid->addColumn(c, c, 120);
    grid->applyColumns();
    grid->setDataSource(&source);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Each case types into one cell and states the result. "12345,678" loses its third decimal and
    // "123456" its sixth digit, while in "-1.234,56" the comma makes the dot a thousands
    // separator. "2.5" is no whole number, so ORDEM keeps its 7 and the editor stays open.
    struct Caso {
        int coluna;
        const char* digitado;
        const char* guardado;  // the field's text after Tab
        bool editorAberto;     // the text is no number the column takes: it stays in the editor
    } casos[] = {
        {0, "2.5", "2,5", false},
        {0, "-1.234,56", "-1234,56", false},
        {0, "12345,678", "12345,67", false},
        {0, "123456", "12345", false},
        {0, "-0,5", "-0,5", false},
        {1, "-3", "-3", false},
        {1, "123456", "12345", false},
        {1, "2.5", "7", true},
        {1, "1.2", "7", true},
        {2, "abcdefghijkl", "abcdefghij", false},
    };
    QAbstractItemView* v = grid->view();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        const QModelIndex celula = grid->model()->index(0, c.coluna);
        v->setCurrentIndex(celula);
        v->edit(celula);
        // Committing may delete the editor, and this pointer then becomes null instead of
        // dangling.
        QPointer<QLineEdit> editor;
        // Editors that were closed earlier may still await deletion, so only a visible one counts
        // as the current editor.
        for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_TRUE(editor);
        editor->selectAll();
        // Keys are sent one by one, so the length and digit limits apply as they would for a user.
        QTest::keyClicks(editor, c.digitado);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(ds.field(c.coluna).asString(), c.guardado);
        // A deleted editor and a hidden one both count as closed.
        EXPECT_EQ(editor && editor->isVisible(), c.editorAberto);
        if (editor && editor->isVisible()) QTest::keyClick(editor, Qt::Key_Escape);
        // Tab can open an editor in the next cell; it is closed too, so that the next case finds
        // only its own.
        for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) QTest::keyClick(e, Qt::Key_Escape);
        // Puts 10, 7 and x back for the next case, which is why a refused ORDEM is expected to
        // read 7.
        ds.cancel();
    }
    // Refused text is shown by the open editor alone, with no message.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ordax::ui
