// Global routines over the shared connection.
#include "framework/u_ordax.h"

#include <gtest/gtest.h>

#include <QImage>

#include "framework/datamodule_library.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::framework;
using namespace ordax::test;

namespace {

// Checks the global routines against a live PostgreSQL database through two sessions. session_
// logs in as ordax_clerk, takes the role ordax_user and company 1, and is lent to the data module,
// over which the routines run; admin_ prepares rows and looks at results from outside. Both
// sessions and the seeded rows last for the whole suite, so a test that changes shared settings,
// such as the configuration row or a user's permission, sets them again before it ends. The
// scripted interaction, in contrast, is new for each test: message answers are queued first and
// the recorded questions checked afterwards.
class GlobalRoutines : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qtApp();
        // release() moves ownership from the smart pointer to the suite, which closes the session
        // with PQfinish.
        session_ = connectAs("ordax_clerk").release();
        exec(session_, "SET ROLE ordax_user");
        exec(session_, "SELECT ordax.pkg_ordax__set_empresa(1)");
        admin_ = connectAdmin().release();
        // The category flags 1, 0 and NULL are the three cases the activity checks tell apart.
        // USAGE on the sequence is what allows ordax_user to draw numbers from it.
        exec(admin_,
             "INSERT INTO ordax_ven.categoria_pedido VALUES (1, 'Ativa', 1), (2, 'Inativa', 0), (3, 'Sem "
             "flag', NULL);"
             "INSERT INTO ordax_pec.categoria_pesagem VALUES (1, 'Confere', 1), (2, 'Nao confere', 0);"
             "INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra Empresa S/A');"
             "CREATE SEQUENCE ordax.sq_teste; GRANT USAGE ON SEQUENCE ordax.sq_teste TO ordax_user;");
        dm_ = new TDataModule_Library();
        // Done last, so the data module receives a session whose role and company are already set.
        dm_->Database1.adopt(session_);
    }
    // The data module goes first, while the session it was lent is still open.
    static void TearDownTestSuite() {
        delete dm_;
        PQfinish(session_);
        PQfinish(admin_);
    }
    void SetUp() override {
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        script_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
    }
    void TearDown() override { ui::setInteraction(std::move(previous_)); }

    static inline PGconn* session_ = nullptr;
    static inline PGconn* admin_ = nullptr;
    static inline TDataModule_Library* dm_ = nullptr;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
};

}  // namespace

TEST_F(GlobalRoutines, CompanyAndUser) {
    // Codes of zero and below mean all companies and need no row.
    EXPECT_EQ(RazaoSocialDaEmpresa(0), "<Todas>");
    EXPECT_EQ(RazaoSocialDaEmpresa(-1), "<Todas>");
    // The row was inserted as 'Outra Empresa S/A'; the name comes back in upper case.
    EXPECT_EQ(RazaoSocialDaEmpresa(2), "OUTRA EMPRESA S/A");
    EXPECT_EQ(RazaoSocialDaEmpresa(99), "");
    EXPECT_EQ(RamoAtividadeEmpresa(1), "01");
    // The company comes from the set_empresa(1) call made on this session during suite set-up.
    EXPECT_EQ(EmpresaAtual().asInt(), 1);
    // The login name is reported, in upper case, and not the role ordax_user that SET ROLE put in
    // force.
    EXPECT_EQ(UsuarioBanco(), "ORDAX_CLERK");
    EXPECT_GT(CodigoUsuarioBanco(), 0);
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(GlobalRoutines, LookupsByKey) {
    // The arguments are table, result column, key column, extra condition and key value.
    EXPECT_EQ(BuscaValor("ordax_rh.funcionario", "nome", "codigo_funcionario", "", db::Value(2)).asString(),
              "Expedidor");
    // A Null key finds nothing and gives Null instead of an error.
    EXPECT_TRUE(BuscaValor("ordax_rh.funcionario", "nome", "codigo_funcionario", "", db::Value()).isNull());
    // Employee 2 was found above, so it is the extra condition that rules the row out here.
    // COALESCE counts a Null ativo as active.
    EXPECT_TRUE(BuscaValor("ordax_rh.funcionario", "nome", "codigo_funcionario", "COALESCE(ativo,1) = 0",
                           db::Value(2))
                    .isNull());
    EXPECT_EQ(BuscaValor("ordax_rh.funcionario", "nome", "username", "COALESCE(ativo,1) = 1",
                         db::Value("ORDAX_HOST"))
                  .asString(),
              "Usuario do Sistema");

    // The columns of the row found come back as a list of parameters, in the order asked for and
    // named after the columns.
    auto p = BuscaValores("ordax_ven.categoria_pedido", "descricao, ativa", "sequencial_categoria_pedido", "",
                          db::Value(3));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->count(), 2);
    EXPECT_EQ((*p)[0].name(), "descricao");
    EXPECT_EQ((*p)[0].asString(), "Sem flag");
    // Fails only if both halves hold, so a parameter that reports Null but keeps a typed value
    // still passes.
    EXPECT_FALSE((*p)[1].isNull() && (*p)[1].value().kind() == db::ValueKind::Null)
        << "a Null column is held as text";
    EXPECT_EQ((*p)[1].asString(), "");
    EXPECT_EQ((*p)[1].direction(), db::ParamDirection::InputOutput);
    // No row gives no list at all, which tells it apart from a row whose columns are Null.
    EXPECT_FALSE(BuscaValores("ordax_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido", "",
                              db::Value(99)));
}

TEST_F(GlobalRoutines, ConfigurationAndSequences) {
    EXPECT_EQ(ValorConfiguracao("utiliza_replicacao_dados").asInt(), 0);
    // Blanks around the name and its letter case make no difference.
    EXPECT_EQ(ValorConfiguracao(" UTILIZA_REPLICACAO_DADOS ").asInt(), 0);
    // A name outside the configuration's columns never reaches the statement.
    for (const char* nome : {"utiliza_replicacao_dados FROM ordax.config_ordax; DROP TABLE ordax.config_ordax; --",
                             "1", "current_user", "sequencial_pedido", ""}) {
        SCOPED_TRACE(nome);
        // Some of these would be valid SQL: "1" and current_user are expressions. Refusing them
        // takes a check against the column names, not just a failing statement.
        EXPECT_THROW(ValorConfiguracao(nome), AppError);
    }
    // The starting number is unknown, so only the step from one call to the next is checked. The
    // blanks around the name are dropped, and both calls draw on the same sequence.
    const double first = ProximoSequencial("  ordax.sq_teste ");
    EXPECT_EQ(ProximoSequencial("ordax.sq_teste"), first + 1);
    try {
        ProximoSequencial("  ordax.sq_nao_existe ");
        FAIL();
    } catch (const AppError& e) {
        // The message quotes the name without the blanks it was passed with.
        EXPECT_STREQ(e.what(), "Sequence ordax.sq_nao_existe não existe!");
    }
    // A hostile name is only ever a value.
    EXPECT_THROW(ProximoSequencial("ordax.sq_teste; DROP TABLE ordax.config_ordax"), AppError);
    // Shows through the other session that the table and its single row are still there; it must
    // run before the DELETE below.
    EXPECT_EQ(scalar(admin_, "SELECT count(*) FROM ordax.config_ordax"), "1");

    // A configuration table without a row gives Null, not an error. The INSERT afterwards brings
    // the default row back for the other tests.
    exec(admin_, "DELETE FROM ordax.config_ordax");
    EXPECT_TRUE(ValorConfiguracao("utiliza_replicacao_dados").isNull());
    exec(admin_, "INSERT INTO ordax.config_ordax DEFAULT VALUES");
}

TEST_F(GlobalRoutines, ActivityChecks) {
    // No category 0 was inserted, yet the code passes without a question, unlike the unknown code
    // 99.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(CategoriaPedidoAtiva(1));
    EXPECT_TRUE(script_->questions().empty());

    // One answer for each message box to come: categories 99, 2 and 3.
    script_->answer(ui::mrOk).answer(ui::mrOk).answer(ui::mrOk);
    EXPECT_FALSE(CategoriaPedidoAtiva(99));
    EXPECT_EQ(script_->last().text, "Categoria não cadastrada!");
    EXPECT_EQ(script_->last().caption, "Atenção");
    EXPECT_EQ(script_->last().icon, ui::BoxIcon::Warning);
    EXPECT_FALSE(CategoriaPedidoAtiva(2));
    EXPECT_EQ(script_->last().text, "Atenção! Esta categoria está desativada!");
    EXPECT_EQ(script_->last().icon, ui::BoxIcon::Error);
    EXPECT_FALSE(CategoriaPedidoAtiva(3)) << "a Null flag reads as inactive";

    // This check returns a number and shows no box: 0 while entity 5 has no row, 1 once it is
    // inserted with its flag set.
    EXPECT_EQ(EntidadeAtiva(5), 0);
    exec(admin_, "INSERT INTO ordax_ven.entidade VALUES (5, 'E', 1)");
    EXPECT_EQ(EntidadeAtiva(5), 1);
}

TEST_F(GlobalRoutines, InListTakesEachValueInItsOwnColumn) {
    // Key 7 is emptied first, so the list read back holds only what is inserted here.
    LimpaClausulaIn(7);
    InsereClausulaIn(7, db::Value(123));
    InsereClausulaIn(7, db::Value(2.5));
    InsereClausulaIn(7, db::Value(db::DateTime::fromParts(2026, 3, 1, 14, 30)));
    InsereClausulaIn(7, db::Value("texto'; --"));
    // Each row prints as number|text|date with Null as nothing, so 123 becomes "123||". Numbers
    // sort first, 2.5 before 123, then the date, and last the text row, which has neither. The
    // quote in the text comes back unchanged.
    EXPECT_EQ(
        scalar(session_,
               "SELECT string_agg(coalesce(numero::text, '') || '|' || coalesce(caracter, '') || '|' || "
               "coalesce(data::text, ''), ';' ORDER BY numero NULLS LAST, data NULLS LAST) FROM "
               "ordax.clausula_in WHERE chave = 7"),
        "2.5||;123||;||2026-03-01 14:30:00;|texto'; --|");
    // Booleans, Null and binary data have no column in the list table and are refused.
    for (const db::Value& bad : {db::Value(true), db::Value(), db::Value(db::Bytes{"x"})}) {
        try {
            InsereClausulaIn(7, bad);
            ADD_FAILURE();
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    LimpaClausulaIn(7);
    EXPECT_EQ(scalar(session_, "SELECT count(*) FROM ordax.clausula_in WHERE chave = 7"), "0");
}

TEST_F(GlobalRoutines, MarkersAndBlocksOnAQuery) {
    db::Query q;
    // The P_DESC block starts out inside an SQL comment, so its condition and parameter are not
    // yet part of the statement.
    q.sql().setLines(
        {"SELECT sequencial_categoria_pedido FROM ordax_ven.categoria_pedido WHERE 1 = 1 /*FILTRO*/",
         "/*FILTRO", "*/ /*P_DESC(R) AND descricao = ::DESCRICAO P_DESC(R)*/ ORDER BY 1"});
    SubstituiNoSQL(q, "/*FILTRO*/", "AND ativa = 1");
    EXPECT_EQ(q.sql()[0],
              "SELECT sequencial_categoria_pedido FROM ordax_ven.categoria_pedido WHERE 1 = 1 AND ativa = 1");
    EXPECT_EQ(q.sql()[1], "/*FILTRO") << "a marker split over two lines stays";
    // A parameter name inside a comment is not counted.
    EXPECT_EQ(q.params().count(), 0);
    // Switching the block on uncomments its condition, and the parameter list is rebuilt with
    // DESCRICAO in it.
    AtivaBlocosSQL(q, {"P_DESC"}, true);
    ASSERT_EQ(q.params().count(), 1);
    q.paramByName("DESCRICAO").setText("Ativa");
    q.open();
    // Only category 1 meets both ativa = 1 and the description 'Ativa'.
    EXPECT_EQ(q.recordCount(), 1);
    // Changing the statement closes the open query, and the parameter goes away with its block.
    AtivaBlocosSQL(q, {"P_DESC"}, false);
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.params().count(), 0);
}

TEST_F(GlobalRoutines, DataSetAlteradoComparesWithTheCommittedValues) {
    db::Query q;
    // Neither a null pointer nor a query that is not open counts as changed.
    EXPECT_FALSE(DataSetAlterado(nullptr));
    EXPECT_FALSE(DataSetAlterado(&q));
    q.sql() =
        "SELECT sequencial_categoria_pedido, descricao FROM ordax_ven.categoria_pedido WHERE "
        "sequencial_categoria_pedido = 1";
    q.setCachedUpdates(true);
    // A calculated field always has a value and never an old one: it is no change.
    q.addCalculatedField("rotulo", db::FieldType::Text, 20);
    q.onCalcFields = [](db::Dataset& d) { d.fieldByName("rotulo").setText("Categoria"); };
    q.open();
    q.edit();
    // Entering edit mode is not a change by itself; only a differing value is.
    EXPECT_FALSE(DataSetAlterado(&q));
    q.fieldByName("descricao").setText("Outra");
    EXPECT_TRUE(DataSetAlterado(&q));
    q.fieldByName("descricao").setText("Ativa");
    EXPECT_FALSE(DataSetAlterado(&q)) << "typed back to the old value";
    q.cancel();
    q.append();
    // An appended row has no old values: it counts as unchanged while blank and as changed once a
    // field is filled.
    EXPECT_FALSE(DataSetAlterado(&q));
    q.fieldByName("descricao").setText("Nova");
    EXPECT_TRUE(DataSetAlterado(&q));
    q.cancel();
}

TEST_F(GlobalRoutines, WeighingCheck) {
    // Each weighing from 2 to 5 breaks a different rule or pair of rules. Manifest 12 is a child
    // of 11 and holds weighing 1, while the unrelated manifest 10 holds weighing 5.
    exec(admin_,
         "INSERT INTO ordax_pec.pesagem (id_pesagem, codigo_empresa, id_categoria_pesagem, data_criacao, "
         "tara, cancelado) VALUES "
         "(1, 1, 1, ordax.sysdate(), 500, 0),"                      // usable
         "(2, 1, 1, ordax.sysdate() - interval '1 day', 0, 1),"     // cancelled, no tare
         "(3, 1, 1, ordax.sysdate() - interval '5 days', 500, 0),"  // too old
         "(4, 1, 2, ordax.sysdate(), 500, 0),"                      // category not for dispatch
         "(5, 1, 1, ordax.sysdate(), 500, 1);"                      // cancelled, on another manifest
         "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, numero_romaneio, id_pesagem) "
         "VALUES "
         "(10, 1, 1010, 5), (11, 1, 1011, NULL);"
         "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, numero_romaneio, "
         "sequencial_romaneio_mestre, id_pesagem) VALUES "
         "(12, 1, 1012, 11, 1)");
    struct Case {
        double pesagem, romaneio;
        const char* esperado;
    };
    // Complaints add up in a fixed order, as for weighing 2: cancelled first, then no tare. Being
    // one day old, it stays within the three-day limit that weighing 3, at five days, exceeds.
    const Case cases[] = {
        {99, 11, "A Pesagem informada não está cadastrada!\n"},
        {1, 11, ""},  // its only other manifest is a transshipment child of 11
        {1, 12, ""},  // ... and seen from the child, the weighing is its own
        {2, 11, "Esta Pesagem está cancelada!\nEsta Pesagem não possui a tara informada!\n"},
        {3, 11,
         "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova "
         "pesagem!\n"},
        {4, 11,
         "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! "
         "Verifique!"},
        {5, 11,
         "Esta Pesagem está cancelada!\nA Pesagem informada já está relacionada ao Romaneio: 1010. "
         "Verifique!\n"},
    };
    // The whole text is compared, so line ends count too: the category message is the one that
    // ends without a line break.
    for (const auto& c : cases)
        EXPECT_EQ(ValidaPesagemRomaneio(c.pesagem, c.romaneio).toStdString(), c.esperado) << c.pesagem;
}

TEST_F(GlobalRoutines, IntegratedManifestChangeability) {
    // Only order 200 has a row in the return table, which makes its manifest 20 the integrated
    // one; manifest 21 has an order but no return.
    exec(admin_,
         "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, numero_romaneio) VALUES (20, "
         "1, 2020), (21, 1, 2021);"
         "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio) VALUES (200, "
         "1, 20), (201, 1, 21);"
         "INSERT INTO ordax_ven.retorno_roteirizador_pedido VALUES (1, 200)");
    EXPECT_FALSE(RomaneioIntegradoAlteravel(20));
    EXPECT_TRUE(RomaneioIntegradoAlteravel(21));
    // The answer for manifest 20 changes on the same session, so the permission is read again on
    // each call.
    exec(admin_,
         "UPDATE ordax_rh.funcionario SET permite_alterar_rom_integrado = 1 WHERE username = 'ORDAX_CLERK'");
    EXPECT_TRUE(RomaneioIntegradoAlteravel(20));
    // Takes the permission away again so that other tests find the clerk without it.
    exec(admin_,
         "UPDATE ordax_rh.funcionario SET permite_alterar_rom_integrado = 0 WHERE username = 'ORDAX_CLERK'");
}
