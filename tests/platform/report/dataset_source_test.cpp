// Reports over a real query of the data layer.
#include "platform/report/dataset_source.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/report/listing.h"
#include "report_fixture.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax::report;
using namespace ordax::test;

namespace {

// Builds the "KEY=value" strings the connection takes. Host h, port 5432 and database d give
// "SERVER NAME=h:5432/d".
std::vector<std::string> adminParams() {
    const auto& s = PgSettings::get();
    return {"SERVER NAME=" + s.host + ":" + s.port + "/" + suiteDatabase(), "USER NAME=" + s.adminUser,
            "PASSWORD=" + s.adminPassword};
}

}  // namespace

TEST(DatasetReport, ListingOverAQuery) {
    // Qt needs an application object for fonts and text layout, so this comes before a report is
    // produced.
    qtApp();
    // Row 3 has only its number; the other columns are NULL, to take the null path in both the row
    // source and the printed listing.
    exec(connectAdmin().get(),
         "CREATE TABLE pedido_rel (numero integer, cliente varchar(40), emissao date, valor numeric(15,2), "
         "obs text); "
         "INSERT INTO pedido_rel VALUES (1, 'Frigorífico Boa Carne', '2026-03-01', 1234.5, NULL), "
         "(2, 'Açougue Central', '2026-03-02', 99.99, 'entregar cedo'), (3, NULL, NULL, NULL, NULL)");
    ordax::db::Connection db("Data_Base");
    db.setParams(adminParams());
    db.open();
    ordax::db::Query q(db);
    q.sql() = "SELECT numero, cliente, emissao, valor, obs FROM pedido_rel ORDER BY numero";
    q.open();
    // The Valor column below has an empty mask, so the "1.234,50" expected in the PDF has to come
    // from this field format.
    q.fieldByName("VALOR").setDisplayFormat("#,##0.00");
    // Leaves the cursor on the last row, so a report that read from the start and did not return
    // would change recNo.
    q.last();
    const int cursor = q.recNo();

    const DatasetRowSource rows(q);
    ASSERT_EQ(rows.rowCount(), 3);
    // Field names match in either case: "NUMERO" here, "emissao" next.
    EXPECT_EQ(rows.value(0, "NUMERO"), QVariant(qlonglong(1)));
    EXPECT_EQ(rows.value(0, "emissao"), QVariant(QDate(2026, 3, 1)));
    EXPECT_DOUBLE_EQ(rows.value(1, "valor").toDouble(), 99.99);
    EXPECT_FALSE(rows.value(2, "cliente").isValid());  // Null
    EXPECT_THROW(rows.value(0, "nao_existe"), std::out_of_range);

    // The "000000" mask pads the number, so row 1 prints as 000001 and the mostly NULL row still
    // shows 000003.
    Listing l = buildListing(&rows,
                             {{"Número", "numero", 20, Qt::AlignRight, "000000"},
                              {"Cliente", "cliente", 70, Qt::AlignLeft, ""},
                              {"Emissão", "emissao", 25, Qt::AlignLeft, ""},
                              {"Valor", "valor", 30, Qt::AlignRight, ""}},
                             {"Pedidos do Banco", {}, " ORDAX - Sistemas Corporativos"});
    QTemporaryDir dir;
    const QString path = dir.filePath("banco.pdf");
    produce(l.report).exportPdf(path);
    const QString text = ordax::report::test::pdfText(path);
    for (const char* s : {"Pedidos do Banco", "000001", "Frigorífico Boa Carne", "01/03/2026", "1.234,50",
                          "Açougue Central", "99,99", "000003"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(q.recNo(), cursor);  // the report read the rows without moving the dataset

    // The source reads the live query and keeps no copy of the rows, so closing the query leaves
    // it empty.
    q.close();
    EXPECT_EQ(rows.rowCount(), 0);
}
