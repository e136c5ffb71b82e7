// List forms and record editors over a small product table: rights, button states, title-click
// sort, printed listing, and the save and delete transactions with their commit hook.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/datamodule_library.h"
#include "framework/direitos.h"
#include "framework/errors.h"
#include "framework/list_print.h"
#include "framework/tf_detail_grid2.h"
#include "framework/tf_detail_grid5.h"
#include "framework/tf_entry_grid2.h"
#include "framework/tf_entry_grid5.h"
#include "framework/tf_filtro_global2.h"
#include "framework/title_sort.h"
#include "framework/traducoes.h"
#include "platform/report/document.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/language.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::framework;
using namespace ordax::test;

namespace {

// Has no WHERE or ORDER BY of its own, and the tests compare rewritten statements with this text
// character by character. The column order matters too: nome is column 1, which valueAt(0, 1)
// relies on.
const char* const kProdutos =
    "SELECT codigo, nome, preco, cadastro\n"
    "  FROM ordax.teste_produto";

// A product editor as a derived editor builds one: edits on the list's data source, a detail grid.
class ProdutoEditor : public TF_DetailGrid5 {
  public:
    // The editor holds no data of its own: its three fields are bound to the data source passed
    // in, so it works on the list's current row and shares the list's edit state.
    ProdutoEditor(db::DataSource* ds, QWidget* parent) : TF_DetailGrid5(parent) {
        setWindowTitle("Produto");
        EditCodigo = new ui::DBEdit(this);
        EditNome = new ui::DBEdit(this);
        EditPreco = new ui::DBEdit(this);
        auto* campos = new QFormLayout;
        campos->setContentsMargins(8, 8, 8, 8);
        // The first entry spells out the tuple type and the other two take it over. The field name
        // also gives the control its object name, for example Edit_nome.
        for (auto [e, f, rotulo] : {std::tuple{EditCodigo, "codigo", "Código"},
                                    {EditNome, "nome", "Nome"},
                                    {EditPreco, "preco", "Preço"}}) {
            e->setObjectName(QString("Edit_") + f);
            e->setDataSource(ds);
            e->setFieldName(f);
            campos->addRow(rotulo, e);
        }
        bodyLayout()->addLayout(campos);
        Detalhe = new ui::DataGrid(this);
        Detalhe->setObjectName("Detalhe");
        bodyLayout()->addWidget(Detalhe);
        // Writing controls a derived editor adds: a toolbar button without a name, a push button.
        Calcula = Panel_ToolBar->addButton(QString(), QIcon());
        Recalcula = new QPushButton("Recalcula", this);
        bodyLayout()->addWidget(Recalcula);
        FirstTabField = EditNome;
        resize(420, 260);
    }
    ui::DBEdit* EditCodigo;
    ui::DBEdit* EditNome;
    ui::DBEdit* EditPreco;
    ui::DataGrid* Detalhe;
    QToolButton* Calcula;
    QPushButton* Recalcula;
};

class ProdutoLista : public TF_EntryGrid5 {
  public:
    // Sets up the statement, the three write statements, the grid and the editor. A base list
    // offers the hooks and the buttons; what is specific to products is supplied here.
    ProdutoLista() {
        setWindowTitle("Produtos");
        MainTable.sql() = kProdutos;
        UPD_MainTable.insertSql =
            "INSERT INTO ordax.teste_produto (codigo, nome, preco, cadastro) VALUES (:codigo, :nome, :preco, "
            ":cadastro)";
        // The key appears twice: :codigo is the new value and :OLD_codigo the one the row was read
        // with. Changing code 2 to 12 must look for 2, or the statement would find no row.
        UPD_MainTable.modifySql =
            "UPDATE ordax.teste_produto SET codigo = :codigo, nome = :nome, preco = :preco, cadastro = "
            ":cadastro\n"
            " WHERE codigo = :OLD_codigo";
        UPD_MainTable.deleteSql = "DELETE FROM ordax.teste_produto WHERE codigo = :OLD_codigo";
        Grid = new ui::DataGrid(this);
        Grid->setObjectName("Grid");
        Grid->setDataSource(&DS_MainTable);
        Grid->addColumn("codigo", "Código", 70);
        Grid->addColumn("nome", "Nome", 220);
        Grid->addColumn("preco", "Preço", 90).displayFormat = "#,##0.00";
        Grid->addColumn("cadastro", "Cadastro", 100);
        bodyLayout()->addWidget(Grid, 1);
        // Section numbers follow the order of the addColumn calls, so a click on section 1 arrives
        // here with the column nome.
        Grid->onTitleClick = [this](ui::GridColumn& c) { CliqueTituloCxGrid(*Grid, c); };
        // The list is the editor's parent and Qt deletes the editor with it, so a pointer to the
        // editor is good only as long as the list lives.
        Editor = new ProdutoEditor(&DS_MainTable, this);
    }
    void B_NovoClick() override { Editor->NovoRegistro(MainTable); }
    void B_AlteraClick() override { Editor->AlteraRegistro(MainTable); }
    // With true the user is asked before the row goes. Tests that pass false delete without a
    // scripted answer.
    void B_ExcluiClick() override { Editor->ExcluiRegistro(MainTable, true, ui::mrNo); }
    ProdutoEditor* Editor;
};

// The tables, both connections and the data module last for the whole suite. Rows, rights, the
// script, the list and the recorded errors are new for each test, so the tests do not depend on
// their order.
class Lists : public ::testing::Test {
  protected:
    // Two sessions are needed. admin_ creates the tables and later looks at them from outside;
    // session_ is the one the lists work on, with the rights of ordax_user, which is why the
    // tables are granted to that role.
    static void SetUpTestSuite() {
        qtApp();
        admin_ = connectAdmin().release();
        exec(admin_,
             "CREATE TABLE ordax.teste_produto (codigo integer PRIMARY KEY, nome varchar(40) NOT NULL,"
             "  preco numeric(12,2), cadastro date);"
             "CREATE TABLE ordax.teste_log (evento varchar(20), codigo integer);"
             "GRANT SELECT, INSERT, UPDATE, DELETE ON ordax.teste_produto, ordax.teste_log TO ordax_user;");
        session_ = connectAs("ordax_clerk").release();
        exec(session_, "SET ROLE ordax_user");
        dm_ = new TDataModule_Library();
        // The module works on session_ from here on, but the fixture keeps the pointer and closes
        // the connection itself at the end of the suite.
        dm_->Database1.adopt(session_);
    }
    // The data module goes before session_ is closed, because its Database1 still uses that
    // connection.
    static void TearDownTestSuite() {
        delete dm_;
        PQfinish(session_);
        PQfinish(admin_);
    }
    // The rights are reset because they are set over a connection that outlives the test. The
    // script and the sink are installed before the list is built, so that a question or error
    // during its construction is already caught.
    void SetUp() override {
        exec(admin_,
             "TRUNCATE ordax.teste_produto, ordax.teste_log;"
             "INSERT INTO ordax.teste_produto VALUES (1, 'Picanha', 89.90, '2026-12-01'), (2, 'Alcatra', "
             "54.50, '2026-12-02'),"
             "  (3, 'Costela', 32.00, '2026-12-03'), (4, 'Maminha', 61.25, NULL)");
        direitos(0, 0, 0);
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        script_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
        // Errors raised behind a button click end up here as text, while a direct call such as
        // editor_->Grava() throws into the test. That is why some tests compare errors_ and others
        // use EXPECT_THROW.
        previousSink_ = ui::setErrorSink([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                errors_.push_back(x.what());
            }
        });
        lista_ = std::make_unique<ProdutoLista>();
        editor_ = lista_->Editor;
        // Runs inside the save or delete, before its commit, with 0 for a save and 1 for a delete.
        // It writes a log row over the same connection, so the log row and the product row must
        // stand or fall together.
        editor_->OnCommit = [this](uint8_t acao) {
            commits_.push_back(acao);
            auto& c = db::Connection::named("Data_Base");
            EXPECT_TRUE(c.inTransaction());
            // After a delete the current row is another one: the test names the deleted key.
            const int64_t codigo = acao == 0 ? lista_->MainTable.fieldByName("codigo").asInt() : excluido_;
            const std::string evento = acao == 0 ? "grava" : "exclui";
            c.execute("INSERT INTO ordax.teste_log VALUES ($1, $2)", {db::Value(evento), db::Value(codigo)});
            // Another session sees nothing until the transaction commits.
            EXPECT_EQ(scalar(admin_, "SELECT count(*) FROM ordax.teste_log WHERE evento = '" + evento +
                                         "' AND codigo = " + std::to_string(codigo)),
                      "0");
            // Thrown last, when the log row is already written, so that a rollback has something
            // to undo in both tables. The call is in commits_ even when it fails.
            if (falhaCommit_) throw AppError("falha no commit");
        };
    }
    // The list is destroyed while the script and the sink are still in place. Both are then put
    // back, since the sink captures this fixture and must not outlive it. script_ is invalid once
    // the interaction is replaced.
    void TearDown() override {
        lista_.reset();
        ui::setErrorSink(previousSink_);
        ui::setInteraction(std::move(previous_));
    }
    // The arguments stand for insert, update and delete; 0 grants the right and 1 withholds it.
    // direitos(1, 0, 1) therefore leaves altering as the one write allowed.
    static void direitos(int i, int u, int d) {
        db::Connection::named("Data_Base")
            .execute("SELECT ordax.pkg_ordax__set_direitos($1, $2, $3)",
                     {db::Value(i), db::Value(u), db::Value(d)});
    }
    // Asks the admin session, which sees committed rows only, so a value still cached in the list
    // or in an open transaction does not show. "<nenhum>" tells a missing row from an empty name.
    static std::string nomeNoBanco(int codigo) {
        auto r =
            rows(admin_, "SELECT nome FROM ordax.teste_produto WHERE codigo = " + std::to_string(codigo));
        return r.empty() ? "<nenhum>" : r[0][0];
    }
    // Reads the rows by index in the order the list shows them and leaves the current row where it
    // is, so a test can call it between two actions on that row.
    std::vector<std::string> nomesNaLista() {
        std::vector<std::string> nomes;
        auto& t = lista_->MainTable;
        for (int r = 0; r < t.rowCount(); ++r)
            nomes.push_back(t.valueAt(r, t.fieldByName("nome").index()).asString());
        return nomes;
    }
    // The table is opened as a result of showing the form, not by a call here. The events are
    // processed first so that the check, and the button states the tests read next, see the
    // finished state.
    void abreLista() {
        lista_->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(lista_->MainTable.active());
    }
    static void salva(QWidget& w, const QString& nome) {
        const QString dir = qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath());
        w.grab().save(dir + "/" + nome);
    }

    static inline PGconn* admin_ = nullptr;
    static inline PGconn* session_ = nullptr;
    static inline TDataModule_Library* dm_ = nullptr;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
    ui::ErrorSink previousSink_;
    std::vector<std::string> errors_;
    // One entry per call of the hook, in order: 0 for a save, 1 for a delete.
    std::vector<int> commits_;
    bool falhaCommit_ = false;
    // Set it before a delete whose log row the test checks; it stays 0 otherwise.
    int64_t excluido_ = 0;
    std::unique_ptr<ProdutoLista> lista_;
    ProdutoEditor* editor_ = nullptr;
};

}  // namespace

// Follows one list through sort, filter and print, each step building on the one before: the
// filter has to keep the descending sort, and the print has to keep the filter.
TEST_F(Lists, ListOpensSortsByTitleBothWaysAndPrintsToPdf) {
    abreLista();
    EXPECT_EQ(lista_->MainTable.recordCount(), 4);
    EXPECT_TRUE(lista_->B_Novo->isEnabled());
    EXPECT_TRUE(lista_->B_Altera->isEnabled());
    EXPECT_TRUE(lista_->B_Exclui->isEnabled());
    EXPECT_TRUE(lista_->Imprime1->isEnabled());

    QHeaderView* titulos = lista_->Grid->view()->horizontalHeader();
    // The header's signal is emitted directly, so the test needs no mouse position. The first
    // click sorts ascending, the second on the same title descending.
    emit titulos->sectionClicked(1);
    EXPECT_EQ(nomesNaLista(), (std::vector<std::string>{"Alcatra", "Costela", "Maminha", "Picanha"}));
    emit titulos->sectionClicked(1);
    EXPECT_EQ(nomesNaLista(), (std::vector<std::string>{"Picanha", "Maminha", "Costela", "Alcatra"}));
    // Both markers were appended once; the second click replaced only the sort.
    const std::string sql = lista_->MainTable.sql().text();
    EXPECT_EQ(sql, std::string(kProdutos) +
                       "\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"nome\" DESC");

    // The filter dialog starts from the remembered criteria; its OK narrows the list and keeps the sort.
    db::MemoryDataset& criterios = lista_->Q_Criterio_Filtro2;
    // One criterion row, given as a user would have left it: preco greater than 50. It lets 89.90,
    // 61.25 and 54.50 through and drops Costela at 32.00.
    criterios.append();
    criterios.field(0).setText("E");
    criterios.field(1).setText("preco");
    criterios.field(2).setText("MAIOR");
    criterios.field(3).setText("50");
    criterios.post();
    // The answer must be queued before the click, because the click does not return until the
    // dialog is closed. Nothing is typed in the dialog, so the result comes from the remembered
    // criterion alone.
    script_->answerForm([&](ui::Form& f) {
        EXPECT_EQ(static_cast<ui::Form*>(lista_->F_FiltroGlobal2), &f);
        return ui::mrOk;
    });
    lista_->B_Filtro->click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // Still descending by name, so the new condition did not cost the list its ORDER BY.
    EXPECT_EQ(nomesNaLista(), (std::vector<std::string>{"Picanha", "Maminha", "Alcatra"}));
    EXPECT_EQ(criterios.recordCount(), 1);
    EXPECT_EQ(lista_->F_FiltroGlobal2, nullptr);
    salva(*lista_, "lista_produtos.png");

    const QString pdf = QDir::temp().filePath("ordax_lista_produtos.pdf");
    // A file left by an earlier run would let the checks below pass without any printing.
    QFile::remove(pdf);
    QStringList textos;
    // Takes the place of the step that shows the listing. The report is laid out here, its texts
    // are collected page by page for the checks, and the same document is written as a PDF.
    MostraListagem = [&](report::Report& r) {
        report::Document doc = report::produce(r);
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto& item : doc.pages[size_t(p)].items) textos << doc.textOf(item, p);
        doc.exportPdf(pdf);
        const QString dir = qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath());
        doc.pageImage(0, 72).save(dir + "/listagem_produtos.png");
    };
    lista_->B_Print->click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    // The title is the fixed text "Listagem " followed by the window title "Produtos".
    EXPECT_TRUE(textos.contains("Listagem Produtos"));
    EXPECT_TRUE(textos.contains("Picanha"));
    EXPECT_FALSE(textos.contains("Costela")) << "the listing prints what the list shows";
    EXPECT_TRUE(textos.contains("Preço"));
}

TEST_F(Lists, EmptyListDisablesRowActionsButNotNew) {
    // Deleted before the list opens, so the list starts empty instead of becoming empty while
    // shown.
    exec(admin_, "DELETE FROM ordax.teste_produto");
    abreLista();
    EXPECT_TRUE(lista_->B_Novo->isEnabled());
    // Toolbar buttons and menu actions are separate objects with their own enabled state, so both
    // sets are checked.
    for (QToolButton* b : {lista_->B_Altera, lista_->B_Exclui, lista_->B_Print}) EXPECT_FALSE(b->isEnabled());
    for (QAction* a : {lista_->Altera1, lista_->Exclui1, lista_->Imprime1}) EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(lista_->Novo1->isEnabled());
}

TEST_F(Lists, InsertAlterAndDeleteEachCommitOneTransactionWithTheHook) {
    abreLista();
    // The lambda runs while the editor is open. It returns mrNone because the editor's own save
    // button ends the run, not the script.
    script_->answerForm([&](ui::Form& f) {
        EXPECT_EQ(lista_->MainTable.state(), db::DatasetState::Insert);
        auto& t = lista_->MainTable;
        t.fieldByName("codigo").setInt(10);
        t.fieldByName("nome").setText("Fraldinha");
        // Typed with a decimal comma as a user does; the database returns the same price as 47.80.
        t.fieldByName("preco").setText("47,80");
        salva(f, "editor_produto.png");
        editor_->B_Grava->click();
        return ui::mrNone;
    });
    lista_->B_Novo->click();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(nomeNoBanco(10), "Fraldinha");
    EXPECT_EQ(scalar(admin_, "SELECT preco FROM ordax.teste_produto WHERE codigo = 10"), "47.80");
    EXPECT_FALSE(lista_->MainTable.updatesPending());

    // The list's buttons act on the current row, and the insert has moved it, so each step first
    // goes to its own row.
    ASSERT_TRUE(lista_->MainTable.locate("codigo", db::Value(2)));
    script_->answerForm([&](ui::Form&) {
        EXPECT_EQ(lista_->MainTable.state(), db::DatasetState::Edit);
        lista_->MainTable.fieldByName("nome").setText("Alcatra Completa");
        editor_->Grava1->trigger();
        editor_->Sair1->trigger();
        return ui::mrNone;
    });
    lista_->B_Altera->click();
    EXPECT_EQ(nomeNoBanco(2), "Alcatra Completa");

    ASSERT_TRUE(lista_->MainTable.locate("codigo", db::Value(3)));
    // Must be set before the click, since the hook runs during it and can no longer read the key
    // from the dataset.
    excluido_ = 3;
    script_->answer(ui::mrYes);
    lista_->B_Exclui->click();
    EXPECT_EQ(script_->last().text, "Deseja excluir registro?");
    EXPECT_EQ(nomeNoBanco(3), "<nenhum>");
    // Four rows at the start, one inserted and one deleted.
    EXPECT_EQ(lista_->MainTable.recordCount(), 4);

    // Answering No deletes nothing.
    script_->answer(ui::mrNo);
    lista_->B_Exclui->click();
    EXPECT_EQ(lista_->MainTable.recordCount(), 4);

    // Insert and alter both count as a save. The delete answered with No adds no entry, so the
    // hook is not reached without consent.
    EXPECT_EQ(commits_, (std::vector<int>{0, 0, 1}));
    // The rows are sorted as text, which puts "grava:10" before "grava:2".
    EXPECT_EQ(rows(admin_, "SELECT evento || ':' || codigo FROM ordax.teste_log ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"exclui:3"}, {"grava:10"}, {"grava:2"}}));
    EXPECT_TRUE(errors_.empty());
}

// Makes the hook fail once in a save and once in a delete. In both cases the database must be as
// before, while the list keeps what the user had typed or changed.
TEST_F(Lists, FailingCommitHookRollsBackAndKeepsTheRowInEdit) {
    abreLista();
    falhaCommit_ = true;
    script_->answerForm([&](ui::Form& f) {
        auto& t = lista_->MainTable;
        t.fieldByName("codigo").setInt(20);
        t.fieldByName("nome").setText("Cupim");
        editor_->B_Grava->click();
        EXPECT_EQ(errors_, std::vector<std::string>{"falha no commit"});
        EXPECT_TRUE(f.isRunningModal()) << "a failed save keeps the editor open";
        EXPECT_TRUE(t.editing());
        EXPECT_EQ(t.fieldByName("nome").asString(), "Cupim");
        EXPECT_EQ(nomeNoBanco(20), "<nenhum>");
        // Leave without saving.
        script_->answer(ui::mrNo);
        f.close();
        return ui::mrNone;
    });
    lista_->B_Novo->click();
    EXPECT_EQ(script_->last().text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_FALSE(lista_->MainTable.locate("codigo", db::Value(20)));
    // The hook had written its log row before it threw; an empty log shows that the rollback
    // covered it.
    EXPECT_EQ(scalar(admin_, "SELECT count(*) FROM ordax.teste_log"), "0");

    // A failed delete brings back only the deleted row; a change pending before it stays pending.
    auto& t = lista_->MainTable;
    ASSERT_TRUE(t.locate("codigo", db::Value(1)));
    // post() leaves this change in the list's cache and does not write it to the database. The
    // failing delete below has to undo its own row and leave this one alone.
    t.edit();
    t.fieldByName("nome").setText("Picanha Maturada");
    t.post();
    ASSERT_TRUE(t.locate("codigo", db::Value(4)));
    errors_.clear();
    script_->answer(ui::mrYes);
    lista_->B_Exclui->click();
    EXPECT_EQ(errors_, std::vector<std::string>{"falha no commit"});
    EXPECT_EQ(t.recordCount(), 4);
    // The restored row is the current one again, so the user stands where the delete began.
    EXPECT_EQ(t.fieldByName("codigo").asInt(), 4);
    ASSERT_TRUE(t.locate("codigo", db::Value(1)));
    EXPECT_EQ(t.updateStatus(), db::UpdateStatus::Modified);
    EXPECT_EQ(t.fieldByName("nome").asString(), "Picanha Maturada");
    EXPECT_EQ(nomeNoBanco(4), "Maminha");
    // The changed name is still only in the cache, so neither the delete nor its rollback sent it
    // to the database.
    EXPECT_EQ(nomeNoBanco(1), "Picanha");
    EXPECT_EQ(scalar(admin_, "SELECT count(*) FROM ordax.teste_log"), "0");
}

// Insert and delete are granted here, yet the open editor refuses those too: a row opened without
// the update right makes the whole editor read-only until that run ends.
TEST_F(Lists, WithoutUpdateRightTheEditorRefusesEveryWrite) {
    direitos(0, 1, 0);
    abreLista();
    ASSERT_TRUE(lista_->MainTable.locate("codigo", db::Value(1)));
    script_->answerForm([&](ui::Form&) {
        QCoreApplication::processEvents();
        // The list type is written out because the controls are of different classes, QToolButton
        // and QPushButton. Calcula and Recalcula were added by the derived editor, so the lock
        // must reach controls the base does not know by name.
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 editor_->B_Novo, editor_->B_Grava, editor_->Calcula, editor_->Recalcula})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        for (QAction* a : {editor_->Novo1, editor_->Grava1, editor_->Exclui1})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(qobject_cast<QToolButton*>(editor_->exitButton())->isEnabled());
        EXPECT_TRUE(editor_->Sair1->isEnabled());
        EXPECT_TRUE(editor_->Detalhe->isReadOnly());
        EXPECT_TRUE(editor_->somenteLeitura());

        // Written straight into the dataset, past the disabled controls, so that each write method
        // below has a real change to refuse.
        lista_->MainTable.fieldByName("nome").setText("Sem direito");
        EXPECT_THROW(editor_->Grava(), AppError);
        EXPECT_THROW(editor_->B_GravaClick(), AppError);
        EXPECT_THROW(editor_->B_NovoClick(), AppError);
        EXPECT_THROW(editor_->Novo(), AppError);
        EXPECT_THROW(editor_->ExcluiRegistro(lista_->MainTable, false, ui::mrYes), AppError);
        return ui::mrCancel;  // closing asks nothing without the update right
    });
    lista_->B_Altera->click();
    // The text set above is gone: closing threw the change away instead of leaving it pending.
    EXPECT_EQ(lista_->MainTable.fieldByName("nome").asString(), "Picanha");
    EXPECT_FALSE(lista_->MainTable.updatesPending());
    EXPECT_EQ(nomeNoBanco(1), "Picanha");
    EXPECT_TRUE(commits_.empty());

    // The read-only view is over: the delete right alone rules a delete from the list.
    excluido_ = 1;
    // The same call was refused while the editor was open. Passing false skips the question, so no
    // answer is scripted.
    editor_->ExcluiRegistro(lista_->MainTable, false, ui::mrYes);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(nomeNoBanco(1), "<nenhum>");
    EXPECT_EQ(commits_, std::vector<int>{1});

    // A later NovoRegistro gives the controls back.
    direitos(0, 0, 0);
    script_->answerForm([&](ui::Form&) {
        for (QAbstractButton* b :
             std::initializer_list<QAbstractButton*>{editor_->B_Grava, editor_->Calcula, editor_->Recalcula})
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(editor_->Novo1->isEnabled());
        EXPECT_FALSE(editor_->Detalhe->isReadOnly());
        EXPECT_FALSE(editor_->somenteLeitura());
        return ui::mrCancel;
    });
    editor_->NovoRegistro(lista_->MainTable);
    // Four rows less the deleted one; the cancelled insert leaves no empty row behind.
    EXPECT_EQ(lista_->MainTable.recordCount(), 3);
}

// Checks the refusal at three levels: disabled controls, the list's methods and the editor's
// methods. Disabling alone would not stop a caller that uses the methods directly.
TEST_F(Lists, WithoutInsertOrDeleteRightTheListRefuses) {
    direitos(1, 0, 1);
    abreLista();
    EXPECT_FALSE(lista_->B_Novo->isEnabled());
    EXPECT_FALSE(lista_->Novo1->isEnabled());
    EXPECT_FALSE(lista_->B_Exclui->isEnabled());
    EXPECT_FALSE(lista_->Exclui1->isEnabled());
    EXPECT_TRUE(lista_->B_Altera->isEnabled());
    EXPECT_THROW(lista_->Novo(), AppError);
    EXPECT_THROW(lista_->Exclui(), AppError);
    EXPECT_THROW(editor_->NovoRegistro(lista_->MainTable), AppError);
    EXPECT_THROW(editor_->ExcluiRegistro(lista_->MainTable, false, ui::mrYes), AppError);
    EXPECT_EQ(lista_->MainTable.recordCount(), 4);
    EXPECT_EQ(scalar(admin_, "SELECT count(*) FROM ordax.teste_produto"), "4");
    // The right is checked before the confirmation, so a user is not asked about something that
    // will then be refused.
    EXPECT_EQ(script_->questions().size(), 0u);
}

TEST_F(Lists, CloseQuestionYesSavesNoDiscardsCancelStays) {
    struct Caso {
        ui::ModalResult resposta;
        std::string nomeFinal;
    };
    // The third case ends in "Costela" by a detour: Cancel keeps the editor open, and a second
    // close answered with No discards the change.
    for (const Caso& c :
         {Caso{ui::mrYes, "Costelinha"}, Caso{ui::mrNo, "Costela"}, Caso{ui::mrCancel, "Costela"}}) {
        SCOPED_TRACE(int(c.resposta));
        // The Yes case has stored "Costelinha", so the name is put back before each round. The
        // list is then closed and shown again to read it afresh.
        exec(admin_, "UPDATE ordax.teste_produto SET nome = 'Costela' WHERE codigo = 3");
        lista_->hide();
        lista_->MainTable.close();
        abreLista();
        ASSERT_TRUE(lista_->MainTable.locate("codigo", db::Value(3)));
        script_->answerForm([&](ui::Form& f) {
            lista_->MainTable.fieldByName("nome").setText("Costelinha");
            script_->answer(c.resposta);
            f.close();
            if (c.resposta == ui::mrCancel) {
                EXPECT_TRUE(f.isRunningModal()) << "Cancel keeps the editor open";
                EXPECT_TRUE(lista_->MainTable.editing());
                // Without this second answer and close the modal run would not end.
                script_->answer(ui::mrNo);
                f.close();
            }
            EXPECT_FALSE(f.isRunningModal());
            return ui::mrNone;
        });
        lista_->B_Altera->click();
        EXPECT_EQ(nomeNoBanco(3), c.nomeFinal);
        EXPECT_EQ(lista_->MainTable.fieldByName("nome").asString(), c.nomeFinal);
        EXPECT_FALSE(lista_->MainTable.updatesPending());
        // An unchanged row closes without a question.
        const size_t perguntas = script_->questions().size();
        script_->answerForm([&](ui::Form& f) {
            f.close();
            return ui::mrNone;
        });
        lista_->B_Altera->click();
        // The count includes forms as well as questions. A question about unsaved changes would
        // make it two more instead of one.
        EXPECT_EQ(script_->questions().size(), perguntas + 1);  // only the form itself
    }
}

// B_Novo is switched off before the run to tell two behaviours apart: restoring the earlier states
// leaves it off, while enabling everything afterwards would switch it on.
TEST_F(Lists, ConsultKeepsTheSaveControlsAsTheyWere) {
    abreLista();
    editor_->B_Novo->setEnabled(false);
    script_->answerForm([&](ui::Form&) {
        EXPECT_FALSE(editor_->B_Grava->isEnabled());
        EXPECT_FALSE(editor_->Novo1->isEnabled());
        return ui::mrCancel;
    });
    editor_->ConsultaRegistro(lista_->MainTable);
    EXPECT_TRUE(editor_->B_Grava->isEnabled());
    EXPECT_FALSE(editor_->B_Novo->isEnabled());
    EXPECT_TRUE(editor_->Grava1->isEnabled());
}

namespace {
// A first-generation list over the same table.
class ListaAntiga : public TF_EntryGrid2 {
  public:
    // Here the base has only a pointer to a table, so the list brings its own query, update
    // statements and data source and connects them itself. Cached updates and the update object
    // must be set for edits to go through Upd.
    ListaAntiga() {
        setWindowTitle("Produtos");
        Tabela.sql() = kProdutos;
        Tabela.setCachedUpdates(true);
        Tabela.setUpdateObject(&Upd);
        // Only the name is written back; a changed price or date in this list has no statement to
        // carry it.
        Upd.modifySql = "UPDATE ordax.teste_produto SET nome = :nome WHERE codigo = :OLD_codigo";
        MainTable = &Tabela;
        Grid = new ui::DataGrid(this);
        Grid->setDataSource(&Fonte);
        Grid->addColumn("codigo");
        Grid->addColumn("nome");
        bodyLayout()->addWidget(Grid);
        Grid->onTitleClick = [this](ui::GridColumn& c) { OnCliqueTitulo(*Grid, c); };
    }
    db::Query Tabela{"Data_Base"};
    db::UpdateSql Upd;
    db::DataSource Fonte{&Tabela};
};

// A list whose statement ends with a line comment, and a save rule that must not run unless
// the user saves.
class ListaComentada : public ListaAntiga {
  public:
    ListaComentada() {
        // Anything put after this text on the same line would become part of the comment, so a
        // wrapper has to start a new line before its closing bracket.
        Tabela.sql() = std::string(kProdutos) + " -- produtos";
        Tabela.beforePost = [this](db::Dataset&) { ++regrasDeGravacao; };
    }
    int regrasDeGravacao = 0;
};
}  // namespace

// The update right is withheld, which turns the caption of the alter button into "&Visualiza".
// Sorting and refreshing a row must still work, as neither writes to the database.
TEST_F(Lists, FirstGenerationSortsAscendingDescendingAscendingAndRefreshesOneRow) {
    direitos(0, 1, 0);
    ListaAntiga l;
    l.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(l.B_Altera->text(), "&Visualiza");
    EXPECT_EQ(l.SQL_INICIAL_Filtro, kProdutos);
    auto primeiro = [&] { return l.Tabela.valueAt(0, 1).asString(); };
    QHeaderView* titulos = l.Grid->view()->horizontalHeader();
    emit titulos->sectionClicked(1);
    EXPECT_EQ(primeiro(), "Alcatra");
    emit titulos->sectionClicked(1);
    EXPECT_EQ(primeiro(), "Picanha");
    // A third click goes back to ascending, not to the unsorted statement.
    emit titulos->sectionClicked(1);
    EXPECT_EQ(primeiro(), "Alcatra");
    EXPECT_EQ(l.ULTIMO_ORDER_BY_Filtro, QStringList{"nome"});
    // After three sorts there is still one wrapper and one ORDER BY around the original text, so
    // repeated clicks do not make the statement grow.
    EXPECT_EQ(l.Tabela.sql().text(),
              "SELECT * FROM (\n" + std::string(kProdutos) +
                  "\n) X\n/* Clausula ORDER BY */\nORDER BY \"nome\" ASC /* ORDER ASC */");

    // Refreshing a row reads the database's values into the cache and writes nothing.
    exec(admin_, "UPDATE ordax.teste_produto SET nome = 'Alcatra Nova' WHERE codigo = 2");
    ASSERT_TRUE(l.Tabela.locate("codigo", db::Value(2)));
    l.AtualizaValueFields("codigo");
    EXPECT_EQ(l.Tabela.fieldByName("nome").asString(), "Alcatra Nova");
    EXPECT_FALSE(l.Tabela.updatesPending());
    // The refresh leaves the list's own update statement as it was, so a later save still works.
    EXPECT_EQ(l.Upd.modifySql.text(),
              "UPDATE ordax.teste_produto SET nome = :nome WHERE codigo = :OLD_codigo");
    // The argument must be a column name; text with anything more is refused with an AppError.
    EXPECT_THROW(l.AtualizaValueFields("codigo; DROP TABLE x"), AppError);
}

TEST_F(Lists, FirstGenerationWrapsAStatementEndingInACommentAndRefreshesWithoutSaving) {
    ListaComentada l;
    l.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(l.Tabela.active());

    // The condition ends in a comment as well, so what follows it must also begin on a new line.
    // Three prices pass: 89.90, 54.50 and 61.25.
    l.AplicaFiltro("preco > 50 -- caros");
    EXPECT_EQ(l.Tabela.recordCount(), 3);
    l.AplicaFiltro("");
    EXPECT_EQ(l.Tabela.recordCount(), 4);

    // Another session changes a row: the list's row takes it as read, the save rule stays quiet.
    exec(admin_, "UPDATE ordax.teste_produto SET nome = 'Alcatra Nova', preco = 55.00 WHERE codigo = 2");
    ASSERT_TRUE(l.Tabela.locate("codigo", db::Value(2)));
    l.AtualizaValueFields("codigo");
    EXPECT_EQ(l.Tabela.fieldByName("nome").asString(), "Alcatra Nova");
    // The old value moves along with the new one. If it kept "Alcatra", the row would look changed
    // by the user.
    EXPECT_EQ(l.Tabela.fieldByName("nome").oldValue().asString(), "Alcatra Nova");
    EXPECT_EQ(l.regrasDeGravacao, 0);
    EXPECT_EQ(l.Tabela.state(), db::DatasetState::Browse);
    EXPECT_FALSE(l.Tabela.updatesPending());

    // A row with a change of its own is not overwritten.
    l.Tabela.edit();
    l.Tabela.fieldByName("nome").setText("Digitado");
    l.Tabela.post();
    // A DatasetError this time, not the AppError given for a bad column name. The typed value
    // stays in the row and stays pending.
    EXPECT_THROW(l.AtualizaValueFields("codigo"), db::DatasetError);
    EXPECT_EQ(l.Tabela.fieldByName("nome").asString(), "Digitado");
    EXPECT_TRUE(l.Tabela.updatesPending());
}

TEST_F(Lists, FirstGenerationFiltersWithTheListsOwnCondition) {
    ListaAntiga l;
    l.show();
    QCoreApplication::processEvents();
    int aberturas = 0;
    // Attached after the list is shown, so the first opening is not counted and each count below
    // belongs to a filter call.
    l.Tabela.afterOpen = [&](db::Dataset&) { ++aberturas; };
    l.AplicaFiltro("preco > 50");
    EXPECT_EQ(l.Tabela.recordCount(), 3);
    EXPECT_EQ(l.ULTIMA_CONDICAO_EXTRA, "preco > 50");
    EXPECT_EQ(aberturas, 1);
    // The same statement again: the list is not reopened.
    l.AplicaFiltro("preco > 50");
    EXPECT_EQ(aberturas, 1);
    // An empty condition removes the filter, which changes the statement and brings back all four
    // rows.
    l.AplicaFiltro("");
    EXPECT_EQ(l.Tabela.recordCount(), 4);
}

TEST_F(Lists, FirstGenerationEditorAsksFixedTexts) {
    abreLista();
    // Lives on the stack although the list is its parent. It is destroyed at the end of the test,
    // before TearDown drops the list, and a QObject leaves its parent when it dies, so it is not
    // deleted twice.
    TF_DetailGrid2 ed(lista_.get());
    ASSERT_TRUE(lista_->MainTable.locate("codigo", db::Value(4)));
    script_->answer(ui::mrNo);
    ed.ExcluiRegistro(lista_->MainTable);
    EXPECT_EQ(script_->last().text, "Deseja excluir registro?");
    EXPECT_EQ(script_->last().buttons, ui::mbYesNo);
    script_->answer(ui::mrYes);
    // After the No the list is still on row 4, so the second call needs no new locate.
    ed.ExcluiRegistro(lista_->MainTable);
    EXPECT_EQ(nomeNoBanco(4), "<nenhum>");
    // A consult run leaves the save and new controls enabled.
    ed.B_Grava->setEnabled(false);
    script_->answerForm([&](ui::Form&) { return ui::mrCancel; });
    ed.ConsultaRegistro(lista_->MainTable);
    // The button was off before the run and is on after it. The editor of the later generation,
    // ProdutoEditor's base, restores the earlier state instead.
    EXPECT_TRUE(ed.B_Grava->isEnabled());
    EXPECT_TRUE(ed.Novo1->isEnabled());
}

TEST_F(Lists, TextSortWrapsOrCutsAtTheMarker) {
    // A column name with a double quote stays one identifier.
    EXPECT_EQ(NomeEntreAspas("a\"b"), "\"a\"\"b\"");
    // Without the marker the statement is wrapped (a trailing comment cannot swallow the closing
    // bracket); with it, everything from the marker on is replaced.
    const std::string envolvido = TextoOrdenado("SELECT 1 AS x -- fim", "x", false);
    EXPECT_EQ(envolvido,
              "SELECT * FROM (\nSELECT 1 AS x -- fim\n) X\n/* Clausula ORDER BY */\nORDER BY \"x\"");
    // The flag says that the marker is already in the text. The old ORDER BY is cut off and the
    // wrapper kept, and this second sort by the same column spells out its direction.
    EXPECT_EQ(TextoOrdenado(envolvido, "x", true),
              "SELECT * FROM (\nSELECT 1 AS x -- fim\n) X\n/* Clausula ORDER BY */\nORDER BY \"x\" ASC /* "
              "ORDER ASC */");
    db::Query q("Data_Base");
    q.sql() = "SELECT 2 AS x UNION ALL SELECT 1 -- fim";
    // Opens the query as well, since the field is read right after it. The statement lists 2
    // before 1, so reading 1 first shows that the sort took effect.
    OrdenaPelaColuna(q, "x");
    EXPECT_EQ(q.fieldByName("x").asInt(), 1);
}

TEST_F(Lists, AnExitRuleThatRefusesStopsTheSave) {
    abreLista();
    // The rule belongs to one control and refuses by throwing; its text then arrives in errors_
    // through the click.
    editor_->setExitRule(editor_->EditNome, [&] {
        if (lista_->MainTable.fieldByName("nome").asString().empty()) throw AppError("Informe o nome!");
    });
    script_->answerForm([&](ui::Form& f) {
        lista_->MainTable.fieldByName("codigo").setInt(30);
        editor_->EditNome->setFocus();
        // click() does not move the focus, so the name field is not left in the usual way. The
        // save itself has to run the rule of the focused field.
        editor_->B_Grava->click();
        EXPECT_EQ(errors_, std::vector<std::string>{"Informe o nome!"});
        EXPECT_TRUE(f.isRunningModal());
        EXPECT_EQ(f.focusWidget(), editor_->EditNome);
        lista_->MainTable.fieldByName("nome").setText("Acém");
        // The same button succeeds once the name is filled in, so the refused attempt left the
        // editor usable.
        editor_->B_Grava->click();
        return ui::mrNone;
    });
    lista_->B_Novo->click();
    EXPECT_EQ(nomeNoBanco(30), "Acém");
}

TEST_F(Lists, CaptionsFollowTheActiveLanguage) {
    // The translations are loaded before the language is switched. The list and the editor already
    // exist, so their captions must change in place.
    CarregaTraducoes();
    ui::setLanguage(ui::English);
    EXPECT_EQ(lista_->B_Novo->text(), "&New");
    EXPECT_EQ(editor_->B_Grava->text(), "&Save");
    EXPECT_EQ(TF_DetailGrid5::IDS_1(), "Do you save record?");
    // The language holds for the whole process, and other tests compare Portuguese texts, so it is
    // switched back here.
    ui::setLanguage(ui::Portuguese);
    EXPECT_EQ(lista_->B_Novo->text(), "&Novo");
    EXPECT_EQ(TF_EntryGrid5::IDS_0(), "Listagem ");
}
