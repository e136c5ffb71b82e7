// The hidden order list as the manifest editor uses it: one order opened, the listed orders handed
// to the IN-list, a new order numbered and defaulted, posted, deleted, and its remarks.
#include <algorithm>
#include <cctype>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "fixture.h"
#include "framework/errors.h"
#include "framework/tf_detail_grid5.h"
#include "integrations/sefaz/u_sefaz.h"
#include "pedidos.h"
#include "platform/db/error.h"
#include "platform/db/messages.h"

namespace ordax::test {
namespace {

class OrderList : public OrdersFixture {
  protected:
    static void SetUpTestSuite() {
        OrdersFixture::SetUpTestSuite();
        inserePedidosSituacao(admin_);
        exec(admin_, "INSERT INTO ordax_ven.equipe_venda VALUES (912, '12', 'EQUIPE DOZE')");
        completaCadastrosParaGravar(admin_);
    }

    // The key 2 of the IN-list as the module's session sees it.
    std::vector<std::string> chave2() {
        std::vector<std::string> r;
        for (const auto& linha :
             rows(session_, "SELECT numero FROM ordax.clausula_in WHERE chave = 2 ORDER BY numero"))
            r.push_back(linha[0]);
        return r;
    }

    // Saves the list's current row through the second-generation editor's save cycle.
    void grava() {
        framework::TF_DetailGrid5 editor;
        editor.MainTable = &lista_->MainTable;
        editor.Grava();
    }

    db::Field& f(const char* nome) { return lista_->MainTable.fieldByName(nome); }
};

TEST_F(OrderList, OpensTheOneOrderOfTheManifestEditorAndListsIt) {
    criaLista();
    abrePedido(1011, 1, 71);
    ASSERT_EQ(chaves(), std::vector<int64_t>{1011});
    EXPECT_EQ(f("SITUACAO_PED").asString(), "Aprovado");
    EXPECT_EQ(f("RE").asString(), "71");
    EXPECT_EQ(chave2(), std::vector<std::string>{"1011"});
    // The lines beneath are that order's.
    ASSERT_TRUE(lista_->Q_ItemPedido.active());
    EXPECT_EQ(lista_->Q_ItemPedido.rowCount(), 1);
    EXPECT_EQ(lista_->Q_ItemPedido.fieldByName("SEQUENCIAL_PEDIDO").asString(), "1011");

    // A wider search lists every order of the company, all under key 2, seen by no other session.
    abreEmpresa(1);
    EXPECT_EQ(chave2().size(), size_t(lista_->MainTable.rowCount()));
    EXPECT_EQ(std::to_string(lista_->Q_ItemPedido.rowCount()),
              sql("SELECT count(*) FROM ordax_ven.item_pedido ip JOIN ordax_ven.pedido p "
                  "ON p.sequencial_pedido = ip.sequencial_pedido WHERE p.codigo_empresa = 1"));
    PgConn outra = connectAs("ordax_host");
    exec(outra.get(), "SET ROLE ordax_user");
    EXPECT_EQ(scalar(outra.get(), "SELECT count(*) FROM ordax.clausula_in WHERE chave = 2"), "0");

    // Nothing found: key 2 stays, the lines are closed.
    const auto antes = chave2();
    abrePedido(1011, 2);
    EXPECT_TRUE(lista_->MainTable.isEmpty());
    EXPECT_EQ(chave2(), antes);
    EXPECT_FALSE(lista_->Q_ItemPedido.active());
}

TEST_F(OrderList, CreationReadsTheCompanyRightsAndSettings) {
    admin(
        "UPDATE ordax_rh.funcionario SET cancelar_pedido = 1 WHERE username = 'ORDAX_HOST';"
        "UPDATE ordax_ven.parametros SET filtro_digitacao_pedido = 'E' WHERE codigo_empresa = 1;"
        "UPDATE ordax.config_ordax SET gerar_romaneio_pedido = 1");
    criaLista();
    EXPECT_EQ(lista_->empresaEscolhida().asInt(), 1);
    EXPECT_TRUE(lista_->validarGravacaoPedido);
    EXPECT_TRUE(lista_->B_Cancela->isEnabled());
    EXPECT_EQ(lista_->vFiltro_digitacao_pedido, "E");
    EXPECT_EQ(lista_->vGerarRomaneioPedido, 1);
    EXPECT_FALSE(lista_->B_Carregamento->isHidden());
    ASSERT_NE(orders::F_SEFAZ, nullptr);
    EXPECT_EQ(orders::F_SEFAZ->parent(), lista_.get());
    lista_.reset();
    EXPECT_EQ(orders::F_SEFAZ, nullptr);
    EXPECT_EQ(orders::F_DigitacaoPedido, nullptr);
    admin(
        "UPDATE ordax_rh.funcionario SET cancelar_pedido = 0 WHERE username = 'ORDAX_HOST';"
        "UPDATE ordax_ven.parametros SET filtro_digitacao_pedido = 'R' WHERE codigo_empresa = 1;"
        "UPDATE ordax.config_ordax SET gerar_romaneio_pedido = 0");
}

TEST_F(OrderList, RightsAreReadFromTheLoginsOwnRow) {
    // "_" in a login is an ordinary character: a look-alike login's rights are not the user's.
    // The user's row is written last so that a scan meets the look-alike first.
    admin(
        "INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome, username, cancelar_pedido)"
        " VALUES (9901, 'Outro', 'ORDAXXHOST', 1);"
        "UPDATE ordax_rh.funcionario SET cancelar_pedido = 0 WHERE username = 'ORDAX_HOST'");
    criaLista();
    EXPECT_FALSE(lista_->B_Cancela->isEnabled());
    lista_.reset();
    admin("DELETE FROM ordax_rh.funcionario WHERE codigo_funcionario = 9901");
}

TEST_F(OrderList, NewOrderIsNumberedAndDefaulted) {
    admin("UPDATE ordax_ven.parametros SET sq_pedido = NULL WHERE codigo_empresa = 1");
    criaLista();
    abrePedido(1011, 1);
    const std::string proximo =
        sql("SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM ordax_ven.sq_pedido");
    lista_->MainTable.append();
    EXPECT_EQ(f("SEQUENCIAL_PEDIDO").asString(), proximo);
    EXPECT_EQ(f("NUMERO_PEDIDO").asString(), proximo);
    EXPECT_EQ(f("SITUACAO").asString(), "A");
    EXPECT_EQ(f("SITUACAO_PED").asString(), "Incompleto");
    EXPECT_EQ(f("MERCADO").asString(), "I");
    EXPECT_EQ(f("TIPO_FRETE").asString(), "C");
    EXPECT_EQ(f("FECHADO").asString(), "0");
    EXPECT_EQ(f("USUARIO_DIGITACAO").asString(), "ORDAX_HOST");
    EXPECT_TRUE(f("DESCONTO_CONCEDIDO").isNull());
    EXPECT_EQ(f("DESCRICAO_CARTAO_SITUACAO").asString(), "Aguardando geração do link.");
    EXPECT_EQ(f("DATA_EMISSAO").asDateTime().date(), db::DateTime::now().date());
    EXPECT_TRUE(f("ID_EQUIPE_VENDA").isNull());
    lista_->MainTable.cancel();

    // A company sequence of its own, a period that starts later, and a search by team 12.
    admin(
        "CREATE SEQUENCE ordax_ven.sq_pedido_empresa START 500000; "
        "GRANT USAGE ON SEQUENCE ordax_ven.sq_pedido_empresa TO ordax_user; "
        "UPDATE ordax_ven.parametros SET sq_pedido = 'ordax_ven.sq_pedido_empresa' WHERE codigo_empresa = 1");
    lista_->setFiltroDigitacaoPedido("E");
    lista_->ComboCampo->setCurrentIndex(5);
    QTest::keyClicks(lista_->Word_Search, " 12 ");
    lista_->lblEqpVenda->setText("EQUIPE DOZE");
    const QDate depois = QDate::currentDate().addDays(5);
    lista_->Data->setDate(depois);
    lista_->MainTable.append();
    EXPECT_EQ(f("SEQUENCIAL_PEDIDO").asString(), "500000");
    EXPECT_EQ(f("CODIGO_EQUIPE_VENDA").asString(), "12");
    EXPECT_EQ(f("ID_EQUIPE_VENDA").asString(), "912");
    EXPECT_EQ(f("DESCRICAO_EQUIPE_VENDA").asString(), "EQUIPE DOZE");
    EXPECT_EQ(f("DATA_EMISSAO").asDateTime().date(),
              db::Date::fromYmd(depois.year(), depois.month(), depois.day()));
    lista_->MainTable.cancel();

    // A sequence that does not exist: its message, and no new row.
    admin("UPDATE ordax_ven.parametros SET sq_pedido = 'ordax_ven.sq_nao_existe' WHERE codigo_empresa = 1");
    const int linhas = lista_->MainTable.rowCount();
    try {
        lista_->MainTable.append();
        ADD_FAILURE() << "numbered from a missing sequence";
    } catch (const framework::AppError& e) {
        EXPECT_STREQ(e.what(), "Sequence ordax_ven.sq_nao_existe não existe!");
    }
    EXPECT_FALSE(lista_->MainTable.editing());
    EXPECT_EQ(lista_->MainTable.rowCount(), linhas);
    admin("UPDATE ordax_ven.parametros SET sq_pedido = 'ordax_ven.sq_pedido' WHERE codigo_empresa = 1");
}

TEST_F(OrderList, PostingWritesEmptyValuesAsTheRowExpects) {
    criaLista();
    abrePedido(1011, 1);
    lista_->MainTable.append();
    const std::string pedido = f("SEQUENCIAL_PEDIDO").asString();
    f("CODIGO_CLIENTE").setInt(7001);
    f("CODIGO_REPRESENTANTE").setInt(7002);
    f("SEQUENCIAL_TABELA_PRECO").setInt(1);
    f("SEQUENCIAL_REGIAO_VENDA").setInt(71);
    // What the save rules ask of a header: the parties' entities, category, table, condition, species.
    f("CODIGO_ENTIDADE_CLIENTE").setInt(7001);
    f("CODIGO_ENTIDADE_REPRESENTANTE").setInt(7002);
    f("SEQUENCIAL_CATEGORIA_PEDIDO").setInt(1);
    f("NUMERO_TABELA").setInt(1);
    f("CODIGO_CONDICAO_PAGAMENTO").setText("30");
    f("ID_ESPECIE_COBRANCA").setInt(1);
    for (const char* campo : {"DESCONTO_PROMOCIONAL", "VALOR_FRETE", "REENTREGA", "PEDIDO_CLIENTE"})
        f(campo).setValue(db::Value());
    grava();
    EXPECT_EQ(
        rows(admin_,
             "SELECT desconto_promocional::int, desconto_concedido::int, valor_frete::int, reentrega, "
             "pedido_cliente, situacao, numero_pedido FROM ordax_ven.pedido WHERE sequencial_pedido = " +
                 pedido),
        (std::vector<std::vector<std::string>>{{"0", "0", "0", "0", "S/N", "A", pedido}}));

    // A change: empty market, commission and platform mark become "I", 0 and 0; the stored state,
    // close mark and origin are changed by statements of their own, never through the list.
    lista_->MainTable.edit();
    for (const char* campo : {"MERCADO", "COMISSAO", "PEDIDO_PLATAFORMA"}) f(campo).setValue(db::Value());
    f("SITUACAO").setText("C");
    f("FECHADO").setInt(1);
    f("ORIGEM").setText("R");
    grava();
    EXPECT_EQ(rows(admin_,
                   "SELECT mercado, comissao::int, pedido_plataforma, situacao, fechado, "
                   "coalesce(origem, '-') FROM ordax_ven.pedido WHERE sequencial_pedido = " +
                       pedido),
              (std::vector<std::vector<std::string>>{{"I", "0", "0", "A", "0", "-"}}));

    // Deleting the order takes its reserved invoice numbers with it.
    admin(
        "INSERT INTO ordax_mat.inutilizacao_nfe (id_inutilizacao_nfe, codigo_empresa, serie, numero_nota, "
        "sequencial_pedido) VALUES (1, 1, '1', 501, " +
        pedido + "), (2, 1, '1', 502, " + pedido + ")");
    lista_->MainTable.remove();
    lista_->MainTable.applyUpdates();
    lista_->MainTable.commitUpdates();
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_mat.inutilizacao_nfe WHERE sequencial_pedido = " + pedido),
              "0");
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_pedido = " + pedido), "0");
}

TEST_F(OrderList, AHeaderChangedMeanwhileIsNotOverwritten) {
    criaLista();
    abrePedido(1014, 1);
    // Remarks saved through their own dataset are no change of the header by someone else.
    db::Query& obs = lista_->Q_Observacoes;
    obs.paramByName("SEQUENCIAL_PEDIDO").setInt(1014);
    obs.open();
    obs.edit();
    obs.fieldByName("OBSERVACAO_PEDIDO").setText("Conferir peso");
    obs.post();
    lista_->MainTable.edit();
    f("OBS_CONT").setText("Container 1");
    grava();
    EXPECT_EQ(sql("SELECT obs_cont || ' / ' || observacao_pedido FROM ordax_ven.pedido WHERE "
                  "sequencial_pedido = 1014"),
              "Container 1 / Conferir peso");

    // Another session changes the order: the list's save is refused and writes nothing.
    admin("UPDATE ordax_ven.pedido SET pedido_cliente = 'OC-77' WHERE sequencial_pedido = 1014");
    lista_->MainTable.edit();
    f("OBS_CONT").setText("Container 2");
    try {
        grava();
        ADD_FAILURE() << "saved over another session's change";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), db::kSqlStateRowChanged);
    }
    EXPECT_EQ(sql("SELECT obs_cont || ' / ' || pedido_cliente FROM ordax_ven.pedido WHERE sequencial_pedido "
                  "= 1014"),
              "Container 1 / OC-77");
    lista_->MainTable.cancel();
}

TEST_F(OrderList, RemarksOfASavedAndOfANewOrder) {
    admin("UPDATE ordax_ven.pedido SET observacao = 'Entregar cedo' WHERE sequencial_pedido = 1011");
    criaLista();
    db::Query& obs = lista_->Q_Observacoes;
    obs.paramByName("SEQUENCIAL_PEDIDO").setInt(1011);
    obs.open();
    ASSERT_EQ(obs.rowCount(), 1);
    EXPECT_EQ(obs.fieldByName("OBSERVACAO").asString(), "Entregar cedo");
    // Each post is written at once.
    obs.edit();
    obs.fieldByName("OBSERVACAO_NOTA").setText("Nota com lote");
    obs.post();
    EXPECT_FALSE(obs.updatesPending());
    EXPECT_EQ(sql("SELECT observacao_nota FROM ordax_ven.pedido WHERE sequencial_pedido = 1011"),
              "Nota com lote");
    obs.close();

    obs.paramByName("SEQUENCIAL_PEDIDO").setInt(999999);
    obs.open();
    ASSERT_EQ(obs.rowCount(), 1);
    EXPECT_EQ(obs.fieldByName("SEQUENCIAL_PEDIDO").asString(), "999999");
    for (const char* campo :
         {"OBSERVACAO", "OBSERVACAO_NOTA", "OBSERVACAO_CORPO_NOTA", "OBSERVACAO_CERTIFICADO",
          "OBSERVACAO_FRETE", "OBSERVACAO_PEDIDO", "OBSERVACAO_NOTA_REMESSA"})
        EXPECT_EQ(obs.fieldByName(campo).asString(), " ") << campo;
}

// Every column of the order row that the list shows is checked before a save, whatever expression
// read it: a column of the order table shown under its own name and left unchecked fails here.
TEST_F(OrderList, EveryShownColumnOfTheOrderIsGuarded) {
    criaLista();
    abrePedido(1011, 1, 71);
    ASSERT_EQ(chaves(), std::vector<int64_t>{1011});
    std::vector<std::string> guardadas;
    for (std::string c : lista_->MainTable.guardedColumns()) {
        for (char& ch : c) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        guardadas.push_back(c);
    }
    for (const char* c : {"SEQUENCIAL_PEDIDO", "FECHADO", "REENTREGA", "SITUACAO", "OBSERVACAO", "OBSERVACAO_NOTA_REMESSA"})
        EXPECT_NE(std::find(guardadas.begin(), guardadas.end(), c), guardadas.end()) << c;
    std::vector<std::string> colunas;
    for (const auto& linha : rows(admin_,
                                  "SELECT upper(attname) FROM pg_attribute WHERE attrelid = 'ordax_ven.pedido'::regclass "
                                  "AND attnum > 0 AND NOT attisdropped"))
        colunas.push_back(linha[0]);
    // Shown under an order column's name but read from elsewhere: the parameter echoes.
    const std::vector<std::string> deOutraOrigem = {"DATA"};
    for (int i = 0; i < lista_->MainTable.fieldCount(); ++i) {
        const db::Field& campo = lista_->MainTable.field(i);
        if (campo.calculated()) continue;
        std::string nome = campo.name();
        for (char& ch : nome) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        if (std::find(colunas.begin(), colunas.end(), nome) == colunas.end()) continue;
        if (std::find(deOutraOrigem.begin(), deOutraOrigem.end(), nome) != deOutraOrigem.end()) continue;
        EXPECT_NE(std::find(guardadas.begin(), guardadas.end(), nome), guardadas.end())
            << nome << " is shown but not checked before a save";
    }
}

// Another session closes or re-delivers the order (columns the list reads that may be empty): the
// clerk's save is refused and writes nothing.
TEST_F(OrderList, ASaveAfterAnotherSessionClosedTheOrderIsRefused) {
    const struct {
        const char* caso;
        const char* mudanca;
    } casos[] = {{"closed", "fechado = 1"}, {"re-delivered", "reentrega = 1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        admin("DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = 1091;" +
              sqlPedido(1091, 1, "situacao = 'E', fechado = NULL, reentrega = NULL"));
        criaLista();
        abrePedido(1091, 1);
        ASSERT_EQ(chaves(), std::vector<int64_t>{1091});
        admin(std::string("UPDATE ordax_ven.pedido SET ") + c.mudanca + " WHERE sequencial_pedido = 1091");
        lista_->MainTable.edit();
        f("OBS_CONT").setText("Container 9");
        try {
            grava();
            ADD_FAILURE() << "saved over another session's change";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.sqlState(), db::kSqlStateRowChanged);
        }
        EXPECT_EQ(sql("SELECT COALESCE(obs_cont, '-') FROM ordax_ven.pedido WHERE sequencial_pedido = 1091"), "-");
        lista_->MainTable.cancel();
        lista_->MainTable.cancelUpdates();
    }
}

// A remark is written on its own: another session's remark written meanwhile stays, and a remark
// another session changed meanwhile is refused, not overwritten.
TEST_F(OrderList, RemarksAreWrittenOneByOneAndGuarded) {
    admin(sqlPedido(1092, 1, "observacao = 'Lida'"));
    criaLista();
    abrePedido(1092, 1);
    ASSERT_EQ(chaves(), std::vector<int64_t>{1092});
    db::Query& obs = lista_->Q_Observacoes;
    obs.paramByName("SEQUENCIAL_PEDIDO").setInt(1092);
    obs.open();
    obs.edit();
    obs.fieldByName("OBSERVACAO").setText("Minha");
    admin("UPDATE ordax_ven.pedido SET observacao_nota = 'Da outra' WHERE sequencial_pedido = 1092");
    obs.post();
    EXPECT_EQ(sql("SELECT observacao || ' / ' || observacao_nota FROM ordax_ven.pedido WHERE sequencial_pedido = 1092"),
              "Minha / Da outra");
    // The header took the remark it wrote as its own: only the other session's remark is a change.
    EXPECT_EQ(f("OBSERVACAO").asString(), "Minha");
    EXPECT_EQ(f("OBSERVACAO").oldValue().asString(), "Minha");

    obs.edit();
    obs.fieldByName("OBSERVACAO").setText("Segunda");
    admin("UPDATE ordax_ven.pedido SET observacao = 'Outra sessão' WHERE sequencial_pedido = 1092");
    try {
        obs.post();
        ADD_FAILURE() << "a remark changed meanwhile was overwritten";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), db::kSqlStateRowChanged);
        EXPECT_STREQ(e.what(), db::kRowChangedMessage);
    }
    EXPECT_EQ(sql("SELECT observacao FROM ordax_ven.pedido WHERE sequencial_pedido = 1092"), "Outra sessão");
    obs.cancelUpdates();
}

}  // namespace
}  // namespace ordax::test
