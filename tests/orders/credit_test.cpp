// The client's credit under an order: the credit rules on a header row of their own (no editor, a
// stand-in context), then the credit panel of the order editor over the same rows.
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "orders/core/credito_pedido_sql.h"
#include "orders/core/cabecalho_pedido_sql.h"
#include "orders/core/pedido_detalhe_sql.h"
#include "orders/core/regras_credito_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/error.h"
#include "platform/db/memory_dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_controls.h"

namespace ordax::test {
namespace {

// Clients 7100 to 7109 (entity code = client code). A network: headquarters 7100 (limit per order
// 500), its stores 7101 (limit 0: the headquarters'), 7102 and 7103 (limit -1: none); 7109 is a
// store of another network. 7104 has a limit of 300 of its own, 7106 one of 100 that the day's other
// order already uses up. 7105 and 7107 have a credit of 1000, an open title of 200, a settled one
// of 50 and a pending order of 100; 7105 is blocked over its credit, 7107 is not. Entity 7108 is no
// client. Categories: 11 blocks over the credit with a tolerance of 10%, 12 does not block, 13 needs
// approval. Species 9 is a card.
void insereCredito(PGconn* admin) {
    exec(admin, R"SQL(
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, razao_social, nome_fantasia) VALUES
  (7100, 7100, 'MATRIZ', 'Rede Matriz Ltda', 'REDE MATRIZ'), (7101, 7101, 'LOJA 1', 'Rede Loja 1', 'LOJA 1'),
  (7102, 7102, 'LOJA 2', 'Rede Loja 2', 'LOJA 2'), (7103, 7103, 'LOJA 3', 'Rede Loja 3', 'LOJA 3'),
  (7104, 7104, 'LIMITE 300', 'Limite 300', 'LIMITE 300'), (7105, 7105, 'BLOQUEIA', 'Bloqueia', 'BLOQUEIA'),
  (7106, 7106, 'DIA CHEIO', 'Dia Cheio', 'DIA CHEIO'), (7107, 7107, 'LIVRE', 'Livre', 'LIVRE'),
  (7108, 7108, 'SO ENTIDADE', 'So Entidade', 'SO ENTIDADE'), (7109, 7109, 'OUTRA REDE', 'Outra Rede', 'OUTRA');
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, cgc, cgc_matriz, limite_pedido, limite_credito,
                               bloqueio_limite, sequencial_situacao_cliente, inscricao_estadual) VALUES
  (7100, 7100, '90.000.000/0001-00', NULL, 500, 5000, 0, 1, NULL),
  (7101, 7101, '90.000.000/0002-00', '90.000.000/0001-00', 0, 2000, 0, 1, NULL),
  (7102, 7102, '90.000.000/0003-00', '90.000.000/0001-00', 0, NULL, 0, 1, NULL),
  (7103, 7103, '90.000.000/0004-00', '90.000.000/0001-00', -1, NULL, 0, 1, NULL),
  (7104, 7104, NULL, NULL, 300, NULL, 0, 1, NULL),
  (7105, 7105, NULL, NULL, NULL, 1000, 1, 1, '123.456.789-ab/0'),
  (7106, 7106, NULL, NULL, 100, NULL, 0, 1, NULL),
  (7107, 7107, NULL, NULL, NULL, 1000, 0, 1, NULL),
  (7109, 7109, '91.000.000/0002-00', '91.000.000/0001-00', 0, NULL, 0, 1, NULL);
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, bloqueio_por_limite, tolerancia,
                                        necessita_aprovacao) VALUES
  (11, 'BLOQUEIA', 1, 10, 'N'), (12, 'LIVRE', 0, NULL, 'N'), (13, 'APROVACAO', 1, NULL, 'S');
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (9, 'CARTAO', 'CT');
INSERT INTO ordax_ven.condicao_pagamento VALUES (2, '30/60', '30 E 60 DIAS');
INSERT INTO ordax_ven.parcela_condicao VALUES (1, 1, 30), (2, 1, 30), (2, 2, 60);
INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, codigo_cliente, valor, data_baixa) VALUES
  (71051, 7105, 200, NULL), (71052, 7105, 50, current_date), (71071, 7107, 200, NULL), (71072, 7107, 50, current_date);
INSERT INTO ordax_fin.indice (codigo_indice, descricao, cotacao) VALUES (7101, 'DOLAR', 5.123457), (7102, 'SEM COTACAO', NULL);
)SQL");
    // Orders of product 2 (by the unit, not weighed): a line is worth quantity x price.
    const auto pedido = [&](int64_t n, int cliente, double valor, const std::string& ajustes = "") {
        exec(admin, sqlPedido(n, 1, "codigo_cliente = " + std::to_string(cliente) + (ajustes.empty() ? "" : ", ") + ajustes) +
                        sqlItem(n, n, 2, "U", 1, valor));
    };
    pedido(71050, 7105, 100, "situacao = 'E'");
    pedido(71051, 7105, 999, "situacao = 'C'");
    pedido(71070, 7107, 100, "situacao = 'E'");
    pedido(71071, 7107, 999, "situacao = 'C'");
    pedido(71040, 7104, 100);
    pedido(71041, 7104, 1000, "situacao = 'C'");
    pedido(71042, 7104, 1000, "data_emissao = current_date - 1");
    pedido(71049, 7104, 50);
    pedido(71000, 7100, 100);
    pedido(71020, 7102, 150);
    pedido(71090, 7109, 1000);
    pedido(71010, 7101, 300);
    pedido(71060, 7106, 100);
    // An open order of 7107 without lines (it adds nothing to the client's pending orders).
    exec(admin, sqlPedido(71072, 1, "codigo_cliente = 7107, fechado = 0"));
}

// The editor as the credit rules see it: what it answers, and what the rules asked of it.
class EditorDeTeste : public orders::ContextoCreditoPedido {
  public:
    bool utilizaLimiteCreditoRpl() const override { return replicado; }
    bool executouAtualizacaoLimiteCredito() const override { return executou; }
    void marcaAtualizacaoLimiteCredito(bool e) override { executou = e; }
    void ajustaPainelSituacao() override { ++ajustes; }
    void aguarda(int ms) override { esperas.push_back(ms); }
    db::Dataset* itens() override { return linhas; }
    std::string calculoFaturamento() override { return metodo; }
    void avisa(const std::string& texto) override { avisos.push_back(texto); }

    bool replicado = false, executou = false;
    int ajustes = 0;
    std::vector<int> esperas;
    std::vector<std::string> avisos;
    db::Dataset* linhas = nullptr;
    std::string metodo;
};

using orders::TF_DigitacaoPedidoDetalhe;

class OrderCredit : public OrdersFixture {
  protected:
    static void SetUpTestSuite() {
        OrdersFixture::SetUpTestSuite();
        insereCredito(admin_);
    }

    void SetUp() override {
        OrdersFixture::SetUp();
        const std::string dia = sql("SELECT to_char(current_date, 'YYYY-MM-DD')");
        hoje_ = db::DateTime(db::Date::fromYmd(std::stoi(dia.substr(0, 4)), std::stoi(dia.substr(5, 2)),
                                               std::stoi(dia.substr(8, 2))));
        for (auto [nome, tipo] : std::initializer_list<std::pair<const char*, db::FieldType>>{
                 {"SEQUENCIAL_PEDIDO", db::FieldType::Integer},
                 {"CODIGO_EMPRESA", db::FieldType::Integer},
                 {"CODIGO_ENTIDADE_CLIENTE", db::FieldType::Integer},
                 {"DATA_ENTREGA", db::FieldType::DateTime},
                 {"DATA_EMISSAO", db::FieldType::DateTime},
                 {"SEQUENCIAL_CONDICAO_PAGAMENTO", db::FieldType::Integer},
                 {"SEQUENCIAL_CATEGORIA_PEDIDO", db::FieldType::Integer},
                 {"TIPO_ESPECIE_COBRANCA", db::FieldType::Text},
                 {"VALOR_TOTAL", db::FieldType::Float}})
            pedido_.addField(nome, tipo, tipo == db::FieldType::Text ? 2 : 0);
        pedido_.open();
        pedido_.append();
        linhas_.addField("LIMITE_CREDITO_CLIENTE", db::FieldType::Float);
        linhas_.addField("ID_CAMPANHA_FIFO", db::FieldType::Integer);
        linhas_.open();
        linhas_.append();
        linhas_.fieldByName("ID_CAMPANHA_FIFO").setValue(db::Value(int64_t(0)));
        linhas_.post();
        orders::preparaCliente(cliente_);
        orders::preparaCategoria(categoria_);
        tela_.linhas = &linhas_;
    }

    void TearDown() override {
        for (db::Dataset* d : std::initializer_list<db::Dataset*>{&cliente_, &credito_, &categoria_, &pedido_, &linhas_})
            d->close();
        admin("DELETE FROM ordax_ven.teste_atualiza_hist_credito; DELETE FROM ordax_ven.historico_limite_credito_rpl");
        admin("UPDATE ordax_ven.parametros SET utiliza_limite_credito_rpl = 0, ativar_controle_anali_credito = 0 "
              "WHERE codigo_empresa = 1; DELETE FROM ordax_ven.permissao_analise_credito; "
              "UPDATE ordax_fin.cliente SET ignorar_limite_credito_matriz = NULL, forma_analise_credito = 1, "
              "id_tipo_analise_credito = NULL");
        OrdersFixture::TearDown();
    }

    // The order being checked: of client `cliente`, category `categoria`, worth `total`, emitted
    // today; a card order with `especie` "CT".
    void pedido(int64_t cliente, int64_t categoria, double total, const char* especie = "BL", int64_t numero = 71999) {
        const auto set = [&](const char* c, db::Value v) { pedido_.fieldByName(c).setValue(std::move(v)); };
        set("SEQUENCIAL_PEDIDO", db::Value(numero));
        set("CODIGO_EMPRESA", db::Value(int64_t(1)));
        set("CODIGO_ENTIDADE_CLIENTE", db::Value(cliente));
        set("DATA_EMISSAO", db::Value(hoje_));
        set("SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(int64_t(1)));
        set("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(categoria));
        set("TIPO_ESPECIE_COBRANCA", db::Value(std::string(especie)));
        set("VALOR_TOTAL", db::Value(total));
        credito_.close();
    }

    orders::RegrasCreditoPedido regras() {
        return orders::RegrasCreditoPedido(pedido_, cliente_, credito_, categoria_, tela_, dm_->Database1);
    }

    // Opens the order as the manifest editor's order detail does ("CO", only viewing) or order entry
    // ("CA"), lets `olha` see the editor and leaves it without saving.
    void edita(int64_t pedido, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha,
               const char* origem = "CO") {
        editaPedido(pedido, olha, origem, [this](TF_DigitacaoPedidoDetalhe& e) {
            e.aguardaTentativaCredito = [this](int ms) { esperasEditor_.push_back(ms); };
        });
    }
    static QColor corTexto(QWidget* w) { return w->palette().color(QPalette::WindowText); }
    static QString texto(ui::DBText* t) { return t->text(); }

    int historicos(int64_t cliente) {
        return std::stoi(sql("SELECT count(*) FROM ordax_ven.historico_limite_credito_rpl WHERE codigo_cliente = " +
                             std::to_string(cliente)));
    }

    db::DateTime hoje_;
    db::MemoryDataset pedido_, linhas_;
    db::Query cliente_, credito_, categoria_;
    EditorDeTeste tela_;
    std::vector<int> esperasEditor_;
};

TEST_F(OrderCredit, CreditRowAsTheHostGivesIt) {
    // Credit 1000 + 10% of it - the open title 200 - the pending order 100; the cancelled order and
    // the settled title count nothing.
    pedido(7105, 11, 0);
    pedido_.fieldByName("DATA_ENTREGA").setValue(db::Value(db::DateTime(db::Date::fromYmd(2026, 3, 10))));
    pedido_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(db::Value(int64_t(2)));
    regras().atualizaCreditoCliente();
    ASSERT_TRUE(credito_.active());
    ASSERT_EQ(credito_.rowCount(), 1);
    const auto n = [&](const char* c) { return credito_.fieldByName(c).asDouble(); };
    EXPECT_DOUBLE_EQ(n("VALOR_CREDITO_TOTAL"), 1000);
    EXPECT_DOUBLE_EQ(n("VALOR_TOLERANCIA_CTG"), 100);
    EXPECT_DOUBLE_EQ(n("VALOR_DEBITO_FINANCEIRO"), 200);
    EXPECT_DOUBLE_EQ(n("VALOR_DEBITO_PED_EXIBICAO"), 100);
    EXPECT_DOUBLE_EQ(n("VALOR_DEBITO_TOTAL"), 300);
    EXPECT_DOUBLE_EQ(n("VALOR_DISPONIVEL"), 800);
    EXPECT_DOUBLE_EQ(n("VALOR_DISPONIVEL_EXIBICAO"), 800);
    EXPECT_EQ(credito_.fieldByName("VENCIMENTOS").asString(), "09/04/2026 - 09/05/2026");
    EXPECT_EQ(credito_.fieldByName("INSCRICAO_ESTADUAL").asString(), "123456789AB0");
    EXPECT_EQ(credito_.fieldByName("DESCRICAO_SITUACAO").asString(), "ATIVO");
    EXPECT_EQ(credito_.fieldByName("OBSERVACAO_ATUALIZACAO").asString(), " ");
    EXPECT_EQ(tela_.ajustes, 1);
    // A store's own limit per order and its headquarters'.
    pedido(7101, 1, 0);
    regras().atualizaCreditoCliente();
    EXPECT_DOUBLE_EQ(n("VALOR_LIMITE_PEDIDO"), 0);
    EXPECT_DOUBLE_EQ(n("VALOR_LIMITE_PEDIDO_REDE"), 500);
    // An entity that is no client has no credit row; nothing is refreshed for it.
    tela_.replicado = true;
    pedido(7108, 1, 0);
    regras().atualizaCreditoCliente();
    EXPECT_FALSE(credito_.active());
    EXPECT_FALSE(tela_.executou);
}

TEST_F(OrderCredit, AvailableCredit) {
    struct Caso {
        const char* caso;
        int64_t cliente, categoria;
        const char* especie;
        double pendente;
        bool ultrapassou;
        double disponivel;  // what the line keeps; -1: not read (a card order)
    };
    const Caso casos[] = {
        {"pending equal to the available credit", 7105, 11, "BL", 800, false, 800},
        {"a cent more", 7105, 11, "BL", 800.01, true, 800},
        {"no tolerance in the category", 7105, 13, "BL", 700.01, true, 700},
        {"a card order", 7105, 11, "CT", 5000, false, -1},
        {"a category that does not block", 7105, 12, "BL", 5000, false, 700},
        {"a client that is not blocked", 7107, 11, "BL", 5000, false, 800},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        pedido(c.cliente, c.categoria, 0, c.especie);
        linhas_.edit();
        linhas_.fieldByName("LIMITE_CREDITO_CLIENTE").setValue(db::Value());
        linhas_.post();
        EXPECT_EQ(regras().ultrapassouLimiteCredito(c.pendente, true), c.ultrapassou);
        const db::Field& limite = linhas_.fieldByName("LIMITE_CREDITO_CLIENTE");
        if (c.disponivel < 0) {
            EXPECT_TRUE(limite.isNull());
            EXPECT_FALSE(credito_.active());
        } else {
            // The line is put in edit and keeps the available credit.
            EXPECT_EQ(linhas_.state(), db::DatasetState::Edit);
            EXPECT_DOUBLE_EQ(limite.asDouble(), c.disponivel);
        }
        if (linhas_.editing()) linhas_.post();
    }
    // Without atualizaItem the line is left alone.
    pedido(7105, 11, 0);
    EXPECT_TRUE(regras().ultrapassouLimiteCredito(900, false));
    EXPECT_EQ(linhas_.state(), db::DatasetState::Browse);
}

TEST_F(OrderCredit, LimitPerOrder) {
    struct Caso {
        const char* caso;
        int64_t cliente;
        const char* especie;
        double total, pendente;
        bool ultrapassou;
    };
    const Caso casos[] = {
        {"own limit reached exactly", 7104, "BL", 200, 100, false},
        {"own limit and a cent", 7104, "BL", 200, 100.01, true},
        {"a card order", 7104, "CT", 200, 5000, false},
        {"limit 0: the headquarters' 500", 7101, "BL", 400, 100, false},
        {"limit 0: the headquarters' 500 and a cent", 7101, "BL", 400, 100.01, true},
        {"limit -1: none, though the headquarters has one", 7103, "BL", 10000, 10000, false},
        {"no limit anywhere", 7105, "BL", 10000, 10000, false},
        {"an entity that is no client", 7108, "BL", 10000, 10000, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        pedido(c.cliente, 1, c.total, c.especie);
        EXPECT_EQ(regras().ultrapassouLimitePedido(c.pendente), c.ultrapassou);
    }
    // A client row that cannot be read gives no limit, and leaves the caller's transaction usable.
    db::Connection& base = dm_->Database1;
    base.startTransaction();
    cliente_.sql() = "SELECT CAST(:CODIGO_ENTIDADE AS numeric) / 0 AS CODIGO_CLIENTE, "
                     "CAST(:CODIGO_EMPRESA AS numeric) AS CODIGO_EMPRESA";
    pedido(7104, 1, 10000);
    EXPECT_FALSE(regras().ultrapassouLimitePedido(10000));
    EXPECT_FALSE(regras().ultrapassouLimiteDia(10000));
    EXPECT_EQ(db::one(base, "SELECT 1")[0].asInt(), 1);
    base.rollback();
}

TEST_F(OrderCredit, LimitPerDay) {
    struct Caso {
        const char* caso;
        int64_t cliente, numero;
        const char* especie;
        double total, pendente;
        bool ultrapassou;
    };
    // 7104: 300 a day, 100 and 50 of it in other orders today (yesterday's and the cancelled one
    // count nothing). 7101: the network's 500, of which stores 7102 (150) and the headquarters
    // (100) used 250 today; this order (71010) and the other network's store count nothing.
    const Caso casos[] = {
        {"what the day leaves", 7104, 71999, "BL", 100, 50, false},
        {"a cent more", 7104, 71999, "BL", 100, 50.01, true},
        {"a card order has no exemption", 7104, 71999, "CT", 100, 50.01, true},
        {"the order itself is not counted twice", 7104, 71049, "BL", 200, 0, false},
        {"over the network", 7101, 71010, "BL", 200, 50, false},
        {"over the network and a cent", 7101, 71010, "BL", 200, 50.01, true},
        {"a day already at the limit", 7106, 71999, "BL", 0, 0, true},
        {"no limit", 7103, 71999, "BL", 10000, 10000, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        pedido(c.cliente, 1, c.total, c.especie, c.numero);
        EXPECT_EQ(regras().ultrapassouLimiteDia(c.pendente), c.ultrapassou);
    }
}

// The line value the day's orders and the viewed order's debt are summed by, branch by branch:
// shipped or not, by the unit weighed in kilograms (the weight unit, else the unit), by the unit
// otherwise, by weight; the unit weight; a currency index of company country 5860; the decimals.
TEST_F(OrderCredit, LineValue) {
    struct Caso {
        const char* caso;
        const char* argumentos;  // expedido .. casas
        const char* valor;
    };
    const Caso casos[] = {
        {"shipped, by the unit in KG: its weight", "1, 'U', 7.125, 10, NULL, 3, NULL, 'KG', 'CX', 2.5, NULL, NULL, NULL, 2",
         "71.25"},
        {"shipped, by the unit in KG, no weight: units x net weight", "1, 'U', 0, 10, NULL, 3, NULL, 'KG', 'CX', 2.5, NULL, NULL, NULL, 2",
         "75.00"},
        {"shipped, KG as the unit, stock average weight", "1, 'U', NULL, 10, NULL, 3, 1.333, NULL, 'KG', 2.5, NULL, NULL, NULL, 2",
         "39.99"},
        {"shipped, by the unit: units shipped", "1, 'U', 7.125, 10, 4, 3, NULL, 'CX', 'CX', 2.5, NULL, NULL, NULL, 2", "40.00"},
        {"shipped, by the unit, none recorded", "1, 'U', 7.125, 10, 0, 3, NULL, 'CX', 'CX', 2.5, NULL, NULL, NULL, 2", "30.00"},
        {"shipped, by weight", "1, 'K', 7.125, 10, 4, 3, NULL, 'KG', 'KG', 2.5, NULL, NULL, NULL, 2", "71.25"},
        {"shipped, by weight, none recorded", "1, 'K', NULL, 10, 4, 3, NULL, 'KG', 'KG', 2.5, NULL, NULL, NULL, 2", "30.00"},
        {"not shipped, by the unit in KG", "0, 'U', 7.125, 10, 4, 3, NULL, 'KG', 'CX', 2.5, NULL, NULL, NULL, 2", "75.00"},
        {"not shipped, by the unit in KG, no weight", "NULL, 'U', 7.125, 10, 4, 3, NULL, 'KG', 'CX', NULL, NULL, NULL, NULL, 2",
         "0.00"},
        {"not shipped, by the unit", "0, 'U', 7.125, 10, 4, 3, NULL, NULL, 'CX', 2.5, NULL, NULL, NULL, 2", "30.00"},
        {"not shipped, by weight, no quantity", "0, 'K', 7.125, 10, 4, NULL, NULL, 'KG', 'KG', 2.5, NULL, NULL, NULL, 2", "0.00"},
        {"no price", "0, 'K', NULL, NULL, NULL, 3, NULL, 'KG', 'KG', 2.5, NULL, NULL, NULL, 2", "0.00"},
        {"rounded to two decimals", "0, 'K', NULL, 13.3333333, NULL, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2", "40.00"},
        {"kept to ten decimals", "0, 'K', NULL, 13.3333333, NULL, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 10",
         "39.9999999000"},
        {"no decimals given: two", "0, 'K', NULL, 13.3333333, NULL, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
         "40.00"},
        {"country 5860, a currency index", "0, 'K', NULL, 10, NULL, 3, NULL, NULL, NULL, NULL, 5860, 7101, NULL, 2", "153.70"},
        {"another country", "0, 'K', NULL, 10, NULL, 3, NULL, NULL, NULL, NULL, 1058, 7101, NULL, 2", "30.00"},
        {"an index without a rate", "0, 'K', NULL, 10, NULL, 3, NULL, NULL, NULL, NULL, 5860, 7102, NULL, 2", "30.00"},
        {"an index that does not exist", "0, 'K', NULL, 10, NULL, 3, NULL, NULL, NULL, NULL, 5860, 7199, NULL, 2", "30.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(sql(std::string("SELECT ordax_ven.pkg_item_pedido__calcular_valor_total(") + c.argumentos + ")"),
                  c.valor);
    }
}

TEST_F(OrderCredit, ReplicatedHistoryRefresh) {
    tela_.replicado = true;
    // Three failing attempts, each waited for; the row shows that the history is out of date.
    admin("INSERT INTO ordax_ven.teste_atualiza_hist_credito VALUES (7105, 'ERRO')");
    pedido(7105, 11, 0);
    regras().atualizaCreditoCliente();
    EXPECT_EQ(tela_.esperas, (std::vector<int>{1000, 1000, 1000}));
    EXPECT_TRUE(tela_.executou);
    ASSERT_EQ(credito_.rowCount(), 1);
    EXPECT_EQ(credito_.fieldByName("OBSERVACAO_ATUALIZACAO").asString(), "LIMITE DESATUALIZADO!!!");
    EXPECT_EQ(credito_.fieldByName("SITUACAO_ATUALIZACAO").asInt(), 0);
    EXPECT_DOUBLE_EQ(credito_.fieldByName("VALOR_DISPONIVEL").asDouble(), 0);
    EXPECT_FALSE(dm_->Database1.inTransaction());

    // Answers that it did not: tried again at once, never waited for.
    admin("UPDATE ordax_ven.teste_atualiza_hist_credito SET resultado = '0'");
    tela_.executou = false;
    tela_.esperas.clear();
    regras().atualizaCreditoCliente();
    EXPECT_TRUE(tela_.esperas.empty());
    EXPECT_EQ(historicos(7105), 0);

    // Brought up to date: the history's figures with the category's tolerance; the order being viewed
    // (71050, the client's pending 100) is taken out of the history's debt.
    admin("DELETE FROM ordax_ven.teste_atualiza_hist_credito");
    tela_.executou = false;
    pedido(7105, 11, 0, "BL", 71050);
    regras().atualizaCreditoCliente();
    EXPECT_EQ(historicos(7105), 1);
    EXPECT_EQ(credito_.fieldByName("SITUACAO_ATUALIZACAO").asInt(), 1);
    EXPECT_EQ(credito_.fieldByName("OBSERVACAO_ATUALIZACAO").asString().rfind("Atualizado em ", 0), 0u);
    EXPECT_DOUBLE_EQ(credito_.fieldByName("VALOR_DISPONIVEL").asDouble(), 800);
    EXPECT_DOUBLE_EQ(credito_.fieldByName("VALOR_DEBITO_TOTAL").asDouble(), 200);
    // An order of another client (71070, of 7107) is no part of this client's debt: nothing is
    // taken out.
    pedido(7105, 11, 0, "BL", 71070);
    regras().atualizaCreditoCliente();
    EXPECT_DOUBLE_EQ(credito_.fieldByName("VALOR_DEBITO_TOTAL").asDouble(), 300);
    pedido(7105, 11, 0, "BL", 71050);
    // Not again until a reset; the checks reuse the open row.
    regras().atualizaCreditoCliente();
    EXPECT_FALSE(regras().ultrapassouLimiteCredito(800, false));
    EXPECT_EQ(historicos(7105), 1);
    // The latest refresh is the one shown: a later row wins, and of one instant the highest id.
    admin("INSERT INTO ordax_ven.historico_limite_credito_rpl (id_historico_limite_credito, codigo_cliente, "
          "data_atualizacao, valor_disponivel, observacao_atualizacao, situacao_atualizacao) VALUES "
          "(900002, 7105, now() + interval '1 day', 5, 'B', 1), (900001, 7105, now() + interval '1 day', 7, 'A', 1), "
          "(900003, 7105, now() - interval '1 day', 9, 'C', 1)");
    regras().atualizaCreditoCliente();
    EXPECT_EQ(credito_.fieldByName("OBSERVACAO_ATUALIZACAO").asString(), "B");
}

TEST_F(OrderCredit, RefreshInsideACallersTransactionCommitsNothing) {
    tela_.replicado = true;
    db::Connection& base = dm_->Database1;
    base.startTransaction();
    // The caller's earlier write, then a failing attempt and a good one.
    db::run(base, "INSERT INTO ordax_ven.historico_limite_credito_rpl (id_historico_limite_credito, codigo_cliente) "
                  "VALUES (900100, 7104)");
    admin("INSERT INTO ordax_ven.teste_atualiza_hist_credito VALUES (7107, 'ERRO')");
    pedido(7107, 1, 0);
    regras().atualizaCreditoCliente();
    EXPECT_EQ(tela_.esperas.size(), 3u);
    admin("DELETE FROM ordax_ven.teste_atualiza_hist_credito");
    tela_.executou = false;
    pedido(7105, 1, 0);
    regras().atualizaCreditoCliente();
    ASSERT_TRUE(base.inTransaction());
    EXPECT_EQ(db::one(base, "SELECT count(*) FROM ordax_ven.historico_limite_credito_rpl")[0].asInt(), 2);
    // Nobody else sees anything yet, and the caller's rollback takes every row away.
    EXPECT_EQ(historicos(7105) + historicos(7104), 0);
    base.rollback();
    EXPECT_EQ(historicos(7105) + historicos(7104), 0);
}

TEST_F(OrderCredit, MaximumPriceCeiling) {
    struct Caso {
        const char* caso;
        int64_t categoria;
        const char* metodo;
        double digitado, liberado, maximo;
        int64_t fifo;
        const char* aviso;  // nullptr: none
        bool cancela;
    };
    const Caso casos[] = {
        {"at the maximum", 1, "", 10, 0, 10, 0, nullptr, false},
        {"0.0001 above the maximum", 1, "", 10.0001, 0, 10, 0, "O valor máximo permitido é de R$ 10,0000", true},
        {"no typed price", 1, "", 0, 0, 10, 0, nullptr, false},
        {"a FIFO campaign line", 1, "", 11, 0, 10, 7, nullptr, false},
        {"above the maximum, not above the released price", 1, "", 11, 12, 10, 0, nullptr, false},
        {"above the released price", 1, "", 12.5, 12, 10, 0, "O valor máximo permitido é de R$ 12,0000", true},
        {"approval under METODO_O goes on", 13, "METODO_O", 1300, 0, 1234.5,
         0, "O valor máximo permitido é de R$ 1.234,5000. O Pedido será enviado para Aprovação!", false},
        {"approval under another invoicing", 13, "METODO_M", 1300, 0, 1234.5, 0,
         "O valor máximo permitido é de R$ 1.234,5000", true},
        {"METODO_O without approval", 11, "METODO_O", 11, 0, 10, 0, "O valor máximo permitido é de R$ 10,0000", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        pedido(7105, c.categoria, 0);
        tela_.metodo = c.metodo;
        tela_.avisos.clear();
        linhas_.edit();
        linhas_.fieldByName("ID_CAMPANHA_FIFO").setValue(db::Value(c.fifo));
        linhas_.post();
        bool cancelou = false;
        try {
            regras().verificaValorMaximoAprovacao(c.digitado, 99, c.liberado, c.maximo);
        } catch (const db::SilentAbort&) {
            cancelou = true;
        }
        EXPECT_EQ(cancelou, c.cancela);
        if (c.aviso)
            EXPECT_EQ(tela_.avisos, std::vector<std::string>{c.aviso});
        else
            EXPECT_TRUE(tela_.avisos.empty());
    }
}

// --- the credit panel of the order editor ---


TEST_F(OrderCredit, ANetworkStoreShowsItsNetwork) {
    // Store 7101: its network's column, and of its own only the debt; a balance above 0 in navy.
    edita(71010, [](TF_DigitacaoPedidoDetalhe& e) {
        for (QWidget* w : std::initializer_list<QWidget*>{e.lblCreditoRede, e.dbLimiteCreditoR, e.dbSaldoR,
                                                          e.dbLimitePedidoR, e.dbDebitoC})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{e.dbLimiteCreditoC, e.dbSaldoC, e.dbLimitePedidoC})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_EQ(texto(e.dbLimitePedidoR), "500,00");
        EXPECT_EQ(texto(e.dbLimiteCreditoR), "2.000,00");
        EXPECT_EQ(texto(e.dbSaldoR), "1.700,00");
        EXPECT_EQ(corTexto(e.dbSaldoR), QColor(0, 0, 128));
        EXPECT_EQ(e.Label20->text(), "Limite p/ Pedido");
        // The network distribution is open to an order not generated from another (the closed
        // order's locks close it again at the show).
        e.ExibeCreditoRede();
        EXPECT_TRUE(e.ckbDistribuicaoRede->isEnabled());
        // Neither the replicated note nor its refresh without the replicated history.
        EXPECT_FALSE(e.dbObsAtualizacaoLimiteCredito->isVisible());
        EXPECT_FALSE(e.btnAtualizaLimiteCredito->isVisible());
    });
    // Set to keep its own figures: the client's column; a balance used up in red.
    admin("UPDATE ordax_fin.cliente SET ignorar_limite_credito_matriz = 1 WHERE codigo_cliente = 7101");
    edita(71010, [](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_FALSE(e.lblCreditoRede->isVisible());
        EXPECT_FALSE(e.dbSaldoR->isVisible());
        EXPECT_TRUE(e.dbSaldoC->isVisible());
        EXPECT_FALSE(e.ckbDistribuicaoRede->isEnabled());
        EXPECT_FALSE(e.ckbDistribuicaoRede->isChecked());
    });
    edita(71040, [](TF_DigitacaoPedidoDetalhe& e) {
        // Credit 0, the day's orders and yesterday's pending.
        EXPECT_EQ(texto(e.dbSaldoC), "-1.150,00");
        EXPECT_EQ(corTexto(e.dbSaldoC), QColor(Qt::red));
    });
}

TEST_F(OrderCredit, OutsideAnalysisShowsItsLogo) {
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    admin("INSERT INTO ordax_fin.tipo_analise_credito VALUES (1, 'ANALISE', decode('" + png.toHex().toStdString() +
          "', 'hex')), (2, 'SEM FIGURA', decode('00010203', 'hex'))");
    admin("UPDATE ordax_ven.parametros SET ativar_controle_anali_credito = 1, utiliza_limite_credito_rpl = 1 "
          "WHERE codigo_empresa = 1; INSERT INTO ordax_ven.permissao_analise_credito VALUES (1, 'ORDAX_HOST', 1); "
          "UPDATE ordax_fin.cliente SET forma_analise_credito = 2, id_tipo_analise_credito = 1 WHERE codigo_cliente = 7105");
    edita(71050, [](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_TRUE(e.pnlLogoAnaliseCredito->isVisible());
        EXPECT_FALSE(e.imgLogoAnaliseCredito->pixmap().isNull());
        for (QWidget* w : std::initializer_list<QWidget*>{e.dbObsAtualizacaoLimiteCredito, e.btnAtualizaLimiteCredito,
                                                          e.B_SolicitaCredito})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    });
    // Bytes that are no picture show nothing.
    admin("UPDATE ordax_fin.cliente SET id_tipo_analise_credito = 2 WHERE codigo_cliente = 7105");
    edita(71050, [](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_TRUE(e.pnlLogoAnaliseCredito->isVisible());
        EXPECT_TRUE(e.imgLogoAnaliseCredito->pixmap().isNull());
    });
    // An analysis of the company's own: the note, its refresh and the request button by the user's
    // permission row.
    edita(71070, [](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_FALSE(e.pnlLogoAnaliseCredito->isVisible());
        EXPECT_TRUE(e.dbObsAtualizacaoLimiteCredito->isVisible());
        EXPECT_TRUE(e.btnAtualizaLimiteCredito->isVisible());
        EXPECT_TRUE(e.B_SolicitaCredito->isVisible());
        EXPECT_TRUE(e.B_SolicitaCredito->isEnabled());
    });
    admin("UPDATE ordax_ven.permissao_analise_credito SET solicitar_credito = 0");
    edita(71070, [](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_TRUE(e.B_SolicitaCredito->isVisible());
        EXPECT_FALSE(e.B_SolicitaCredito->isEnabled());
    });
    admin("DELETE FROM ordax_ven.permissao_analise_credito");
    edita(71070, [](TF_DigitacaoPedidoDetalhe& e) { EXPECT_FALSE(e.B_SolicitaCredito->isVisible()); });
}

TEST_F(OrderCredit, RefreshButtonAndRequestWithoutClient) {
    admin("UPDATE ordax_ven.parametros SET utiliza_limite_credito_rpl = 1, ativar_controle_anali_credito = 1 "
          "WHERE codigo_empresa = 1; INSERT INTO ordax_ven.permissao_analise_credito VALUES (1, 'ORDAX_HOST', 1); "
          "INSERT INTO ordax_ven.teste_atualiza_hist_credito VALUES (7107, 'ERRO')");
    edita(71072, [&](TF_DigitacaoPedidoDetalhe& e) {
        // An open order: the panel's buttons work. The show's refresh failed three times: the note
        // in red.
        ASSERT_TRUE(e.btnAtualizaLimiteCredito->isEnabled());
        EXPECT_EQ(esperasEditor_.size(), 3u);
        EXPECT_EQ(e.dbObsAtualizacaoLimiteCredito->toPlainText(), "LIMITE DESATUALIZADO!!!");
        EXPECT_EQ(e.dbObsAtualizacaoLimiteCredito->palette().color(QPalette::Text), QColor(Qt::red));
        admin("DELETE FROM ordax_ven.teste_atualiza_hist_credito");

        // No: nothing happens.
        script_->answer(ui::mrNo);
        e.btnAtualizaLimiteCredito->click();
        EXPECT_EQ(historicos(7107), 0);
        ASSERT_FALSE(script_->questions().empty());
        EXPECT_EQ(script_->questions().back().text.toStdString(),
                  "Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?");
        EXPECT_EQ(script_->questions().back().caption.toStdString(), ".:: Atenção ::.");
        // Already refreshed in this show: asked again; No reads the row again without refreshing.
        script_->answer(ui::mrYes).answer(ui::mrNo);
        e.btnAtualizaLimiteCredito->click();
        ASSERT_GE(script_->questions().size(), 3u);
        const auto& q = script_->questions();
        EXPECT_EQ(q[q.size() - 1].text.toStdString(),
                  "O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados "
                  "novamente?");
        EXPECT_EQ(q[q.size() - 1].caption.toStdString(), ".:: Atenção ::.");
        EXPECT_EQ(historicos(7107), 0);
        // Yes: refreshed, the note in black.
        script_->answer(ui::mrYes).answer(ui::mrYes);
        e.btnAtualizaLimiteCredito->click();
        EXPECT_EQ(historicos(7107), 1);
        EXPECT_EQ(e.dbObsAtualizacaoLimiteCredito->palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_EQ(esperasEditor_.size(), 3u);

        // Without a client: refused on both buttons.
        e.campo("CODIGO_CLIENTE").setValue(db::Value());
        e.campo("CODIGO_ENTIDADE_CLIENTE").setValue(db::Value());
        script_->answer(ui::mrYes).answer(ui::mrOk);
        e.btnAtualizaLimiteCredito->click();
        EXPECT_EQ(q.back().text.toStdString(), "É necessário informar o cliente para poder atualizar a Situação !!");
        EXPECT_EQ(q.back().caption.toStdString(), ".:: Advertência ::.");
        EXPECT_EQ(historicos(7107), 1);
        script_->answer(ui::mrOk);
        e.B_SolicitaCredito->click();
        EXPECT_EQ(q.back().text.toStdString(), "É Necessário Selecionar um Cliente Para Solicitar Crédito");
        EXPECT_EQ(q.back().type, ui::DlgType::Information);
    }, "CA");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

}  // namespace
}  // namespace ordax::test
