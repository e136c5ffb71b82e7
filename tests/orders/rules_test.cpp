// The order header's rules on the header dataset alone: no list, no editor, no window. The list is
// a stand-in context; the statements run over the suite's database.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "orders/core/pedido_sql.h"
#include "orders/core/regras_pedido.h"
#include "pedidos.h"
#include "platform/db/query.h"
#include "support/module_fixture.h"

namespace ordax::test {
namespace {

// The order list as the rules see it: company 1 searched by region 71, no period.
class ListaDeTeste : public orders::ContextoPedido {
  public:
    db::Value empresaEscolhida() const override { return db::Value(int64_t(1)); }
    db::Value modalidadeFreteEmpresa() const override { return db::Value(int64_t(3)); }
    std::string origem() const override { return origem_; }
    double clienteRefaturamento() const override { return clienteRefaturamento_; }
    // Throws when regiaoInvalida is set, as converting a typed text that is no number would, so a
    // test can make the defaults fail partway.
    int64_t regiaoVenda() const override {
        if (regiaoInvalida) throw std::runtime_error("'x' is not a valid integer value");
        return 71;
    }
    std::string equipeVenda() const override { return equipe; }
    std::string descricaoRegiao() const override { return "REGIAO 71"; }
    std::string descricaoEquipe() const override { return "EQUIPE DOZE"; }
    std::string filtroDigitacao() const override { return filtro; }
    std::optional<db::Date> inicioPeriodo() const override { return inicio; }
    bool soMarcaSelecao() const override { return false; }
    bool validaGravacao() const override { return true; }
    // Notes the name before it may throw, so the record holds failed requests too. The number is
    // fixed, which lets the tests expect 424242 as both key and order number.
    double proximoSequencial(const std::string& sequencia) override {
        sequencias.push_back(sequencia);
        if (sequenciaFalha) throw std::runtime_error("Sequence " + sequencia + " não existe!");
        return 424242;
    }
    db::DateTime dataHoraServidor() override { return agora; }
    std::string usuarioBanco() override { return "ORDAX_HOST"; }
    db::Value parametroLista(const char*) const override { return {}; }
    void mensagem(const std::string&, orders::TipoMensagem) override {}
    bool dataEntregaMarcada() const override { return false; }
    void focaAgente() override {}
    void travaTabelaPreco() override {}
    bool ativaConsultaSEFAZ(double) override { return false; }
    void mostraAvisoRemessa(bool) override {}
    int consultaCNPJ(double, const std::string&, const std::string&, std::string&) override { return 9; }
    void registraOcorrenciaCliente(const std::string&, const std::string&, double) override {}
    void registraBloqueioCliente(double) override {}

    // "CA" leaves the new order's ORIGEM empty; "BO" makes it "R" and brings in the client below.
    std::string origem_ = "CA";
    double clienteRefaturamento_ = 0;
    bool regiaoInvalida = false, sequenciaFalha = false;
    // The filter decides which of the two searches fills the new order: "R" takes the region and
    // ignores any team, "E" takes the team.
    std::string equipe = "0", filtro = "R";
    // Empty means that the search has no starting date, and the emission day is then today's.
    std::optional<db::Date> inicio;
    // A fixed clock, so the dates and the creation text can be compared exactly.
    db::DateTime agora = db::DateTime(db::Date::fromYmd(2026, 3, 9), 14, 5, 7);
    std::vector<std::string> sequencias;
};

// A test sets up lista_, calls abre and appends a row; the insert event then runs the rules, which
// read lista_ and fill q_. The members are public because the case lambdas reach them through an
// OrderRules reference, which protected access would not allow from a test's derived class.
class OrderRules : public ModuleFixture {
  public:
    using ModuleFixture::admin;
    static void SetUpTestSuite() {
        abreSessao([](PGconn* admin) {
            insereCadastrosPedidos(admin);
            // The key 912 and the code 12 differ, so an order that mixed up the two would be
            // noticed.
            exec(admin, "INSERT INTO ordax_ven.equipe_venda VALUES (912, '12', 'EQUIPE DOZE')");
        });
    }
    void TearDown() override {
        // The dataset is closed before the base teardown, so that runs with no query left open.
        q_.close();
        ModuleFixture::TearDown();
    }

    // The header dataset with no order in it; a new row gets the rules' defaults.
    void abre() {
        // A test may call this once per case, so whatever the last case opened is closed first.
        q_.close();
        orders::preparaPedidos(q_, upd_);
        // The rules object is built at each insert from lista_ itself, not a copy, so settings
        // changed after this line still count. An exception thrown in here leaves through append.
        q_.afterInsert = [this](db::Dataset&) { orders::RegrasPedido(q_, lista_, dm_->Database1).preencheNovo(); };
        q_.paramByName("SOMENTE_AGUARDANDO_LIBERACAO").setInt(0);
        q_.paramByName("REGIAO_VENDA").setInt(0);
        q_.paramByName("CODIGO_EQUIPE_VENDA").setInt(0);
        q_.paramByName("CONSULTA").setInt(1);
        // No order belongs to company -1, so the dataset opens empty and the only row it can hold
        // is the appended one.
        q_.paramByName("CODIGO_EMPRESA").setInt(-1);
        q_.paramByName("DATA").setValue(db::Value());
        q_.paramByName("DATA_FINAL").setValue(db::Value());
        q_.open();
    }
    // Reads the current row and marks NULL as "<null>", so a field left unset can be told from one
    // set to an empty text.
    std::string f(const char* nome) {
        const db::Field& c = q_.fieldByName(nome);
        return c.isNull() ? "<null>" : c.asString();
    }

    db::Query q_;
    db::UpdateSql upd_;
    ListaDeTeste lista_;
};

TEST_F(OrderRules, NewOrderDefaults) {
    struct Caso {
        const char* caso;
        // Runs before the dataset is opened and the row appended, so it can change both the list's
        // settings and the database.
        std::function<void(OrderRules&, ListaDeTeste&)> arranja;
        // Runs while the new row is still being edited, before it is cancelled.
        std::function<void(OrderRules&, ListaDeTeste&)> confere;
    } casos[] = {
        {"an order of the list's company, numbered from the common sequence",
         [](OrderRules& t, ListaDeTeste&) {
             t.admin("UPDATE ordax_ven.parametros SET sq_pedido = NULL WHERE codigo_empresa = 1");
         },
         [](OrderRules& t, ListaDeTeste& l) {
             EXPECT_EQ(l.sequencias, std::vector<std::string>{"Ordax_Ven.SQ_Pedido"});
             EXPECT_EQ(t.f("SEQUENCIAL_PEDIDO"), "424242");
             EXPECT_EQ(t.f("NUMERO_PEDIDO"), "424242");
             EXPECT_EQ(t.f("CODIGO_EMPRESA"), "1");
             EXPECT_EQ(t.f("USUARIO_DIGITACAO"), "ORDAX_HOST");
             EXPECT_EQ(t.f("SEQUENCIAL_REGIAO_VENDA"), "71");
             EXPECT_EQ(t.f("REGIAO_VENDA"), "REGIAO 71");
             // The filter is "R" by default, so the team fields stay unset.
             EXPECT_EQ(t.f("CODIGO_EQUIPE_VENDA"), "<null>");
             EXPECT_EQ(t.f("MERCADO"), "I");
             EXPECT_EQ(t.f("SITUACAO"), "A");
             EXPECT_EQ(t.f("SITUACAO_PED"), "Incompleto");
             EXPECT_EQ(t.f("TIPO_FRETE"), "C");
             EXPECT_EQ(t.f("FECHADO"), "0");
             EXPECT_EQ(t.f("REENTREGA"), "0");
             EXPECT_EQ(t.f("CODIGO_MODALIDADE_FRETE"), "3");
             // The clock's 9 March 2026, 14:05:07, written day first.
             EXPECT_EQ(t.f("CRIACAO"), "09/03/2026 14:05:07");
             EXPECT_EQ(t.q_.fieldByName("DATA_EMISSAO").asDateTime().date(), db::Date::fromYmd(2026, 3, 9));
             EXPECT_EQ(t.f("DESCRICAO_CARTAO_SITUACAO"), "Aguardando geração do link.");
             EXPECT_EQ(t.f("ORIGEM"), "<null>");
         }},
        {"the company's own sequence",
         [](OrderRules& t, ListaDeTeste&) {
             t.admin("UPDATE ordax_ven.parametros SET sq_pedido = 'ordax_ven.sq_da_empresa' WHERE codigo_empresa = 1");
         },
         [](OrderRules&, ListaDeTeste& l) {
             EXPECT_EQ(l.sequencias, std::vector<std::string>{"ordax_ven.sq_da_empresa"});
         }},
        {"orders by team: the team typed in the search",
         [](OrderRules&, ListaDeTeste& l) {
             l.filtro = "E";
             l.equipe = "12";
         },
         [](OrderRules& t, ListaDeTeste&) {
             EXPECT_EQ(t.f("CODIGO_EQUIPE_VENDA"), "12");
             // The search supplies only the code 12; the key 912 comes from the row the suite
             // inserted for that team.
             EXPECT_EQ(t.f("ID_EQUIPE_VENDA"), "912");
             EXPECT_EQ(t.f("DESCRICAO_EQUIPE_VENDA"), "EQUIPE DOZE");
         }},
        {"orders by region ignore a team", [](OrderRules&, ListaDeTeste& l) { l.equipe = "12"; },
         [](OrderRules& t, ListaDeTeste&) { EXPECT_EQ(t.f("CODIGO_EQUIPE_VENDA"), "<null>"); }},
        {"a period that starts later is the emission day",
         [](OrderRules&, ListaDeTeste& l) { l.inicio = db::Date::fromYmd(2026, 3, 20); },
         [](OrderRules& t, ListaDeTeste&) {
             // The emission day is the later of the period's start and today: 20 March wins over 9
             // March. The arrival date does not follow it and stays at today.
             EXPECT_EQ(t.q_.fieldByName("DATA_EMISSAO").asDateTime().date(), db::Date::fromYmd(2026, 3, 20));
             EXPECT_EQ(t.q_.fieldByName("DATA_CHEGADA").asDateTime().date(), db::Date::fromYmd(2026, 3, 9));
         }},
        {"a period that started earlier leaves today",
         [](OrderRules&, ListaDeTeste& l) { l.inicio = db::Date::fromYmd(2026, 3, 1); },
         [](OrderRules& t, ListaDeTeste&) {
             // A start on 1 March lies before today, so 9 March stands.
             EXPECT_EQ(t.q_.fieldByName("DATA_EMISSAO").asDateTime().date(), db::Date::fromYmd(2026, 3, 9));
         }},
        {"a return bulletin's order is its client's and comes from re-invoicing",
         [](OrderRules&, ListaDeTeste& l) {
             l.origem_ = "BO";
             l.clienteRefaturamento_ = 7001;
         },
         [](OrderRules& t, ListaDeTeste&) {
             // The client number is held as a double but must arrive in the field without
             // decimals.
             EXPECT_EQ(t.f("CODIGO_ENTIDADE_CLIENTE"), "7001");
             EXPECT_EQ(t.f("ORIGEM"), "R");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ListaDeTeste nova;
        // A fresh context for each case, so that a filter, team or period set earlier does not
        // leak in. It is assigned in place, so the member the rules refer to stays the same
        // object.
        lista_ = nova;
        c.arranja(*this, lista_);
        abre();
        // The defaults are filled in during this call, by the insert event set in abre.
        q_.append();
        c.confere(*this, lista_);
        q_.cancel();
        // lista_ starts anew each time but the database does not: without this reset, the cases
        // after "the company's own sequence" would go on drawing from that sequence.
        admin("UPDATE ordax_ven.parametros SET sq_pedido = NULL WHERE codigo_empresa = 1");
    }
}

TEST_F(OrderRules, AnOrderThatCannotBeNumberedIsNotStarted) {
    // Exactly one of the two failures is switched on in each round, so neither can hide the other.
    for (const bool regiao : {true, false}) {
        SCOPED_TRACE(regiao ? "a region that is no number" : "a sequence that fails");
        lista_ = ListaDeTeste();
        lista_.regiaoInvalida = regiao;
        lista_.sequenciaFalha = !regiao;
        abre();
        EXPECT_THROW(q_.append(), std::runtime_error);
        // The failed append must leave no trace: the dataset is out of edit mode and the
        // half-filled row is gone. The count of 0 holds because abre opens the dataset empty.
        EXPECT_FALSE(q_.editing());
        EXPECT_EQ(q_.rowCount(), 0);
    }
}

}  // namespace
}  // namespace ordax::test
