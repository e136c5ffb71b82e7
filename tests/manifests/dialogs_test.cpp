// The order-items viewer and the holidays dialog over real rows.
#include <QAbstractItemModel>
#include <QDir>
#include <QGroupBox>
#include <QToolButton>

#include "fixture.h"
#include "manifests/tf_romaneio_detalhe_itens_pedido.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio_feriado.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/language.h"

namespace ordax::test {
namespace {

using manifests::TF_Romaneio_Detalhe_Itens_Pedido;
using manifests::TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado;

// Collects one grid row as the text a clerk would read, so expectations compare formatted strings
// such as "10,000" or "25/12/2026" and not raw values.
QStringList linha(ui::DataGrid* g, int row) {
    QStringList r;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        r << g->model()->data(g->model()->index(row, c), Qt::DisplayRole).toString();
    return r;
}

// Reads the captions from the model's header data at the moment of the call, so calling it again
// after a language switch shows whether the grid followed.
QStringList titulos(ui::DataGrid* g) {
    QStringList r;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        r << g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return r;
}

// Saves what the dialog looks like, for a look by eye after the run.
void guarda(QWidget& w, const char* nome) {
    // The dialog is shown before it is grabbed so that its layout is applied. The picture goes to
    // the temp folder under a fixed name, and a later run overwrites it.
    w.show();
    w.grab().save(QDir::temp().filePath(QString("ordax_%1.png").arg(nome)));
}

class ManifestDialogs : public ManifestFixture {
  protected:
    // This static function hides the base one, so the base set-up has to be called by hand, and
    // first, because the insert goes through admin_.
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // Order 9001 carries nine lines, while 9002 has none and an observation longer than 50
        // characters. Just product 1 has a codigo_unidade_peso, which is why its unit lines are
        // expected under "KG" although it is sold by "CX".
        exec(admin_, R"SQL(
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao_faturamento, codigo_unidade_medida,
                               codigo_unidade_peso, peso_liquido) VALUES
  (1, 1, 'PICANHA CX', 'CX', 'KG', 20), (2, 2, 'LINGUICA UN', 'UN', NULL, 5), (3, 3, 'CARCACA KG', 'KG', NULL, 0);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, observacao) VALUES
  (9001, 1, NULL), (9002, 1, 'Pedido faturado por valor fechado, sem itens: conferir com o comercial antes');
-- Each line kind: shipped/unshipped, unit line of a kilogram product, other unit line, weighed line,
-- with and without the recorded figure.
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
  expedido, quantidade, quantidade_expedido, quantidade_peso, quantidade_faturar, valor_unitario, desconto) VALUES
  (1, 9001, 1, 'U', 1, 10, 0, 182.5, 10, 2, 0),
  (2, 9001, 1, 'U', 1, 3, 0, 0, 2, 2, 10),
  (3, 9001, 2, 'U', 1, 8, 7, 0, 7, 1.5, 0),
  (4, 9001, 2, 'U', 1, 4, 0, 0, 4, 1.5, 0),
  (5, 9001, 3, 'P', 1, 100, 0, 98.4, 98.4, 3, 0),
  (6, 9001, 3, 'P', 1, 50, 0, 0, 50, 3, 0),
  (7, 9001, 1, 'U', 0, 2, 0, 40, 2, 2, 0),
  (8, 9001, 2, 'U', 0, 6, 5, 0, 6, 1.5, 0),
  (9, 9001, 3, 'P', 0, 20, 0, 19, 20, 3, 0.5);
)SQL");
    }

    // Opens the viewer's query for one order without showing the form. The parameter is set before
    // open(), which runs with it. The caller owns the form, and the grid pointer taken from it is
    // good only while the form lives.
    std::unique_ptr<TF_Romaneio_Detalhe_Itens_Pedido> itens(int pedido) {
        auto f = std::make_unique<TF_Romaneio_Detalhe_Itens_Pedido>();
        f->Q_Itens_Pedido.paramByName("SEQUENCIAL_PEDIDO").setValue(db::Value(int64_t{pedido}));
        f->Q_Itens_Pedido.open();
        return f;
    }
};

TEST_F(ManifestDialogs, ItemsValueEachLineKindAndShowCuts) {
    auto f = itens(9001);
    ui::DataGrid* g = f->DBG_Itens_Pedido;
    EXPECT_EQ(f->windowTitle(), "Itens Pedido");
    EXPECT_EQ(titulos(g), QStringList({"Código", "Produto", "UN", "Quantidade", "Qtde. Faturar",
                                       "Qtde. Corte", "Valor", "Valor Faturar", "Valor Corte"}));
    // Stops the test on a wrong count, because the loops below index nine rows directly.
    ASSERT_EQ(g->model()->rowCount(), 9);
    // Rows sorted by product code; within a product, the value tells the line.
    struct Caso {
        const char* kind;
        QStringList row;
    };
    std::vector<QStringList> got;
    for (int r = 0; r < 9; ++r) got.push_back(linha(g, r));
    // Valor uses the weight of a shipped kilogram line: 182.5 x 2 = 365,00, or without a weight 3
    // x 20 kg x 2 = 120,00. Valor Faturar is the quantity to invoice times the price, less
    // desconto as a percentage: 2 x 2 less 10% = 3,60. The cut is the difference, 116,40. An
    // unshipped line ignores its shipped units: 6 x 1.5 = 9,00, not 5 x 1.5.
    const std::vector<Caso> casos = {
        {"shipped unit line of a kg product, weighed",
         {"1", "PICANHA CX", "KG", "10,000", "10,000", "0,000", "365,00", "20,00", "345,00"}},
        {"shipped unit line of a kg product, no weight",
         {"1", "PICANHA CX", "KG", "3,000", "2,000", "1,000", "120,00", "3,60", "116,40"}},
        {"unshipped unit line of a kg product",
         {"1", "PICANHA CX", "KG", "2,000", "2,000", "0,000", "80,00", "4,00", "76,00"}},
        {"shipped unit line, shipped units",
         {"2", "LINGUICA UN", "UN", "8,000", "7,000", "1,000", "10,50", "10,50", "0,00"}},
        {"shipped unit line, no shipped units",
         {"2", "LINGUICA UN", "UN", "4,000", "4,000", "0,000", "6,00", "6,00", "0,00"}},
        {"unshipped unit line",
         {"2", "LINGUICA UN", "UN", "6,000", "6,000", "0,000", "9,00", "9,00", "0,00"}},
        {"shipped weighed line",
         {"3", "CARCACA KG", "KG", "100,000", "98,400", "1,600", "295,20", "295,20", "0,00"}},
        {"shipped weighed line, no weight",
         {"3", "CARCACA KG", "KG", "50,000", "50,000", "0,000", "150,00", "150,00", "0,00"}},
        {"unshipped weighed line",
         {"3", "CARCACA KG", "KG", "20,000", "20,000", "0,000", "60,00", "59,70", "0,30"}},
    };
    for (const Caso& c : casos) {
        // Looks for the expected row anywhere, since lines of the same product have no fixed
        // order. The nine expected rows all differ, so with nine rows in the grid each one is
        // matched once.
        EXPECT_NE(std::find(got.begin(), got.end(), c.row), got.end())
            << c.kind << ": " << c.row.join('|').toStdString();
    }
    // A cut line is drawn red, a whole one black.
    for (int r = 0; r < 9; ++r) {
        const QColor cor = g->model()->data(g->model()->index(r, 0), Qt::ForegroundRole).value<QColor>();
        // The colour hangs on the quantity cut in column 5, not on the value cut. The line with
        // "0,000" and a Valor Corte of "345,00" is therefore black.
        EXPECT_EQ(cor, got[r][5] == "0,000" ? QColor(Qt::black) : QColor(Qt::red)) << r;
    }
    guarda(*f, "itens_pedido");
}

TEST_F(ManifestDialogs, OrderWithoutLinesShowsItsObservationOnlyUnderMethodD) {
    // The setting is changed before itens() is called, because each call builds a new form and
    // opens its query afresh.
    admin("UPDATE ordax.config_ordax SET calculo_faturamento = NULL");
    EXPECT_EQ(itens(9002)->DBG_Itens_Pedido->model()->rowCount(), 0);
    admin("UPDATE ordax.config_ordax SET calculo_faturamento = 'METODO_D'");
    auto f = itens(9002);
    ASSERT_EQ(f->DBG_Itens_Pedido->model()->rowCount(), 1);
    // The observation stands in the product column, cut to its first 50 characters, with a
    // quantity of 1 and no values.
    EXPECT_EQ(linha(f->DBG_Itens_Pedido, 0),
              QStringList({"", "Pedido faturado por valor fechado, sem itens: conf", "", "1,000", "1,000",
                           "0,000", "0,00", "0,00", "0,00"}));
    // An order with lines lists only its lines.
    EXPECT_EQ(itens(9001)->DBG_Itens_Pedido->model()->rowCount(), 9);
    admin("UPDATE ordax.config_ordax SET calculo_faturamento = NULL");
}

// The queries are declared before the dialog, so they outlive it; the dialog is handed pointers to
// them.
TEST_F(ManifestDialogs, HolidaysShowTheTwoListsTheCallerHandsOver) {
    db::Query disponiveis, carga;
    // ORDER BY 1 sorts the whole union by date, which fixes the row order checked below. The
    // column names come from the first SELECT.
    disponiveis.sql().setText(
        "SELECT DATE '2026-12-25' AS DATA, 'Chapecó' AS CIDADE, 'Natal' AS FERIADO "
        "UNION ALL SELECT DATE '2026-12-31', 'Concórdia', 'Aniversário da cidade' ORDER BY 1");
    carga.sql().setText(
        "SELECT DATE '2027-01-01' AS DATA, 'Xanxerê' AS CIDADE, 'Confraternização' AS FERIADO");
    disponiveis.open();
    carga.open();
    TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado f;
    f.setFeriados(&disponiveis, &carga);
    EXPECT_EQ(f.windowTitle(), "Feriados");
    EXPECT_EQ(f.GB_Pedidos->title(), "Pedidos Disponíveis");
    EXPECT_EQ(f.GB_Carga->title(), "Carga");
    EXPECT_EQ(titulos(f.DBG_Feriado_Pedidos), QStringList({"Data", "Cidade", "Feriado"}));
    ASSERT_EQ(f.DBG_Feriado_Pedidos->model()->rowCount(), 2);
    EXPECT_EQ(linha(f.DBG_Feriado_Pedidos, 0), QStringList({"25/12/2026", "Chapecó", "Natal"}));
    EXPECT_EQ(linha(f.DBG_Feriado_Pedidos, 1),
              QStringList({"31/12/2026", "Concórdia", "Aniversário da cidade"}));
    ASSERT_EQ(f.DBG_Feriado_Carga->model()->rowCount(), 1);
    EXPECT_EQ(linha(f.DBG_Feriado_Carga, 0), QStringList({"01/01/2027", "Xanxerê", "Confraternização"}));
    EXPECT_TRUE(f.DBG_Feriado_Pedidos->isReadOnly());
    EXPECT_TRUE(f.DBG_Feriado_Carga->isReadOnly());
    guarda(f, "feriados");
}

TEST_F(ManifestDialogs, CaptionsFollowTheLanguage) {
    TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado f;
    // The form already exists when the language changes, so its title, group boxes and grid
    // captions must be rewritten in place.
    ui::setLanguage(ui::English);
    EXPECT_EQ(f.windowTitle(), "Holidays");
    EXPECT_EQ(f.GB_Pedidos->title(), "Available Orders");
    EXPECT_EQ(titulos(f.DBG_Feriado_Carga), QStringList({"Date", "City", "Holiday"}));
    EXPECT_EQ(f.B_Sair->text(), "E&xit");
    guarda(f, "feriados_en");
    ui::setLanguage(ui::Spanish);
    EXPECT_EQ(f.GB_Carga->title(), "Carga");
    EXPECT_EQ(titulos(f.DBG_Feriado_Pedidos), QStringList({"Fecha", "Ciudad", "Feriado"}));
    // This dialog is built after the switch and must come up in Spanish from the start.
    auto itens = std::make_unique<TF_Romaneio_Detalhe_Itens_Pedido>();
    EXPECT_EQ(itens->windowTitle(), "Ítems del Pedido");
    // The language is global to the process, so it goes back to Portuguese, which the other tests
    // expect, and the open form must follow once more.
    ui::setLanguage(ui::Portuguese);
    EXPECT_EQ(f.windowTitle(), "Feriados");
    EXPECT_EQ(titulos(f.DBG_Feriado_Pedidos), QStringList({"Data", "Cidade", "Feriado"}));
}

}  // namespace
}  // namespace ordax::test
