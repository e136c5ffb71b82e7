// Lookup dialogs over a small product table: search operators and case modes, bound values,
// the single-hit rule, the returned column, hidden row identity, and the multi-select lookup.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include "framework/datamodule_library.h"
#include "framework/tf_pesquisa_global.h"
#include "framework/tf_pesquisa_global2.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/tf_pesquisa_global5_report.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::framework;
using namespace ordax::test;

namespace {

// Drives the lookup forms against a real PostgreSQL table and checks what Open returns and what
// the form's query holds meanwhile. A test queues a callback with answerForm, then calls Open,
// which runs that callback while the dialog is modal; the callback types, searches or clicks and
// returns the modal result. The callback must therefore be queued before Open. The connections,
// the table and the data module are shared by the whole suite, while the scripted interaction and
// the error sink are replaced for each test and put back afterwards.
const std::string kSql =
    "SELECT codigo AS \"Código\", nome AS \"Nome\", preco AS \"Preço\", cadastro AS \"Cadastro\"\n"
    "  FROM ordax.teste_item";

class Lookups : public ::testing::Test {
  protected:
    // The table is created over the admin connection, and the lookups read it over a second
    // session switched to ordax_user, which works only because of the GRANT SELECT. The raw
    // pointers taken with release() stay with the fixture, so TearDownTestSuite has to finish both
    // connections.
    static void SetUpTestSuite() {
        qtApp();
        admin_ = connectAdmin().release();
        // The rows are built to tell the cases apart: 1 and 2 hold the same word in different
        // case, 12 holds a percent sign, 13 an underscore and a null date, 21 an apostrophe, and 3
        // and 21 have ativo 0. Changing a row shifts the expected lists in several tests.
        exec(admin_,
             "CREATE TABLE ordax.teste_item (codigo integer PRIMARY KEY, nome varchar(40), preco "
             "numeric(12,2),"
             "  cadastro date, ativo integer);"
             "GRANT SELECT ON ordax.teste_item TO ordax_user;"
             "INSERT INTO ordax.teste_item VALUES"
             " (1, 'Carne Bovina', 39.90, '2026-12-01', 1),"
             " (2, 'carne suína', 24.50, '2026-12-02', 1),"
             " (3, 'Frango Inteiro', 12.00, '2026-11-30', 0),"
             " (12, 'Linguiça 50% Suína', 18.75, '2026-12-02', 1),"
             " (13, 'Miúdos_Mix', 7.25, NULL, 1),"
             " (21, 'Corte D''Ouro', 99.00, '2026-12-17', 0)");
        session_ = connectAs("ordax_clerk").release();
        exec(session_, "SET ROLE ordax_user");
        dm_ = new TDataModule_Library();
        dm_->Database1.adopt(session_);
    }
    static void TearDownTestSuite() {
        // The data module goes first because its Database1 still uses session_.
        delete dm_;
        PQfinish(session_);
        PQfinish(admin_);
    }
    // Ownership of the scripted interaction passes to the ui layer, so script_ is only a borrowed
    // pointer for queueing answers. A complaint from the script becomes a test failure, and an
    // exception reaching the sink is kept as text in errors_ for the test to inspect.
    void SetUp() override {
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        script_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
        previousSink_ = ui::setErrorSink([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                errors_.push_back(x.what());
            }
        });
    }
    // The sink installed by SetUp captures this fixture, so it must be replaced before the fixture
    // is destroyed.
    void TearDown() override {
        ui::setErrorSink(previousSink_);
        ui::setInteraction(std::move(previous_));
    }
    // Fills the search controls and then calls Pesquisa directly, without the button. Call it from
    // inside the form's callback, with column and operator texts spelled as the combo boxes list
    // them: setCurrentText on a non-editable combo box ignores a text that matches no item, and
    // the search would run with the old choice.
    static void digita(LookupForm& f, const QString& coluna, const QString& operador, QRadioButton* modo,
                       const QString& texto) {
        f.ComboBox1->setCurrentText(coluna);
        f.ComboBox2->setCurrentText(operador);
        modo->setChecked(true);
        f.Word_Search->setText(texto);
        f.Pesquisa();
    }
    // Collects one column as integers in result order. The column index is zero-based; pass 1 when
    // a row identity column stands before the code.
    std::vector<int> codigos(const db::Query& q, int coluna = 0) {
        std::vector<int> out;
        for (int r = 0; r < q.rowCount(); ++r) out.push_back(int(q.valueAt(r, coluna).asInt()));
        return out;
    }

    static inline PGconn* admin_ = nullptr;
    static inline PGconn* session_ = nullptr;
    static inline TDataModule_Library* dm_ = nullptr;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
    ui::ErrorSink previousSink_;
    std::vector<std::string> errors_;
};

}  // namespace

TEST_F(Lookups, OperatorsAndCaseModesOnTextNumberAndDateColumns) {
    // The expected lists show the difference: searching "carne" with Mai finds rows 1 and 2, with
    // Ide only row 2, and Min finds "Suína" and "suína" from a typed "SUÍNA".
    enum Modo { Mai, Min, Ide };
    struct Caso {
        const char* coluna;
        const char* operador;
        Modo modo;
        const char* texto;
        std::vector<int> esperado;
    };
    // Expected codes are written in ascending order. A few carry a hidden rule: " carne bovina "
    // finds row 1, so surrounding blanks are dropped; "<" with "Corte" gives only row 1, so
    // capitals must sort before small letters, or "carne suína" would match too; ",50" finds 24,50
    // and not 39,90; and row 13, whose date is null, matches no date search.
    const std::vector<Caso> casos = {
        {"Nome", "Contendo", Mai, "carne", {1, 2}},
        {"Nome", "Contendo", Ide, "carne", {2}},
        {"Nome", "Contendo", Min, "SUÍNA", {2, 12}},
        {"Nome", "Iniciado", Mai, "fr", {3}},
        {"Nome", "Finalizado", Ide, "Inteiro", {3}},
        {"Nome", "=", Mai, " carne bovina ", {1}},
        {"Nome", "<", Ide, "Corte", {1}},
        {"Nome", "<>", Ide, "carne suína", {1, 3, 12, 13, 21}},
        // The wildcards typed by the user are plain characters.
        {"Nome", "Contendo", Mai, "50%", {12}},
        {"Nome", "Contendo", Mai, "%", {12}},
        {"Nome", "Contendo", Mai, "_", {13}},
        {"Nome", "Iniciado", Mai, "_", {}},
        // Quotes find what holds them.
        {"Nome", "Contendo", Mai, "d'ouro", {21}},
        // Numbers and dates compare on their text form (decimal comma, dd/mm/yyyy).
        {"Código", "Iniciado", Mai, "1", {1, 12, 13}},
        {"Código", "=", Mai, "12", {12}},
        {"Preço", "Finalizado", Mai, ",50", {2}},
        {"Preço", "=", Mai, "7,25", {13}},
        {"Cadastro", "Contendo", Mai, "/12/2026", {1, 2, 12, 21}},
        {"Cadastro", "=", Mai, "30/11/2026", {3}},
    };
    // One form serves all the cases, so anything an earlier Open left behind would show up in a
    // later one.
    TF_PesquisaGlobal5 f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.operador + " [" + c.texto + "]");
        std::vector<int> achados;
        script_->answerForm([&](ui::Form&) {
            QRadioButton* modo = c.modo == Mai   ? f.RadioMaiuscula
                                 : c.modo == Min ? f.RadioMinuscula
                                                 : f.RadioIdentico;
            digita(f, c.coluna, c.operador, modo, c.texto);
            // The codes are copied here because the query is closed by the time Open returns. The
            // mrCancel below matters only while the dialog is still waiting; after a single hit
            // the choice is already made and stands.
            achados = codigos(f.Query);
            return ui::mrCancel;
        });
        // A search with exactly one row ends the dialog with that row.
        const db::Value escolhido = f.Open(kSql + " ORDER BY codigo", 1, 2, 3, pgWordSearch, "");
        // With no hit or several, the cancel gives Null. With one, such as "50%" finding row 12,
        // Open gives 12 even though the callback returned mrCancel.
        EXPECT_EQ(escolhido.isNull(), c.esperado.size() != 1);
        if (c.esperado.size() == 1) EXPECT_EQ(escolhido.asInt(), c.esperado[0]);
        std::vector<int> esperado = c.esperado;
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, esperado);
        EXPECT_FALSE(f.Query.active()) << "the lookup closes its query after each Open";
    }
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty vector.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The typed text must travel as a bound parameter and not become part of the statement. The SQL is
// therefore captured during the dialog, right after the search, and checked for the parameter name
// and for the absence of the typed words.
TEST_F(Lookups, AHostileSearchValueChangesNoStatement) {
    TF_PesquisaGlobal5 f;
    const QString hostil = "x'); DROP TABLE ordax.teste_item; --";
    std::string comando;
    script_->answerForm([&](ui::Form&) {
        digita(f, "Nome", "=", f.RadioIdentico, hostil);
        comando = f.Query.sql().text();
        EXPECT_TRUE(f.Query.isEmpty());
        return ui::mrCancel;
    });
    f.Open(kSql, 1, 2, 4, pgWordSearch, "Nome");
    EXPECT_EQ(comando.find("DROP"), std::string::npos);
    EXPECT_NE(comando.find(":ORDAX_VALOR_PESQUISA"), std::string::npos);
    // Counted over the admin connection, independently of the lookup's own session: the six
    // inserted rows must still be there.
    EXPECT_EQ(scalar(admin_, "SELECT count(*) FROM ordax.teste_item"), "6");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Lookups, OneHitReturnsAtOnceTwoHitsWait) {
    TF_PesquisaGlobal5 f;
    EXPECT_EQ(f.ComboBox2->itemText(2), "Contendo");
    script_->answerForm([&](ui::Form& form) {
        EXPECT_EQ(f.ComboBox2->currentText(), "Contendo");  // DefaultOperator 3
        EXPECT_EQ(f.ComboBox1->currentText(), "Nome");      // DefaultField 2
        // "carne" matches rows 1 and 2, so the dialog stays open on the first of them. The later
        // "frango" matches row 3 alone, and the button click itself ends the dialog; mrNone then
        // adds no answer of its own.
        digita(f, "Nome", "Contendo", f.RadioMaiuscula, "carne");
        EXPECT_TRUE(form.isRunningModal()) << "two rows: the dialog waits";
        EXPECT_EQ(f.Query.recNo(), 1);
        f.Word_Search->setText("frango");
        f.B_Localiza->click();
        EXPECT_FALSE(form.isRunningModal()) << "one row: chosen at once";
        return ui::mrNone;
    });
    // The second argument is the one-based returned column, so 2 gives the name where 1 would give
    // the code.
    const db::Value v = f.Open(kSql, 2, 2, 3, pgWordSearch, "");
    EXPECT_EQ(v.asString(), "Frango Inteiro");

    // OK on an empty result gives Null; ResultField 1 gives the first column.
    script_->answerForm([&](ui::Form&) {
        digita(f, "Nome", "=", f.RadioIdentico, "nada");
        return ui::mrOk;
    });
    EXPECT_TRUE(f.Open(kSql, 1, 2, 3, pgWordSearch, "").isNull());
    // In pgSingle mode no search is made: the row is located in the query and the grid's current
    // index is double-clicked. This gives 21 only if the grid follows the query's current row.
    script_->answerForm([&](ui::Form&) {
        f.DBGrid1->view()->setFocus();
        f.Query.locate("Código", db::Value(21));
        emit f.DBGrid1->view()->doubleClicked(f.DBGrid1->view()->currentIndex());
        return ui::mrNone;
    });
    EXPECT_EQ(f.Open(kSql, 1, 2, 3, pgSingle, "").asInt(), 21);
    // isVisibleTo tells whether the panel would show if the form did, so it still works after the
    // dialog has closed.
    EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
}

TEST_F(Lookups, CallerParametersAreBoundAndRowIdentityIsHidden) {
    TF_PesquisaGlobal5 f;
    // The cast in ctid::text puts a double colon beside the real parameters, and it must not be
    // taken for a parameter named text.
    const std::string sql =
        "SELECT ctid::text AS rowid, codigo, nome FROM ordax.teste_item WHERE preco > :minimo AND ativo = "
        ":ativo";
    script_->answerForm([&](ui::Form& form) {
        // With minimo 15 and ativo 1, row 13 drops out on price (7.25) and rows 3 and 21 on ativo.
        // The code is column 1 here because rowid comes first.
        EXPECT_EQ(codigos(f.Query, 1), (std::vector<int>{1, 2, 12}));
        const auto& cols = f.DBGrid1->columns();
        EXPECT_EQ(cols.size(), 3u);
        // EXPECT_EQ does not stop the test on a wrong size, so the empty check guards the index.
        EXPECT_FALSE(!cols.empty() && cols[0].visible);
        EXPECT_EQ(f.ComboBox1->findText("rowid", Qt::MatchFixedString), -1);
        EXPECT_EQ(f.ComboBox1->count(), 2);
        // A title click sorts by the clicked column, keeping the condition and the parameters.
        emit f.DBGrid1->view()->horizontalHeader()->sectionClicked(2);
        // Section 2 is nome because the hidden rowid still counts as section 0.
        EXPECT_EQ(f.Query.valueAt(0, 2).asString(), "Carne Bovina");
        // The picture goes to the directory named by the environment variable, or to the current
        // directory when it is unset.
        const QString dir = qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath());
        f.Word_Search->setText("carne");
        form.grab().save(dir + "/pesquisa_itens.png");
        return ui::mrCancel;
    });
    f.Open(sql, 2, 1, 3, pgWordSearch, "codigo", {{"minimo", db::Value(15)}, {"ativo", db::Value(1)}});
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Here the caller writes the statement into the form's own query and places :WordSearch itself.
// The statement compares UPPER(nome), so the lower-case "suína" can find rows 2 and 12 only if the
// form raises the typed text first. "Iniciado" then finds none, as no name begins with that word.
TEST_F(Lookups, FirstGenerationBindsWordSearchAndKeepsTheChosenRow) {
    TF_PesquisaGlobal f;
    f.Query.sql() =
        "SELECT codigo, nome FROM ordax.teste_item WHERE UPPER(nome) LIKE :WordSearch ORDER BY codigo";
    f.WordSearch = true;
    f.ResultField = 1;
    script_->answerForm([&](ui::Form&) {
        EXPECT_EQ(f.Query.recordCount(), 6);
        f.Word_Search->setText("suína");
        f.B_PesquisaClick();
        EXPECT_EQ(f.Query.recordCount(), 2);
        f.RadioIniciado->setChecked(true);
        f.B_PesquisaClick();
        EXPECT_EQ(f.Query.recordCount(), 0);
        f.Word_Search->setText("50%");
        f.RadioConteudo->setChecked(true);
        f.B_PesquisaClick();
        EXPECT_EQ(f.Query.recordCount(), 1);
        return ui::mrOk;
    });
    // OK takes the current row, the only one left by "50%". GetResults reads that kept row by
    // one-based column, and column 3 is Null because the statement selects two.
    EXPECT_EQ(f.Open().asInt(), 12);
    EXPECT_EQ(f.GetResults(2).asString(), "Linguiça 50% Suína");
    EXPECT_TRUE(f.GetResults(3).isNull());

    // Title clicks: ascending, descending, and the condition kept.
    f.Query.sql() = "SELECT codigo, nome FROM ordax.teste_item WHERE codigo < 20";
    f.WordSearch = false;
    // The codes below 20 leave five rows. The second call must swap the two ends; comparing them
    // with each other, not with fixed names, keeps the check independent of the database's
    // collation.
    script_->answerForm([&](ui::Form&) {
        f.OrdenaPelaColunaPesquisa("nome");
        const std::string primeiro = f.Query.valueAt(0, 1).asString();
        const std::string ultimo = f.Query.valueAt(f.Query.rowCount() - 1, 1).asString();
        f.OrdenaPelaColunaPesquisa("nome");
        EXPECT_EQ(f.Query.valueAt(0, 1).asString(), ultimo);
        EXPECT_EQ(f.Query.valueAt(f.Query.rowCount() - 1, 1).asString(), primeiro);
        EXPECT_EQ(f.Query.recordCount(), 5);
        return ui::mrCancel;
    });
    EXPECT_TRUE(f.Open().isNull());
    EXPECT_TRUE(f.GetResults(1).isNull() == false) << "Cancel keeps the last chosen row";
}

// The same search that ends TF_PesquisaGlobal5 at once leaves this form open, so OK is needed to
// take row 3. "Contendo" is the first operator here, hence the default operator 1 where the other
// form uses 3.
TEST_F(Lookups, SecondVariantWaitsOnOneHit) {
    TF_PesquisaGlobal2 f;
    EXPECT_EQ(f.ComboBox2->itemText(0), "Contendo");
    script_->answerForm([&](ui::Form& form) {
        digita(f, "Nome", "Contendo", f.RadioMaiuscula, "frango");
        EXPECT_TRUE(form.isRunningModal());
        EXPECT_EQ(f.Query.recordCount(), 1);
        return ui::mrOk;
    });
    EXPECT_EQ(f.Open(kSql, 1, 2, 1, pgWordSearch).asInt(), 3);
}

// The rows with ativo 1 are 1, 2, 12 and 13, giving the count of 4; adding the inactive ones gives
// 6, and the inactive ones alone are 3 and 21.
TEST_F(Lookups, ReportLookupChoosesSeveralRowsAndFiltersTheActiveColumn) {
    TF_PesquisaGlobal5Report f;
    f.parametrosPesquisa.Sql = "SELECT codigo, nome, ativo FROM ordax.teste_item ORDER BY codigo";
    f.parametrosPesquisa.utilizaMultiplasSelecao = true;
    script_->answerForm([&](ui::Form&) {
        EXPECT_TRUE(f.PanelAtivo->isVisibleTo(&f));
        EXPECT_EQ(f.Query.recordCount(), 4) << "only active rows at first";
        f.CheckInativos->setChecked(true);
        f.Pesquisa();
        EXPECT_EQ(f.Query.recordCount(), 6);
        f.CheckAtivos->setChecked(false);
        f.Pesquisa();
        EXPECT_EQ(f.Query.recordCount(), 2);
        f.CheckInativos->setChecked(false);
        EXPECT_FALSE(ui::guarded([&] { f.Pesquisa(); })) << "neither box: the message and a silent stop";
        EXPECT_EQ(script_->last().text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        f.CheckAtivos->setChecked(true);
        f.CheckInativos->setChecked(true);
        f.Pesquisa();
        // Marking all rows and inverting leaves none marked. Row 3 is then marked through its SEL
        // field, and the double click on row 21 adds that row and ends the dialog, so the result
        // is "3" and "21".
        f.SelecionaTodos();
        f.InverteSelecao();
        f.Query.locate("codigo", db::Value(3));
        f.Query.edit();
        f.Query.fieldByName("SEL").setText("1");
        f.Query.post();
        f.Query.locate("codigo", db::Value(21));
        emit f.DBGrid1->view()->doubleClicked(f.DBGrid1->view()->currentIndex());
        return ui::mrNone;
    });
    script_->answer(ui::mrOk);  // the message about the two boxes, asked inside the form's run
    auto lista = f.Open();
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(*lista, (QStringList{"3", "21"}));
    EXPECT_TRUE(f.parametrosPesquisa.Sql.empty()) << "parameters go back to their defaults";
    EXPECT_FALSE(f.parametrosPesquisa.utilizaMultiplasSelecao);

    // Cancel gives an empty optional, which differs from a list with no items. The statement is
    // set again because the previous Open reset the parameters.
    script_->answerForm([&](ui::Form&) { return ui::mrCancel; });
    f.parametrosPesquisa.Sql = "SELECT codigo, nome FROM ordax.teste_item";
    EXPECT_FALSE(f.Open().has_value());
}
