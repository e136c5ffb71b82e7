// The first-generation filter: criteria from the buttons, typed values bound as parameters,
// sort columns, the test run, and hostile input that changes nothing.
#include "framework/tf_filtro_global.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "filtro_fixture.h"
#include "platform/db/query.h"

namespace ordax::framework {
namespace {

using testing::FiltroTest;
using Tipo = TermoFiltro::Tipo;

// The second value matters for BETWEEN alone; with the other operators used here it stays a
// default-constructed Value.
TermoFiltro cmp(const char* campo, const char* op, db::Value v1, db::Value v2 = {}) {
    return {Tipo::Comparacao, campo, op, std::move(v1), std::move(v2)};
}

// Criteria are set straight on f when Filtro is called with true. The tests that pass false queue
// a form answer first, because that call opens the dialog and the clicks in the queued function
// build the criterion.
class FiltroGlobalTest : public FiltroTest {
  protected:
    void SetUp() override {
        FiltroTest::SetUp();
        // The list has a condition and a parameter of its own, so the filter must join an existing
        // WHERE and hand :limite back with the typed values. The table holds seven rows, but six
        // pass codigo < 100, which is why "no criterion" expects 1 to 6.
        lista.sql() = "SELECT codigo, nome, valor, cadastro FROM public.filtro_teste WHERE codigo < :limite";
        lista.paramByName("limite").setInt(100);
        lista.open();
        f.SQL_MAINTABLE = lista.sql().text();
    }
    // Runs the statement the filter gave, binding every parameter it handed back by name.
    std::vector<int> executa(const QString& sql) {
        db::Query q;
        q.sql() = sql.toStdString();
        // Binding goes by name, and a parameter the statement does not mention is skipped instead
        // of failing the run.
        for (const auto& p : f.ParametersValues)
            if (db::Param* qp = q.params().find(p.nome)) qp->setValue(p.valor).setDataType(p.tipo);
        q.open();
        return codigos(q);
    }
    // Both inputs are overwritten on each call, so an extra condition from an earlier call cannot
    // leak into the next. The expected lists are in ascending code order; a test about sorting
    // must call executa directly to see the statement's own order.
    std::vector<int> filtra(CriterioFiltro criterio, std::string extra = {}) {
        f.Criterio = std::move(criterio);
        f.CONDICAO_EXTRA = std::move(extra);
        return ordenados(executa(f.Filtro(lista, true)));
    }

    db::Query lista;
    TF_FiltroGlobal f;
};

TEST_F(FiltroGlobalTest, CriteriaPerOperatorAndFieldKind) {
    const db::Date jan5 = db::Date::fromYmd(2026, 1, 5), mar15 = db::Date::fromYmd(2026, 3, 15);
    struct Case {
        const char* nome;
        CriterioFiltro criterio;
        std::vector<int> esperado;
    };
    // Decimal takes the digits and the scale, so Decimal(1050, 2) is 10.50. Row 1 holds exactly
    // that value: ">" leaves it out, ">=" takes it in. Row 6 comes back without a criterion but
    // for neither "=" nor "<>" on nome, as SQL does with a NULL name. LIKE minds letter case:
    // '%an%' finds Joana and not Ana. In the bracket case rows 1 and 3 pass the OR, then row 3
    // falls at valor > 8.
    const Case cases[] = {
        {"text =", {cmp("nome", "=", "Ana")}, {1}},
        {"text <>", {cmp("nome", "<>", "Ana")}, {2, 3, 4, 5}},
        {"text <", {cmp("nome", "<", "Joana")}, {1}},
        {"number >", {cmp("valor", ">", db::Decimal(1050, 2))}, {2, 4}},
        {"number >=", {cmp("valor", ">=", db::Decimal(1050, 2))}, {1, 2, 4}},
        {"number <=", {cmp("codigo", "<=", db::Decimal(2, 0))}, {1, 2}},
        {"date =", {cmp("cadastro", "=", jan5)}, {1}},
        {"date BETWEEN", {cmp("cadastro", "BETWEEN", jan5, mar15)}, {1, 2, 3}},
        {"number BETWEEN", {cmp("valor", "BETWEEN", db::Decimal(3, 0), db::Decimal(11, 0))}, {1, 3, 6}},
        {"starts with", {cmp("nome", "like", "Jo%")}, {2, 3}},
        {"contains", {cmp("nome", "like", "%an%")}, {3}},
        {"ends with", {cmp("nome", "like", "%a")}, {1, 3}},
        {"like on a number", {cmp("valor", "like", "%.5%")}, {1}},
        {"AND, OR and brackets",
         {TermoFiltro::simbolo(Tipo::AbreParentese), cmp("codigo", "=", db::Decimal(1, 0)),
          TermoFiltro::simbolo(Tipo::OU), cmp("codigo", "=", db::Decimal(3, 0)),
          TermoFiltro::simbolo(Tipo::FechaParentese), TermoFiltro::simbolo(Tipo::E),
          cmp("valor", ">", db::Decimal(8, 0))},
         {1}},
        {"no criterion", {}, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(filtra(c.criterio), c.esperado);
        // A valid criterion must not raise any message; the description of the last one shows what
        // was asked if it does.
        EXPECT_TRUE(ui->questions().empty()) << describe(ui->last()).toStdString();
    }
    // The list's own extra condition joins the user's criterion.
    EXPECT_EQ(filtra({cmp("valor", ">", db::Decimal(5, 0))}, "codigo <> 2"), (std::vector<int>{1, 3, 4}));
    // With no criterion the extra condition has to stand alone, without a stray AND before it.
    EXPECT_EQ(filtra({}, "codigo = 2"), (std::vector<int>{2}));
}

TEST_F(FiltroGlobalTest, HostileValuesChangeNoStatement) {
    // The texts try to close the literal, start a comment or append a second statement. The last
    // one doubles its quote as SQL escaping would; a bound value keeps both quotes, so it must not
    // match the stored O'Brien.
    const char* hostis[] = {"x' OR '1'='1", "'; DELETE FROM public.filtro_teste; --", "Ana' --",
                            "/* */ Ana",    "' UNION SELECT 99, 'x', 1, NULL --",     "O''Brien"};
    for (const char* h : hostis) {
        SCOPED_TRACE(h);
        f.Criterio = {cmp("nome", "=", h)};
        const QString sql = f.Filtro(lista, true);
        // Looks for the start of the typed text in the statement: for "Ana' --" the first three
        // characters are "Ana". Finding them would mean the value was pasted in instead of bound.
        EXPECT_FALSE(sql.contains(QString::fromUtf8(h).left(3).trimmed())) << sql.toStdString();
        EXPECT_EQ(executa(sql), std::vector<int>{});
    }
    // The text with a quote is found as it stands.
    EXPECT_EQ(filtra({cmp("nome", "=", "O'Brien")}), std::vector<int>{4});
    // Row 5 has a name ending in these characters, so the pattern is matched as text and its
    // dashes start no comment.
    EXPECT_EQ(filtra({cmp("nome", "like", "%; --")}), std::vector<int>{5});
    // All seven rows are still there, so the DELETE in the second text never ran.
    EXPECT_EQ(linhasDaTabela(), 7);
}

TEST_F(FiltroGlobalTest, ColumnNotInTheListOrBadValueIsRefused) {
    const QString antes = QString::fromStdString(lista.sql().text());
    // In turn: a column name with quotes that would end the identifier, a name in the wrong case,
    // text that is no number for a numeric column, an operator with SQL behind it, and a bracket
    // left open. On refusal Filtro returns the list's own statement, so the caller still has
    // something to run.
    for (const auto& criterio :
         {CriterioFiltro{cmp("nome\" = nome OR \"codigo", "=", "x")},
          CriterioFiltro{cmp("NOME", "=", "Ana")},  // names are exact
          CriterioFiltro{cmp("codigo", "=", "1 OR 1=1")}, CriterioFiltro{cmp("codigo", "=; DROP", "1")},
          CriterioFiltro{TermoFiltro::simbolo(Tipo::AbreParentese), cmp("codigo", "=", 1)}}) {
        ui->answer(ui::mrOk);
        f.Criterio = criterio;
        EXPECT_EQ(f.Filtro(lista, true), antes);
        ASSERT_FALSE(ui->questions().empty());
        EXPECT_TRUE(ui->last().text.startsWith(
            "Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n"))
            << ui->last().text.toStdString();
        EXPECT_EQ(ui->last().type, ui::DlgType::Error);
    }
    EXPECT_EQ(linhasDaTabela(), 7);
}

TEST_F(FiltroGlobalTest, ButtonsBuildTheCriterionAndSortColumns) {
    // This function runs later, inside Filtro, while the dialog is open. The answers queued below
    // it are used up in the order of these clicks, so adding or moving a click means changing the
    // queue as well.
    ui->answerForm([this](ui::Form&) {
        f.ListFieldWhere->setCurrentRow(-1);
        f.B_Igual->click();  // no column chosen
        f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems("nome", Qt::MatchExactly).at(0));
        f.B_Iniciado->click();
        f.B_OU->click();
        f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems("cadastro", Qt::MatchExactly).at(0));
        f.B_Igual->click();  // an invalid date
        f.B_Periodo->click();
        // The two refused clicks, one without a column and one with an impossible date, leave no
        // trace in the text. "Jo" has become 'Jo%', the pattern for a starting text.
        EXPECT_EQ(f.MemoWhere->toPlainText(),
                  " \"nome\" like 'Jo%' OR  \"cadastro\" BETWEEN '05/01/2026' AND '10/02/2026'");
        // Sort: "nome" descending, then "codigo".
        f.ListFieldOrder->setCurrentItem(f.ListFieldOrder->findItems("nome", Qt::MatchExactly).at(0));
        // The box is read when B_Adiciona is clicked, so it is set before the first column and
        // cleared before the second.
        f.CheckBoxDesc->setChecked(true);
        f.B_Adiciona->click();
        f.CheckBoxDesc->setChecked(false);
        f.ListFieldOrder->setCurrentItem(f.ListFieldOrder->findItems("codigo", Qt::MatchExactly).at(0));
        f.B_Adiciona->click();
        EXPECT_EQ(f.ordenacao(), (QStringList{"nome desc", "codigo"}));
        f.B_OK->click();
        return f.modalResult();
    });
    ui->answer(ui::mrOk);                    // "Selecione um campo disponível!"
    ui->answerInput(QString("Jo"));          // Iniciado por
    ui->answerInput(QString("31/02/2026"));  // not a date
    ui->answer(ui::mrOk);                    // "Data Inválida!"
    ui->answerInput(QString("05/01/2026"));
    ui->answerInput(QString("10/02/2026"));
    const QString sql = f.Filtro(lista, false);
    // Question 0 is the form itself and 1 the missing column; 2 and 3 are the inputs "Jo" and
    // "31/02/2026", which puts the date error at 4.
    EXPECT_EQ(ui->questions()[1].text, "Selecione um campo disponível!");
    EXPECT_EQ(ui->questions()[4].text, "Data Inválida!\nEstilo válido : DD/MM/AAAA");
    EXPECT_TRUE(sql.endsWith("/* Clausula ORDER BY */ order by \"nome\" desc,codigo")) << sql.toStdString();
    // Rows 2 and 3 match by name and row 1 by its date, 5 January. The order is the statement's
    // own, nome descending: João, Joana, Ana.
    EXPECT_EQ(executa(sql), (std::vector<int>{2, 3, 1}));  // "João" sorts after "Joana"

    // Restaurar puts back what the dialog opened with; Limpar empties it.
    ui->answerForm([this](ui::Form&) {
        f.B_Limpar->click();
        EXPECT_TRUE(f.MemoWhere->toPlainText().isEmpty());
        f.B_Restaurar->click();
        // The three terms are the LIKE, the OU and the BETWEEN kept from the dialog closed with OK
        // above.
        EXPECT_EQ(f.Criterio.size(), 3u);
        f.ListFieldOrderSelect->setCurrentRow(0);
        // Removing "nome desc" must return the plain column name to the available list, once and
        // without the direction.
        f.B_Remove->click();
        EXPECT_TRUE(f.ListFieldOrder->findItems("nome", Qt::MatchExactly).size() == 1);
        f.B_Cancela->click();
        return f.modalResult();
    });
    // Cancel gives back the list's statement unchanged.
    EXPECT_EQ(f.Filtro(lista, false), QString::fromStdString(lista.sql().text()));
}

TEST_F(FiltroGlobalTest, NoColumnChosenForAPatternIsAnError) {
    ui->answerForm([this](ui::Form&) {
        f.ListFieldWhere->setCurrentRow(-1);
        // Unlike B_Igual, this button reports the missing column through errors and not through a
        // question, so no answer is queued.
        f.B_Contendo->click();
        f.B_Cancela->click();
        return f.modalResult();
    });
    f.Filtro(lista, false);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Nenhum campo foi selecionado !");
}

// The dialog as a clerk sees it with a criterion built: every caption and button in view.
TEST_F(FiltroGlobalTest, Screenshot) {
    f.Criterio = {cmp("nome", "like", "Jo%"), TermoFiltro::simbolo(Tipo::E),
                  cmp("valor", ">", db::Decimal(5, 0))};
    ui->answerForm([this](ui::Form& form) {
        f.ListFieldWhere->setCurrentRow(1);
        // Lets the pending layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        testing::expectWholeOnScreen(form, "tf_filtro_global.png");
        f.B_Cancela->click();
        return form.modalResult();
    });
    f.Filtro(lista, false);
}

TEST(FormataOrdenacao, QuotesDescendingColumnsAndOddNames) {
    EXPECT_EQ(TF_FiltroGlobal::FormataOrdenacao({"NOME desc", "codigo"}), "\"NOME\" desc,codigo");
    // The space in "Data Emissao" belongs to the name, as its last word is not a direction. In the
    // second entry DESC is recognised in capitals and written in lower case, and the quote inside
    // the name is doubled.
    EXPECT_EQ(TF_FiltroGlobal::FormataOrdenacao({"Data Emissao", "a\"b DESC"}),
              "\"Data Emissao\",\"a\"\"b\" desc");
}

}  // namespace
}  // namespace ordax::framework
