// The postal-code lookup against a fake ISDMCep service on 127.0.0.1: found, not found, malformed
// codes, faults, the cities and postal codes it adds, and the address search.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <thread>

#include "fixture.h"
#include "integrations/cep/isdm_cep.h"
#include "integrations/cep/u_cep.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/language.h"
#include "platform/ui/scripted_interaction.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::integrations;
using namespace ordax::net::testing;
using namespace ordax::test;

namespace {

// One address in the form the service sends it, with every value as text. The test data fills it
// by position, so the order of the fields matters, and cep holds bare digits without the hyphen.
struct Item {
    std::string cod_munic, cep, endereco, uf, nome_munic, bairro;
};

// Wraps the items in the answer of the named operation. The operation's name appears in the
// opening and closing element and the number of items in the array type, so an empty list gives
// CepStruct[0] with no item, which is how "not found" is expressed. Values go in unescaped, so
// test data must not contain & or <.
std::string reply(const char* operation, const std::vector<Item>& items) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope "
        "xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><env:Body><n1:" +
        std::string(operation) +
        "Response xmlns:n1=\"urn:U_SDM-ISDMCep\" "
        "env:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<return enc:arrayType=\"n2:CepStruct[" +
        std::to_string(items.size()) + "]\" xsi:type=\"enc:Array\" xmlns:n2=\"urn:ActionWebService\">";
    for (const Item& i : items)
        s += "<item xsi:type=\"n2:CepStruct\"><cod_munic xsi:type=\"xsd:string\">" + i.cod_munic +
             "</cod_munic><cep xsi:type=\"xsd:string\">" + i.cep +
             "</cep><endereco xsi:type=\"xsd:string\">" + i.endereco +
             "</endereco><uf xsi:type=\"xsd:string\">" + i.uf + "</uf><nome_munic xsi:type=\"xsd:string\">" +
             i.nome_munic + "</nome_munic><bairro xsi:type=\"xsd:string\">" + i.bairro + "</bairro></item>";
    return s + "</return></n1:" + operation + "Response></env:Body></env:Envelope>";
}

const std::string kFault =
    "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
    "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Hash de autenticacao "
    "invalido</faultstring>"
    "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";

const Item kSe{"3550308", "01001000", "PRACA DA SE", "SP", "SAO PAULO", "SE"};
// A function instead of a constant, because the cases differ only in the code that comes back. No
// other test data here uses the state RR, so a city or code written by mistake can be told apart
// afterwards.
Item kCodigoRuim(const std::string& cep) {
    return {"1400100", cep, "RUA JAIME BRASIL", "RR", "BOA VISTA", "CENTRO"};
}
const Item kFloripa{"4205407", "88010000", "RUA FELIPE SCHMIDT", "SC", "FLORIANOPOLIS", "CENTRO"};

class CepTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite. The Qt application has to exist before the first test builds
    // a form.
    static void SetUpTestSuite() {
        qtApp();
        loadIntegrationDemoRows();
    }
    void SetUp() override {
        db_ = openSharedConnection();
        PgConn admin = connectAdmin();
        // Every test has its own server_, so the address in the settings must be written again
        // each time, before the form sends a request. The hash is the value that Consulta's test
        // later looks for in the request body.
        exec(admin.get(), "UPDATE ordax.config_ordax SET cep_ws_endereco = '" + server_.baseUrl() +
                              "/soap/ISDMCep', cep_ws_hash_aut = 'hash-de-teste'");
        // A dialog that the test did not script ends up in this callback and fails the test,
        // instead of waiting for a user.
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        // The pointer is taken before ownership moves to the UI layer. It is used to queue answers
        // and stays usable until TearDown puts the previous interaction back.
        ui_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
    }
    void TearDown() override {
        // Checked before the previous interaction returns, because ui_ is not to be used after
        // that. An answer left over means a form the test expected never opened.
        EXPECT_EQ(ui_->pendingAnswers(), 0);
        ui::setInteraction(std::move(previous_));
    }
    // Opens its own connection for each count, so it sees only what the code under test has
    // committed. The number comes back as text.
    static std::string count(const std::string& sql) {
        PgConn admin = connectAdmin();
        return scalar(admin.get(), sql);
    }
    FakeHttpServer server_;
    std::unique_ptr<db::Connection> db_;
    ui::ScriptedInteraction* ui_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
};

}  // namespace

TEST_F(CepTest, Consulta) {
    TF_CEP cep;
    struct Case {
        const char* name;
        const char* code;
        std::optional<net::testing::ScriptedReply> answer;  // none: the service must not be asked
        // 0 is found, -1 is not found or a malformed code, and 9 is an exchange that failed.
        int expected;
    };
    // The found case has to stay first, as the request checks after the loop look at the first
    // request received. The accepted form is five digits, a hyphen and three digits: 01001000,
    // 0100-1000 and 01001-0000 each miss it and end in -1 without any traffic.
    const Case cases[] = {
        {"found, city known", "01001-000", ScriptedReply::text(200, reply("ConsultaCep", {kSe}), "text/xml"),
         0},
        {"not found", "99999-999", ScriptedReply::text(200, reply("ConsultaCep", {}), "text/xml"), -1},
        {"no hyphen", "01001000", std::nullopt, -1},
        {"hyphen elsewhere", "0100-1000", std::nullopt, -1},
        {"too long", "01001-0000", std::nullopt, -1},
        {"SOAP fault", "01001-000", ScriptedReply::text(500, kFault, "text/xml"), 9},
        {"not a SOAP answer", "01001-000", ScriptedReply::text(502, "<html>Bad Gateway</html>", "text/html"),
         9},
        // The service's own code must be eight digits: anything else is a failed exchange, and
        // neither its city nor the code is written.
        {"answered code too short", "69301-000",
         ScriptedReply::text(200, reply("ConsultaCep", {kCodigoRuim("6930100")}), "text/xml"), 9},
        {"answered code too long", "69301-000",
         ScriptedReply::text(200, reply("ConsultaCep", {kCodigoRuim("6930100000")}), "text/xml"), 9},
        {"answered code not digits", "69301-000",
         ScriptedReply::text(200, reply("ConsultaCep", {kCodigoRuim("69301-00")}), "text/xml"), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps its requests across the cases, so each case compares with the number
        // before it: one more when an answer was queued, none otherwise.
        const std::size_t before = server_.requests().size();
        if (c.answer) server_.enqueue(*c.answer);
        EXPECT_EQ(cep.Consulta(c.code), c.expected);
        EXPECT_EQ(server_.requests().size(), before + (c.answer ? 1 : 0));
    }

    // Both counts look for traces of the three bad answers. The prefix 693 covers the code asked
    // for as well as 6930100, 6930100000 and 69301-00, whichever form might have been stored.
    EXPECT_EQ(count("SELECT count(*) FROM ordax_fin.cidade WHERE uf = 'RR'"), "0");
    EXPECT_EQ(count("SELECT count(*) FROM ordax_fin.cep WHERE cep LIKE '693%'"), "0");

    // The request: endpoint, action, the authentication value from the settings, the digits and
    // the session identification, RPC/encoded.
    const std::vector<RecordedRequest> requests = server_.requests();
    const RecordedRequest& first = requests.front();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, "/soap/ISDMCep");
    // An ASSERT, since the next line dereferences the pointer. The quotes are part of the header's
    // value.
    ASSERT_NE(first.header("SOAPAction"), nullptr);
    EXPECT_EQ(*first.header("SOAPAction"), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    EXPECT_NE(first.body.find("encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\""),
              std::string::npos)
        << first.body;
    EXPECT_NE(first.body.find("<pHashAut xsi:type=\"xsd:string\">hash-de-teste</pHashAut>"),
              std::string::npos)
        << first.body;
    // The hyphen is taken out on the way to the service: 01001-000 was asked for and 01001000 is
    // sent.
    EXPECT_NE(first.body.find("<cep xsi:type=\"xsd:string\">01001000</cep>"), std::string::npos)
        << first.body;
    // Only the start and the end of pInfo are compared, so what stands between them is free to
    // vary.
    EXPECT_NE(first.body.find("<pInfo xsi:type=\"xsd:string\">SR:"), std::string::npos) << first.body;
    EXPECT_NE(first.body.find("U:ordax_clerk UC:ORDAX_CLERK</pInfo>"), std::string::npos) << first.body;
}

TEST_F(CepTest, FoundCodesCompleteTheTablesOnce) {
    TF_CEP cep;
    server_.enqueue(ScriptedReply::text(200, reply("ConsultaCep", {kSe}), "text/xml"));
    ASSERT_EQ(cep.Consulta("01001-000"), 0);
    // A known city keeps its id; the postal code is added.
    EXPECT_EQ(cep.Dados.IDCidade, 3550308);
    // The service answered 01001000; the form keeps and stores the code with its hyphen, as the
    // row check below also expects.
    EXPECT_EQ(cep.Dados.CEP, "01001-000");
    EXPECT_EQ(cep.Dados.Endereco, "PRACA DA SE");
    EXPECT_EQ(cep.Dados.Municipio, "SAO PAULO");
    EXPECT_EQ(cep.Dados.Bairro, "SE");
    EXPECT_EQ(cep.Dados.UF, "SP");
    EXPECT_EQ(cep.Dados.CodigoMunicipio, "3550308");
    EXPECT_EQ(count("SELECT count(*) FROM ordax_fin.cidade WHERE descricao = 'SAO PAULO'"), "1");

    // A city the table lacks gets one id used as its id and its code; asked twice, added once.
    for (int vez = 0; vez < 2; ++vez) {
        server_.enqueue(ScriptedReply::text(200, reply("ConsultaCep", {kFloripa}), "text/xml"));
        ASSERT_EQ(cep.Consulta("88010-000"), 0);
    }
    PgConn admin = connectAdmin();
    // Comparing the whole result with a single row also proves that the second request added no
    // second city.
    EXPECT_EQ(rows(admin.get(),
                   "SELECT id_cidade = codigo, descricao, uf, codigo_municipio_ibge FROM ordax_fin.cidade "
                   "WHERE uf = 'SC'"),
              (std::vector<std::vector<std::string>>{{"t", "FLORIANOPOLIS", "SC", "4205407"}}));
    // The new id is not known beforehand, so the form's value is compared with what the table
    // holds.
    EXPECT_EQ(scalar(admin.get(), "SELECT id_cidade FROM ordax_fin.cidade WHERE uf = 'SC'"),
              std::to_string(qint64(cep.Dados.IDCidade)));
    // The third column tells whether the code points to the new city: "f" for the one in São Paulo
    // and "t" for the one in Florianópolis. With no WHERE, any extra postal code would fail the
    // comparison too.
    EXPECT_EQ(rows(admin.get(),
                   "SELECT cep, logradouro, codigo_cidade = (SELECT id_cidade FROM ordax_fin.cidade WHERE uf "
                   "= 'SC'), "
                   "bairro FROM ordax_fin.cep ORDER BY cep"),
              (std::vector<std::vector<std::string>>{{"01001-000", "PRACA DA SE", "f", "SE"},
                                                     {"88010-000", "RUA FELIPE SCHMIDT", "t", "CENTRO"}}));

    // A failure clears nothing written before and reports 9.
    server_.enqueue(ScriptedReply::text(500, kFault, "text/xml"));
    EXPECT_EQ(cep.Consulta("88010-000"), 9);
    EXPECT_EQ(count("SELECT count(*) FROM ordax_fin.cep"), "2");
}

// Two clerks confirm the same new postal code of a city the table lacks at once: clerk B has added
// both and not yet committed when clerk A asks. A waits for B, then finds B's city and code: one
// city, one code, and A is told the code was found.
TEST_F(CepTest, TwoClerksAddingTheSameNewCodeAtOnce) {
    std::unique_ptr<db::Connection> outro = openSharedConnection("ordax_clerk", "Outro_Balconista");
    // Filled by hand with what the service would answer for this code. The city's id is left
    // unset, because SincronizaCidadeCep determines it and the test compares it with A's at the
    // end.
    TDadosCEP dadosOutro;
    dadosOutro.CodigoMunicipio = "2611606";
    dadosOutro.CEP = "50010-000";
    dadosOutro.Endereco = "RUA DO BOM JESUS";
    dadosOutro.UF = "PE";
    dadosOutro.Municipio = "RECIFE";
    dadosOutro.Bairro = "RECIFE";
    // The transaction stays open after both rows are added, so they are invisible to A while still
    // standing in the way of the same insert.
    outro->startTransaction();
    SincronizaCidadeCep(*outro, dadosOutro);

    // B commits once A's session waits on a lock (or A has finished without waiting).
    std::atomic<bool> terminou{false};
    // The loop ends when A has finished, when some session in this database waits on a lock, or
    // after ten seconds. B commits in all three cases, so A cannot stay blocked for good. The
    // thread polls over its own connection, since the main thread is busy with A's.
    std::thread confirmaOutro([&] {
        PgConn admin = connectAdmin();
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!terminou && std::chrono::steady_clock::now() < limite &&
               scalar(admin.get(),
                      "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                      "AND wait_event_type = 'Lock'") == "0")
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        outro->commit();
    });
    TF_CEP cep;
    server_.enqueue(ScriptedReply::text(
        200, reply("ConsultaCep", {{"2611606", "50010000", "RUA DO BOM JESUS", "PE", "RECIFE", "RECIFE"}}),
        "text/xml"));
    const int resultado = cep.Consulta("50010-000");
    // Set before the join: if A never had to wait, the thread would otherwise go on polling until
    // its ten seconds were over.
    terminou = true;
    confirmaOutro.join();

    EXPECT_EQ(resultado, 0);
    // Equal ids show that A took over the city B had added, rather than one of its own.
    EXPECT_EQ(cep.Dados.IDCidade, dadosOutro.IDCidade);
    EXPECT_EQ(count("SELECT count(*) FROM ordax_fin.cidade WHERE uf = 'PE' AND descricao = 'RECIFE'"), "1");
    EXPECT_EQ(count("SELECT count(*) FROM ordax_fin.cep WHERE cep = '50010-000'"), "1");
}

TEST_F(CepTest, AddressSearch) {
    TF_CEP cep;
    // Replies are used in the order they are queued: this one answers the search and the next one
    // the lookup that follows when an address is chosen. The fake server does not filter, so the
    // list holds São Paulo although Florianópolis is searched for.
    server_.enqueue(ScriptedReply::text(200, reply("ConsultaEndereco", {kFloripa, kSe}), "text/xml"));
    server_.enqueue(ScriptedReply::text(200, reply("ConsultaCep", {kSe}), "text/xml"));
    // Only queued here; it runs when Pesquisa opens the form, and plays the user's part from
    // there.
    ui_->answerForm([&](ui::Form&) {
        cep.edtEnd->setText("RUA");
        cep.edtMunic->setText("FLORIANOPOLIS");
        cep.edtUf->setText("SC");
        cep.spnLimite->setValue(0);
        cep.B_Localizar->click();
        EXPECT_EQ(cep.CDS.recordCount(), 2);
        EXPECT_EQ(cep.CDS.fieldByName("Cep").asString(), "88010-000");
        // Moves to the second row, and that row is what OK takes: the result is 01001-000, not the
        // first row's 88010-000.
        cep.CDS.next();
        EXPECT_EQ(cep.CDS.fieldByName("Municipio").asString(), "SAO PAULO");
        cep.grab().save("cep_search.png");
        cep.B_OK->click();
        // The click on OK has already decided how the form closes, so the script adds no result of
        // its own.
        return ui::mrNone;
    });
    EXPECT_EQ(cep.Pesquisa(), 0);
    EXPECT_EQ(cep.Dados.CEP, "01001-000");
    const std::vector<RecordedRequest> requests = server_.requests();
    // The exact number is asserted before the elements are used, and it shows that one search and
    // one choice cost two requests.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(*requests[0].header("SOAPAction"), "\"urn:U_SDM-ISDMCep#ConsultaEndereco\"");
    // A limit of 0 is sent as it stands and not left out of the request.
    EXPECT_NE(requests[0].body.find("<limit xsi:type=\"xsd:int\">0</limit>"), std::string::npos)
        << requests[0].body;
    EXPECT_NE(requests[0].body.find("<nome_munic xsi:type=\"xsd:string\">FLORIANOPOLIS</nome_munic>"),
              std::string::npos);

    // Closed without OK.
    ui_->answerForm([&](ui::Form&) {
        cep.B_Cancela->click();
        return ui::mrNone;
    });
    // Giving up has its own result, -2, so a caller can tell it from a code that was not found
    // (-1) and a failed exchange (9). No reply is queued, as nothing may be asked.
    EXPECT_EQ(cep.Pesquisa(), -2);
}

TEST_F(CepTest, FormsFollowTheActiveLanguage) {
    // The form is built before the language changes, so the checks cover a form that already
    // exists, not just the texts a new one starts with.
    TF_CEP cep;
    EXPECT_EQ(cep.windowTitle(), "Pesquisa CEP");
    ui::setLanguage(ui::English);
    EXPECT_EQ(cep.windowTitle(), "Postal Code Search");
    EXPECT_EQ(cep.B_Localizar->text(), "&Find");
    ui::setLanguage(ui::Spanish);
    EXPECT_EQ(cep.B_Cancela->text(), "&Cancelar");
    // The language applies beyond this form, so going back to Portuguese also leaves the starting
    // state for whatever runs next. The Spanish and Portuguese captions differ by just one letter,
    // which is enough to show the switch.
    ui::setLanguage(ui::Portuguese);
    EXPECT_EQ(cep.B_Cancela->text(), "&Cancela");
}
