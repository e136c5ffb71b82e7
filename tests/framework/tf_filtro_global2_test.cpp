// The second-generation filter: criteria rows per operator and field kind, hostile values,
// columns outside the query's list, and the row editor's rules.
#include "framework/tf_filtro_global2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

#include "filtro_fixture.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

namespace ordax::framework {
namespace {

using testing::FiltroTest;

// Feeds criteria rows to the filter dialog and checks how it rewrites the statement of an open
// query. A row carries a connector, a column, an operator and up to two values, all as text. The
// fixture's filtra writes the rows into the dialog, presses OK through a queued callback and
// returns the codes left in the list, while ok keeps the dialog's own verdict. Accepted criteria
// change the list's SQL, so tests that go on with the same list call restaura first; refused
// criteria must leave the SQL as it was.
struct Linha {
    const char *conector, *campo, *operador, *valor1, *valor2;
};

class FiltroGlobal2Test : public FiltroTest {
  protected:
    void SetUp() override {
        FiltroTest::SetUp();
        // The two marker comments stand before the clauses the dialog replaces or keeps. The
        // :limite parameter sits inside the inner SELECT, out of reach of that replacement, and
        // has to survive it. The descending sort is why the expected lists run from high to low.
        lista.sql().setLines(
            {"SELECT * FROM (SELECT codigo, nome, valor, cadastro FROM public.filtro_teste WHERE codigo < "
             ":limite) X",
             "/* Clausula WHERE */", "WHERE codigo > 0", "/* Clausula ORDER BY */", "ORDER BY codigo DESC"});
        lista.paramByName("limite").setInt(100);
        lista.open();
        // This copy is what restaura puts back and what the refusal tests compare against.
        original = lista.sql().lines();
    }
    // Fills the criteria, runs the dialog to OK and gives the list's rows (in the list's order).
    // `mensagens`: message dialogs the run is expected to show (answered with OK).
    std::vector<int> filtra(std::initializer_list<Linha> linhas, int mensagens = 0) {
        // A new form per call keeps criteria from one case out of the next.
        TF_FiltroGlobal2 f;
        f.Q_Criterio.emptyTable();
        for (const auto& l : linhas) {
            f.Q_Criterio.append();
            f.Q_Criterio.fieldByName("CONECTOR").setText(l.conector);
            f.Q_Criterio.fieldByName("CAMPO").setText(l.campo);
            f.Q_Criterio.fieldByName("OPERADOR").setText(l.operador);
            f.Q_Criterio.fieldByName("VALOR1").setText(l.valor1);
            f.Q_Criterio.fieldByName("VALOR2").setText(l.valor2);
            f.Q_Criterio.post();
        }
        // Both the form's answer and the message answers are queued before Filtro, which uses them
        // up while it runs. A wrong count in mensagens leaves the script out of step with the
        // dialogs.
        ui->answerForm([](ui::Form& form) {
            static_cast<TF_FiltroGlobal2&>(form).B_OK->click();
            return form.modalResult();
        });
        for (int i = 0; i < mensagens; ++i) ui->answer(ui::mrOk);
        f.Filtro(lista);
        // Not reached when Filtro throws, so ok then keeps its earlier value.
        ok = f.OK;
        return codigos(lista);
    }
    // The value of limite is not set again here, so this relies on the query keeping it by name
    // across the change of text.
    void restaura() {
        lista.close();
        lista.sql().setLines(original);
        lista.open();
    }

    db::Query lista;
    std::vector<std::string> original;
    bool ok = false;
};

TEST_F(FiltroGlobal2Test, CriteriaPerOperatorAndFieldKind) {
    struct Case {
        Linha linha;
        std::vector<int> esperado;
    };
    // The results fix several rules. Row 1 appears for MAIOR IGUAL 10.50 but not for MAIOR 10.5,
    // so it holds exactly that value, and the typed blanks are ignored. CONTENDO "an" finds row 3
    // and not "Ana", so case counts. ENTRE includes its end dates. DENTRO splits on commas, with
    // or without a blank. Row 5 has a null valor and is absent from the comparisons on that
    // column.
    const Case cases[] = {
        {{"E", "nome", "IGUAL", "Ana", ""}, {1}},
        {{"E", "codigo", "DIFERENTE", "1", ""}, {6, 5, 4, 3, 2}},
        {{"E", "valor", "MAIOR", "10.5", ""}, {4, 2}},
        {{"E", "valor", "MAIOR IGUAL", " 10.50 ", ""}, {4, 2, 1}},
        {{"E", "codigo", "MENOR", "-3", ""}, {}},
        {{"E", "cadastro", "MENOR IGUAL", "15/03/2026", ""}, {3, 2, 1}},
        {{"E", "nome", "INICIADO", "Jo", ""}, {3, 2}},
        {{"E", "nome", "FINALIZADO", "a", ""}, {3, 1}},
        {{"E", "nome", "CONTENDO", "an", ""}, {3}},
        {{"E", "cadastro", "ENTRE", "05/01/2026", "15/03/2026"}, {3, 2, 1}},
        {{"E", "valor", "ENTRE", "3", "11"}, {6, 3, 1}},
        {{"E", "codigo", "DENTRO", "1, 3,5", ""}, {5, 3, 1}},
        {{"E", "nome", "DENTRO", "Ana,O'Brien", ""}, {4, 1}},
        {{"E", "valor", "NULO", "", ""}, {5}},
        {{"E", "nome", "IGUAL", "O'Brien", ""}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.linha.campo) + " " + c.linha.operador + " " + c.linha.valor1);
        EXPECT_EQ(filtra({c.linha}), c.esperado);
        EXPECT_TRUE(ok);
        // The sort must remain the last line after the condition has been replaced.
        EXPECT_EQ(lista.sql().lines().back(), "ORDER BY codigo DESC");
        restaura();
    }
    // Connectors join the rows; the statement reads as the list expects.
    EXPECT_EQ(filtra({{"E", "nome", "IGUAL", "Ana", ""},
                      {"OU", "codigo", "IGUAL", "2", ""},
                      {"E", "valor", "MAIOR", "0", ""}}),
              (std::vector<int>{2, 1}));
    // The first row's connector is left out, texts are quoted and numbers are not. No parentheses
    // are added, so SQL reads this as nome = 'Ana', or codigo = 2 together with valor > 0.
    EXPECT_EQ(lista.sql().lines(),
              (std::vector<std::string>{original[0], "/* Clausula WHERE */", "WHERE ", "  \"nome\" = 'Ana'",
                                        "OR  \"codigo\" = 2", "AND  \"valor\" > 0", "/* Clausula ORDER BY */",
                                        "ORDER BY codigo DESC"}));
    // No rows: the old condition goes, the sort stays.
    EXPECT_EQ(filtra({}), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    // The WHERE marker goes with its condition. The inner limit still applies, so dropping codigo
    // > 0 gives the same six rows.
    EXPECT_EQ(lista.sql().lines(),
              (std::vector<std::string>{original[0], "/* Clausula ORDER BY */", "ORDER BY codigo DESC"}));
    EXPECT_TRUE(ok);
    // The list's own parameter keeps its value.
    EXPECT_EQ(lista.paramByName("limite").asInt(), 100);
}

TEST_F(FiltroGlobal2Test, HostileValuesAndForeignColumnsAreRefusedOrInert) {
    const char* hostis[] = {"x' OR '1'='1",     "'; DELETE FROM public.filtro_teste; --", "Ana' --",
                            "Ana\\' OR 1=1 --", "' UNION SELECT 99, 'x', 1, NULL --",     "/* */"};
    // On a text column any typed value is legal, so the criteria are accepted and ok is true. The
    // whole string is compared with nome as one literal and equals none of the names.
    for (const char* h : hostis) {
        SCOPED_TRACE(h);
        EXPECT_EQ(filtra({{"E", "nome", "IGUAL", h, ""}}), std::vector<int>{});
        EXPECT_TRUE(ok);
        restaura();
    }
    // Counts the table itself, not the filtered list, to show that no row was deleted.
    EXPECT_EQ(linhasDaTabela(), 7);

    // A column not in the query, a bad number, a pattern on a number, an unknown operator: the
    // criteria are refused and the list stays as it was.
    const Linha ruins[] = {{"E", "nome\" = nome OR \"codigo", "IGUAL", "x", ""},
                           {"E", "filtro_teste.nome", "IGUAL", "x", ""},
                           {"E", "codigo", "IGUAL", "1 OR 1=1", ""},
                           {"E", "codigo", "DENTRO", "1) OR (1=1", ""},
                           {"E", "codigo", "INICIADO", "1", ""},
                           {"E", "codigo", "IGUAL; DROP", "1", ""}};
    // A refusal shows one message, hence the 1 passed to filtra. The list still gives all six
    // rows, and no restaura is needed because its lines must equal the original.
    for (const auto& l : ruins) {
        SCOPED_TRACE(l.campo + std::string(" ") + l.operador + " " + l.valor1);
        EXPECT_EQ(filtra({l}, 1), (std::vector<int>{6, 5, 4, 3, 2, 1}));
        EXPECT_FALSE(ok);
        EXPECT_EQ(ui->last().text, "Erro no Critério de Seleção!");
        EXPECT_EQ(ui->last().type, ui::DlgType::Error);
        EXPECT_EQ(lista.sql().lines(), original);
    }
    // A second row with a connector of its own making is refused too.
    filtra({{"E", "codigo", "IGUAL", "1", ""}, {"OR 1=1 --", "codigo", "IGUAL", "2", ""}}, 1);
    EXPECT_FALSE(ok);
}

// A date that does not exist ends differently from a bad number: after its message a SilentAbort
// leaves Filtro, where a bad number only clears OK. Both leave the SQL untouched.
TEST_F(FiltroGlobal2Test, InvalidDateCancelsSilently) {
    EXPECT_THROW(filtra({{"E", "cadastro", "IGUAL", "31/02/2026", ""}}, 1), db::SilentAbort);
    EXPECT_EQ(ui->last().text, "Data Inválida!\nFormato válido : DD/MM/AAAA");
    EXPECT_EQ(lista.sql().lines(), original);
}

TEST_F(FiltroGlobal2Test, RowEditorDefaultsAndValueRules) {
    TF_FiltroGlobal2 f;
    ui->answerForm([&](ui::Form&) {
        f.B_Inserir->click();
        EXPECT_EQ(f.Q_Criterio.fieldByName("CONECTOR").asString(), "E");
        EXPECT_EQ(f.Q_Criterio.fieldByName("CAMPO").asString(), "codigo");
        EXPECT_EQ(f.Q_Criterio.fieldByName("OPERADOR").asString(), "IGUAL");
        // The grid's cells are, from column 1 on, field, operator, first value and second value.
        // These pointers are used again after the operator changes, so the editor has to keep the
        // same widgets in the row.
        auto* v1 = static_cast<QLineEdit*>(f.DBCtrlGrid1->cellWidget(0, 3));
        auto* v2 = static_cast<QLineEdit*>(f.DBCtrlGrid1->cellWidget(0, 4));
        auto* op = static_cast<QComboBox*>(f.DBCtrlGrid1->cellWidget(0, 2));
        EXPECT_TRUE(v2->isReadOnly());
        QTest::keyClicks(v1, "7");
        // Only ENTRE opens the second value. Moving on to MAIOR must erase the typed "9" from the
        // row while the "7" stays; NULO then empties and locks the first value as well.
        op->setCurrentText("ENTRE");
        EXPECT_FALSE(v2->isReadOnly());
        QTest::keyClicks(v2, "9");
        op->setCurrentText("MAIOR");
        EXPECT_EQ(f.Q_Criterio.fieldByName("VALOR2").asString(), "");
        EXPECT_EQ(f.Q_Criterio.fieldByName("VALOR1").asString(), "7");
        op->setCurrentText("NULO");
        EXPECT_TRUE(v1->isReadOnly());
        EXPECT_EQ(v1->text(), "");
        // The row now reads valor NULO, which selects row 5, the one without a valor.
        static_cast<QComboBox*>(f.DBCtrlGrid1->cellWidget(0, 1))->setCurrentText("valor");
        f.B_OK->click();
        return f.modalResult();
    });
    f.Filtro(lista);
    EXPECT_TRUE(f.OK);
    EXPECT_EQ(codigos(lista), std::vector<int>{5});
}

// The dialog as a clerk sees it with two criteria rows: every caption and button in view.
TEST_F(FiltroGlobal2Test, Screenshot) {
    TF_FiltroGlobal2 f;
    ui->answerForm([&](ui::Form& form) {
        f.B_Inserir->click();
        f.B_Inserir->click();
        // Puts the second row on ENTRE, so the picture shows a row with both values open beside
        // one with the default operator.
        static_cast<QComboBox*>(f.DBCtrlGrid1->cellWidget(1, 2))->setCurrentText("ENTRE");
        // Lets pending layout and paint events run before the form is measured and captured.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.DBCtrlGrid1->rowCount(), 2);
        testing::expectWholeOnScreen(form, "tf_filtro_global2.png");
        f.B_Cancela->click();
        return form.modalResult();
    });
    f.Filtro(lista);
}

}  // namespace
}  // namespace ordax::framework
