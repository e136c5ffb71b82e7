// Trip monitoring over a real database and a fake monitoring service on 127.0.0.1: the trip
// message built from a small fixture of manifests, sending and cancelling with every outcome, the
// copies kept on the manifest row, and the export to a file. The suite runs in São Paulo time
// (see CMakeLists.txt), so the copies' local times differ from the UTC instants on the wire.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "fixture.h"
#include "integrations/monitoring/u_integracao_monitoramento.h"
#include "platform/db/format.h"
#include "platform/net/testing/fake_http_server.h"
#include "platform/soap/message.h"
#include "platform/ui/num_edit.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::integrations;
using namespace ordax::net::testing;
using namespace ordax::test;

namespace {

// Both values are distinctive enough that finding one in a copy, a message or a row means the
// credential itself got there. expectNoCredentials relies on this.
const std::string kLogin = "usuario.secreto.ravex";
const std::string kSenha = "s3nha-Secreta-Ravex";
// Begins with a double quote because the SOAPAction header carries a quoted value. Each use
// appends the operation name and the closing quote.
const std::string kVendorAction = "\"http://ws.sivirafull.com.br/SiviraFullWebService/";

// Manifests of the fixture:
//  5001  orders of client 70 with and without delivery location 800, client 71 at location 800,
//        client 72 whose invoice was cancelled
//  5002  master: its own invoice is not sent; its transshipment child 5003 is; 5004 names it as
//        master but is no transshipment
//  5005  orders not yet invoiced
//  5006  without sales region (no header)
//  5007  one invoice of 1234.55 with one line, delivery at 10:00
//  5008  one invoice whose lines show the item weight rules
//  5009  one invoice with 256 lines
const char* const kFixture = R"SQL(
UPDATE ordax_fis.empresa SET cgc = '01.234.567/0001-89', cep = '01001-000' WHERE codigo_empresa = 1;
INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES (1, 3550308, 'SAO PAULO', 'SP', 3550308);
INSERT INTO ordax_fin.cep (cep, codigo_cidade) VALUES ('01001-000', 3550308);
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (7, 'LITORAL');
INSERT INTO ordax_ven.entidade (id_entidade, descricao) VALUES (900, 'JOSE');
INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (90, 'JOSE MOTORISTA', 900);
INSERT INTO ordax_pec.pesagem (id_pesagem, codigo_empresa, peso_bruto) VALUES (9001, 1, 12345.678);
UPDATE ordax_ven.parametros SET temperatura_minima = -18, temperatura_maxima = -12, tipo_monitoramento = 'REFRIGERADO',
       codigo_cancelamento = '99' WHERE codigo_empresa = 1;
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, cgc, endereco, numero, bairro, cidade, latitude, longitude) VALUES
  (70, 'MERCADO SETENTA', '70.000.000/0001-70', 'RUA A', '7', 'CENTRO', 'SANTOS', -23.5, -46.25),
  (71, 'ACOUGUE SETENTA E UM', '71.000.000/0001-71', 'RUA B', '71', 'GONZAGA', 'SANTOS', NULL, NULL),
  (72, 'CLIENTE CANCELADO', '72.000.000/0001-72', 'RUA C', '72', 'CENTRO', 'SANTOS', 0, 0);
INSERT INTO ordax_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local, endereco, numero, bairro,
    cidade, latitude, longitude) VALUES (800, 70, 'CD-800', 'AV PORTO', '800', 'ESTUFA', 'SANTOS', -23.9, -46.3);
INSERT INTO ordax_fin.representante (codigo_representante, razao_social, fone, e_mail) VALUES
  (31, 'ANA REPRESENTANTE', '(13) 3222-1010', 'ana@rep.exemplo');
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_regiao_venda, sequencial_transportadora,
    codigo_motorista, placa_veiculo, id_pesagem, possui_romaneio_transbordo, transbordo_carga, sequencial_romaneio_mestre) VALUES
  (5001, 1, 7, 10, 90, 'ABC1D23', NULL, 0, 0, NULL), (5002, 1, 7, 10, 90, 'XYZ9K87', 9001, 1, 0, NULL),
  (5003, 1, 7, 10, 90, 'XYZ9K87', NULL, 0, 1, 5002), (5004, 1, 7, 10, 90, 'XYZ9K87', NULL, 0, 0, 5002),
  (5005, 1, 7, 10, 90, 'ABC1D23', NULL, 0, 0, NULL), (5006, 1, NULL, 10, 90, 'ABC1D23', NULL, 0, 0, NULL),
  (5007, 1, 7, 10, 90, 'ABC1D23', NULL, 0, 0, NULL), (5008, 1, 7, 10, 90, 'ABC1D23', NULL, 0, 0, NULL),
  (5009, 1, 7, 10, 90, 'ABC1D23', NULL, 0, 0, NULL);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, codigo_cliente, sequencial_local_entrega,
    codigo_representante, data_entrega, ordem_carregamento) VALUES
  (601, 1, 5001, 70, NULL, 31, '2026-12-18 09:00', 2), (602, 1, 5001, 70, 800, 31, '2026-12-18 08:00', 1),
  (603, 1, 5001, 71, 800, 31, NULL, 4), (604, 1, 5001, 72, NULL, 31, '2026-12-18 09:00', 5),
  (611, 1, 5002, 70, NULL, 31, '2026-12-18 09:00', 1), (612, 1, 5003, 71, NULL, 31, '2026-12-18 09:00', 3),
  (613, 1, 5004, 72, NULL, 31, '2026-12-18 09:00', 1), (621, 1, 5005, 70, NULL, 31, '2026-12-18 09:00', 1),
  (671, 1, 5007, 71, NULL, NULL, '2026-12-18 10:00', 1), (681, 1, 5008, 70, NULL, 31, '2026-12-18 09:00', 1),
  (691, 1, 5009, 70, NULL, 31, '2026-12-18 09:00', 1);
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao, nota_saida, serie,
    data_saida, peso_bruto, peso_liquido, valor_total, observacoes_corpo, observacoes_adicionais) VALUES
  (7001, 5001, 601, 'I', 9001, '1', '2026-12-17 18:00', 100.5, 95, 1234.56, 'CORPO', 'ADICIONAIS'),
  (7002, 5001, 602, 'I', 9002, '1', '2026-12-17 18:00', 50, 48, 1000.00, NULL, NULL),
  (7003, 5001, 603, 'I', 9003, '1', '2026-12-18 11:30', 25.25, 24, 234.54, NULL, NULL),
  (7004, 5001, 604, 'C', 9004, '1', '2026-12-17 18:00', 10, 9, 99, NULL, NULL),
  (7011, 5002, 611, 'I', 9011, '1', '2026-12-17 18:00', 10, 9, 100, NULL, NULL),
  (7012, 5003, 612, 'I', 9012, '1', '2026-12-17 18:00', 20, 19, 200, NULL, NULL),
  (7013, 5004, 613, 'I', 9013, '1', '2026-12-17 18:00', 30, 29, 300, NULL, NULL),
  (7071, 5007, 671, 'I', 9071, '2', '2026-12-17 18:00', 0.05, 0.04, 1234.55, 'A & B <frios>', NULL),
  (7081, 5008, 681, 'I', 9081, '1', '2026-12-17 18:00', 150, 140, 5000, NULL, NULL),
  (7091, 5009, 691, 'I', 9091, '1', '2026-12-17 18:00', 10, 10, 10, NULL, NULL);
INSERT INTO ordax_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'QUILOGRAMA'), ('CX', 'CAIXA');
INSERT INTO ordax_ven.embalagem (codigo_embalagem, descricao, peso) VALUES (1, 'CAIXA', 0.5);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, tipo_classificacao,
    unidades_embalagem, peso_embalagem_individual, peso_embalagem_coletiva, tara_producao) VALUES
  (1, 1, 'P1 COM LOTES', 'KG', 'CAR', 10, 0.01, 0.15, 0.2), (2, 2, 'P2 EMBARQUE B', 'KG', 'CAR', 10, 0.01, 0.15, 0.2),
  (3, 3, 'P3 SEM LOTE', 'KG', 'CAR', 10, 0.01, 0.15, 0.2), (4, 4, 'P4 CCO', 'CX', 'CCO', 10, 0.01, 0.15, 0.2),
  (5, 5, 'P5 LOTE SEM TARA', 'KG', 'CAR', 8, 0.02, 0.1, 0.2);
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, codigo_embalagem,
    modo_embarque, quantidade_peso, quantidade_peso_bruto, quantidade_faturar) VALUES
  (6711, 671, 3, 1, 'P', 2.5, NULL, 1),
  (6811, 681, 1, 1, 'P', 10, NULL, 2), (6812, 681, 2, 1, 'B', 50, 55.5, 5), (6813, 681, 3, 1, 'P', 20, NULL, 3),
  (6814, 681, 4, 1, 'P', 30, NULL, 3), (6815, 681, 5, 1, 'P', 12, NULL, 1);
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, data_producao, data_validade, quantidade, tara_total) VALUES
  (1, '2026-12-10 06:00', ordax.sysdate() + interval '10 days 12 hours', 10, 0.5),
  (2, '2026-12-08 06:00', ordax.sysdate() + interval '20 days', 10, 0.25),
  (3, '2026-12-11 06:00', ordax.sysdate() + interval '5 days 12 hours', NULL, NULL);
INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido, id_lote_entrada, peso) VALUES
  (1, 6811, 1, 4), (2, 6811, 2, 6), (3, 6815, 3, 12);
INSERT INTO ordax_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, codigo_produto, codigo_unidade_medida,
    quantidade, peso, valor_unitario) VALUES
  (1, 7071, 3, NULL, 2.5, 2.5, 493.82),
  (11, 7081, 1, 'CX', 2, 10, 30), (12, 7081, 2, NULL, 5, 50, 31), (13, 7081, 3, NULL, 3, 20, 32),
  (14, 7081, 4, NULL, 3, 30, 33), (15, 7081, 5, NULL, 1, 12, 34);
INSERT INTO ordax_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, codigo_produto, quantidade, peso,
    valor_unitario) SELECT 1000 + n, 7091, 3, 1, 1, 1 FROM generate_series(1, 256) n;
)SQL";

// The operation's name forms both wrapper elements, such as ImportarViagemResponse around
// ImportarViagemResult, so one builder serves sending and cancelling. The message is inserted
// unescaped and must be valid XML text. The identifier is fixed to 5007, the manifest that most
// tests send.
std::string reply(const char* operation, int id, const std::string& mensagem) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
           "<soap:Body><" +
           std::string(operation) + "Response xmlns=\"http://ws.sivirafull.com.br/SiviraFullWebService\"><" +
           operation + "Result><Id>" + std::to_string(id) + "</Id><Mensagem>" + mensagem +
           "</Mensagem><Identificador>5007</Identificador></" + operation + "Result></" + operation +
           "Response></soap:Body></soap:Envelope>";
}

ScriptedReply soapReply(const std::string& body) {
    return ScriptedReply::text(200, body, "text/xml; charset=utf-8");
}

// SOAP 1.1 over HTTP sends a fault with status 500, so the sender has to look into the body to
// find the fault text. The "http 500" case below uses the same status with an empty body.
ScriptedReply fault(const std::string& text) {
    return ScriptedReply::text(
        500,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
        "<faultcode>soap:Server</faultcode><faultstring>" +
            text + "</faultstring></soap:Fault></soap:Body></soap:Envelope>",
        "text/xml; charset=utf-8");
}

// The word NULL passes through unquoted and so becomes an SQL null; any other text is quoted with
// its apostrophes doubled. This is how a case leaves a setting out, and also why the text NULL
// itself cannot be stored.
std::string q(const std::string& v) {
    if (v == "NULL") return v;
    std::string out = "'";
    for (char ch : v) out += ch == '\'' ? std::string("''") : std::string(1, ch);
    return out + "'";
}

// The company's monitoring settings; "NULL" leaves one out.
void settings(const std::string& usa, const std::string& layout, const std::string& url,
              const std::string& login, const std::string& senha) {
    // usa goes in without quotes, so "1", "0" and "NULL" each work as they stand. The other four
    // go through q.
    PgConn admin = connectAdmin();
    exec(admin.get(), "UPDATE ordax_ven.parametros SET utiliza_monitoramento_viagem = " + usa +
                          ", layout_integracao = " + q(layout) + ", web_service_url = " + q(url) +
                          ", web_service_usuario = " + q(login) + ", web_service_senha = " + q(senha) +
                          " WHERE codigo_empresa = 1");
}

std::string str(const QString& s) {
    return s.toStdString();
}

// A delivery as the table compares it: sequence, code, the invoice numbers, weight and value.
std::string resumo(const ravex::Viagem& v) {
    // Deliveries are joined by "; " and invoice numbers by ",", in the order the trip holds them,
    // so the comparison covers order too. Weight and value are dereferenced without a check, so
    // each delivery passed in must have both set.
    std::string out;
    for (std::size_t e = 0; e < v.Entregas().size(); ++e) {
        const ravex::Entrega& en = *v.Entregas()[e];
        if (!out.empty()) out += "; ";
        out += std::to_string(en.Sequencia()) + "|" + en.Codigo() + "|";
        for (std::size_t n = 0; n < en.NotasFiscais().size(); ++n)
            out += (n ? "," : "") + en.NotasFiscais()[n]->Numero();
        out += "|" + en.Peso()->toString() + "|" + en.Valor()->toString();
    }
    return out;
}

// Reads every column, so a credential stored anywhere on the row is found, even in a column added
// later. The 0x1f separator keeps the end of one value and the start of the next from forming a
// false match. With no matching row the result is empty, which the export test uses as its proof
// that no copy was stored.
std::string rowText(const std::string& where) {
    PgConn admin = connectAdmin();
    std::string all;
    for (const auto& row : rows(admin.get(), "SELECT * FROM ordax_ven.romaneio WHERE " + where))
        for (const auto& v : row) all += v + "\x1f";
    return all;
}

// The fixture rows are loaded once for the suite, while the session, fake server, settings and
// manifest outcomes are renewed for each test. A test that changes other rows or the table
// structure must put them back itself, since later tests use the same database.
class MonitoringTest : public ::testing::Test {
  protected:
    // Runs once because the rows have fixed keys, and loading them again would collide. The Qt
    // application comes first, ahead of the tests that use Qt classes and a screen control.
    static void SetUpTestSuite() {
        qtApp();
        PgConn admin = connectAdmin();
        exec(admin.get(), kFixture);
    }
    void SetUp() override {
        db_ = openSharedConnection();
        // The options are shared by the whole process and changed through the returned reference.
        // One second keeps the time-out case short, and that case takes its delay from this value.
        OpcoesTransporteMonitoramento().totalTimeout = std::chrono::milliseconds(1000);
        url_ = server_.baseUrl() + "/SiviraFullWebService.asmx";
        settings("1", "R", url_, kLogin, kSenha);
        // Without a WHERE clause the update clears the outcome of every manifest. A status or copy
        // left by one test would otherwise look like the result of the next.
        PgConn admin = connectAdmin();
        exec(
            admin.get(),
            "UPDATE ordax_ven.romaneio SET status_monitoramento = NULL, data_envio_monitoramento = NULL, "
            "usuario_envio_monitoramento = NULL, protocolo_envio_moni = NULL, data_cancelamento_moni = NULL, "
            "usuario_cancelamento_moni = NULL, xml_envio_monitoramento = NULL, xml_retorno_monitoramento = "
            "NULL");
    }

    // where is just a label for the failure message. Both credentials are searched for, so one
    // leaking alone is enough to fail.
    void expectNoCredentials(const std::string& text, const std::string& where) {
        EXPECT_EQ(text.find(kLogin), std::string::npos) << where << ": " << text;
        EXPECT_EQ(text.find(kSenha), std::string::npos) << where << ": " << text;
    }

    // GoogleTest builds a new fixture object per test, so the server starts with no recorded
    // requests. That is why tests can assert that requests() is empty without clearing it first.
    std::unique_ptr<db::Connection> db_;
    FakeHttpServer server_;
    std::string url_;
};

}  // namespace

TEST_F(MonitoringTest, TheTripCarriesTheDeliveriesOfItsManifests) {
    struct Case {
        double romaneio;
        std::string entregas;
        std::string valor;
    };
    for (const Case& c : std::vector<Case>{
             // Client 70 gets two deliveries: its address (only invoice 9001) and location 800, which
             // it shares with client 71 and which takes their highest loading order; the cancelled
             // invoice of client 72 counts nowhere. 1234.56 and 1234.54 are carried as 1234.6 and 1234.5.
             {5001, "2|70.000.000/0001-70|9001|100.5|1234.6; 4|CD-800|9002,9003|75.3|1234.5", "2469.1"},
             // A master sends its transshipment children's deliveries only.
             {5002, "3|71.000.000/0001-71|9012|20|200", "200"},
             {5005, "", "0"},
             {5007, "1|71.000.000/0001-71|9071|0.1|1234.6", "1234.6"},
         }) {
        SCOPED_TRACE(c.romaneio);
        ravex::Viagem v;
        MontaViagem(v, c.romaneio);
        // Traced for 5001: order 601 has loading order 2, and location 800 takes 4, the higher of
        // 1 and 4. Its weight is 50 + 25.25 = 75.25, carried as 75.3, and its value 1000 + 234.54
        // = 1234.54, carried as 1234.5. For 5007, 0.05 becomes 0.1 and 1234.55 becomes 1234.6, so
        // a half is rounded up.
        EXPECT_EQ(resumo(v), c.entregas);
        ASSERT_TRUE(v.Valor());
        EXPECT_EQ(v.Valor()->toString(), c.valor);
        // Holds for 5005 too, which has no invoice and so no deliveries: the array is marked as
        // present though it is empty. A manifest without a header, 5006 in the next test, leaves
        // the mark off.
        EXPECT_TRUE(v.Entregas_Specified());
    }
}

TEST_F(MonitoringTest, HeaderDeliveryAndInvoiceFields) {
    ravex::Viagem v;
    // 5002 is used for the header because it is the fixture's manifest with a weighing. The trip's
    // weight below is that weighing's 12345.678, not the 20 of its one delivery; 5007, which has
    // no weighing, shows 0 in the golden copy.
    MontaViagem(v, 5002);
    EXPECT_EQ(v.Identificador(), "5002");
    EXPECT_EQ(v.CNPJUnidade(), "01.234.567/0001-89");
    EXPECT_EQ(v.IdTransportadora(), 10);
    // The manifest does not hold this code. In the fixture it stands in the city and postal code
    // rows that match the company's cep, so the origin is found through the company's address. The
    // destination is the manifest's sales region, number 7.
    EXPECT_EQ(v.CodigoOrigem(), "3550308");
    EXPECT_EQ(v.CodigoDestino(), "7");
    EXPECT_EQ(v.Destino(), "LITORAL");
    // Some texts that have no source are sent as one space, others as an empty text or not at all.
    // The three forms differ on the wire: here Origem is a space, FoneMotorista is present but
    // empty, and NumeroOrdemCarregamento is not specified.
    EXPECT_EQ(v.Origem(), " ");
    EXPECT_EQ(v.TemperaturaMinima(), -18);
    EXPECT_EQ(v.TemperaturaMaxima(), -12);
    EXPECT_EQ(v.Motorista(), "JOSE MOTORISTA");
    EXPECT_EQ(v.Placa(), "XYZ9K87");
    EXPECT_TRUE(v.FoneMotorista_Specified());
    EXPECT_EQ(v.FoneMotorista(), "");
    EXPECT_EQ(v.Tipo(), "REFRIGERADO");
    EXPECT_EQ(v.Peso()->toString(), "12345.678");
    EXPECT_FALSE(v.NumeroOrdemCarregamento_Specified());

    ravex::Viagem s;
    MontaViagem(s, 5001);
    // Asserted because both deliveries are read by index. The first is client 70 at its own
    // address, with sequence 2, and the second is location 800, with sequence 4.
    ASSERT_EQ(s.Entregas().size(), 2u);
    const ravex::Entrega& casa = *s.Entregas()[0];
    const ravex::Entrega& local = *s.Entregas()[1];
    // Street and number are joined with a space. The first delivery takes address and coordinates
    // from the client row, the second from the delivery location row, even though client 70 is
    // among its receivers.
    EXPECT_EQ(casa.Endereco(), "RUA A 7");
    EXPECT_EQ(casa.Referencia(), "MERCADO SETENTA");
    EXPECT_EQ(casa.Latitude()->toString(), "-23.5");
    EXPECT_EQ(local.Endereco(), "AV PORTO 800");
    EXPECT_EQ(local.Bairro(), "ESTUFA");
    EXPECT_EQ(local.Longitude()->toString(), "-46.3");
    // One time window for the whole trip: the latest delivery date or, without one, invoice date.
    const soap::DateTime fim{2026, 12, 18, 11, 30, 0, 0, 0};
    // Orders 601 and 602 have delivery dates at 09:00 and 08:00; order 603 has none, so its
    // invoice date of 11:30 stands in and is the latest. Client 70's own delivery gets 11:30 as
    // well, not its 09:00.
    EXPECT_EQ(*casa.EstimativaFim(), fim);
    EXPECT_EQ(*local.EstimativaInicio(), fim);
    EXPECT_EQ(*s.EstimativaInicio(), fim);
    const ravex::NotaFiscal& nf = *casa.NotasFiscais()[0];
    // The two remark columns are joined by a space. The space stays when the second is null, which
    // is why the golden copy ends this text with a blank.
    EXPECT_EQ(nf.Observacoes(), "CORPO ADICIONAIS");
    EXPECT_EQ(nf.Serie(), 1);
    // This is the loading order of order 601, not the invoice's place in its delivery, which would
    // be 1 since the delivery has a single invoice.
    EXPECT_EQ(nf.Sequencia(), 2);
    EXPECT_EQ(nf.CodigoVendedor(), "31");
    EXPECT_EQ(nf.NomeVendedor(), "ANA REPRESENTANTE");
    EXPECT_EQ(nf.EmailVendedor(), "ana@rep.exemplo");
    EXPECT_EQ(nf.NomeGerente(), " ");
    EXPECT_EQ(nf.TipoOperacao(), "E");
    EXPECT_EQ(nf.DivisaoEmpresarial(), 1);
    // An invoice keeps its own exact weight and value; the one-decimal rounding shows on
    // deliveries and the trip. Invoice 9071, for instance, stays at 0.05 and 1234.55 in the golden
    // copy while its delivery has 0.1 and 1234.6.
    EXPECT_EQ(nf.Peso()->toString(), "100.5");
    EXPECT_FALSE(nf.IdVendedor_Specified());

    ravex::Viagem vazia;
    MontaViagem(vazia, 5006);
    // 5006 has no sales region and yields no header, so the trip stays as constructed: no
    // identifier, and no mark on the deliveries. MontaViagem returns normally in this case.
    EXPECT_FALSE(vazia.Identificador_Specified());
    EXPECT_FALSE(vazia.Entregas_Specified());
}

// The gross weight of a line: the lots' tare plus their weight; without lot weight, what was
// shipped (the recorded gross weight for mode "B", else the weight plus the packaging, except for
// "CCO" products).
TEST_F(MonitoringTest, ItemWeightsAndShelfLife) {
    ravex::Viagem v;
    MontaViagem(v, 5008);
    ASSERT_EQ(v.Entregas().size(), 1u);
    const auto itens = v.Entregas()[0]->NotasFiscais()[0]->Itens();
    struct Case {
        const char* codigo;
        const char* unidade;
        const char* pesoBruto;
        int dias;
    };
    // The unit comes from the invoice line if it has one, else from the product: product 1 is kept
    // in KG, but its line says CX and gives CAIXA. Days count to the nearest expiry among the
    // lots, 10 and not 20 for product 1. The extra 12 hours in the fixture's expiry dates are
    // dropped, so the result does not depend on how soon the test runs after loading.
    const std::vector<Case> cases = {
        {"1", "CAIXA", "10.75", 10},      // lots of 4 + 6 with tares 0.5 + 0.25
        {"2", "QUILOGRAMA", "55.5", 0},   // mode "B": the recorded gross weight
        {"3", "QUILOGRAMA", "22.4", 0},   // 20 + (0.01 x 10 + 0.5 + 0.2) x 3
        {"4", "CAIXA", "30", 0},          // "CCO": no packaging added
        {"5", "QUILOGRAMA", "12.76", 5},  // lot without tare: 8 x 0.02 + 0.5 + 0.1, plus 12
    };
    // Must stop the test on a mismatch, since the loop indexes itens by the size of cases.
    ASSERT_EQ(itens.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].codigo);
        // Line numbers start at 1 and follow the item order, whatever the key of the invoice line
        // is.
        EXPECT_EQ(itens[i]->Sequencia(), i + 1);
        EXPECT_EQ(itens[i]->Codigo(), cases[i].codigo);
        EXPECT_EQ(itens[i]->Unidade(), cases[i].unidade);
        EXPECT_EQ(itens[i]->PesoTotalBruto()->toString(), cases[i].pesoBruto);
        EXPECT_EQ(itens[i]->DiasValidade(), cases[i].dias);
        EXPECT_EQ(itens[i]->PesoTotalLiquido(), itens[i]->PesoUnitario());
        EXPECT_EQ(itens[i]->Lote(), " ");
    }
    // Product 1 has lots made on the 10th and on the 8th, and the earlier date is sent. The shelf
    // life above comes from the other lot, so the two values need not describe the same one.
    EXPECT_EQ(*itens[0]->FabricadoEm(), (soap::DateTime{2026, 12, 8, 6, 0, 0, 0, 0}));
    // A line without lots gets the zero date, 30 December 1899, in place of an absent value. The
    // golden copy shows the same instant after its shift to local time.
    EXPECT_EQ(*itens[2]->ValidoAte(), (soap::DateTime{1899, 12, 30, 0, 0, 0, 0, 0}));
}

// The item's sequence is an unsigned byte in the contract, so 255 is the highest line number it
// can hold. The fixture invoice has 256 lines, one too many.
TEST_F(MonitoringTest, AnInvoiceWithMoreThan255LinesIsRefused) {
    ravex::Viagem v;
    // FAIL leaves the test if nothing is thrown. The message names the invoice by its number 9091,
    // not by its key 7091, because a user can look that up.
    try {
        MontaViagem(v, 5009);
        FAIL() << "no refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "A nota fiscal 9091 possui mais de 255 itens e não pode ser enviada ao monitoramento.");
    }
    QString envio, retorno, mensagem;
    int protocolo = 0;
    // MontaViagem throws, but EnviaViagem reports the same refusal as a message with its own
    // prefix. Callers of the send therefore read mensagem and need no try block for this.
    EnviaViagem(1, 5009, true, envio, retorno, protocolo, mensagem);
    EXPECT_EQ(
        str(mensagem),
        "Falha no envio do XML. Erro: A nota fiscal 9091 possui mais de 255 itens e não pode ser enviada ao "
        "monitoramento.");
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(MonitoringTest, TheRequestAsTheServiceReceivesIt) {
    server_.enqueue(soapReply(reply("ImportarViagem", 4711, "Viagem importada")));
    QString envio, retorno, mensagem;
    int protocolo = 0;
    EnviaViagem(1, 5007, false, envio, retorno, protocolo, mensagem);
    // The message is the service's id, " - " and its text. Asserted first, so that a failed send
    // is reported with its reason before the recorded request is examined.
    ASSERT_EQ(str(mensagem), "4711 - Viagem importada");
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& r = requests[0];
    EXPECT_EQ(r.path, "/SiviraFullWebService.asmx");
    ASSERT_TRUE(r.header("SOAPAction"));
    EXPECT_EQ(*r.header("SOAPAction"), kVendorAction + "ImportarViagem\"");

    // The members of the trip in declaration order, with their text or "nil".
    QXmlStreamReader x(QByteArray::fromStdString(r.body));
    std::vector<std::string> membros;
    std::map<std::string, std::string> valores;
    std::string login, senha;
    int depth = 0;
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement) {
            ++depth;
            const std::string name = x.name().toString().toStdString();
            // Envelope, Body and operation are levels 1 to 3, so the credentials sit at level 4
            // and the trip's members at level 5. The depth is taken back by hand in both branches
            // because the reader has already passed the end tag.
            if (depth == 4 && (name == "Login" || name == "Senha")) {
                (name == "Login" ? login : senha) = x.readElementText().toStdString();
                --depth;
            } else if (depth == 5) {
                membros.push_back(name);
                const bool nil =
                    x.attributes().value("http://www.w3.org/2001/XMLSchema-instance", "nil") == u"true";
                // The deliveries have child elements, on which readElementText would raise an
                // error, so the whole branch is skipped. The name is still recorded, which keeps
                // the array's place in the order check.
                if (name == "Entregas") {
                    x.skipCurrentElement();
                } else {
                    const std::string text = x.readElementText().toStdString();
                    valores[name] = nil ? "nil" : text;
                }
                --depth;
            }
        } else if (x.tokenType() == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(login, kLogin);
    EXPECT_EQ(senha, kSenha);
    std::vector<std::string> declarados;
    // The expected list comes from the registered class, so a property added to Viagem is expected
    // on the wire without editing this test. NumeroOrdemCarregamento is left out because it is an
    // optional text that is not assigned here.
    const soap::ClassInfo& c = ravex::Viagem().typeInfo();
    for (std::size_t i = 0; i < c.totalPropCount(); ++i)
        if (std::string(c.prop(i).name) != "NumeroOrdemCarregamento") declarados.push_back(c.prop(i).name);
    EXPECT_EQ(membros, declarados);
    EXPECT_EQ(valores["FoneMotorista"], "");  // assigned empty: present
    // The delivery date of 10:00 is sent with its clock time unchanged and marked as UTC. The
    // golden copy shows the same instant as 07:00, three hours earlier in São Paulo.
    EXPECT_EQ(valores["EstimativaInicio"], "2026-12-18T10:00:00Z");
    EXPECT_EQ(valores["InicioCarregamento"], "nil");
    EXPECT_EQ(valores["FimCarregamento"], "nil");
    EXPECT_EQ(valores["Valor"], "1234.6");
    EXPECT_EQ(valores["QtdCaixas"], "0");
    EXPECT_EQ(valores["PossuiOrdemEspecial"], "false");
    EXPECT_EQ(valores["IdCliente"], "0");
}

TEST_F(MonitoringTest, SendAndCancelOutcomes) {
    const std::string falha = "Falha no envio do XML. Erro: ";
    // None means that no reply is queued. It covers the cases that stop at the settings and also
    // the refused connection, where a call is tried but no server is there to record it.
    enum class Answer { None, Reply, Echo, EchoShort, Fault, Http500, Slow };
    // protocolo tells three results apart: -1 when no usable answer came, 0 when the service
    // rejected the request, and the service's id when it accepted. Empty entries in settings keep
    // the default, so a case names just what it changes.
    struct Case {
        const char* name;
        std::vector<std::string> settings;  // usa, layout, url, login, senha ("" keeps the default)
        Answer answer;
        int id;  // of the answer
        int protocolo;
        std::string mensagem;  // a text ending in "*" is a prefix
    };
    // Port 1 on the local machine is expected to have no listener, so the connection is refused at
    // once and the case does not wait for the time-out.
    const std::string closed = "http://127.0.0.1:1/SiviraFullWebService.asmx";
    // The first three cases end silently: with monitoring off, unset or set to another layout
    // there is no message and no request. The missing settings are reported one at a time in the
    // order address, login, password, which the two cases with several gaps pin down.
    const std::vector<Case> cases = {
        {"monitoring off", {"0"}, Answer::None, 0, -1, ""},
        {"no monitoring flag", {"NULL"}, Answer::None, 0, -1, ""},
        {"another layout", {"", "X"}, Answer::None, 0, -1, ""},
        {"no address", {"", "", "NULL"}, Answer::None, 0, -1, "URL do webservice não está parametrizado!"},
        {"no login",
         {"", "", "", "NULL"},
         Answer::None,
         0,
         -1,
         "O Usuário do webservice não está parametrizado!"},
        {"no password",
         {"", "", "", "", "NULL"},
         Answer::None,
         0,
         -1,
         "A Senha do webservice não está parametrizado!"},
        {"address first",
         {"", "", "NULL", "NULL", "NULL"},
         Answer::None,
         0,
         -1,
         "URL do webservice não está parametrizado!"},
        {"login before password",
         {"", "", "", "NULL", "NULL"},
         Answer::None,
         0,
         -1,
         "O Usuário do webservice não está parametrizado!"},
        {"accepted", {}, Answer::Reply, 4711, 4711, "4711 - Resposta do servico"},
        {"rejected", {}, Answer::Reply, 0, 0, "0 - Resposta do servico"},
        // A rejection may echo the credentials, as a fault may.
        {"rejected with the credentials echoed",
         {},
         Answer::Echo,
         0,
         0,
         "0 - Login ******** com senha ******** recusado"},
        {"fault", {}, Answer::Fault, 0, -1, falha + "Servidor indisponivel para ********/********"},
        // Short credentials are masked only where they stand alone: the trip and lot numbers that
        // merely contain them stay as answered.
        {"short credentials echoed",
         {"", "", "", "123", "7"},
         Answer::EchoShort,
         0,
         0,
         "0 - Viagem 1234 de ******** com senha ******** e lote 77 recusada"},
        {"http 500", {}, Answer::Http500, 0, -1, falha + "HTTP 500 from *"},
        {"refused", {"", "", closed}, Answer::None, 0, -1, falha + "*"},
        {"time-out", {}, Answer::Slow, 0, -1, falha + "*"},
    };
    // The same table runs for sending and cancelling, so both must give the same messages and
    // protocol values. Cancelling also begins its failures with "Falha no envio".
    for (const std::string operacao : {"ImportarViagem", "CancelarViagem"}) {
        const bool envia = operacao == "ImportarViagem";
        for (const Case& c : cases) {
            SCOPED_TRACE(operacao + ": " + c.name);
            // The slow answer has a server of its own, so that the next cases are not kept waiting.
            std::unique_ptr<FakeHttpServer> lento;
            if (c.answer == Answer::Slow) lento = std::make_unique<FakeHttpServer>();
            FakeHttpServer& server = lento ? *lento : server_;
            // Starts from working settings and replaces those the case names. An empty text keeps
            // the default, while "NULL" is not empty and so reaches settings() as an SQL null.
            std::vector<std::string> s = {"1", "R", server.baseUrl() + "/SiviraFullWebService.asmx", kLogin,
                                          kSenha};
            for (std::size_t i = 0; i < c.settings.size(); ++i)
                if (!c.settings[i].empty()) s[i] = c.settings[i];
            settings(s[0], s[1], s[2], s[3], s[4]);
            ScriptedReply answer = soapReply(reply(operacao.c_str(), c.id, "Resposta do servico"));
            if (c.answer == Answer::Echo)
                answer = soapReply(
                    reply(operacao.c_str(), c.id, "Login " + kLogin + " com senha " + kSenha + " recusado"));
            if (c.answer == Answer::EchoShort)
                answer = soapReply(
                    reply(operacao.c_str(), c.id, "Viagem 1234 de 123 com senha 7 e lote 77 recusada"));
            if (c.answer == Answer::Fault)
                answer = fault("Servidor indisponivel para " + kLogin + "/" + kSenha);
            if (c.answer == Answer::Http500) answer = ScriptedReply::text(500, "");
            // Twice the total time-out, so 2 seconds against a limit of 1: the answer is sure to
            // come too late, and the delay follows if the limit is changed.
            if (c.answer == Answer::Slow) answer.delay = OpcoesTransporteMonitoramento().totalTimeout * 2;
            // Queued just for cases that reach a server. A reply left over from a case that sends
            // nothing would be handed to the next request and shift the following outcomes.
            if (c.answer != Answer::None) server.enqueue(answer);
            // The shared server keeps its requests across the cases, so each case compares the
            // growth and not the total.
            const std::size_t before = server.requests().size();

            QString envio, retorno, mensagem;
            // 99 is no outcome of any case, so the check on protocolo also proves that the call
            // sets it, even when monitoring is off and nothing is sent.
            int protocolo = 99;
            if (envia)
                EnviaViagem(1, 5007, false, envio, retorno, protocolo, mensagem);
            else
                CancelaViagem(4711, "5007", "01.234.567/0001-89", 1, false, retorno, protocolo, mensagem);
            EXPECT_EQ(protocolo, c.protocolo);
            // rfind with start position 0 can match at the beginning only, so this is a prefix
            // test. Failures from the transport use it because the rest of their text depends on
            // the system or the port.
            if (!c.mensagem.empty() && c.mensagem.back() == '*')
                EXPECT_EQ(str(mensagem).rfind(c.mensagem.substr(0, c.mensagem.size() - 1), 0), 0u)
                    << str(mensagem);
            else
                EXPECT_EQ(str(mensagem), c.mensagem);
            // At most one request is made per call: neither a fault, a status 500 nor a time-out
            // leads to a second attempt, which could register the trip twice.
            EXPECT_EQ(server.requests().size(), before + (c.answer != Answer::None ? 1 : 0));
            // The request copy is made before the call; the answer copy only from an answer.
            const bool calls = c.answer != Answer::None || std::string(c.name) == "refused";
            // A refused connection still leaves a request copy, as the copy is made before the
            // call. CancelaViagem has no parameter for it, so envio stays empty there. The answer
            // copy exists for a rejection with 0, but not for faults, transport errors or calls
            // that were not made.
            EXPECT_EQ(envio.isEmpty(), !(envia && calls));
            EXPECT_EQ(retorno.isEmpty(), c.protocolo < 0);
            expectNoCredentials(str(envio) + str(retorno) + str(mensagem), c.name);
            // The reason 99 is not an argument: it comes from the company's codigo_cancelamento in
            // the fixture. The trip id is the first argument, the number the service gave when the
            // trip was sent.
            if (c.answer != Answer::None && !envia) {
                const RecordedRequest r = server.requests().back();
                EXPECT_EQ(*r.header("SOAPAction"), kVendorAction + "CancelarViagem\"");
                EXPECT_NE(r.body.find("<Anomalia>99</Anomalia>"), std::string::npos) << r.body;
                EXPECT_NE(r.body.find("<IdViagem>4711</IdViagem>"), std::string::npos) << r.body;
            }
        }
    }
}

TEST_F(MonitoringTest, SavingTheOutcomeOnTheManifestRow) {
    PgConn admin = connectAdmin();
    // Joins six facts of the row into one text, so one comparison also shows any column that
    // should have stayed as it was. Nulls appear as "-", and the two times are reduced to true or
    // false because their values change with each run.
    const std::string estado =
        "SELECT coalesce(status_monitoramento, '-') || '|' || coalesce(protocolo_envio_moni::text, '-') || "
        "'|' || "
        "coalesce(usuario_envio_monitoramento, '-') || '|' || (data_envio_monitoramento IS NOT NULL) || '|' "
        "|| "
        "coalesce(usuario_cancelamento_moni, '-') || '|' || (data_cancelamento_moni IS NOT NULL) "
        "FROM ordax_ven.romaneio WHERE sequencial_romaneio = 5007";
    QString envio, retorno, mensagem;
    int protocolo = 0;

    server_.enqueue(soapReply(reply("ImportarViagem", 4711, "Viagem importada")));
    EnviaViagem(1, 5007, true, envio, retorno, protocolo, mensagem);
    // The user is stored in capitals, though the session's login is ordax_clerk. The cancellation
    // columns stay empty.
    EXPECT_EQ(scalar(admin.get(), estado), "A|4711|ORDAX_CLERK|true|-|false");
    // The first argument picks the copy: false for the request and true for the answer. An unknown
    // manifest gives an empty text and no error; QString compares null and empty as equal, so the
    // check below does not tell which of the two it is.
    EXPECT_EQ(str(LeXMLMonitoramento(false, 5007)), str(envio));
    EXPECT_EQ(str(LeXMLMonitoramento(true, 5007)), str(retorno));
    EXPECT_EQ(LeXMLMonitoramento(true, 4242), QString());

    // A cancellation answered with 0 leaves the row as it was; an accepted one marks it cancelled.
    server_.enqueue(soapReply(reply("CancelarViagem", 0, "Viagem em andamento")));
    CancelaViagem(4711, "5007", "", 1, true, retorno, protocolo, mensagem);
    EXPECT_EQ(protocolo, 0);
    EXPECT_EQ(scalar(admin.get(), estado), "A|4711|ORDAX_CLERK|true|-|false");
    server_.enqueue(soapReply(reply("CancelarViagem", 4712, "Viagem cancelada")));
    CancelaViagem(4711, "5007", "", 1, true, retorno, protocolo, mensagem);
    // The row keeps 4711, the id from the send, and does not take the cancellation's own 4712. The
    // send stamps stay beside the new cancellation stamps.
    EXPECT_EQ(scalar(admin.get(), estado), "C|4711|ORDAX_CLERK|true|ORDAX_CLERK|true");

    // A rejected send leaves the trip pending, without the three stamps.
    server_.enqueue(soapReply(reply("ImportarViagem", 0, "Viagem ja cadastrada")));
    EnviaViagem(1, 5007, true, envio, retorno, protocolo, mensagem);
    // Sending again after a cancellation replaces status C with P and clears the protocol, user
    // and time of the earlier send. The cancellation stamps are not touched, so they can stand on
    // a row whose status is no longer C.
    EXPECT_EQ(scalar(admin.get(), estado), "P|-|-|false|ORDAX_CLERK|true");
    expectNoCredentials(rowText("sequencial_romaneio = 5007"), "manifest row");

    // Without Grava nothing is written.
    server_.enqueue(soapReply(reply("ImportarViagem", 4713, "Viagem importada")));
    EnviaViagem(1, 5007, false, envio, retorno, protocolo, mensagem);
    EXPECT_EQ(scalar(admin.get(), estado), "P|-|-|false|ORDAX_CLERK|true");

    // Stores a text directly, without a send. The flag means the same as in LeXMLMonitoramento,
    // and the new text replaces the answer copy that the earlier calls stored.
    GravaXMLMonitoramento("<outro/>", true, 5007);
    EXPECT_EQ(str(LeXMLMonitoramento(true, 5007)), "<outro/>");
}

// The copies of the fixture's one-line trip, byte for byte: local times (São Paulo) in place of
// the UTC instants, "." decimals, "True"/"False", empty elements, the credentials masked.
TEST_F(MonitoringTest, GoldenCopies) {
    server_.enqueue(soapReply(reply("ImportarViagem", 4711, "Viagem importada")));
    QString envio, retorno, mensagem;
    int protocolo = 0;
    EnviaViagem(1, 5007, false, envio, retorno, protocolo, mensagem);
    // The copies carry the configured address as the operation's namespace, not the service's own
    // namespace that goes over the wire. It includes the fake server's address, so it must be
    // taken from url_ on each run.
    const std::string ns = url_;
    // The copy is a text of its own, not the bytes that were sent: Envelope has the soap prefix
    // here and Body has none. Any change in spacing, prefix or attribute order fails the
    // comparison.
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Body>";
    // Local times are three hours behind: 10:00 becomes 07:00. The zero date of lines without lots
    // moves by 3:06:28, the offset in use in São Paulo in 1899, and so reads 1899-12-29 20:53:32.
    // PesoTotalBruto is 2.5 + (0.01 x 10 + 0.5 + 0.2) x 1 = 3.3. Members that the wire omits or
    // sends as nil appear here as empty elements, such as NumeroOrdemCarregamento and
    // InicioPreFrio.
    const std::string viagem =
        "<Viagem><Identificador>5007</Identificador>"
        "<EstimativaInicio>2026-12-18 07:00:00</EstimativaInicio><EstimativaFim>2026-12-18 "
        "07:00:00</EstimativaFim><IdCliente>0</IdCliente><IdEmbarcador>0</IdEmbarcador><IdUnidade>0</"
        "IdUnidade><CNPJUnidade>01.234.567/0001-89</CNPJUnidade>"
        "<IdCooperativa>0</IdCooperativa><IdTransportadora>10</IdTransportadora><CodigoOrigem>3550308</"
        "CodigoOrigem><Origem> "
        "</Origem><CodigoDestino>7</CodigoDestino><Destino>LITORAL</Destino><TemperaturaMinima>-18</"
        "TemperaturaMinima><TemperaturaMaxima>-12</TemperaturaMaxima>"
        "<Produto> </Produto><Observacoes> </Observacoes><Motorista>JOSE "
        "MOTORISTA</Motorista><Placa>ABC1D23</Placa><FoneMotorista/><Tipo>REFRIGERADO</Tipo><Peso>0</"
        "Peso><Valor>1234.6</Valor><Cubagem>0</Cubagem><ViagemPrioritaria>0</ViagemPrioritaria>"
        "<Entregas><Entrega><Sequencia>1</Sequencia><Codigo>71.000.000/0001-71</Codigo><Referencia>ACOUGUE "
        "SETENTA E UM</Referencia>"
        "<Latitude>0</Latitude><Longitude>0</Longitude><EstimativaInicio>2026-12-18 "
        "07:00:00</EstimativaInicio><EstimativaFim>2026-12-18 "
        "07:00:00</EstimativaFim><Peso>0.1</Peso><Cubagem>0</Cubagem><Valor>1234.6</Valor>"
        "<Endereco>RUA B 71</Endereco><Bairro>GONZAGA</Bairro><Cidade>SANTOS</Cidade><TipoCliente/>"
        "<NotasFiscais><NotaFiscal><Sequencia>1</Sequencia><Numero>9071</Numero><Serie>2</"
        "Serie><TipoOperacao>E</TipoOperacao><Referencia>ACOUGUE SETENTA E "
        "UM</Referencia><EstimativaInicio>2026-12-18 07:00:00</EstimativaInicio><EstimativaFim>2026-12-18 "
        "07:00:00</EstimativaFim><Peso>0.05</Peso><PesoLiquido>0.04</PesoLiquido><Cubagem>0</"
        "Cubagem><Valor>1234.55</Valor>"
        "<Observacoes>A &amp; B &lt;frios&gt; </Observacoes><CodigoVendedor/><CodigoPromotor> "
        "</CodigoPromotor><CodigoSupervisor> </CodigoSupervisor><CodigoGerente> "
        "</CodigoGerente><IdVendedor/><NomeVendedor/><FoneVendedor/><EmailVendedor/>"
        "<NomeSupervisor> </NomeSupervisor><FoneSupervisor> </FoneSupervisor><EmailSupervisor> "
        "</EmailSupervisor>"
        "<IdPromotor/><NomePromotor> </NomePromotor><FonePromotor> </FonePromotor><EmailPromotor> "
        "</EmailPromotor>"
        "<IdGerente/><NomeGerente> </NomeGerente><FoneGerente> </FoneGerente><EmailGerente> </EmailGerente>"
        "<Itens><Item><Sequencia>1</Sequencia><Codigo>3</Codigo><Descricao>P3 SEM "
        "LOTE</Descricao><Unidade>QUILOGRAMA</Unidade><Quantidade>2.5</Quantidade><ValorUnitario>493.82</"
        "ValorUnitario><PesoUnitario>2.5</PesoUnitario>"
        "<PesoTotalBruto>3.3</PesoTotalBruto><PesoTotalLiquido>2.5</PesoTotalLiquido><PesoLiquidoUnitario>0</"
        "PesoLiquidoUnitario><CubagemUnitaria>0</CubagemUnitaria><Lote> </Lote><ValidoAte>1899-12-29 "
        "20:53:32</ValidoAte><FabricadoEm>1899-12-29 "
        "20:53:32</FabricadoEm><DiasValidade>0</DiasValidade></Item></Itens>"
        "<DivisaoEmpresarial>1</DivisaoEmpresarial><NumeroOrdem/><QtdCaixas>0</"
        "QtdCaixas><OrdemEspecial>False</OrdemEspecial><NumeroPedido>0</NumeroPedido></NotaFiscal></"
        "NotasFiscais>"
        "<QtdCaixas>0</QtdCaixas><TempoEntrega>0</TempoEntrega><IniRecebManha/><FimRecebManha/"
        "><IniRecebTarde/><FimRecebTarde/></Entrega></Entregas>"
        "<NumeroOrdemCarregamento/><QtdCaixas>0</QtdCaixas><PossuiOrdemEspecial>False</"
        "PossuiOrdemEspecial><InicioCarregamento/><FimCarregamento/><InicioPreFrio/></Viagem>";
    // Login and Senha keep their place with the value masked, and each resets the namespace to
    // none. The trip that follows has no such attribute.
    EXPECT_EQ(str(envio), head + "<ImportarViagem xmlns=\"" + ns +
                              "\"><Login xmlns=\"\">********</Login><Senha xmlns=\"\">********</Senha>" +
                              viagem + "</ImportarViagem></Body></soap:Envelope>");
    // Both wrapper levels are named ImportarViagemResponse in the copy, while the service's answer
    // calls the inner one ImportarViagemResult. Code that reads stored copies has to expect the
    // repeated name.
    EXPECT_EQ(str(retorno),
              head + "<ImportarViagemResponse xmlns=\"" + ns +
                  "\"><ImportarViagemResponse><Id>4711</Id><Mensagem>Viagem importada</Mensagem>"
                  "<Identificador>5007</Identificador></ImportarViagemResponse>"
                  "</ImportarViagemResponse></Body></soap:Envelope>");
}

TEST_F(MonitoringTest, ExportWritesTheRequestCopyOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString xml;
    const QString arquivo = dir.filePath("viagem 5007.xml");
    // The caller gets the same text that is written to the file, here under a name with a space in
    // it. The bytes match exactly, so the export adds no final newline, unlike SalvaTextoArquivo
    // further down.
    ExportaXMLViagem(arquivo, 1, 5007, xml);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, xml.toUtf8());
    EXPECT_TRUE(bytes.contains("<Observacoes>A &amp; B &lt;frios&gt; </Observacoes>")) << bytes.constData();
    expectNoCredentials(bytes.toStdString(), "exported file");
    // An export builds the trip from the database, but neither calls the service nor touches the
    // manifest row. The empty rowText means that no row with a request copy was found for 5007.
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_EQ(rowText("sequencial_romaneio = 5007 AND xml_envio_monitoramento IS NOT NULL"), "");

    // A folder without a file name gets the default name; a missing folder gets nothing.
    QString semNome;
    ExportaXMLViagem(dir.path() + "/", 1, 5007, semNome);
    EXPECT_TRUE(QFile::exists(dir.filePath("XMLEnvioViagem.xml")));
    QString perdido;
    // The folder is not created and no error is raised, yet the XML is still handed back. A caller
    // therefore cannot tell from the returned text whether a file was written.
    ExportaXMLViagem(dir.filePath("nao-existe/viagem.xml"), 1, 5007, perdido);
    EXPECT_FALSE(QDir(dir.filePath("nao-existe")).exists());
    EXPECT_EQ(perdido, xml);

    // The file is UTF-8, with "ç" as the two bytes C3 A7, and ends with one newline that was not
    // in the text.
    SalvaTextoArquivo(dir.filePath("retorno.xml"), QStringLiteral("<ç/>"));
    QFile r(dir.filePath("retorno.xml"));
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), QByteArray("<\xc3\xa7/>\n"));
}

// The wire and the copies write "." themselves: the screens' numbers keep their decimal comma.
TEST_F(MonitoringTest, ScreensKeepTheDecimalCommaAfterSendAndExport) {
    ui::TNumEdit edit;
    edit.SetDecimals(2);
    // Sets the value anew on each call, so the text is formatted with whatever separators are in
    // force at that moment. Merely reading the old text again would miss a change made in between.
    auto shown = [&] {
        edit.SetValue(1234.5);
        return str(edit.displayedText());
    };
    const std::string before = shown();
    // Makes sure that the comma format is in force to begin with; if it were not, the comparisons
    // after the send and the export would prove nothing.
    ASSERT_EQ(before, "1.234,50");
    server_.enqueue(soapReply(reply("ImportarViagem", 4711, "Viagem importada")));
    QString envio, retorno, mensagem;
    int protocolo = 0;
    EnviaViagem(1, 5007, false, envio, retorno, protocolo, mensagem);
    EXPECT_EQ(shown(), before);
    // The pair 12345 and 1 means 12345 with one decimal place, so 1234.5. This covers the database
    // formatting beside the screen control, as either could be upset by a changed separator.
    EXPECT_EQ(db::formatNumber(db::Decimal(12345, 1), "#,##0.0"), "1.234,5");
    QTemporaryDir dir;
    ExportaXMLViagem(dir.filePath("v.xml"), 1, 5007, envio);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(db::formatNumber(db::Decimal(12345, 1), "#,##0.0"), "1.234,5");
    // The copy has the point while the screen shows the comma in the same process, so the two
    // formats do not share one setting.
    EXPECT_NE(str(envio).find("<Valor>1234.6</Valor>"), std::string::npos);
}

namespace {

// An answer of the operation with the given envelope namespace for the response and that result.
std::string respostaCom(const char* operation, const std::string& ns, const std::string& resultado) {
    // The namespace is declared on the response element and inherited by the members, unless a
    // member declares its own. The result is inserted as raw XML, which lets a case repeat a
    // member or move it out of the namespace; reply() cannot do that.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           std::string(operation) + "Response xmlns=\"" + ns + "\"><" + operation + "Result>" + resultado +
           "</" + operation + "Result></" + operation + "Response></soap:Body></soap:Envelope>";
}

}  // namespace

// Only an answer of the service counts as its answer: the response and each member of its result in
// the service's namespace, and each member once (the reader would keep the last of two trip ids).
TEST_F(MonitoringTest, AnAnswerOutsideTheServicesNamespaceOrWithATwiceSentIdIsRefused) {
    const std::string vendor = "http://ws.sivirafull.com.br/SiviraFullWebService";
    const std::string membros = "<Id>4711</Id><Mensagem>ok</Mensagem><Identificador>5007</Identificador>";
    const std::string falha = "Falha no envio do XML. Erro: a resposta traz ";
    // The error names the element without its prefix, so <x:Id> is reported as <Id>. With two ids,
    // the first says rejected and the second 4711, and keeping either would be a guess, so the
    // whole answer is refused. A foreign member is refused even when a complete valid set stands
    // beside it.
    const struct {
        const char* nome;
        std::string ns, resultado;
        int protocolo;
        std::string mensagem;
    } casos[] = {
        {"the service's", vendor, membros, 4711, "4711 - ok"},
        {"another service's", "http://outro.servico/ws", membros, -1,
         falha + "<ImportarViagemResponse> fora do namespace do serviço"},
        {"members without namespace", vendor,
         "<Id xmlns=\"\">4711</Id><Mensagem xmlns=\"\">ok</Mensagem><Identificador "
         "xmlns=\"\">5007</Identificador>",
         -1, falha + "<Id> fora do namespace do serviço"},
        {"two ids", vendor, "<Id>0</Id><Mensagem>recusada</Mensagem><Id>4711</Id>", -1,
         falha + "<Id> repetido"},
        {"a member of another namespace beside", vendor, membros + "<x:Id xmlns:x=\"urn:x\">1</x:Id>", -1,
         falha + "<Id> fora do namespace do serviço"},
    };
    PgConn admin = connectAdmin();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the accepted first case stored, so that "--" in a later case shows that this
        // send wrote nothing.
        exec(admin.get(),
             "UPDATE ordax_ven.romaneio SET status_monitoramento = NULL, protocolo_envio_moni = NULL "
             "WHERE sequencial_romaneio = 5007");
        server_.enqueue(soapReply(respostaCom("ImportarViagem", c.ns, c.resultado)));
        QString envio, retorno, mensagem;
        int protocolo = 99;
        EnviaViagem(1, 5007, true, envio, retorno, protocolo, mensagem);
        EXPECT_EQ(protocolo, c.protocolo);
        EXPECT_EQ(str(mensagem), c.mensagem);
        // A refused answer leaves the status empty. That differs from a proper rejection with id
        // 0, which marks the trip as pending with P.
        EXPECT_EQ(
            scalar(admin.get(),
                   "SELECT coalesce(status_monitoramento, '-') || coalesce(protocolo_envio_moni::text, '-') "
                   "FROM ordax_ven.romaneio WHERE sequencial_romaneio = 5007"),
            c.protocolo > 0 ? "A4711" : "--");
    }
}

// A service may echo the credentials in any field of its answer: no stored or shown copy holds them.
TEST_F(MonitoringTest, CredentialsEchoedInAnyFieldOfTheAnswerAreMaskedInEveryCopy) {
    // Joins both credentials with a colon, so each must be masked by itself: the copy shows two
    // masks with the colon still between them.
    const std::string eco = kLogin + ":" + kSenha;
    const std::string vendor = "http://ws.sivirafull.com.br/SiviraFullWebService";
    server_.enqueue(soapReply(respostaCom("ImportarViagem", vendor,
                                          "<Id>4711</Id><Mensagem>Viagem de " + eco +
                                              "</Mensagem><Identificador>" + eco + "</Identificador>")));
    QString envio, retorno, mensagem;
    int protocolo = 0;
    EnviaViagem(1, 5007, true, envio, retorno, protocolo, mensagem);
    // Masking leaves the id alone, so the trip still counts as accepted.
    EXPECT_EQ(protocolo, 4711);
    EXPECT_NE(str(retorno).find("<Identificador>********:********</Identificador>"), std::string::npos)
        << str(retorno);
    expectNoCredentials(str(retorno) + str(mensagem), "answer copy and message");
    expectNoCredentials(rowText("sequencial_romaneio = 5007"), "manifest row");
    QTemporaryDir dir;
    // Exports the stored copy as a user would. The text is not masked again by the test, so it
    // shows what was saved on the row.
    SalvaTextoArquivo(dir.filePath("retorno.xml"), LeXMLMonitoramento(true, 5007));
    QFile f(dir.filePath("retorno.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    expectNoCredentials(f.readAll().toStdString(), "exported answer");

    server_.enqueue(soapReply(
        respostaCom("CancelarViagem", vendor,
                    "<Id>4712</Id><Mensagem>ok</Mensagem><Identificador>" + eco + "</Identificador>")));
    // Nothing is saved here, so this checks the texts handed back to the caller, for the second
    // operation.
    CancelaViagem(4711, "5007", "", 1, false, retorno, protocolo, mensagem);
    EXPECT_EQ(protocolo, 4712);
    expectNoCredentials(str(retorno) + str(mensagem), "cancellation copy");
}

// A host whose columns are wider than the service's fields: a value that does not fit is refused
// before anything is sent, never wrapped.
TEST_F(MonitoringTest, ATemperatureTheServiceCannotHoldIsRefused) {
    PgConn admin = connectAdmin();
    // The column's normal numeric(5) could not hold the test value. 4294967284 is 2^32 - 12, which
    // would wrap to -12 in a 32-bit integer, exactly the fixture's normal temperature, so a silent
    // overflow would look like a correct trip.
    exec(admin.get(), "ALTER TABLE ordax_ven.parametros ALTER COLUMN temperatura_maxima TYPE numeric(12)");
    exec(admin.get(),
         "UPDATE ordax_ven.parametros SET temperatura_maxima = 4294967284 WHERE codigo_empresa = 1");
    QString envio, retorno, mensagem;
    int protocolo = 0;
    EnviaViagem(1, 5007, true, envio, retorno, protocolo, mensagem);
    // Restored before the checks because the other tests share this database. The value goes back
    // first, since narrowing the column would fail while the large number is still in it.
    exec(admin.get(), "UPDATE ordax_ven.parametros SET temperatura_maxima = -12 WHERE codigo_empresa = 1");
    exec(admin.get(), "ALTER TABLE ordax_ven.parametros ALTER COLUMN temperatura_maxima TYPE numeric(5)");
    EXPECT_EQ(protocolo, -1);
    EXPECT_EQ(
        str(mensagem),
        "Falha no envio do XML. Erro: Temperatura máxima (4294967284) não cabe no campo do monitoramento.");
    // The refusal comes while the trip is being built, so the service receives no request at all.
    EXPECT_TRUE(server_.requests().empty());
}
