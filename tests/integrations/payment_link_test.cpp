// The card payment link against a fake acquirer on 127.0.0.1 and the real database: the REST
// exchange with its log, the bearer token, the eight operations with what they send and what they
// write onto the order and its card history, and the JSON member lookup.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>

#include "fixture.h"
#include "integrations/checkout/cielo_checkout.h"
#include "integrations/checkout/kandimor_checkout_conn.h"
#include "integrations/own_connection.h"
#include "platform/net/encoding.h"
#include "platform/net/testing/fake_http_server.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::integrations;
using namespace ordax::net;
using namespace ordax::net::testing;
using namespace ordax::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// The server clock of every session of this suite.
constexpr const char* kAgora = "2026-12-17 12:00:00";
// The row seeded below stores this login with a blank on both sides, so a request carries the
// value of basic() only when the blanks are trimmed before encoding.
constexpr const char* kUsuarioApi = "loja-7";
constexpr const char* kSenhaApi = "S3nha-da-Loja";
// SetUp stores this token with an expiry one day after the fixed clock, so an operation goes
// straight to its own request unless a test moves the expiry.
constexpr const char* kTokenValido = "tok-valid-1234567890";

// Makes an SQL string literal by doubling apostrophes: a'b becomes 'a''b'. Backslashes pass
// through unchanged, which suits PostgreSQL's standard strings and lets the masking test store a
// password that contains one.
std::string q(const std::string& v) {
    std::string out = "'";
    for (char ch : v) out += ch == '\'' ? std::string("''") : std::string(1, ch);
    return out + "'";
}

// Lets the tests drive the module from outside: admin_ prepares rows and reads back what was
// written, server_ plays the acquirer and records the requests, and checkout_ runs the operations.
// Seed rows are inserted once for the suite and orders are rebuilt by novoPedido, so a test that
// changes a seed row or a privilege has to put it back.
class PaymentLinkTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qtApp();
        PgConn admin = connectAdmin();
        // A setting made with ALTER DATABASE reaches sessions that start afterwards, not those
        // already open. It therefore has to come before the tests open the connections whose clock
        // they rely on.
        exec(admin.get(), "ALTER DATABASE \"" + suiteDatabase() + "\" SET ordax.test_clock_fixed = '" +
                              std::string(kAgora) + "'");
        // The module's own login settings.
        setenv("ORDAX_USER_NAME", "ordax_clerk", 1);
        setenv("ORDAX_PASSWORD", PgSettings::passwordOf("ordax_clerk").c_str(), 1);
        // Several expectations hang on details of these rows. API 2 never gets an address, which
        // makes resource 10 unusable. Resource 8 begins with a slash while its siblings do not,
        // yet the capture path must come out with a single one. Charge kind 2 differs from kind 1
        // in tipo_integracao_api and is the one refused as not configured for the checkout.
        exec(admin.get(), R"SQL(
INSERT INTO ordax_mat.integracao_api (id_integracao_api, nome, usuario, senha) VALUES (1, 'Cielo', ' loja-7 ', 'S3nha-da-Loja');
INSERT INTO ordax_mat.integracao_api (id_integracao_api, nome) VALUES (2, 'Sem endereço');
INSERT INTO ordax_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) VALUES
  (1, 1, 'Token', 'api/public/v2/token'),
  (2, 1, 'CriarLinkPagamento', 'api/public/v1/products'),
  (3, 1, 'AtualizarLinkPagamento', 'api/public/v1/products'),
  (4, 1, 'ConsultarLinkPagamento', 'api/public/v1/products'),
  (5, 1, 'ExcluirLinkPagamento', 'api/public/v1/products'),
  (6, 1, 'ConsultarPagamentoIDLink', 'api/public/v1/products'),
  (7, 1, 'ConsultarPagamentoCheckoutOrderNumber', 'api/public/v2/orders'),
  (8, 1, 'CapturarTransacao', '/api/public/v2/orders'),
  (9, 1, 'CancelarTransacao', 'api/public/v2/orders'),
  (10, 2, 'ConsultarLinkPagamento', 'api/public/v1/products');
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api, id_integracao_api, prec_acresc_pre_autorizado)
VALUES (1, 'CARTAO CHECKOUT', 'CT', 1, 1, 10), (2, 'CARTAO MAQUINA', 'CT', 2, 1, 0);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, codigo_unidade_peso,
                               peso_liquido) VALUES
  (9001, 9001, 'PICANHA BOVINA RESFRIADA KG', 'KG', 'KG', 1),
  (9002, 9002, 'LINGUICA', 'UN', 'UN', 0.4),
  (9003, 9003, 'ALCATRA', 'KG', 'KG', 1);
)SQL");
    }

    void SetUp() override {
        db_ = openSharedConnection();
        server_ = std::make_unique<FakeHttpServer>();
        admin_ = connectAdmin();
        // The address is rewritten for every test because each has a server of its own. The slash
        // added at its end checks that joining it to a resource path does not double the slash.
        // Token, expiry and password are reset too, since some tests replace them.
        exec(admin_.get(), "UPDATE ordax_mat.integracao_api SET url = " + q(server_->baseUrl() + "/") +
                               ", token = " + q(kTokenValido) + ", validade_token = '2026-12-18 12:00:00', " +
                               "senha = " + q(kSenhaApi) + " WHERE id_integracao_api = 1");
        // The database outlives a single test, and many tests count log rows exactly, so earlier
        // rows must go.
        exec(admin_.get(), "DELETE FROM ordax_mat.integracao_log");
        // These limits apply to checkout_. Tests that build their own TKandimorCheckoutConn do not
        // get them and set httpOptions() themselves where a wait is possible.
        checkout_.httpOptions.connectTimeout = 2000ms;
        checkout_.httpOptions.totalTimeout = 3000ms;
    }

    // A card order: two lines as the link describes them, the pre-authorisation increase of 10%.
    void novoPedido(int64_t id, int especie = 1, const std::string& extra = "") {
        const std::string s = std::to_string(id);
        // Rows that refer to the order go before the order itself. Receivable titles stay behind,
        // as only their relation is deleted, and so do rows of notificacao_link_pgto; tests that
        // repeat an order number have to count with both.
        exec(admin_.get(),
             "DELETE FROM ordax_ven.historico_transacao_cartao WHERE sequencial_pedido = " + s +
                 "; DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = " + s +
                 "; DELETE FROM ordax_fin.relacionamento_titulo_receber WHERE sequencial_pedido = " + s +
                 "; DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = " + s);
        exec(admin_.get(),
             "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, situacao, "
             "id_especie_cobranca, perc_pre_autorizacao, data_entrega, id_link, url_link, "
             "order_number_link, cartao_situacao) VALUES (" +
                 s + ", 1, '" + s + "', 'A', " + std::to_string(especie) + ", 10, '2026-12-20', 'lnk-" + s +
                 "', 'https://cielo.link/" + s + "', 'ord-" + s + "', 'P')");
        // The two lines differ on purpose. The first is not shipped and has no shipped quantity,
        // so its ordered 12.345 counts. The second is shipped, with 8 of 10 units, so its value is
        // 8 x 7.25 = 58.00. Item ids append 01 and 02 to the order id, as in 420101.
        exec(admin_.get(),
             "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
             "tipo_unidade_medida, expedido, quantidade, quantidade_expedido, quantidade_peso, "
             "peso_medio_estoque, "
             "valor_unitario) VALUES (" +
                 s + "01, " + s + ", 9001, 'P', 0, 12.345, NULL, 0, NULL, 59.90), (" + s + "02, " + s +
                 ", 9002, 'U', 1, 10, 8, 4.2, 0.5, 7.25)");
        // Runs last so that it can overwrite columns of the order just inserted.
        if (!extra.empty()) exec(admin_.get(), extra);
    }

    // A sent pre-authorisation of that many cents and receivable titles of those amounts.
    void valores(int64_t pedido, const std::string& enviado, const std::vector<std::string>& titulos) {
        const std::string s = std::to_string(pedido);
        // The amount goes into the column as decimal text in whole currency units, such as 846.91,
        // not as an integer of cents. With operation A and status 1 the row looks like the one a
        // link creation records.
        exec(admin_.get(),
             "INSERT INTO ordax_ven.historico_transacao_cartao (id_historico_transacao_cartao, "
             "sequencial_pedido, operacao, valor, status, vigencia_autorizacao) VALUES "
             "(nextval('ordax_ven.sq_historico_transacao_cartao'), " +
                 s + ", 'A', " + enviado + ", 1, '2026-12-30')");
        int n = 0;
        for (const auto& t : titulos) {
            // Title ids append a running number to the order id: the two titles of order 4305
            // become 43051 and 43052.
            const std::string id = s + std::to_string(++n);
            // A title from an earlier call for the same order is still there, because novoPedido
            // removes just its relation. The upsert gives it the new amount; the capture test
            // relies on this when it goes from 950.00 to 1000.00 under id 46011.
            exec(admin_.get(), "INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, valor) VALUES (" +
                                   id + ", " + t +
                                   ") ON CONFLICT (id_titulo_receber) DO UPDATE SET valor = EXCLUDED.valor");
            exec(admin_.get(),
                 "INSERT INTO ordax_fin.relacionamento_titulo_receber (id_titulo_receber, "
                 "sequencial_pedido) VALUES (" +
                     id + ", " + s + ")");
        }
    }

    // Joins the given SQL expressions with a bar. concat_ws leaves out NULLs together with their
    // separator, so a column that may be NULL has to be wrapped in coalesce by the caller, or the
    // later values move forward.
    std::string pedido(int64_t id, const std::string& colunas) {
        return scalar(admin_.get(),
                      "SELECT concat_ws('|', " + colunas +
                          ") FROM ordax_ven.pedido WHERE sequencial_pedido = " + std::to_string(id));
    }
    // Card history of an order, oldest row first, with NULL read as an empty string. Tests address
    // the columns by position: 0 operation, 1 status, 2 amount, 3 event date, 4 end of validity,
    // then brand, authorisation code and link.
    std::vector<std::vector<std::string>> historico(int64_t id) {
        return rows(
            admin_.get(),
            "SELECT operacao, status::text, coalesce(valor::text, ''), coalesce(data_evento::text, ''), "
            "coalesce(vigencia_autorizacao::text, ''), coalesce(bandeira, ''), "
            "coalesce(codigo_autorizacao, ''), coalesce(link_preautorizacao, '') "
            "FROM ordax_ven.historico_transacao_cartao WHERE sequencial_pedido = " +
                std::to_string(id) + " ORDER BY id_historico_transacao_cartao");
    }
    // Log rows in the order they were written, addressed by position: 3 is the situation, 4 the
    // flag resolve_integracao, 6 the logged answer, 7 its message. Position 8 comes from the
    // resource and not from the log row, so it shows the latest message of that resource even
    // beside an older row.
    std::vector<std::vector<std::string>> logs() {
        return rows(
            admin_.get(),
            "SELECT r.nome_recurso, l.identificador, l.chave, l.situacao, l.resolve_integracao::text, "
            "coalesce(l.json_envio, ''), coalesce(l.json_retorno, ''), coalesce(l.mensagem_retorno, ''), "
            "coalesce(r.ultima_mensagem, '') FROM ordax_mat.integracao_log l "
            "JOIN ordax_mat.integracao_recurso r ON r.id_integracao_recurso = l.id_integracao_recurso "
            "ORDER BY l.id_integracao_log");
    }

    std::unique_ptr<db::Connection> db_;
    // Loops replace the server to start with an empty request list. The new one has its own
    // address, so the url of API 1 must be updated right after, or the next request goes to the
    // old one.
    std::unique_ptr<FakeHttpServer> server_;
    PgConn admin_;
    TCieloCheckout checkout_;
};

// The Authorization value expected for a Basic request, built from the trimmed login and the
// password that SetUp stores. It does not fit tests that change the password.
std::string basic() {
    return "Basic " + base64Encode(std::string(kUsuarioApi) + ":" + kSenhaApi);
}

}  // namespace

// ---- the exchange ----

TEST_F(PaymentLinkTest, RequestJsonSendsEachMethodWithItsBodyPathAndLogin) {
    // Four letters have a method and a Portuguese log identifier of their own. X stands for a
    // letter outside those four: it is sent as PATCH and logged under that same word.
    const struct {
        const char* letra;
        const char* metodo;
        const char* identificador;
    } casos[] = {{"I", "POST", "INCLUSÃO"},
                 {"U", "PUT", "ALTERAÇÃO"},
                 {"G", "GET", "CONSULTA"},
                 {"D", "DELETE", "EXCLUSÃO"},
                 {"X", "PATCH", "PATCH"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra);
        exec(admin_.get(), "DELETE FROM ordax_mat.integracao_log");
        TKandimorCheckoutConn conn;
        // Replies are used in the order they are queued: the 201 goes to the call with the path
        // suffix abc, the 200 to the call without one. Giving them different statuses and bodies
        // shows which answer the log row checked below belongs to.
        server_->enqueue(ScriptedReply::text(201, R"({"ok":1})", "application/json"));
        server_->enqueue(ScriptedReply::text(200, "{}", "application/json"));
        int status = 0;
        std::string retorno;
        EXPECT_EQ(
            conn.RequestJson(1, c.letra, "api/public/v1/products", "CriarLinkPagamento", "77", Json::object(),
                             "abc", status, retorno, c.letra, TAutenticacao::BASIC, false, true),
            "OK");
        EXPECT_EQ(status, 201);
        EXPECT_EQ(retorno, R"({"ok":1})");
        EXPECT_EQ(
            conn.RequestJson(1, c.letra, "api/public/v1/products", "CriarLinkPagamento", "77", Json::object(),
                             "", status, retorno, c.letra, TAutenticacao::BASIC, false, true),
            "OK");
        const auto reqs = server_->requests();
        ASSERT_EQ(reqs.size(), 2u);
        const auto& r = reqs[reqs.size() - 2];
        EXPECT_EQ(r.method, c.metodo);
        // The stored address ends in "/": used without it.
        EXPECT_EQ(r.target, "/api/public/v1/products/abc");
        // An empty suffix adds nothing to the path, not even a slash.
        EXPECT_EQ(reqs.back().target, "/api/public/v1/products");
        // An empty JSON object is still sent as a body, for GET and DELETE as well.
        EXPECT_EQ(r.body, "{}");
        ASSERT_TRUE(r.header("Authorization"));
        EXPECT_EQ(*r.header("Authorization"), basic());
        ASSERT_TRUE(r.header("Content-Type"));
        EXPECT_NE(r.header("Content-Type")->find("application/json"), std::string::npos);

        const auto l = logs();
        ASSERT_EQ(l.size(), 2u);
        // A successful exchange logs the sent body, the answer both as JSON and as message, and
        // flag 0; the resource gets its own closing message. This is the first of the two rows, so
        // it holds the 201 answer.
        EXPECT_EQ(l[0], (std::vector<std::string>{"CriarLinkPagamento", c.identificador, "77",
                                                  "Integração Concluida", "0", "{}", R"({"ok":1})",
                                                  R"({"ok":1})", "Integração OK"}));
        server_ = std::make_unique<FakeHttpServer>();
        exec(admin_.get(), "UPDATE ordax_mat.integracao_api SET url = " + q(server_->baseUrl() + "/") +
                               " WHERE id_integracao_api = 1");
    }
}

// Both calls go through one connection object while the stored token changes between them. The
// second header must carry the new value, which fails if the object keeps the token it read first.
TEST_F(PaymentLinkTest, RequestJsonReadsTheBearerTokenAtTheCall) {
    TKandimorCheckoutConn conn;
    int status = 0;
    std::string retorno;
    // A handler answers however many requests arrive, where queued replies would have to be
    // counted.
    server_->setHandler(
        [](const RecordedRequest&) { return ScriptedReply::text(200, "{}", "application/json"); });
    conn.RequestJson(1, "G", "api/x", "Outro", "1", Json::object(), "", status, retorno, "G",
                     TAutenticacao::OAUTH2, false, true);
    // Stored with a blank on both sides, while the header expected below has none: the token is
    // trimmed like the login.
    exec(admin_.get(), "UPDATE ordax_mat.integracao_api SET token = ' tok-new ' WHERE id_integracao_api = 1");
    conn.RequestJson(1, "G", "api/x", "Outro", "1", Json::object(), "", status, retorno, "G",
                     TAutenticacao::OAUTH2, false, true);
    const auto reqs = server_->requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(*reqs[0].header("Authorization"), std::string("Bearer ") + kTokenValido);
    EXPECT_EQ(*reqs[1].header("Authorization"), "Bearer tok-new");
    // A resource name the API does not have: the exchange runs and nothing is logged.
    EXPECT_TRUE(logs().empty());
}

TEST_F(PaymentLinkTest, RequestJsonFailuresGiveTheirResultStatusAndLogRow) {
    const std::string expirado = "Expirado";
    // One failure and everything it must leave behind. prepara sets up the server or address just
    // before the call. The two flags are passed on to RequestJson: the first asks for the
    // authorisation's validity to be considered, the second says whether it is still current.
    struct Caso {
        const char* nome;
        int64_t api;
        std::function<void()> prepara;
        bool verificaVigencia, vigente;
        std::string resultado;  // "OK" or the error object's message
        int statusEsperado;
        std::string situacaoLog, ultimaMensagem;
    };
    std::unique_ptr<FakeHttpServer> fechado;
    // An empty 404 becomes a successful answer in one combination: validity is to be considered
    // and the authorisation has run out. With a current authorisation the same 404 is an error.
    // The log row reads as pending in both cases, so the log describes the exchange and not the
    // result handed to the caller.
    const Caso casos[] = {
        {"404 empty, expired authorisation", 1, [&] { server_->enqueue(ScriptedReply::text(404, "")); }, true,
         false, "OK", 404, "Integração Pendente (Cliente)", "Integração com pendências"},
        {"404 empty, current authorisation", 1, [&] { server_->enqueue(ScriptedReply::text(404, "")); }, true,
         true, "Erro ao executar ", 404, "Integração Pendente (Cliente)", "Integração com pendências"},
        {"500", 1, [&] { server_->enqueue(ScriptedReply::text(500, "boom")); }, false, true,
         "Erro ao executar boom", 500, "Integração Pendente (Servidor)", "Integração com pendências"},
        {"refused", 1,
         [&] {
             // Starting a server and dropping it yields an address on which nothing listens any
             // more, so the connection is refused instead of timing out. No HTTP status exists
             // then, and the caller gets 10061.
             auto s = std::make_unique<FakeHttpServer>();
             const std::string url = s->baseUrl();
             s.reset();
             exec(admin_.get(),
                  "UPDATE ordax_mat.integracao_api SET url = " + q(url) + " WHERE id_integracao_api = 1");
         },
         false, true, "Erro ao executar ", 10061, "Conexão Recusada (Servidor não está online)",
         "Não Houve Integração"},
        {"hang-up without answer", 1,
         [&] {
             // Here the connection succeeds but closes without a reply, which must be told apart
             // from a refusal: the status stays 0 and the situation is the unknown error.
             ScriptedReply r;
             r.closeWithoutAnswer = true;
             server_->enqueue(r);
         },
         false, true, "Erro ao executar ", 0, "ERRO DESCONHECIDO", "Integração com pendências"},
        {"no address", 2, [] {}, false, true, "URL API não informado.", 500, "Integração Pendente (Servidor)",
         "Integração com pendências"},
        // A Windows server's error page in Latin-1: what cannot be read shows as U+FFFD.
        {"500 not in UTF-8", 1,
         [&] { server_->enqueue(ScriptedReply::text(500, "Erro interno: n\xE3o autorizado", "text/html")); },
         false, true, "Erro ao executar Erro interno: n\xEF\xBF\xBDo autorizado", 500,
         "Integração Pendente (Servidor)", "Integração com pendências"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(admin_.get(), "DELETE FROM ordax_mat.integracao_log");
        c.prepara();
        TKandimorCheckoutConn conn;
        conn.httpOptions().totalTimeout = 3000ms;
        int status = 0;
        std::string retorno;
        const std::string r = conn.RequestJson(c.api, "G", "api/public/v1/products", "ConsultarLinkPagamento",
                                               "5", Json::object(), "lnk", status, retorno, "G",
                                               TAutenticacao::BASIC, c.verificaVigencia, c.vigente);
        // For a failing case, resultado is the message inside the error object, so the expected
        // text is built with the same function the module offers. For the OK case this value is
        // not used.
        const std::string erro = TKandimorCheckoutConn::RetornaJsonErro(c.resultado).dump();
        if (c.resultado == "OK") {
            EXPECT_EQ(r, "OK");
            const Json j = Json::parse(retorno);
            // The server sent an empty body, so this JSON was made up by RequestJson in the shape
            // of a payments answer, and code that reads such an answer can handle it unchanged.
            EXPECT_EQ(j["orders"][0]["payment"]["status"], "EXPIRED");
            EXPECT_EQ(j["orders"][0]["payment"]["price"], "0");
            // Json is the ordered variant, so the first key is the one written first. The plain
            // nlohmann type would sort the keys.
            EXPECT_EQ(j.begin().key(), "$id");
        } else {
            EXPECT_EQ(r, erro);
            // The error object carries this code for every failure in the table, including the 500
            // and the refused connection. The real status has to be taken from the status
            // argument.
            EXPECT_EQ(Json::parse(r)["errorCode"], "404");
        }
        EXPECT_EQ(status, c.statusEsperado);
        if (c.api == 2) {
            // With no address there is no answer at all, and retorno receives the error object
            // instead of staying empty.
            EXPECT_EQ(retorno, erro);
        }
        const auto l = logs();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0][3], c.situacaoLog);
        // No case in this table is logged as concluded, so the flag expected here is 1 throughout,
        // even where the call returned OK.
        EXPECT_EQ(l[0][4], c.situacaoLog == "Integração Concluida" ? "0" : "1");
        // The log keeps what the caller got: the made-up EXPIRED answer for the OK case, the error
        // object otherwise.
        EXPECT_EQ(l[0][6], c.resultado == "OK" ? retorno : erro);
        EXPECT_EQ(l[0][8], c.ultimaMensagem);
        server_ = std::make_unique<FakeHttpServer>();
        exec(admin_.get(), "UPDATE ordax_mat.integracao_api SET url = " + q(server_->baseUrl() + "/") +
                               " WHERE id_integracao_api = 1");
    }
}

// Covers the ways a stored secret can return inside an answer: as plain text, JSON-escaped, as
// code points, or within the Basic value. The returned text and all the columns of the log row are
// searched.
TEST_F(PaymentLinkTest, SecretsWithQuotesAndBackslashesAreMaskedHoweverTheyAreEscaped) {
    // JSON escapes both: the peer may echo a secret escaped, and the error object escapes it again.
    const std::string senha = "S3nha\"da\\Loja";
    const std::string token = "tok\"Zeta\\Q";
    exec(admin_.get(), "UPDATE ordax_mat.integracao_api SET senha = " + q(senha) + ", token = " + q(token) +
                           " WHERE id_integracao_api = 1");
    // The encoded login and password can be decoded by anyone who reads the log, so this value
    // must be masked like the password itself.
    const std::string basicValor = base64Encode(std::string(kUsuarioApi) + ":" + senha);
    const struct {
        const char* nome;
        int status;
        std::string corpo;
        TAutenticacao autenticacao;
    } casos[] = {
        {"refused, echoed as text", 401, "bad credentials: loja-7/" + senha, TAutenticacao::BASIC},
        {"refused, echoed in JSON", 401, Json{{"error", "invalid_client"}, {"echo", senha}}.dump(),
         TAutenticacao::BASIC},
        {"refused, escaped as code points", 401, R"({"echo":"S3nha\u0022da\u005cLoja"})",
         TAutenticacao::BASIC},
        {"refused, echoing the Basic value", 401, Json{{"auth", "Basic " + basicValor}}.dump(),
         TAutenticacao::BASIC},
        // A bearer request does not read the password, so only the token it sent can come back.
        {"accepted, echoing the token", 200, Json{{"echo", token}}.dump(), TAutenticacao::OAUTH2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(admin_.get(), "DELETE FROM ordax_mat.integracao_log");
        server_->enqueue(ScriptedReply::text(c.status, c.corpo, "application/json"));
        TKandimorCheckoutConn conn;
        int status = 0;
        std::string retorno;
        const std::string r = conn.RequestJson(1, "G", "api/x", "ConsultarLinkPagamento", "5", Json::object(),
                                               "", status, retorno, "G", c.autenticacao, false, true);
        EXPECT_EQ(status, c.status);
        const auto l = logs();
        ASSERT_EQ(l.size(), 1u);
        // The result joins the log columns because an error object quotes the answer and could
        // carry the secret to the caller.
        std::vector<std::string> textos = l[0];
        textos.push_back(r);
        for (const std::string& t : textos) {
            // Fragments are searched instead of the whole secret, so a password masked up to its
            // quote still fails. The pieces lie beside the escaped characters. Loja differs in
            // case from the login loja-7, which may appear.
            for (const char* pedaco : {"S3nha", "Loja", "Zeta"})
                EXPECT_EQ(t.find(pedaco), std::string::npos) << t;
            EXPECT_EQ(t.find(basicValor), std::string::npos) << t;
        }
    }
}

// A short secret (a Basic password "0", a login "7") is masked in a logged answer only where it
// stands alone, in the text as in its JSON-escaped forms: the acquirer's ids, addresses and amounts
// that merely contain it stay as they were answered.
TEST(PaymentLinkMasking, ShortSecretsOnlyWhereTheyStandAlone) {
    // A text, the secrets to hide in it, and the expected text. In the first rows 0 is part of
    // abc-10, 10000 and 401 and stays, but is masked as a complete quoted value or between
    // punctuation. The secret a"b counts as short too: it is masked between quotes but kept inside
    // xa\"by, where letters touch it. The long password is replaced even between x and y.
    struct Caso {
        std::string texto;
        std::vector<std::string> segredos;
        std::string esperado;
    } casos[] = {
        {R"({"id":"abc-10","shortUrl":"https://x/10","price":"10000"})",
         {"0"},
         R"({"id":"abc-10","shortUrl":"https://x/10","price":"10000"})"},
        {R"({"echo":"0","user":"7","n":"70"})", {"0", "7"}, R"({"echo":"***","user":"***","n":"70"})"},
        {"bad credentials: 7/0 (code 401)", {"0", "7"}, "bad credentials: ***/*** (code 401)"},
        // Escaped once and twice: an answer embedded in an error object.
        {R"({"erro":"{\"echo\":\"a\\\"b\"}"})", {"a\"b"}, R"({"erro":"{\"echo\":\"***\"}"})"},
        {R"(x"a\"b"y)", {"a\"b"}, R"(x"***"y)"},
        {R"(xa\"by)", {"a\"b"}, R"(xa\"by)"},
        // Long secrets wherever they stand.
        {R"({"echo":"xS3nha-da-Lojay"})", {"S3nha-da-Loja"}, R"({"echo":"x***y"})"},
    };
    for (const Caso& c : casos) EXPECT_EQ(mascaraSegredos(c.texto, c.segredos), c.esperado) << c.texto;
}

// Losing the log row must not turn a finished exchange into a failure: result, status and answer
// are the same as with a working log.
TEST_F(PaymentLinkTest, AFailingLogWriteLeavesTheResult) {
    exec(admin_.get(), "REVOKE INSERT ON ordax_mat.integracao_log FROM ordax_user");
    server_->enqueue(ScriptedReply::text(200, R"({"a":"b"})", "application/json"));
    TKandimorCheckoutConn conn;
    int status = 0;
    std::string retorno;
    const std::string r = conn.RequestJson(1, "G", "api/x", "ConsultarLinkPagamento", "5", Json::object(), "",
                                           status, retorno, "G", TAutenticacao::BASIC, false, true);
    // Privileges are stored in the database and outlast the test, so this one is given back before
    // the checks and before any other test needs it.
    exec(admin_.get(), "GRANT INSERT ON ordax_mat.integracao_log TO ordax_user");
    EXPECT_EQ(r, "OK");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(retorno, R"({"a":"b"})");
    EXPECT_TRUE(logs().empty());
}

// Pins the small lookups. Operation letters and words ignore case, and G gives update. Resource
// names ignore case too, and an unknown name comes back as it was passed. RecursoHabilitado is
// false for API 2 although its resource row exists. The head object is compared as text, so the
// order of its members counts.
TEST_F(PaymentLinkTest, SmallHelpersOfTheExchange) {
    EXPECT_EQ(TKandimorCheckoutConn::RetornaOperacao("Delete"), "delete");
    EXPECT_EQ(TKandimorCheckoutConn::RetornaOperacao("I"), "insert");
    EXPECT_EQ(TKandimorCheckoutConn::RetornaOperacao("G"), "update");
    EXPECT_EQ(TKandimorCheckoutConn::RetornaHeadJson("pedido", "insert", 42).dump(),
              R"({"documento":"pedido","operacao":"insert","id_integracao":42})");
    TKandimorCheckoutConn conn;
    EXPECT_TRUE(conn.RecursoHabilitado(1, "criarlinkpagamento"));
    EXPECT_FALSE(conn.RecursoHabilitado(2, "ConsultarLinkPagamento"));  // the API has no address
    EXPECT_EQ(conn.RetornaNomeServico(1, "TOKEN"), "api/public/v2/token");
    EXPECT_EQ(conn.RetornaNomeServico(1, "Nenhum"), "Nenhum");
}

// ---- the token ----

TEST_F(PaymentLinkTest, AValidTokenIsUsedWithoutAskingForANewOne) {
    novoPedido(4101);
    server_->enqueue(
        ScriptedReply::text(200, R"({"id":"lnk-4101","shortUrl":"https://c.l/x","price":"100"})"));
    std::string retorno;
    EXPECT_EQ(checkout_.ConsultarLinkPagamento("4101", retorno), "OK");
    const auto reqs = server_->requests();
    // Exactly one request means that no token was asked for first.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].path, "/api/public/v1/products/lnk-4101");
    EXPECT_EQ(*reqs[0].header("Authorization"), std::string("Bearer ") + kTokenValido);
}

// The first value equals the fixed clock to the second, which pins the boundary: a token that
// expires now is already expired. A missing expiry is treated the same way.
TEST_F(PaymentLinkTest, ATokenExpiringNowOrWithoutExpiryIsRefreshedStoredAndUsed) {
    for (const char* validade : {"'2026-12-17 12:00:00'", "NULL"}) {
        SCOPED_TRACE(validade);
        novoPedido(4102);
        exec(admin_.get(), std::string("UPDATE ordax_mat.integracao_api SET validade_token = ") + validade +
                               " WHERE id_integracao_api = 1");
        // Queued ahead of the link answer because the token request goes out first. In the
        // opposite order, the link answer would be read as a token.
        server_->enqueue(ScriptedReply::text(
            200, R"({"access_token":"tok-fresh-987654","token_type":"Bearer","expires_in":1200})"));
        server_->enqueue(
            ScriptedReply::text(200, R"({"id":"lnk-4102","shortUrl":"https://c.l/y","price":"100"})"));
        std::string retorno;
        EXPECT_EQ(checkout_.ConsultarLinkPagamento("4102", retorno), "OK");
        const auto reqs = server_->requests();
        ASSERT_EQ(reqs.size(), 2u);
        EXPECT_EQ(reqs[0].method, "POST");
        EXPECT_EQ(reqs[0].path, "/api/public/v2/token");
        EXPECT_EQ(reqs[0].body, "{}");
        EXPECT_EQ(*reqs[0].header("Authorization"), basic());
        EXPECT_EQ(*reqs[1].header("Authorization"), "Bearer tok-fresh-987654");
        // The new expiry is the server clock plus expires_in: 12:00:00 and 1200 seconds give
        // 12:20:00.
        EXPECT_EQ(scalar(admin_.get(),
                         "SELECT token || ' ' || validade_token FROM ordax_mat.integracao_api WHERE "
                         "id_integracao_api = 1"),
                  "tok-fresh-987654 2026-12-17 12:20:00");
        // Neither the token, the password nor the Basic value reaches a log row.
        for (const auto& row : logs())
            for (const auto& campo : row) {
                // The token arrives in the answer of the token request, which is itself logged, so
                // it has to be masked there although it was not known when the request was sent.
                EXPECT_EQ(campo.find("tok-fresh-987654"), std::string::npos) << campo;
                EXPECT_EQ(campo.find(kSenhaApi), std::string::npos) << campo;
                EXPECT_EQ(campo.find(base64Encode(std::string(kUsuarioApi) + ":" + kSenhaApi)),
                          std::string::npos);
            }
        server_ = std::make_unique<FakeHttpServer>();
        exec(admin_.get(), "UPDATE ordax_mat.integracao_api SET url = " + q(server_->baseUrl() + "/") +
                               " WHERE id_integracao_api = 1");
    }
}

// Without a token the operation must not go out with the expired one. The caller gets a fixed
// text, the order stays as it was, and the failed token request is the single log row. The first
// answer also echoes the password, which must not reach that row. In the second, 4294967296 is
// 2^32 and would wrap to 0 in 32 bits.
TEST_F(PaymentLinkTest, AFailedRefreshStopsTheOperation) {
    for (const ScriptedReply& resposta :
         {ScriptedReply::text(401, R"({"error":"invalid_client","echo":"S3nha-da-Loja"})"),
          // A lifetime that does not fit an int is refused, not wrapped into some other expiry.
          ScriptedReply::text(200,
                              R"({"access_token":"tok-x","token_type":"Bearer","expires_in":4294967296})")}) {
        SCOPED_TRACE(resposta.body);
        novoPedido(4103);
        exec(admin_.get(), "DELETE FROM ordax_mat.integracao_log");
        exec(admin_.get(), "UPDATE ordax_mat.integracao_api SET validade_token = '2026-12-17 11:59:59'");
        // The server is kept across both passes, so requests are counted from here: one more is
        // the token request, two would mean the operation was sent as well.
        const size_t antes = server_->requests().size();
        server_->enqueue(resposta);
        std::string retorno;
        EXPECT_EQ(checkout_.ConsultarLinkPagamento("4103", retorno), "Falha ao gerar novo token.");
        ASSERT_EQ(server_->requests().size(), antes + 1);
        EXPECT_EQ(pedido(4103, "id_link, cartao_situacao"), "lnk-4103|P");
        const auto l = logs();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0][0], "Token");
        EXPECT_EQ(l[0][6].find(kSenhaApi), std::string::npos) << l[0][6];
    }
}

// ---- the operations ----

TEST_F(PaymentLinkTest, EachOperationSendsItsMethodPathAndBody) {
    // Names are shown up to 20 characters and decimals use a comma. The first line costs 12.345 x
    // 59.90 = 739.4655, shown as 739,47. With 58,00 that makes 797.47, and 10% more is 877.217,
    // hence the price 87722 below. Raising the unrounded sum would give 877.21, so lines are
    // rounded before the increase.
    const std::string descricao =
        "PICANHA BOVINA RESFR - 12,345(KG) - R$739,47|LINGUICA             - "
        "5,000(KG) - R$58,00|";
    // 12.345 kg at 59.90 plus 8 units shipped at 7.25, and 10% over it, in cents; 16.545 kg in grams.
    const std::string link = R"J({"Type":"Asset","name":"Pedido (4201)","description":")J" + descricao +
                             R"(","showDescription":"true","price":"87722","weight":"16545",)"
                             R"("shipping":{"type":"Free"},"SoftDescriptor":"Pedido4201"})";
    // An update sends the same body without showDescription. The 25 characters removed are that
    // member with its value and the comma after it; a change to its text in the body above must
    // change this count too.
    std::string semMostrar = link;
    semMostrar.erase(semMostrar.find(R"("showDescription":"true",)"), 25);
    // The price is a JSON number here and a string in other tests; both forms have to be accepted.
    const std::string respostaLink = R"({"id":"lnk-new","shortUrl":"https://c.l/new","price":87722})";
    // Pending is used for both payment readings because it leaves the order and its history alone,
    // which keeps this test on what is sent.
    const std::string respostaPagamentos =
        R"({"orders":[{"orderNumber":"ord-9","payment":{"createdDate":"2026-12-16T10:00:00Z","status":"Pending","price":"100"}}]})";
    const std::string respostaPedido =
        R"({"cart":{"items":[]},"payment":{"createdDate":"2026-12-16T10:00:00Z","finishedDate":"2026-12-16T10:01:00Z","status":"Pending"}})";
    // All eight operations share one signature, order number in and raw answer out, so a member
    // pointer can select them. alvo is the full request target including a query.
    struct Caso {
        const char* nome;
        std::string (TCieloCheckout::*op)(const std::string&, std::string&);
        const char* metodo;
        std::string alvo;
        std::string corpo;
        std::string resposta;
    };
    // The deletion is answered with an empty body and must succeed, although an empty body fails a
    // link reading. Capture and void answer with the status numbers of a paid and a voided
    // transaction, which they need in order to return OK.
    const Caso casos[] = {
        {"create", &TCieloCheckout::CriarLinkPagamento, "POST", "/api/public/v1/products", link,
         respostaLink},
        {"update", &TCieloCheckout::AtualizarLinkPagamento, "PUT", "/api/public/v1/products/lnk-4201",
         semMostrar, respostaLink},
        {"read", &TCieloCheckout::ConsultarLinkPagamento, "GET", "/api/public/v1/products/lnk-4201", "{}",
         respostaLink},
        {"delete", &TCieloCheckout::ExcluirLinkPagamento, "DELETE", "/api/public/v1/products/lnk-4201", "{}",
         ""},
        {"payments", &TCieloCheckout::ConsultarPagamentoIDLink, "GET",
         "/api/public/v1/products/lnk-4201/payments", "{}", respostaPagamentos},
        {"order number", &TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber, "GET",
         "/api/public/v2/orders/ord-4201", "{}", respostaPedido},
        {"capture", &TCieloCheckout::CapturarTransacao, "PUT", "/api/public/v2/orders/ord-4201/capture", "{}",
         R"({"status":2})"},
        {"void", &TCieloCheckout::CancelarTransacao, "PUT", "/api/public/v2/orders/ord-4201/void", "{}",
         R"({"status":5})"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        novoPedido(4201);
        // An authorised amount without receivable titles: capture and void pass their amount
        // check, and the capture target carries no amount.
        valores(4201, "846.91", {});
        server_->enqueue(ScriptedReply::text(200, c.resposta, "application/json"));
        std::string retorno;
        EXPECT_EQ((checkout_.*c.op)("4201", retorno), "OK");
        // The caller receives the answer exactly as it came, whatever was read from it.
        EXPECT_EQ(retorno, c.resposta);
        // The server is shared by all cases, so the list grows and its last entry belongs to the
        // current one.
        const auto reqs = server_->requests();
        ASSERT_FALSE(reqs.empty());
        EXPECT_EQ(reqs.back().method, c.metodo);
        EXPECT_EQ(reqs.back().target, c.alvo);
        EXPECT_EQ(reqs.back().body, c.corpo);
        EXPECT_EQ(*reqs.back().header("Authorization"), std::string("Bearer ") + kTokenValido);
        EXPECT_EQ(logs().back()[2], "4201");
    }
}

// Thirty equal lines make the text longer than the limit. The cut falls inside an entry, and the
// expected text is eleven whole entries and the first 28 characters of the twelfth.
TEST_F(PaymentLinkTest, TheDescriptionIsCutAt512Characters) {
    novoPedido(4202);
    exec(admin_.get(), "DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = 4202");
    exec(admin_.get(),
         "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
         "tipo_unidade_medida, quantidade, valor_unitario) "
         "SELECT 420200 + n, 4202, 9003, 'P', 1, 10 FROM generate_series(1, 30) n");
    const std::string entrada = "ALCATRA              - 1,000(KG) - R$10,00|";
    std::string esperado;
    for (int i = 0; i < 11; ++i) esperado += entrada;
    esperado += entrada.substr(0, 28);
    ASSERT_TRUE(db_);
    // LePedido needs a connection from its caller, so the order is read directly here, without any
    // HTTP exchange.
    auto conn = openOwnConnection("teste", {.setCompany = false});
    const auto p = TCieloCheckout::LePedido(*conn, 4202);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->DESCRICAO_PRODUTOS, esperado);
    // The weight is text in grams and covers all thirty lines of 1 kg, including those the
    // shortened description no longer shows.
    EXPECT_EQ(p->PESO, "30000");
}

// Each order breaks one rule: 4302 has the wrong charge kind, 4303 has a link id of blanks and no
// order number, 4304 is already cancelled, and 4305 is invoiced above the authorised amount. A
// blank link id counts as missing, and abc, which is no number, gets the same text as an unknown
// order.
TEST_F(PaymentLinkTest, PreconditionsRefuseBeforeAnyRequest) {
    novoPedido(4301);
    novoPedido(4302, 2);
    novoPedido(4303, 1,
               "UPDATE ordax_ven.pedido SET id_link = '  ', order_number_link = NULL WHERE "
               "sequencial_pedido = 4303");
    novoPedido(4304, 1, "UPDATE ordax_ven.pedido SET cartao_situacao = 'C' WHERE sequencial_pedido = 4304");
    novoPedido(4305);
    // The titles add up to 1000.01 against 1000.00 sent: one cent too much is enough for a
    // refusal, for the void as well as for the capture.
    valores(4305, "1000.00", {"600.00", "400.01"});
    using Op = std::string (TCieloCheckout::*)(const std::string&, std::string&);
    const struct {
        Op op;
        const char* pedido;
        const char* mensagem;
    } casos[] = {
        {&TCieloCheckout::ConsultarPagamentoIDLink, "999999", "Pedido não foi encontrado, Verifique."},
        {&TCieloCheckout::CriarLinkPagamento, "abc", "Pedido não foi encontrado, Verifique."},
        {&TCieloCheckout::CancelarTransacao, "4302",
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
        {&TCieloCheckout::AtualizarLinkPagamento, "4303",
         "ID Link Checkout Cielo não localizado, Verifique."},
        {&TCieloCheckout::ExcluirLinkPagamento, "4303", "ID Link Checkout Cielo não localizado, Verifique."},
        {&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber, "4303",
         "Order Number Link não gerado para o pedido, Verifique."},
        {&TCieloCheckout::CancelarTransacao, "4304",
         "A Transação já está cancelado no sistema Cielo, Verifique."},
        {&TCieloCheckout::CapturarTransacao, "4305",
         "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
         "Verifique."},
        {&TCieloCheckout::CancelarTransacao, "4305",
         "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
         "Verifique."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Starts with old content to show that a refused operation empties the argument, so a
        // caller never reads a previous answer as the current one.
        std::string retorno = "stale";
        EXPECT_EQ((checkout_.*c.op)(c.pedido, retorno), c.mensagem);
        EXPECT_EQ(retorno, "");
    }
    // Not even a token request went out, and nothing was logged: these checks come before the
    // exchange.
    EXPECT_TRUE(server_->requests().empty());
    EXPECT_TRUE(logs().empty());
}

// A new link puts its id and address on the order, moves situacao from A to E and adds an A row
// with status 1. The price 84691 is in cents and is stored as 846.91.
TEST_F(PaymentLinkTest, CreatingALinkRecordsItOnTheOrderAndItsHistory) {
    for (const bool comValidade : {true, false}) {
        SCOPED_TRACE(comValidade);
        novoPedido(4401);
        // The offset is applied to the expiry: 20:59:59 at -03:00 is stored as 23:59:59. Without
        // an expiry the authorisation runs 15 days from the clock, from 2026-12-17 12:00:00 to
        // 2027-01-01 12:00:00.
        const std::string validade = comValidade ? R"(,"expirationDate":"2026-12-31T20:59:59-03:00")" : "";
        server_->enqueue(ScriptedReply::text(
            201, R"({"id":"lnk-x1","shortUrl":"https://c.l/x1","price":"84691")" + validade + "}"));
        std::string retorno;
        EXPECT_EQ(checkout_.CriarLinkPagamento("4401", retorno), "OK");
        EXPECT_EQ(pedido(4401, "id_link, url_link, situacao, cartao_situacao"), "lnk-x1|https://c.l/x1|E|P");
        EXPECT_EQ(historico(4401), (std::vector<std::vector<std::string>>{
                                       {"A", "1", "846.91", kAgora,
                                        comValidade ? "2026-12-31 23:59:59" : "2027-01-01 12:00:00", "", "",
                                        "https://c.l/x1"}}));
        // Each creation adds one notification row. novoPedido does not remove them, so the second
        // pass finds 2.
        EXPECT_EQ(scalar(admin_.get(),
                         "SELECT count(*) || ' ' || max(url_link) FROM ordax_ven.notificacao_link_pgto "
                         "WHERE sequencial_pedido = 4401"),
                  comValidade ? "1 https://c.l/x1" : "2 https://c.l/x1");
    }
}

// Status words are matched in any letter case. Paid and authorised approve the order, while
// denied, voided and chargeback cancel it, denied with its own card situation R. An unfinished
// payment changes nothing: even the order number in the answer is ignored and ord-4501 stays.
TEST_F(PaymentLinkTest, APaymentReadingWritesTheOrderAndHistoryByItsStatus) {
    const struct {
        const char* status;
        const char* pedido;  // situacao|cartao_situacao|order_number_link
        const char* operacao;
        const char* numero;
    } casos[] = {
        {"paid", "A|A|ord-77", "P", "2"},
        {"PAID", "A|A|ord-77", "P", "2"},
        {"Paid", "A|A|ord-77", "P", "2"},
        {"Authorized", "A|A|ord-77", "P", "7"},
        {"denied", "C|R|ord-77", "C", "3"},
        {"Voided", "C|C|ord-77", "C", "5"},
        {"Chargeback", "C|C|ord-77", "C", "8"},
        {"pending", "A|P|ord-4501", nullptr, nullptr},
        {"Not Finished", "A|P|ord-4501", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        novoPedido(4501);
        server_->enqueue(ScriptedReply::text(
            200,
            std::string(
                R"({"orders":[{"orderNumber":"ord-77","payment":{"createdDate":"2026-12-16T13:00:00-03:00","status":")") +
                c.status + R"(","price":"12345"}}]})"));
        std::string retorno;
        EXPECT_EQ(checkout_.ConsultarPagamentoIDLink("4501", retorno), "OK");
        EXPECT_EQ(pedido(4501, "situacao, cartao_situacao, order_number_link"), c.pedido);
        const auto h = historico(4501);
        if (!c.operacao) {
            EXPECT_TRUE(h.empty());
            continue;
        }
        ASSERT_EQ(h.size(), 1u);
        // 12345 cents become 123.45, and 13:00 at -03:00 becomes 16:00. The validity is 15 days
        // from the clock and not from the payment's creation date.
        EXPECT_EQ(h[0], (std::vector<std::string>{c.operacao, c.numero, "123.45", "2026-12-16 16:00:00",
                                                  "2027-01-01 12:00:00", "", "", ""}));
    }
}

// The whole path of the empty 404 starting from stored data: the delivery date and the end of the
// authorisation both lie before the fixed clock. The answer made up for it is then processed like
// a real one and cancels the order.
TEST_F(PaymentLinkTest, AnExpiredAuthorisationAnswered404ReadsAsExpired) {
    novoPedido(4502);
    exec(admin_.get(),
         "UPDATE ordax_ven.pedido SET data_entrega = '2026-12-10' WHERE sequencial_pedido = 4502");
    exec(admin_.get(),
         "INSERT INTO ordax_ven.historico_transacao_cartao (id_historico_transacao_cartao, "
         "sequencial_pedido, operacao, valor, status, vigencia_autorizacao) VALUES "
         "(nextval('ordax_ven.sq_historico_transacao_cartao'), 4502, 'A', 846.91, 1, '2026-12-16')");
    server_->enqueue(ScriptedReply::text(404, ""));
    std::string retorno;
    EXPECT_EQ(checkout_.ConsultarPagamentoIDLink("4502", retorno), "OK");
    EXPECT_NE(retorno.find("EXPIRED"), std::string::npos);
    EXPECT_EQ(pedido(4502, "situacao, cartao_situacao"), "C|C");
    const auto h = historico(4502);
    // The first row is the authorisation inserted above, the second comes from the reading. Its
    // status 4 is the number for expired, and its amount 0.00 follows from the price "0" in the
    // made-up answer.
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1][0], "C");
    EXPECT_EQ(h[1][1], "4");
    EXPECT_EQ(h[1][2], "0.00");
}

// This answer has no orders list and no price in its payment, so the amount comes from the cart
// item: 95000 cents are 950.00. The creation time is converted from 10:00 at -03:00 to 13:00. The
// validity is 15 days from finishedDate, which gives 2026-12-31 10:05:00. The history operation is
// F, where a reading by link id writes P.
TEST_F(PaymentLinkTest, AnOrderNumberReadingRecordsCardBrandAndAuthorisation) {
    novoPedido(4503);
    server_->enqueue(ScriptedReply::text(
        200,
        R"({"cart":{"items":[{"unitPrice":"95000"}]},"payment":{"createdDate":"2026-12-16T10:00:00-03:00",)"
        R"("finishedDate":"2026-12-16T10:05:00Z","status":"PAID","authorizationCode":"A1B2","brand":"Visa"}})"));
    std::string retorno;
    EXPECT_EQ(checkout_.ConsultarPagamentoCheckoutOrderNumber("4503", retorno), "OK");
    EXPECT_EQ(pedido(4503, "situacao, cartao_situacao"), "A|A");
    EXPECT_EQ(historico(4503),
              (std::vector<std::vector<std::string>>{
                  {"F", "2", "950.00", "2026-12-16 13:00:00", "2026-12-31 10:05:00", "Visa", "A1B2", ""}}));
}

// With 1000.00 authorised and 950.00 invoiced the request asks for amount=95000, in cents. When
// both amounts are equal the parameter is left out. The history row holds the invoiced amount in
// either case.
TEST_F(PaymentLinkTest, CaptureAsksForTheInvoicedAmountWhenItDiffers) {
    const struct {
        const char* titulos;
        const char* alvo;
        const char* valor;
    } casos[] = {{"950.00", "/api/public/v2/orders/ord-4601/capture?amount=95000", "950.00"},
                 {"1000.00", "/api/public/v2/orders/ord-4601/capture", "1000.00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.alvo);
        novoPedido(4601);
        valores(4601, "1000.00", {c.titulos});
        server_->enqueue(ScriptedReply::text(200, R"({"status":2})"));
        std::string retorno;
        EXPECT_EQ(checkout_.CapturarTransacao("4601", retorno), "OK");
        EXPECT_EQ(server_->requests().back().target, c.alvo);
        EXPECT_EQ(pedido(4601, "cartao_situacao"), "A");
        const auto h = historico(4601);
        // The first row is the authorisation from valores, the second the capture under test.
        ASSERT_EQ(h.size(), 2u);
        EXPECT_EQ(h[1][0], "V");
        EXPECT_EQ(h[1][1], "2");
        EXPECT_EQ(h[1][2], c.valor);
        server_ = std::make_unique<FakeHttpServer>();
        exec(admin_.get(), "UPDATE ordax_mat.integracao_api SET url = " + q(server_->baseUrl() + "/") +
                               " WHERE id_integracao_api = 1");
    }
}

// A status given as text is understood like a number, and 3 is reported as not authorised. Values
// outside the known range are quoted in full in the message, up to 2^64 - 1, which a signed 64-bit
// integer cannot hold.
TEST_F(PaymentLinkTest, ARefusedOrUnreadableCaptureWritesNothing) {
    const struct {
        const char* resposta;
        const char* resultado;
    } casos[] = {
        {R"({"status":"3"})", "Erro ao capturar a transação: Transação não autorizada"},
        // Never narrowed: 2^32 + 2 would read as 2, a capture.
        {R"({"status":4294967298})", "Status inválido no retorno da API: 4294967298"},
        {R"({"status":18446744073709551615})", "Status inválido no retorno da API: 18446744073709551615"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        novoPedido(4602);
        valores(4602, "1000.00", {});
        server_->enqueue(ScriptedReply::text(200, c.resposta));
        std::string retorno;
        EXPECT_EQ(checkout_.CapturarTransacao("4602", retorno), c.resultado);
        EXPECT_EQ(pedido(4602, "cartao_situacao"), "P");
        // The one row is the authorisation that valores inserted; the capture added none.
        EXPECT_EQ(historico(4602).size(), 1u);
    }
}

// A disabled resource means no request, but the local part of the deletion still runs: link id and
// address become NULL, the card situation becomes C, and a C row with status 5 and no amount is
// stamped with the server clock.
TEST_F(PaymentLinkTest, ADeletionWithItsResourceDisabledStillClearsTheLink) {
    novoPedido(4701);
    // Resources are found by name, so renaming the row is enough to switch the operation off.
    exec(admin_.get(),
         "UPDATE ordax_mat.integracao_recurso SET nome_recurso = 'ExcluirLinkPagamento (off)' "
         "WHERE id_integracao_recurso = 5");
    std::string retorno;
    const std::string r = checkout_.ExcluirLinkPagamento("4701", retorno);
    // The resource rows are seeded once for the suite, so the name is restored before anything is
    // checked.
    exec(admin_.get(),
         "UPDATE ordax_mat.integracao_recurso SET nome_recurso = 'ExcluirLinkPagamento' "
         "WHERE id_integracao_recurso = 5");
    EXPECT_EQ(r, "OK");
    EXPECT_EQ(retorno, "");
    EXPECT_TRUE(server_->requests().empty());
    // coalesce makes the two NULLs visible as dashes; concat_ws would otherwise drop them.
    EXPECT_EQ(pedido(4701, "coalesce(id_link, '-'), coalesce(url_link, '-'), situacao, cartao_situacao"),
              "-|-|A|C");
    EXPECT_EQ(historico(4701),
              (std::vector<std::vector<std::string>>{{"C", "5", "", kAgora, "", "", "", ""}}));
    EXPECT_EQ(scalar(admin_.get(),
                     "SELECT count(*) FROM ordax_ven.notificacao_link_pgto WHERE sequencial_pedido = 4701"),
              "0");
}

TEST_F(PaymentLinkTest, AHostileLinkIdStaysOnePathSegment) {
    // Slash, question mark and hash are percent-encoded, so the id cannot add a path level, a
    // query or a fragment. An id of just two dots has its dots encoded as well, because a bare ..
    // segment means the parent path. Within the longer id the dots may stay.
    const struct {
        const char* id;
        const char* alvo;
    } casos[] = {{"../../admin?x=1#y", "/api/public/v1/products/..%2F..%2Fadmin%3Fx%3D1%23y"},
                 {"..", "/api/public/v1/products/%2E%2E"},
                 {"a b/c", "/api/public/v1/products/a%20b%2Fc"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        novoPedido(4801, 1,
                   "UPDATE ordax_ven.pedido SET id_link = " + q(c.id) + " WHERE sequencial_pedido = 4801");
        server_->enqueue(ScriptedReply::text(200, R"({"id":"x","shortUrl":"https://c.l/x","price":"1"})"));
        std::string retorno;
        EXPECT_EQ(checkout_.ConsultarLinkPagamento("4801", retorno), "OK");
        EXPECT_EQ(server_->requests().back().target, c.alvo);
    }
}

// Every answer here has status 200, so the exchange itself succeeds and is logged. The failure
// comes later, while the answer is read, and must leave the order and its history alone. The cases
// are an empty body, missing members, an expiry that is no date, and text that is not JSON.
TEST_F(PaymentLinkTest, AnUnreadableAnswerKeepsTheLogRowAndWritesNothing) {
    const struct {
        const char* resposta;
        const char* resultado;  // nullptr: any failure text
    } casos[] = {{"", "Retorno da API vazio. Por favor verifique."},
                 {R"({"id":"lnk-z"})", nullptr},
                 {R"({"id":"lnk-z","shortUrl":"u","price":"1","expirationDate":"amanhã"})", nullptr},
                 {"not json", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        exec(admin_.get(), "DELETE FROM ordax_mat.integracao_log");
        novoPedido(4901);
        server_->enqueue(ScriptedReply::text(200, c.resposta));
        std::string retorno;
        const std::string r = checkout_.ConsultarLinkPagamento("4901", retorno);
        if (c.resultado)
            EXPECT_EQ(r, c.resultado);
        else
            EXPECT_NE(r, "OK");
        // An empty result would tell the caller neither success nor a reason.
        EXPECT_FALSE(r.empty());
        EXPECT_EQ(logs().size(), 1u);
        EXPECT_EQ(pedido(4901, "id_link, situacao, cartao_situacao"), "lnk-4901|A|P");
        EXPECT_TRUE(historico(4901).empty());
    }
}

// Calls the function that stores a payments answer directly, on a connection the test can inspect
// afterwards.
TEST_F(PaymentLinkTest, AFailingReaderBlockRollsBackAndLeavesNoReplicationMode) {
    novoPedido(4902);
    auto conn = openOwnConnection("teste", {.setCompany = false});
    const auto p = TCieloCheckout::LePedido(*conn, 4902);
    ASSERT_TRUE(p);
    // Without this privilege the history row of the PAID answer cannot be inserted. The order must
    // then keep A, P and its own number, so its update and the history row stand or fall together.
    exec(admin_.get(), "REVOKE INSERT ON ordax_ven.historico_transacao_cartao FROM ordax_user");
    EXPECT_ANY_THROW(TCieloCheckout::GravaRetornoPagamentoLink(
        *conn, *p,
        R"({"orders":[{"orderNumber":"ord-x","payment":{"createdDate":"2026-12-16T10:00:00Z","status":"PAID","price":"1"}}]})"));
    exec(admin_.get(), "GRANT INSERT ON ordax_ven.historico_transacao_cartao TO ordax_user");
    EXPECT_EQ(pedido(4902, "situacao, cartao_situacao, order_number_link"), "A|P|ord-4902");
    // Asked on the same connection, because the setting belongs to a session. The second argument
    // makes current_setting give NULL for an unknown name instead of an error, and coalesce turns
    // that into text.
    EXPECT_NE(
        db::one(*conn, "SELECT coalesce(current_setting('ordax.replication_mode', true), '')")[0].asString(),
        "1");
}

// ---- members of an answer ----

TEST_F(PaymentLinkTest, getCamposJsonStringFindsTheFirstMemberDepthFirst) {
    // The search enters a nested value before it goes on to the next member, so the inner Status
    // wins over the later outer one. Names are compared without regard to case or outer blanks.
    // Numbers come back as text, characters outside ASCII as a question mark. A string in an array
    // is not a member, and text that cannot be parsed gives an empty string like a missing name.
    const struct {
        const char* json;
        const char* nome;
        const char* esperado;
    } casos[] = {
        {R"({"orderNumber":"1","payment":{"price":10,"status":"PAID"}})", "status", "PAID"},
        {R"({"orders":[{"orderNumber":"ord-1"},{"orderNumber":"ord-2"}]})", "orderNumber", "ord-1"},
        {R"({"a":{"Status":"inner"},"status":"outer"})", "status", "inner"},
        {R"({" Status ":"x"})", " STATUS", "x"},
        {R"({"price":12345})", "price", "12345"},
        {R"({"message":"Não autorizado"})", "message", "N?o autorizado"},
        {R"(["status","x"])", "status", ""},
        {"not json at all", "status", ""},
        {"", "status", ""},
        {R"({"other":1})", "status", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(TCieloCheckout::getCamposJsonString(c.json, c.nome), c.esperado);
    }
}

// Portuguese and English words lead to the same numbers, and an empty or unknown text gives 0. The
// capital form of não needs case folding beyond ASCII.
TEST_F(PaymentLinkTest, StatusTextsInAnyLetterCase) {
    const std::pair<const char*, int> casos[] = {
        {"pendente", 1},       {"PAID", 2},           {"Negado", 3},     {"expired", 4},    {"anulado", 5},
        {"não finalizado", 6}, {"NÃO FINALIZADO", 6}, {"authorized", 7}, {"ChargeBack", 8}, {"", 0},
        {"whatever", 0}};
    for (const auto& [texto, numero] : casos)
        EXPECT_EQ(TCieloCheckout::RetornaStatusPagamento(texto), numero) << texto;
}

// ---- answers that must not cost more than a real one ----

namespace {

// {"access_token":"x","a":[[[ ... ]]]} nested that many levels deep.
std::string aninhado(const std::string& membro, std::size_t niveis) {
    // The members after the nested one matter: a lookup of price has to get past the whole nesting
    // first, and a shallow version still holds the members of a link.
    return R"({"access_token":"x",")" + membro + R"(":)" + std::string(niveis, '[') +
           std::string(niveis, ']') + R"(,"shortUrl":"https://c.l/x","price":"1"})";
}

}  // namespace

// Writing or searching a parsed tree recurses once per level: an answer nested deeper than any
// real one is refused before anything walks it, whatever its status, and the program goes on.
TEST_F(PaymentLinkTest, ADeeplyNestedAnswerIsRefusedAndTheProgramGoesOn) {
    const std::size_t niveis = 400000;  // 800 KB, under the size an answer may have
    // chama wraps the operation in a function, since the cases use different ones. In the second
    // case the nesting sits in the id itself, a member the creation has to read.
    const struct {
        const char* nome;
        int status;
        std::string corpo;
        std::function<std::string(std::string&)> chama;
        std::string resultado;
    } casos[] = {
        {"200, read as a link", 200, aninhado("a", niveis),
         [&](std::string& r) { return checkout_.ConsultarLinkPagamento("4601", r); },
         "Retorno da API inválido."},
        {"201, nested id of a new link", 201, aninhado("id", niveis),
         [&](std::string& r) { return checkout_.CriarLinkPagamento("4601", r); }, "Retorno da API inválido."},
        {"500", 500, aninhado("a", niveis),
         [&](std::string& r) { return checkout_.ConsultarLinkPagamento("4601", r); },
         TKandimorCheckoutConn::RetornaJsonErro(std::string("Erro ao executar ") + kJsonFundoDemais).dump()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(admin_.get(), "DELETE FROM ordax_mat.integracao_log");
        novoPedido(4601);
        server_->enqueue(ScriptedReply::text(c.status, c.corpo, "application/json"));
        std::string retorno;
        const std::string r = c.chama(retorno);
        EXPECT_EQ(r, c.resultado);
        // The log row copies none of it: a token's member cannot be told from the rest.
        const auto l = logs();
        ASSERT_EQ(l.size(), 1u);
        // A successful status logs just the fixed notice, while the 500 logs the error object that
        // quotes it. No part of the answer appears in either.
        EXPECT_EQ(l[0][6], c.status == 500 ? r : kJsonFundoDemais);
        EXPECT_EQ(pedido(4601, "id_link, situacao, cartao_situacao"), "lnk-4601|A|P");
        EXPECT_TRUE(historico(4601).empty());
    }
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(aninhado("a", niveis), "price"), "");
    // Together with the enclosing object this is one level less than kProfundidadeJson, so the
    // text is still parsed and price is found behind the nesting.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(aninhado("a", kProfundidadeJson - 2), "price"), "1");
    // A text nested too deeply is replaced as a whole. In the shallower one the value of
    // access_token is masked although no secret was passed, so that member is recognised by its
    // name.
    EXPECT_EQ(mascaraSegredos(aninhado("a", niveis), {}), kJsonFundoDemais);
    EXPECT_EQ(mascaraSegredos(aninhado("a", kProfundidadeJson - 2), {}).substr(0, 25),
              R"({"access_token":"***","a")");
}

// What an answer may cost: an error body is quoted in part in the result and the log row, and an
// answer larger than any real one is a failed exchange.
TEST_F(PaymentLinkTest, TheResultAndLogRowOfAHugeAnswerAreBounded) {
    // Both bodies consist of the letter e. The first stays below the limit and is quoted in part.
    // The second is 31457280 bytes against a limit of 1048576, and its message names the limit
    // instead of quoting the body.
    const struct {
        const char* nome;
        std::size_t tamanho;
        std::string inicio;  // of the error object's message
    } casos[] = {
        {"under the cap", kMaximoRetorno - 100, "Erro ao executar eeee"},
        {"over the cap", 30 * 1024 * 1024, "Erro ao executar Retorno da API maior que 1048576 bytes."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(admin_.get(), "DELETE FROM ordax_mat.integracao_log");
        server_->enqueue(ScriptedReply::text(500, std::string(c.tamanho, 'e')));
        TKandimorCheckoutConn conn;
        conn.httpOptions().totalTimeout = 5000ms;
        int status = 0;
        std::string retorno;
        const std::string r =
            conn.RequestJson(1, "G", "api/public/v1/products", "ConsultarLinkPagamento", "5", Json::object(),
                             "lnk", status, retorno, "G", TAutenticacao::BASIC, false, true);
        // rfind with position 0 tests whether the message begins with the expected text.
        EXPECT_EQ(Json::parse(r)["message"].get<std::string>().rfind(c.inicio, 0), 0u) << r.substr(0, 200);
        // The bound leaves room for the members and wording around the quoted part. The log check
        // below allows twice as much because it adds two columns, the answer and its message.
        EXPECT_LT(r.size(), 2 * kMaximoCitado);
        const auto l = logs();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_LT(l[0][6].size() + l[0][7].size(), 4 * kMaximoCitado);
        // The raw answer handed back is limited too, even when the server sends far more.
        EXPECT_LE(retorno.size(), kMaximoRetorno);
    }
}

// An answer that names no link created none: the order and its history stay as they were.
TEST_F(PaymentLinkTest, ACreationAnswerWithoutLinkIsAFailureThatWritesNothing) {
    // A link needs both a usable id and an address. Null, empty, blank and missing values are
    // refused, and so are an object in place of the id and an answer with just one of the two,
    // although the status 201 reports success.
    for (const char* resposta :
         {R"({"id":null,"shortUrl":null,"price":null})", R"({"id":"","shortUrl":"","price":""})",
          R"({"id":"lnk-n","shortUrl":null,"price":"100"})",
          R"({"id":" ","shortUrl":"https://c.l/n","price":"100"})", R"({"price":"100"})",
          R"({"id":{"x":1},"shortUrl":"https://c.l/n","price":"100"})"}) {
        SCOPED_TRACE(resposta);
        novoPedido(4602);
        server_->enqueue(ScriptedReply::text(201, resposta, "application/json"));
        std::string retorno;
        EXPECT_EQ(checkout_.CriarLinkPagamento("4602", retorno),
                  "Retorno da API sem o identificador e o endereço do link de pagamento.");
        EXPECT_EQ(pedido(4602, "id_link, url_link, situacao, cartao_situacao"),
                  "lnk-4602|https://cielo.link/4602|A|P");
        EXPECT_TRUE(historico(4602).empty());
        // novoPedido does not clear this table, so the zero also depends on no other test creating
        // a link for order 4602.
        EXPECT_EQ(
            scalar(admin_.get(),
                   "SELECT count(*) FROM ordax_ven.notificacao_link_pgto WHERE sequencial_pedido = 4602"),
            "0");
    }
}
