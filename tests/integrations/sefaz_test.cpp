// The taxpayer-registration query against a fake e-document manager on 127.0.0.1: the result and
// record for each kind of answer, the request it sends, and the day cache.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>

#include "fixture.h"
#include "integrations/cep/u_cep.h"
#include "integrations/sefaz/u_sefaz.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripted_interaction.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::integrations;
using namespace ordax::net;
using namespace ordax::net::testing;
using namespace ordax::test;
using namespace std::chrono_literals;

namespace {

// Fixture for the tests below, which run TF_SEFAZ against a fake HTTP server and the test
// database. A test stores the server's address with setEdocSettings, scripts the replies, then
// calls consulta; the outcome is read from the returned code, from XMLCadastro and from the form's
// labels. Answers are cached per CNPJ and state, so a test that repeats the same pair relies on a
// new setEdocSettings call to make the query reach the server again.
class SefazTest : public ::testing::Test {
  protected:
    // Runs once, before the first SetUp: Qt needs its application object before any widget exists,
    // and TF_SEFAZ is a form with labels and buttons.
    static void SetUpTestSuite() {
        qtApp();
        loadIntegrationDemoRows();
    }
    // Each test gets a new form, so the last record and changed HTTP options, such as a trusted CA
    // file or a short time limit, do not leak into the next test. The two-second limits keep a
    // query that gets no reply from stalling the run.
    void SetUp() override {
        db_ = openSharedConnection();
        sefaz_ = std::make_unique<TF_SEFAZ>();
        sefaz_->opcoesHttp().connectTimeout = 2000ms;
        sefaz_->opcoesHttp().totalTimeout = 2000ms;
    }
    // The settings hold host and port apart, so the base URL is cut at its last colon, the one
    // before the port; the colon after the scheme stays.
    void pointAt(const FakeHttpServer& server, const std::string& grupo = "MATRIZ") {
        setEdocSettings(server.baseUrl().substr(0, server.baseUrl().rfind(':')),
                        std::to_string(server.port()), grupo);
    }
    // The defaults name one CNPJ and state, with the CNPJ punctuated as a user would type it. The
    // cache stores it in that same form, as DayCache checks.
    int consulta(const char* cnpj = "11.222.333/0001-81", const char* uf = "SP") {
        return sefaz_->ConsultaCNPJ(1, QString::fromUtf8(cnpj), QString::fromUtf8(uf));
    }
    // Members are destroyed in reverse order of declaration, so the form goes first, while the
    // connection is still open. Keep db_ above sefaz_.
    std::unique_ptr<db::Connection> db_;
    std::unique_ptr<TF_SEFAZ> sefaz_;
};

}  // namespace

TEST_F(SefazTest, AnswersOfTheManagerGiveTheirResult) {
    const std::string html =
        "<html><head><title>500 Internal Server Error</title></head><body>Erro</body></html>";
    // The last three fields are what the record must hold afterwards: the answer's status code,
    // the registration's own status and the name. They are empty where the answer gives no such
    // value.
    struct Case {
        const char* name;
        ScriptedReply reply;
        int expected;
        QString situacaoRetorno;
        QString situacaoCadastro;
        QString nome;
    };
    // The cases with several registrations pin down which one is taken. The results fit a scan
    // that stops at the first entry that is active or is the client's own, 110042490114, and
    // otherwise keeps the last. So PRIMEIRA wins although the client's entry follows it, DO
    // CLIENTE wins over the active DEPOIS after it, and ULTIMA is left when nothing matches.
    const Case cases[] = {
        {"active", ScriptedReply::text(200, answer111("1")), kAtivo, "111", "1",
         "MERCADO BOM PRECO & CIA LTDA"},
        {"not active", ScriptedReply::text(200, answer111("0")), kInativo, "111", "0",
         "MERCADO BOM PRECO & CIA LTDA"},
        {"several, first active",
         ScriptedReply::text(
             200, answer112(infCad("1", "111", "PRIMEIRA") + infCad("0", "110042490114", "SEGUNDA"))),
         kAtivo, "112", "1", "PRIMEIRA"},
        {"several, the client's registration not active",
         ScriptedReply::text(
             200, answer112(infCad("0", "999", "OUTRA") + infCad("0", "110042490114", "DO CLIENTE") +
                            infCad("1", "888", "DEPOIS"))),
         kInativo, "112", "0", "DO CLIENTE"},
        {"several, no match and none active",
         ScriptedReply::text(200,
                             answer112(infCad("0", "777", "OUTRA") + infCad("2", "888", "ULTIMA", false))),
         kInativo, "112", "2", "ULTIMA"},
        {"several without any registration", ScriptedReply::text(200, answer112("")), kNaoConsultado, "112",
         "", ""},
        {"not a taxpayer",
         ScriptedReply::text(200,
                             "<retConsCad><infCons><cStat>259</cStat><xMotivo>Rejeicao: CNPJ da consulta nao "
                             "cadastrado como contribuinte na UF</xMotivo></infCons></retConsCad>"),
         kSemCadastro, "259", "", ""},
        {"HTML error page", ScriptedReply::text(500, html, "text/html"), kNaoConsultado, "", "", ""},
        {"registry-like body with a client error", ScriptedReply::text(404, answer111("1")), kNaoConsultado,
         "", "", ""},
        {"registry-like body with a server error", ScriptedReply::text(503, answer111("0")), kNaoConsultado,
         "", "", ""},
        {"empty body", ScriptedReply::text(200, ""), kNaoConsultado, "", "", ""},
        {"manager exception",
         ScriptedReply::text(200, "EspdManNFeException|Falha ao consultar a SEFAZ; tente depois|EXCEPTION"),
         kNaoConsultado, "", "", ""},
    };
    FakeHttpServer server;
    pointAt(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case because all of them ask for the same CNPJ and state: an answer
        // left in the cache by one case would serve the next, and its scripted reply would never
        // be fetched.
        setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
        server.enqueue(c.reply);
        EXPECT_EQ(consulta(), c.expected);
        const TXMLCadastro& r = sefaz_->XMLCadastro;
        // An error status is no answer: its page is not kept as the registry's file.
        EXPECT_EQ(r.XML.toStdString(), c.reply.status < 400 ? c.reply.body : "");
        EXPECT_EQ(r.SituacaoRetorno, c.situacaoRetorno);
        EXPECT_EQ(r.SituacaoCadastro, c.situacaoCadastro);
        EXPECT_EQ(r.Nome, c.nome);
    }
    // One request per case proves that none of the results above came from the cache.
    EXPECT_EQ(server.requests().size(), std::size(cases));

    // The record of a single registration: decoded texts, the postal code with its hyphen.
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
    server.enqueue(ScriptedReply::text(200, answer111("1")));
    ASSERT_EQ(consulta(), kAtivo);
    // A reference to the form's own record, so these checks must come before the next query
    // overwrites it.
    const TXMLCadastro& r = sefaz_->XMLCadastro;
    EXPECT_EQ(r.MotivoRetorno, "Consulta cadastro com uma ocorrencia");
    EXPECT_EQ(r.CNPJ, "11222333000181");
    EXPECT_EQ(r.IE, "110042490114");
    EXPECT_EQ(r.Fantasia, "FANTASIA 110042490114");
    EXPECT_EQ(r.Endereco, "RUA DAS FLORES, SALA 2");
    EXPECT_EQ(r.Numero, "100");
    EXPECT_EQ(r.Bairro, "CENTRO");
    EXPECT_EQ(r.Cidade, "SAO PAULO");
    EXPECT_EQ(r.CEP, "01001-000");
    EXPECT_EQ(r.UF, "SP");
    EXPECT_EQ(r.RegimeApuracao, "NORMAL - REGIME PERIODICO DE APURACAO");
    EXPECT_EQ(r.CNAE, "4711302");
    EXPECT_EQ(sefaz_->L_nome->text(), "MERCADO BOM PRECO & CIA LTDA");
    // The label joins street, number, district and city, with the state after a hyphen.
    EXPECT_EQ(sefaz_->R_endereco1->text(), "RUA DAS FLORES, SALA 2 100 CENTRO SAO PAULO-SP");
    EXPECT_EQ(sefaz_->L_cep->text(), "01001-000");

    // The manager's own failure: its text without the markers, never cached.
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
    // The failure comes with status 200, so only the body tells it from an answer. Of the three
    // parts between the bars the middle one is kept, and its semicolon is dropped.
    server.enqueue(
        ScriptedReply::text(200, "EspdManNFeException|Falha ao consultar; tente depois|EXCEPTION"));
    EXPECT_EQ(consulta(), kNaoConsultado);
    EXPECT_EQ(sefaz_->XMLCadastro.MotivoRetorno, "Falha ao consultar tente depois");
    // The count is zero only if the settings call above also removed the active answer stored just
    // before.
    PgConn admin = connectAdmin();
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM ordax.cache_cadastro"), "0");
}

TEST_F(SefazTest, CityByCodeWhenTheAnswerHasNoName) {
    FakeHttpServer server;
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
    // A lone hyphen as the city name counts as no name, so the city comes from the municipality
    // code: 3550308 gives SAO PAULO.
    const std::string semNome =
        "<infCad><IE>1</IE><UF>SP</UF><cSit>1</cSit><xNome>A</xNome><ender><xLgr>R</xLgr><cMun>3550308</cMun>"
        "<xMun>-</xMun><CEP>01001000</CEP></ender></infCad>";
    // This code has no known city. The field must stay empty, and the query must still succeed as
    // active.
    const std::string codigoDesconhecido =
        "<infCad><IE>1</IE><UF>SP</UF><cSit>1</cSit><xNome>A</xNome><ender><xLgr>R</xLgr><cMun>9999999</cMun>"
        "</ender></infCad>";
    server.enqueue(ScriptedReply::text(200, answer111("1", semNome)));
    ASSERT_EQ(consulta(), kAtivo);
    EXPECT_EQ(sefaz_->XMLCadastro.Cidade, "SAO PAULO");
    server.enqueue(ScriptedReply::text(200, answer111("1", codigoDesconhecido)));
    // Another CNPJ and state, so the answer cached by the first query cannot serve this one.
    ASSERT_EQ(consulta("44.555.666/0001-13", "GO"), kAtivo);
    EXPECT_EQ(sefaz_->XMLCadastro.Cidade, "");
}

TEST_F(SefazTest, TransportFailuresCountAsNotChecked) {
    // Time-out: the manager answers after the client's limit.
    {
        FakeHttpServer server;
        setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
        // The reply is delayed 1500 ms against a limit of 300 ms, a gap wide enough that a slow
        // machine does not change the outcome. The limit is put back below for the rest of the
        // test.
        sefaz_->opcoesHttp().totalTimeout = 300ms;
        ScriptedReply slow = ScriptedReply::text(200, answer111("1"));
        slow.delay = 1500ms;
        server.enqueue(slow);
        EXPECT_EQ(consulta(), kNaoConsultado);
        EXPECT_EQ(sefaz_->XMLCadastro.XML, "");
        EXPECT_FALSE(sefaz_->XMLCadastro.MotivoRetorno.isEmpty());
        EXPECT_EQ(sefaz_->XMLCadastro.MotivoRetorno.indexOf("edoc-secret"), -1);
        sefaz_->opcoesHttp().totalTimeout = 2000ms;
    }
    // Refused connection: nobody listens on the port any more.
    int closedPort = 0;
    {
        // A port that was just in use and then released is a valid number with no listener behind
        // it, so the connection is refused instead of timing out.
        FakeHttpServer gone;
        closedPort = gone.port();
    }
    setEdocSettings("http://127.0.0.1", std::to_string(closedPort));
    EXPECT_EQ(consulta(), kNaoConsultado);
    EXPECT_FALSE(sefaz_->XMLCadastro.MotivoRetorno.isEmpty());

    // A certificate the client does not trust.
    {
        FakeHttpServer tls(FakeHttpServer::Options{.tls = true});
        setEdocSettings("https://127.0.0.1", std::to_string(tls.port()));
        // The first attempt ends before any request is sent, so this reply stays queued and serves
        // the second attempt, once the CA file is set.
        tls.enqueue(ScriptedReply::text(200, answer111("1")));
        EXPECT_EQ(consulta(), kNaoConsultado);
        EXPECT_TRUE(tls.requests().empty());
        // Trusted, the same server answers.
        sefaz_->opcoesHttp().caFile = tls.caFile();
        EXPECT_EQ(consulta(), kAtivo);
        // A host written without a scheme is reached over TLS too.
        setEdocSettings("127.0.0.1", std::to_string(tls.port()));
        // The status differs from the previous answer, so an inactive result can only come from
        // this new request.
        tls.enqueue(ScriptedReply::text(200, answer111("0")));
        EXPECT_EQ(consulta(), kInativo);
    }
    // A plain server behind a host without a scheme: never asked in clear.
    {
        FakeHttpServer plain;
        setEdocSettings("127.0.0.1", std::to_string(plain.port()));
        // An active reply is waiting, so a query sent in clear would show up both in the result
        // and in the request list.
        plain.enqueue(ScriptedReply::text(200, answer111("1")));
        EXPECT_EQ(consulta(), kNaoConsultado);
        EXPECT_TRUE(plain.requests().empty());
    }
    // No settings for the company.
    setEdocSettings("", "");
    EXPECT_EQ(consulta(), kNaoConsultado);
    EXPECT_EQ(sefaz_->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    EXPECT_EQ(sefaz_->XMLCadastro.XML, "");
}

TEST_F(SefazTest, RequestCarriesPathHeadersAndEncodedQuery) {
    FakeHttpServer server;
    // The values are chosen to break careless encoding: a raw ampersand in the group would start a
    // new parameter, and the password contains characters that have a meaning in URLs.
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()), "MATRIZ & FILIAL/1", "edoc user",
                    "p@ss:w#rd");
    server.enqueue(ScriptedReply::text(200, answer111("1")));
    ASSERT_EQ(consulta("11.222.333/0001-81", "SP"), kAtivo);
    const std::vector<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& r = requests[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/ManagerAPIWeb/nfe/conscad");
    // Two CNPJs travel in the query: cnpj is the asking company's, digits only, and CNPJConsCad is
    // the one being looked up, punctuated as it was passed in.
    EXPECT_EQ(r.rawQuery,
              "grupo=MATRIZ%20%26%20FILIAL%2F1&cnpj=12345678000195&CNPJConsCad=11.222.333%2F0001-81&UF=SP");
    EXPECT_EQ(r.queryValue("CNPJConsCad"), "11.222.333/0001-81");
    // header gives a null pointer for a missing header, so each one is asserted before it is read.
    ASSERT_NE(r.header("encode"), nullptr);
    EXPECT_EQ(*r.header("encode"), "true");
    ASSERT_NE(r.header("cnpj"), nullptr);
    EXPECT_EQ(*r.header("cnpj"), "12345678000195");
    ASSERT_NE(r.header("grupo"), nullptr);
    // The header carries the group as it is; only the query string is percent-encoded.
    EXPECT_EQ(*r.header("grupo"), "MATRIZ & FILIAL/1");
    ASSERT_NE(r.header("Authorization"), nullptr);
    // Basic authentication splits the decoded text at its first colon, so the colon inside the
    // password does no harm.
    EXPECT_EQ(*r.header("Authorization"), "Basic " + base64Encode("edoc user:p@ss:w#rd"));
}

TEST_F(SefazTest, DayCache) {
    FakeHttpServer server;
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
    PgConn admin = connectAdmin();
    // An old row of two days ago goes with the next write.
    exec(admin.get(),
         "INSERT INTO ordax.cache_cadastro (cnpj, uf, xml, data) VALUES "
         "('00.000.000/0001-00', 'SP', '<cStat>111</cStat>', date_trunc('day', localtimestamp) - interval '2 "
         "days')");

    server.enqueue(ScriptedReply::text(200, answer111("1")));
    ASSERT_EQ(consulta(), kAtivo);
    // Compares the whole table: the new row is there and the two-day-old one is gone.
    EXPECT_EQ(rows(admin.get(), "SELECT cnpj, uf FROM ordax.cache_cadastro"),
              (std::vector<std::vector<std::string>>{{"11.222.333/0001-81", "SP"}}));

    // The second query of the day is answered from the cache, also in another instance.
    TF_SEFAZ outro;
    // No reply is queued for this query; the unchanged request count shows that it never reached
    // the server.
    EXPECT_EQ(outro.ConsultaCNPJ(1, "11.222.333/0001-81", "SP"), kAtivo);
    EXPECT_EQ(outro.XMLCadastro.Nome, "MERCADO BOM PRECO & CIA LTDA");
    EXPECT_EQ(server.requests().size(), 1u);
    // Another state is another query.
    server.enqueue(ScriptedReply::text(200, answer111("0")));
    EXPECT_EQ(consulta("11.222.333/0001-81", "PR"), kInativo);
    EXPECT_EQ(server.requests().size(), 2u);

    // 23 hours old: still used; 25 hours old: asked again and replaced.
    exec(admin.get(), "UPDATE ordax.cache_cadastro SET data = localtimestamp(0) - interval '23 hours'");
    // The last reply fetched was inactive, for PR. An active result here is therefore the stored
    // SP answer.
    EXPECT_EQ(consulta(), kAtivo);
    EXPECT_EQ(server.requests().size(), 2u);
    exec(admin.get(), "UPDATE ordax.cache_cadastro SET data = localtimestamp(0) - interval '25 hours'");
    // The stored SP answer is active and this one inactive, so the result shows which of them was
    // used.
    server.enqueue(ScriptedReply::text(200, answer111("0")));
    EXPECT_EQ(consulta(), kInativo);
    EXPECT_EQ(server.requests().size(), 3u);
    // A count of one shows that the stale row was replaced and not joined by a second.
    EXPECT_EQ(
        scalar(admin.get(),
               "SELECT count(*) FROM ordax.cache_cadastro WHERE cnpj = '11.222.333/0001-81' AND uf = 'SP'"),
        "1");

    // An answer over 4000 characters is used but not kept.
    exec(admin.get(), "DELETE FROM ordax.cache_cadastro");
    // The padding goes between two elements, where it adds length without changing a value. One
    // character over the limit tests the boundary itself. The answer must be shorter than 4001
    // characters to begin with, or the unsigned subtraction would wrap.
    std::string longo = answer111("1");
    longo.insert(longo.find("</infCons>"), std::string(4001 - longo.size(), ' '));
    ASSERT_EQ(longo.size(), 4001u);
    server.enqueue(ScriptedReply::text(200, longo));
    EXPECT_EQ(consulta(), kAtivo);
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM ordax.cache_cadastro"), "0");
}

// The manual query: the state picked from the list, the registry's address or the postal code's.
TEST_F(SefazTest, ManualQueryOffersThePostalCodeAddress) {
    // A prompt the script does not expect is reported as a test failure through this callback.
    auto scripted = std::make_unique<ui::ScriptedInteraction>(
        [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
    // Ownership moves to setInteraction on the next line, so this raw pointer is valid only until
    // the previous interaction is restored at the end. The variable may share its name with the
    // namespace because lookup before :: ignores variables.
    ui::ScriptedInteraction* ui = scripted.get();
    auto previous = ui::setInteraction(std::move(scripted));
    std::vector<std::string> errors;
    // The sink refers to the local errors vector, so it must be taken out before the test returns.
    auto previousSink = ui::setErrorSink([&](std::exception_ptr) { errors.push_back("error"); });

    FakeHttpServer server;
    setEdocSettings("http://127.0.0.1", std::to_string(server.port()));
    PgConn admin = connectAdmin();
    // The postal-code service is pointed at the same fake server under its own path, so one
    // handler answers both services.
    exec(admin.get(), "UPDATE ordax.config_ordax SET cep_ws_endereco = '" + server.baseUrl() +
                          "/cep', cep_ws_hash_aut = 'h'");
    // The item has street, district, city and state but no house number, which is why the number
    // is expected to be empty once this address is chosen.
    const std::string cepReply =
        "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><env:Body><n1:ConsultaCepResponse "
        "xmlns:n1=\"urn:U_SDM-ISDMCep\">"
        "<return enc:arrayType=\"n2:CepStruct[1]\" xsi:type=\"enc:Array\" "
        "xmlns:n2=\"urn:ActionWebService\"><item xsi:type=\"n2:CepStruct\">"
        "<cod_munic>3550308</cod_munic><cep>01001000</cep><endereco>PRACA DA "
        "SE</endereco><uf>SP</uf><nome_munic>SAO PAULO</nome_munic>"
        "<bairro>SE</bairro></item></return></n1:ConsultaCepResponse></env:Body></env:Envelope>";
    // A handler in place of queued replies, because the form calls two services and the answer
    // must depend on the request, not on the order of calls. Any state but SP gets an empty body,
    // which counts as not checked.
    server.setHandler([&](const RecordedRequest& r) {
        if (r.path == "/cep") return ScriptedReply::text(200, cepReply, "text/xml");
        if (r.queryValue("UF") == "SP") return ScriptedReply::text(200, answer111("0"));
        return ScriptedReply::text(200, "");
    });

    // Queued before the form is opened; the script runs while ConsultaNovoCNPJ is showing it.
    ui->answerForm([&](ui::Form&) {
        sefaz_->cmbUF->setCurrentText("SP");
        sefaz_->cxButton1->click();
        EXPECT_TRUE(sefaz_->Panel1->isVisible());
        // Built as street, district, city and state, with no number: the first SE ends the street
        // name and the second is the district.
        EXPECT_EQ(sefaz_->R_endereco2->text(), "PRACA DA SE SE SAO PAULO-SP");
        EXPECT_EQ(sefaz_->LProgresso->text(), "Escolha o endereço e clique em \"Confirmar\".");
        sefaz_->grab().save("sefaz_manual.png");
        // Choosing the second address must replace the registry's in the record, as the checks
        // after the query show.
        sefaz_->R_endereco2->setChecked(true);
        sefaz_->b_confirmar->click();
        return ui::mrNone;
    });
    // The registration status still comes from the registry; only the address is taken from the
    // postal-code service.
    EXPECT_EQ(sefaz_->ConsultaNovoCNPJ(1, "11.222.333/0001-81"), kInativo);
    EXPECT_EQ(sefaz_->XMLCadastro.Endereco, "PRACA DA SE");
    EXPECT_EQ(sefaz_->XMLCadastro.Numero, "");
    EXPECT_EQ(sefaz_->XMLCadastro.Cidade, "SAO PAULO");
    EXPECT_EQ(sefaz_->XMLCadastro.CEP, "01001-000");

    // No usable answer: asked whether to try again; No closes the form.
    ui->answerForm([&](ui::Form&) {
        sefaz_->cmbUF->setCurrentText("PR");
        sefaz_->cxButton1->click();
        return ui::mrNone;
    });
    // Answers the question that follows the failed query. Without a scripted answer here the
    // prompt would be unexpected.
    ui->answer(ui::mrNo);
    EXPECT_EQ(sefaz_->ConsultaNovoCNPJ(1, "11.222.333/0001-81"), kNaoConsultado);
    EXPECT_EQ(ui->last().text, "Deseja efetuar nova consulta?");
    // Nothing left over means that the form and the question both really appeared.
    EXPECT_EQ(ui->pendingAnswers(), 0);
    EXPECT_TRUE(errors.empty());
    ui::setErrorSink(previousSink);
    // Destroys the scripted interaction, so ui must not be used after this line.
    ui::setInteraction(std::move(previous));
}
