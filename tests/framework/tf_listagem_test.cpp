// Run-time listings of a list form's grid: what the grid shows goes to the paper, portrait while it
// fits, landscape when it does not, and columns that fit nowhere are named in the footer.
#include "framework/tf_listagem.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../platform/report/report_fixture.h"
#include "framework/tf_listagem5.h"
#include "platform/db/data_source.h"
#include "platform/db/memory_dataset.h"
#include "platform/report/document.h"
#include "platform/ui/data_grid.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::framework;
using ordax::report::test::keepPicture;
using ordax::report::test::pdfOrientation;
using ordax::report::test::pdfText;

namespace {

// Four rows in memory feed a grid, CriaRelatorio turns the grid's columns into a report, and the
// tests read the exported PDF back as text. No database is needed.
class Listagem : public ::testing::Test {
  protected:
    void SetUp() override {
        data.addField("PEDIDO", db::FieldType::Integer);
        data.addField("CLIENTE", db::FieldType::Text, 60);
        data.addField("VALOR", db::FieldType::Numeric, 0, 15, 2);
        data.addField("INTERNO", db::FieldType::Text, 10);
        data.open();
        // Gives orders 501 to 504 with values 1000.25 to 4000.25. The text in INTERNO is a marker:
        // finding it in a PDF means that column's data was printed.
        for (int i = 1; i <= 4; ++i) {
            data.append();
            data.fieldByName("PEDIDO").setText(QString::number(500 + i).toStdString());
            data.fieldByName("CLIENTE").setText(QString("Frigorífico %1").arg(i).toStdString());
            data.fieldByName("VALOR").setDecimal(
                *db::Decimal::parse(QString("%1.25").arg(i * 1000).toStdString()));
            data.fieldByName("INTERNO").setText("segredo");
            data.post();
        }
        grid.setDataSource(&source);
    }

    QString print(TF_Listagem& listing, const QString& name) {
        // The print time is set before the report is produced, so the footer reads 17/12/2026
        // 11:55:00 on every run.
        listing.relatorio().printedAt = QDateTime(QDate(2026, 12, 17), QTime(11, 55, 0));
        const QString path = dir.filePath(name + ".pdf");
        const report::Document doc = report::produce(listing.relatorio());
        doc.exportPdf(path);
        keepPicture(doc.pageImage(0, 90), name + ".png");
        return path;
    }

    QApplication& app = test::qtApp();  // before the grid
    db::MemoryDataset data;
    // Takes the address of data and is handed to the grid, so the three stay in this order:
    // members are destroyed in reverse, the grid first and the dataset last.
    db::DataSource source{&data};
    ui::DataGrid grid;
    QTemporaryDir dir;
};

TEST_F(Listagem, PrintsTheVisibleColumnsOfTheGridPortrait) {
    grid.addColumn("PEDIDO", "Pedido", 80);
    grid.addColumn("CLIENTE", "Cliente", 260);
    // The format puts in the thousands separator: 4000.25 is expected as "4.000,25". The landscape
    // test sets no format and expects "2000,25".
    grid.addColumn("VALOR", "Valor Total", 120).displayFormat = "#,0.00";
    // A hidden column must lose both its heading and its data, and must not be listed as omitted
    // either.
    grid.addColumn("INTERNO", "Interno", 80).visible = false;
    grid.applyColumns();

    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    // CriaRelatorio leaves the default title in place; one set afterwards still reaches the paper.
    EXPECT_EQ(listing.titulo(), "Título do Relatório");
    listing.setTitulo("Pedidos do Dia");
    EXPECT_TRUE(listing.colunasOmitidas().isEmpty());

    const QString path = print(listing, "listagem_retrato");
    EXPECT_EQ(pdfOrientation(path), "portrait");
    const QString text = pdfText(path);
    for (const char* s :
         {"Pedidos do Dia", "Pedido", "Cliente", "Valor Total", "501", "Frigorífico 4", "4.000,25",
          "ORDAX - Sistemas Corporativos", "Emissão:", "17/12/2026 11:55:00", "Página:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(text.contains("Interno"));
    EXPECT_FALSE(text.contains("segredo"));
    EXPECT_FALSE(text.contains("Colunas não impressas"));
    // The value column is numeric: printed right-aligned, as the grid shows it.
    const report::Element* valor = listing.relatorio().main.detail.find("Campo_VALOR");
    ASSERT_NE(valor, nullptr);
    EXPECT_TRUE(valor->alignment & Qt::AlignRight);
}

TEST_F(Listagem, TooWideGridTurnsLandscapeAndNamesWhatDoesNotFit) {
    // The widths add up to 200 + 600 = 800, too much for portrait. With the next 400 they make
    // 1200, too much for landscape as well, so that column is left out. It takes up no room: VALOR
    // behind it brings the total to 920 and is still printed.
    grid.addColumn("PEDIDO", "Pedido", 200);
    grid.addColumn("CLIENTE", "Cliente", 600);             // past the portrait page: landscape
    grid.addColumn("INTERNO", "Observação Interna", 400);  // past even the landscape page
    // The explicit left alignment is what tells the two generations apart, since this column is
    // numeric.
    grid.addColumn("VALOR", "Valor Total", 120).alignment = Qt::AlignLeft;
    grid.applyColumns();

    // Both generations get the same calls through the base class pointer, and second then states
    // where their results must differ.
    for (bool second : {false, true}) {
        std::unique_ptr<TF_Listagem> listing =
            second ? std::make_unique<TF_Listagem5>() : std::make_unique<TF_Listagem>();
        listing->CriaRelatorio(grid);
        listing->setTitulo("Pedidos Largos");
        // The omitted column is named by its title, as the reader of the footer knows it, and not
        // by its field INTERNO.
        EXPECT_EQ(listing->colunasOmitidas(), QStringList{"Observação Interna"});
        const QString path = print(*listing, second ? "listagem5_paisagem" : "listagem_paisagem");
        EXPECT_EQ(pdfOrientation(path), "landscape");
        const QString text = pdfText(path);
        for (const char* s :
             {"Pedidos Largos", "Pedido", "Cliente", "Valor Total", "Frigorífico 2", "2000,25",
              "Página:", "Colunas não impressas por falta de espaço: Observação Interna"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
        // The omitted column's title does appear, in the footer, so the absence of its data is
        // what proves it was not printed.
        EXPECT_FALSE(text.contains("segredo"));
        // The first generation keeps the grid's own alignment, the second aligns numbers right;
        // only the second carries the leading blank in the system's name.
        const report::Element* valor = listing->relatorio().main.detail.find("Campo_VALOR");
        ASSERT_NE(valor, nullptr);
        EXPECT_EQ(bool(valor->alignment & Qt::AlignRight), second);
        EXPECT_EQ(listing->relatorio().pageFooter.find("LabelSistema")->text.startsWith(' '), second);
    }
}

TEST_F(Listagem, GridWithoutDatasetGivesNoColumns) {
    // The grid has a column but no data source. Both bands must stay empty, and producing the
    // report must still work.
    ui::DataGrid empty;
    empty.addColumn("PEDIDO", "Pedido", 80);
    TF_Listagem5 listing;
    listing.CriaRelatorio(empty);
    EXPECT_TRUE(listing.relatorio().main.columnHeader.elements.empty());
    EXPECT_TRUE(listing.relatorio().main.detail.elements.empty());
    EXPECT_NO_THROW(report::produce(listing.relatorio()));
}

}  // namespace
