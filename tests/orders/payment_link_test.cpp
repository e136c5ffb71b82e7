// The order editor's card payment link against a fake acquirer on 127.0.0.1 and the real
// database: the history's labels as a table, the history dialog from the editor, the link made on
// closing an order of an integrated card species, and the link's deletion.
#include <QAbstractItemModel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <functional>

#include "fixture.h"
#include "orders/core/cartao_pedido.h"
#include "orders/dialogs/tf_historico_transacao_pagamento.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/messages.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

namespace ordax::test {
namespace {

using orders::TF_DigitacaoPedidoDetalhe;
using E = TF_DigitacaoPedidoDetalhe;
using net::testing::FakeHttpServer;
using net::testing::ScriptedReply;

// Checks the label functions without a form or database. An unknown or null operation gives an
// empty label, while a status outside the known codes still gets a text.
TEST(OrderCardLabels, OperationsAndStatuses) {
    const std::pair<db::Value, const char*> operacoes[] = {
        {"A", "Pré-Autorização Crédito"}, {"C", "Cancelamento"},  {"P", "Consulta Pré-Autorização"},
        {"F", "Consulta Faturamento"},    {"V", "Captura de Valor"}, {"X", ""},
        {db::Value(), ""},
    };
    for (const auto& [v, rotulo] : operacoes)
        EXPECT_EQ(orders::rotuloOperacaoCartao(v).toStdString(), rotulo) << v.asString();
    // "Chargeback" is both the label of 8 and the fallback: null, 0, 99 and the fractional 2.5 all
    // end there. A decimal 3 with no fraction counts as the integer 3 and gives "Negado".
    const std::pair<db::Value, const char*> status[] = {
        {1, "Pendente"},       {2, "Pago"},        {3, "Negado"},     {4, "Expirado"},
        {5, "Cancelado"},      {6, "Não Finalizado"}, {7, "Autorizado"}, {8, "Chargeback"},
        {db::Value(), "Chargeback"}, {0, "Chargeback"}, {99, "Chargeback"}, {db::Value(2.5), "Chargeback"},
        {db::Decimal(3, 0), "Negado"},
    };
    for (const auto& [v, rotulo] : status)
        EXPECT_EQ(orders::rotuloStatusCartao(v).toStdString(), rotulo) << v.asString();
    // Both conditions must hold, type "CT" and integration 1; a null integration counts as no.
    EXPECT_TRUE(orders::especieLinkCartao("CT", 1));
    EXPECT_FALSE(orders::especieLinkCartao("CT", 2));
    EXPECT_FALSE(orders::especieLinkCartao("CT", db::Value()));
    EXPECT_FALSE(orders::especieLinkCartao("BO", 1));
    EXPECT_EQ(orders::erroComunicacaoCielo("x").toStdString(), "Erro ao comunicar com a Cielo \rx");
}

// The id and shortUrl of this reply are what the tests later expect in id_link and url_link of the
// order.
const char* const kRespostaLink = R"({"id":"lnk-new","shortUrl":"https://c.l/new","price":22000})";

// Runs the real editor against a fake acquirer. A test sets the species, queues the server's
// replies, and calls edita, which opens one order and runs the test's callback while the editor is
// modal; the outcome is then read from the database and from the requests the server recorded. The
// database rows outlive a test, so each test works on its own orders and sets the species itself.
class OrderPaymentLink : public OrdersFixture {
  protected:
    // Open orders 6201 to 6209 of the shared client at 200 (above the agent's minimum); the charge
    // species 1 is made a card species of the acquirer's integration 62 in each test.
    static void SetUpTestSuite() {
        OrdersFixture::SetUpTestSuite();
        // The last argument 1 replaces a value already in the environment, so the suite doesn't
        // depend on the shell that started it.
        setenv("ORDAX_USER_NAME", "ordax_clerk", 1);
        setenv("ORDAX_PASSWORD", PgSettings::passwordOf("ordax_clerk").c_str(), 1);
        std::string s;
        // The item key is derived from the order number to stay unique: order 6201 gets item 62011
        // and 6209 gets 62091. Each item is 20 by 10, which gives the 200 of the order.
        for (int64_t p = 6201; p <= 6209; ++p)
            s += sqlPedido(p, 1, "fechado = 0") + sqlItem(p * 10 + 1, p, 2, "U", 20, 10);
        // The token is valid until 2999, so no token request comes before the link request and the
        // tests can count requests exactly. Resource paths have no leading slash because the url
        // set in SetUp ends with one. If code 57 already exists, its row is kept as it is.
        exec(admin_, s + R"SQL(
INSERT INTO ordax_mat.integracao_api (id_integracao_api, nome, token, validade_token)
  VALUES (62, 'Cielo', 'tok-62', TIMESTAMP '2999-01-01 00:00:00');
INSERT INTO ordax_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) VALUES
  (621, 62, 'Token', 'api/public/v2/token'),
  (622, 62, 'CriarLinkPagamento', 'api/public/v1/products'),
  (625, 62, 'ExcluirLinkPagamento', 'api/public/v1/products');
INSERT INTO ordax_ven.motivo_autorizacao_pagamento (codigo_resposta, significado) VALUES ('57', 'Cartão expirado')
  ON CONFLICT DO NOTHING;
)SQL");
        completaCadastrosParaGravar(admin_);
    }

    // Each test gets a new server, with no recorded requests and an address of its own, so the
    // integration's url has to be written again every time.
    void SetUp() override {
        OrdersFixture::SetUp();
        server_ = std::make_unique<FakeHttpServer>();
        admin("UPDATE ordax_mat.integracao_api SET url = '" + server_->baseUrl() + "/' WHERE id_integracao_api = 62");
    }

    // The base is torn down first, so the server is still there for whatever the base closes.
    void TearDown() override {
        OrdersFixture::TearDown();
        server_.reset();
    }

    // The charge species 1 as the test needs it.
    void especie(const char* tipo, const char* integracao) {
        // The integration goes into the statement as bare SQL, so it must be a number or NULL
        // written as text; the type is quoted here.
        admin(std::string("UPDATE ordax_fin.especie_cobranca SET tipo = '") + tipo + "', tipo_integracao_api = " +
              integracao + ", id_integracao_api = 62 WHERE id_especie_cobranca = 1");
    }

    // Opens the order in the editor and runs `olha` inside its modal loop. The call returns after
    // the editor has closed, so checks on the saved order belong after it.
    void edita(int64_t pedido, const char* origem, const std::function<void(E&)>& olha) {
        criaLista();
        lista_->origem = origem;
        abrePedido(pedido, 1);
        ASSERT_FALSE(lista_->MainTable.isEmpty()) << pedido;
        E editor(*lista_);
        // The global points to a local object, so it must be cleared again before this function
        // returns.
        orders::F_DigitacaoPedidoDetalhe = &editor;
        script_->answerForm([&](ui::Form& f) {
            olha(editor);
            // When `olha` already closed the editor, as closing order 6201 does, its own result
            // stands. Otherwise, as with 6203 whose close fails, the edit is cancelled here so
            // that the modal loop ends.
            if (!f.isRunningModal()) return f.modalResult();
            editor.Cancela();
            return ui::mrCancel;
        });
        editor.AlteraRegistro(lista_->MainTable);
        orders::F_DigitacaoPedidoDetalhe = nullptr;
    }

    // The error an action ended with, through the handler guard's sink.
    std::string erro(const std::function<void()>& acao) {
        // Stays empty when no error reaches the sink, so callers compare with "" to assert
        // success. The previous sink is put back afterwards, or later errors would be written to a
        // local that is gone.
        std::string visto;
        auto anterior = ui::setErrorSink([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                visto = x.what();
            }
        });
        ui::guarded(acao);
        ui::setErrorSink(anterior);
        return visto;
    }

    // concat_ws leaves out NULL columns together with their separator: a closed order without a
    // link reads "1", not "1|". An empty string would keep its bar, so the result also tells NULL
    // from empty.
    std::string pedido(int64_t p, const char* colunas) {
        return sql(std::string("SELECT concat_ws('|', ") + colunas +
                   ") FROM ordax_ven.pedido WHERE sequencial_pedido = " + std::to_string(p));
    }
    std::string historicos(int64_t p) {
        return sql("SELECT count(*) FROM ordax_ven.historico_transacao_cartao WHERE sequencial_pedido = " +
                   std::to_string(p));
    }

    void clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Answers still pending mean that a dialog the test expected never opened.
    void confereSemFalhas() {
        EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }

    std::unique_ptr<FakeHttpServer> server_;
};

// Closing an order of the integrated card species makes its link after the header was saved; other
// species send nothing; the acquirer's failure stops the close.
TEST_F(OrderPaymentLink, CloseMakesTheLinkOfAnIntegratedCardOrder) {
    especie("CT", "1");
    // The reply is queued before the editor opens, since the click on close sends the request at
    // once.
    server_->enqueue(ScriptedReply::text(201, kRespostaLink, "application/json"));
    edita(6201, "CA", [&](E& e) {
        e.campo("PEDIDO_CLIENTE").setValue(std::string("OC-77"));
        EXPECT_EQ(erro([&] { clica(e.B_FecharPedido); }), "");
        EXPECT_FALSE(e.isVisible());
    });
    const auto reqs = server_->requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].target, "/api/public/v1/products");
    EXPECT_NE(reqs[0].body.find(R"J("name":"Pedido (6201)")J"), std::string::npos) << reqs[0].body;
    // The customer's order number typed in the form is saved along with the link, and the order
    // ends closed.
    EXPECT_EQ(pedido(6201, "id_link, url_link, cartao_situacao, fechado, pedido_cliente"),
              "lnk-new|https://c.l/new|P|1|OC-77");
    EXPECT_EQ(historicos(6201), "1");

    // Called while the header is being typed: saved first, in edit again, and its next save is not
    // taken for another user's change.
    server_->enqueue(ScriptedReply::text(201, kRespostaLink, "application/json"));
    edita(6202, "CA", [&](E& e) {
        e.campo("PEDIDO_CLIENTE").setValue(std::string("OC-1"));
        EXPECT_EQ(erro([&] { e.GeraSuperLinkCartao(); }), "");
        EXPECT_EQ(pedido(6202, "pedido_cliente, id_link"), "OC-1|lnk-new");
        EXPECT_TRUE(lista_->MainTable.editing());
        EXPECT_EQ(e.campo("CARTAO_SITUACAO").asString(), "P");
        e.campo("PEDIDO_CLIENTE").setValue(std::string("OC-2"));
        // Queued before the save, which asks the question; answering no is why the order is still
        // open (0) below.
        script_->answer(ui::mrNo);  // "Fechar o pedido?"
        EXPECT_EQ(erro([&] { clica(e.B_Grava); }), "");
    });
    EXPECT_EQ(pedido(6202, "pedido_cliente, fechado"), "OC-2|0");

    // The acquirer's failure stops the close; the order stays open and the header in edit.
    server_->enqueue(ScriptedReply::text(400, R"({"message":"Preço inválido"})", "application/json"));
    edita(6203, "CA", [&](E& e) {
        const std::string falha = erro([&] { clica(e.B_FecharPedido); });
        // rfind with position 0 tests for a prefix. The size check after it makes sure some detail
        // follows the fixed text.
        EXPECT_EQ(falha.rfind("Erro ao comunicar com a Cielo \r", 0), 0u) << falha;
        EXPECT_GT(falha.size(), std::string("Erro ao comunicar com a Cielo \r").size());
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(lista_->MainTable.editing());
        EXPECT_EQ(e.B_FecharPedido->text(), "&Fechar");
    });
    EXPECT_EQ(pedido(6203, "fechado"), "0");
    // One request each for 6201, 6202 and 6203; the refused one counts too.
    EXPECT_EQ(server_->requests().size(), 3u);

    // A card species of the other integration, and any other species: nothing sent, the order closes.
    for (const auto& [tipo, integracao, p] : {std::tuple{"CT", "2", 6204}, std::tuple{"BO", "1", 6205}}) {
        especie(tipo, integracao);
        edita(p, "CA", [&](E& e) {
            EXPECT_EQ(erro([&] { clica(e.B_FecharPedido); }), "");
            EXPECT_FALSE(e.isVisible());
        });
        // The lone "1" is fechado; id_link is NULL and drops out of the text.
        EXPECT_EQ(pedido(p, "fechado, id_link"), "1") << tipo << integracao;
    }
    EXPECT_EQ(server_->requests().size(), 3u);
    confereSemFalhas();
}

// Runs every case on order 6206. The link columns are written afresh each time, because the
// successful deletion clears them.
TEST_F(OrderPaymentLink, DeletingTheLink) {
    struct Caso {
        const char* caso;
        const char* tipo;
        const char* integracao;
        const char* orderNumber;  // NULL or a text
        int resposta;             // 0: nothing is sent
        const char* erro;         // "" none; a prefix otherwise
        const char* depois;       // id_link|cartao_situacao afterwards
    } casos[] = {
        {"other species", "BO", "1", "NULL", 0, "", "lnk-1|P"},
        {"pre-authorisation sent", "CT", "1", "'ord-1'", 0, orders::kCartaoJaEnviado, "lnk-1|P"},
        {"other integration", "CT", "2", "NULL", 0, "", "lnk-1|P"},
        {"deleted at the acquirer", "CT", "1", "NULL", 204, "", "C"},
        {"acquirer failure", "CT", "1", "NULL", 500, "Erro ao comunicar com a Cielo \r", "lnk-1|P"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        especie(c.tipo, c.integracao);
        admin(std::string("UPDATE ordax_ven.pedido SET id_link = 'lnk-1', url_link = 'https://c.l/1', "
                          "cartao_situacao = 'P', order_number_link = ") +
              c.orderNumber + " WHERE sequencial_pedido = 6206");
        // The server is shared by all the cases, so requests are counted from here instead of from
        // zero.
        const size_t antes = server_->requests().size();
        if (c.resposta) server_->enqueue(ScriptedReply::text(c.resposta, c.resposta == 500 ? "falhou" : "", "text/plain"));
        edita(6206, "CA", [&](E& e) {
            // Starts as true so that a false afterwards can only come from the call returning
            // normally.
            bool retorno = true;
            const std::string falha = erro([&] { retorno = e.ExcluiSuperLinkCartao(); });
            if (*c.erro) {
                EXPECT_EQ(falha.rfind(c.erro, 0), 0u) << falha;
            } else {
                EXPECT_EQ(falha, "");
                EXPECT_FALSE(retorno);
            }
        });
        EXPECT_EQ(server_->requests().size(), antes + (c.resposta ? 1 : 0));
        if (c.resposta) EXPECT_EQ(server_->requests().back().method, "DELETE");
        // After the 204 the expected text is just "C": id_link has become NULL, and the status has
        // gone from P to C. In the other cases both columns keep their values.
        EXPECT_EQ(pedido(6206, "id_link, cartao_situacao"), c.depois);
    }
    confereSemFalhas();
}

// The viewer's payment-status button shows the order's card history with its labels, dates,
// values and reasons; an order without history shows an empty grid.
TEST_F(OrderPaymentLink, HistoryDialog) {
    especie("CT", "1");
    // The later transaction has the lower id, so the expected grid shows that rows are ordered by
    // date and not by id. The NULL status must appear as "Chargeback", and code 57 as its meaning.
    admin(R"SQL(
INSERT INTO ordax_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, data,
       data_evento, vigencia_autorizacao, valor, status, motivo) VALUES
  (62001, 6207, 'P', TIMESTAMP '2026-12-14 11:30:00', TIMESTAMP '2026-12-14 11:28:00', NULL, 1234.5, NULL, '57'),
  (62002, 6207, 'A', TIMESTAMP '2026-12-14 10:00:00', TIMESTAMP '2026-12-14 10:00:00',
   TIMESTAMP '2026-12-29 10:00:00', 768.9, 5, NULL);
)SQL");
    const auto linhas = [](ui::DataGrid* g) {
        std::vector<std::string> out;
        const QAbstractItemModel* m = g->view()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList l;
            for (int c = 0; c < m->columnCount(); ++c) l << m->index(r, c).data(Qt::DisplayRole).toString();
            out.push_back(l.join('|').toStdString());
        }
        return out;
    };
    // 6207 has the two rows above, while 6208 has none and must still open the dialog.
    for (const int64_t p : {6207, 6208}) {
        edita(p, "CO", [&](E& e) {
            ASSERT_TRUE(e.btnSituacaoPagamento->isEnabled());
            std::vector<std::string> vistas;
            QStringList titulos;
            QString titulo;
            // Titles and rows are copied out while the dialog is open, because it no longer exists
            // once the click returns.
            script_->answerForm([&](ui::Form& f) {
                auto& h = dynamic_cast<orders::TF_HistoricoTransacaoPagamento&>(f);
                titulo = h.windowTitle();
                const QAbstractItemModel* m = h.cxGridTransacao->view()->model();
                for (int c = 0; c < m->columnCount(); ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
                vistas = linhas(h.cxGridTransacao);
                EXPECT_TRUE(h.cxGridTransacao->isReadOnly());
                return ui::mrCancel;
            });
            clica(e.btnSituacaoPagamento);
            EXPECT_EQ(titulo.toStdString(), "Histórico Transação Pagamento");
            EXPECT_EQ(titulos.join('|').toStdString(), "Operação|Data|Data Evento|Vigência|Valor|Status|Motivo");
            if (p == 6207) {
                EXPECT_EQ(vistas, (std::vector<std::string>{
                                      "Pré-Autorização Crédito|14/12/2026 10:00:00|14/12/2026 10:00:00|"
                                      "29/12/2026 10:00:00|768,90|Cancelado|",
                                      "Consulta Pré-Autorização|14/12/2026 11:30:00|14/12/2026 11:28:00||1.234,50|"
                                      "Chargeback|Cartão expirado"}));
            } else {
                EXPECT_TRUE(vistas.empty());
            }
            // The closed dialog must not remain as a child of the editor, or each press of the
            // button would add one more.
            EXPECT_EQ(e.findChildren<orders::TF_HistoricoTransacaoPagamento*>().size(), 0);
        });
    }
    // The viewer sent nothing and wrote nothing.
    EXPECT_TRUE(server_->requests().empty());
    confereSemFalhas();
}

}  // namespace
}  // namespace ordax::test
