// The traceability tree of an order and its XML: the fixed texts the service reads, the serializer
// and stored forms, the tree built from this plant's records over a small fixture
// (safetrace/plant.sql), and the other unit's records read through a real database link to a
// database of this suite's own (safetrace/other_unit.sql).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "framework/errors.h"
#include "integrations/safetrace/safe_trace_textos.h"
#include "integrations/safetrace/u_integracao_safe_trace.h"
#include "platform/db/db.h"
#include "platform/soap/registry.h"

using namespace ordax;
using namespace ordax::integrations;
using namespace ordax::integrations::safetrace;

namespace {

constexpr const char* kPrefixo = "Erro na geração dos dados de Integração Safe Trace: ";
constexpr const char* kLink = "unidade_teste";

std::string arquivo(const std::string& nome) {
    std::ifstream in(std::string(ORDAX_SOURCE_DIR) + "/tests/integrations/safetrace/" + nome);
    if (!in) throw std::runtime_error("fixture not found: " + nome);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string armazenado(const soap::Remotable& o) {
    return GeraXMLSafeTrace(o).toStdString();
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST(SafeTraceTextos, PesosNoFormatoDoServico) {
    struct Caso {
        const char* peso;
        const char* texto;
    } casos[] = {
        {"25.5", "    25.500"},      {"1234.5678", " 1,234.568"}, {"0.0004", "     0.000"},
        {"9999.9994", " 9,999.999"}, {"9999.9995", "##########"}, {"12345", "##########"},
        {"-12.5", "   -12.500"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoPeso(db::Value(*db::Decimal::parse(c.peso))), c.texto) << c.peso;
    EXPECT_EQ(textoPeso(db::Value()), "");
}

TEST(SafeTraceTextos, DatasCoordenadasECortes) {
    EXPECT_EQ(textoDataHora(db::Value(db::DateTime::fromParts(2026, 12, 3, 10, 15, 7))),
              "2026-12-03 10:15:07 UTC");
    EXPECT_EQ(textoDataHora(db::Value(db::Date::fromYmd(2026, 11, 30))), "2026-11-30 00:00:00 UTC");
    EXPECT_EQ(textoDataHora(db::Value()), " UTC");
    EXPECT_EQ(textoDataAbate(db::Value(db::Date::fromYmd(2026, 1, 5))), "2026-01-05 UTC");
    EXPECT_EQ(textoDataAbate(db::Value()), "");
    EXPECT_EQ(textoCoordenada(db::Value(*db::Decimal::parse("-46.63330000"))), "-46,6333");
    EXPECT_EQ(textoCoordenada(db::Value()), "");
    EXPECT_EQ(corta("Açougue São João", 5), "Açoug");
    EXPECT_EQ(corta("ab", 10), "ab");
}

TEST(SafeTraceTextos, NumerosDe64Bits) {
    EXPECT_EQ(paraInt64("01234567000189"), 1234567000189);
    EXPECT_EQ(paraInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(paraInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(paraInt64("+5"), 5);
    for (const char* invalido : {"", "-", "12a", "1 2", "9223372036854775808", "99999999999999999999"}) {
        try {
            paraInt64(invalido);
            ADD_FAILURE() << "converted '" << invalido << "'";
        } catch (const ConversaoInvalida& e) {
            EXPECT_EQ(e.what(), "'" + std::string(invalido) + "' is not a valid integer value");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// XML

std::unique_ptr<caixa> umaCaixa(const std::string& nome) {
    auto c = std::make_unique<caixa>();
    c->setcodigoArquivo(2);
    c->setnumeroPedido("7");
    c->setcodigoProduto(7891234567890);
    c->setnomeProduto(nome);
    c->setcnpjDestino(paraInt64("01234567000189"));
    auto l = std::make_unique<loteDesossa>();
    l->setinter("2026-11-30 UTC");
    c->setloteDesossa(std::move(l));
    return c;
}

TEST(SafeTraceXml, FormasArmazenadas) {
    pedido vazio;
    vazio.setnumeroPedido("7");
    vazio.setsiglaWebService("SAFETRACE");
    // No Envelope or Body, empty lists and an empty protein type.
    EXPECT_EQ(armazenado(vazio),
              "<?xml version=\"1.0\"?><pedido><tipoProteina/><numeroPedido>7</numeroPedido><emailRetorno/>"
              "<sifFrigorifico/><siglaWebService>SAFETRACE</siglaWebService><entradas/><caixas/></pedido>");

    auto p = std::make_unique<pedido>();
    std::vector<std::unique_ptr<caixa>> caixas;
    caixas.push_back(umaCaixa("Costela <bovina> & cia"));
    p->setcaixas(std::move(caixas));
    std::vector<std::unique_ptr<pedido>> pedidos;
    pedidos.push_back(std::move(p));
    romaneio r;
    r.setpedidos(std::move(pedidos));
    const std::string texto = armazenado(r);
    EXPECT_EQ(texto.rfind("<?xml version=\"1.0\"?><pedidos><pedido>", 0), 0u) << texto;
    EXPECT_EQ(texto.substr(texto.size() - 10), "</pedidos>");
    // A leading zero of a CNPJ is lost to the number; the box's lot is written in place; "<", ">"
    // and "&" are escaped.
    EXPECT_NE(texto.find("<cnpjDestino>1234567000189</cnpjDestino>"), std::string::npos);
    EXPECT_NE(
        texto.find("<dataDesossa/><loteDesossa><inter>2026-11-30 UTC</inter></loteDesossa><sifFrigorifico/>"),
        std::string::npos)
        << texto;
    EXPECT_NE(texto.find("<nomeProduto>Costela &lt;bovina&gt; &amp; cia</nomeProduto>"), std::string::npos);

    romaneio semPedidos;
    EXPECT_EQ(armazenado(semPedidos), "<?xml version=\"1.0\"?><pedidos/>");
}

// A text is carried exactly (read back, it is the text written) or the message is refused naming
// the field; nothing is dropped or changed on the way.
TEST(SafeTraceXml, TextoExatoOuRecusadoComONomeDoCampo) {
    const struct {
        const char* nome;
        QString texto;
        std::string erro;  // empty: carried
    } casos[] = {
        {"plain", QStringLiteral("CORTE DIANTEIRO"), ""},
        {"tab and line feed", QStringLiteral("CORTE\tDIAN\nTEIRO"), ""},
        {"CR", QStringLiteral("CORTE\rDIANTEIRO\r\n"), ""},
        {"outside the basic plane", QStringLiteral("CORTE ") + QString::fromUcs4(U"\U0001F42E"), ""},
        {"vertical tab", QStringLiteral("CORTE\vDIANTEIRO"),
         "O campo nomeProduto tem um caractere que o XML não transporta (U+000B)."},
        {"U+0001", QStringLiteral("CORTE") + QChar(0x0001),
         "O campo nomeProduto tem um caractere que o XML não transporta (U+0001)."},
        {"U+FFFE", QStringLiteral("CORTE") + QChar(0xFFFE),
         "O campo nomeProduto tem um caractere que o XML não transporta (U+FFFE)."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        pedido p;
        std::vector<std::unique_ptr<caixa>> caixas;
        caixas.push_back(umaCaixa(c.texto.toStdString()));
        p.setcaixas(std::move(caixas));
        try {
            const QString xml = GeraXMLSafeTrace(p);
            EXPECT_EQ(c.erro, "");
            QXmlStreamReader r(xml);
            QString lido;
            while (!r.atEnd())
                if (r.readNext() == QXmlStreamReader::StartElement &&
                    r.name() == QLatin1String("nomeProduto"))
                    lido = r.readElementText();
            EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
            EXPECT_EQ(lido, c.texto);
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.erro);
        }
    }
}

TEST(SafeTraceXml, DocumentoCompletoGravadoNaPastaDada) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    romaneio r;
    const QString armazenadoTexto = GeraXMLSafeTrace(r, pasta.path() + "/");
    QFile f(QDir(pasta.path()).filePath("XMLEnvioSafeTrace.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(),
              "<?xml version=\"1.0\"?><Envelope><Body><romaneio><pedidos/></romaneio></Body></Envelope>");
    EXPECT_EQ(armazenadoTexto.toStdString(), "<?xml version=\"1.0\"?><pedidos/>");
    // A folder that does not exist: nothing is written, the stored form is still returned.
    EXPECT_EQ(GeraXMLSafeTrace(r, pasta.path() + "/nao/existe/x.xml").toStdString(),
              "<?xml version=\"1.0\"?><pedidos/>");
    EXPECT_FALSE(QFile::exists(pasta.path() + "/nao/existe/x.xml"));
}

TEST(SafeTraceXml, InterfaceRegistradaSemAsClassesDeDados) {
    RegistraLeitorCarnesWS();
    const soap::InterfaceInfo* intf = soap::Registry::instance().interface("LeitorCarnesWS");
    ASSERT_NE(intf, nullptr);
    EXPECT_EQ(intf->style, soap::Style::Document);
    EXPECT_STREQ(intf->encoding, "UTF-8");
    const soap::OperationInfo* op = intf->operation("xml");
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(op->paramCount, 3u);
    EXPECT_STREQ(op->params[1].name, "codigoEmpresa");
    EXPECT_EQ(intf->soapAction(*op), "");
    const soap::UnitInfo* unit = soap::Registry::instance().unitOfInterface(*intf);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(soap::Registry::instance().classByName(*unit, "pedido"), nullptr);
    EXPECT_EQ(soap::Registry::instance().create(unit->name, "romaneio"), nullptr);
    DesregistraLeitorCarnesWS();
    EXPECT_EQ(soap::Registry::instance().interface("LeitorCarnesWS"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The tree over the fixture, and the other unit through its link

class SafeTraceArvore : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::PgConn admin = test::connectAdmin();
        test::exec(admin.get(), arquivo("plant.sql"));
        unidade = test::cloneDatabase("unidade");
        test::PgConn adminUnidade = test::connectAdmin(unidade);
        test::exec(adminUnidade.get(), arquivo("other_unit.sql"));
        const test::PgSettings& s = test::PgSettings::get();
        const std::string link = std::string("CALL ordax.liga_unidade('") + kLink + "', '" + s.host + "', '" +
                                 s.port + "', '" + unidade + "', $pw$" +
                                 test::PgSettings::passwordOf("ordax_link") + "$pw$)";
        test::exec(admin.get(), link);
        conexao = test::openSharedConnection().release();
    }
    static void TearDownTestSuite() {
        delete conexao;
        conexao = nullptr;
    }
    void SetUp() override { defineLink("UNIDADE_TESTE"); }

    static void defineLink(const std::string& dblink) {
        test::PgConn admin = test::connectAdmin();
        std::string literal = "'";
        for (char ch : dblink) literal += ch == '\'' ? std::string("''") : std::string(1, ch);
        test::exec(admin.get(),
                   "UPDATE ordax.unidade SET dblink = " + literal + "' WHERE codigo_empresa = 2");
    }

    static std::unique_ptr<romaneio> arvore(int pedidoNumero) {
        return GeraRomaneioSafeTrace(pedidoNumero, 500);
    }
    static const pedido& unico(const romaneio& r) {
        EXPECT_EQ(r.pedidos().size(), 1u);
        return *r.pedidos()[0];
    }
    static std::string falha(int pedidoNumero) {
        try {
            arvore(pedidoNumero);
        } catch (const framework::AppError& e) {
            return e.what();
        }
        return "(built)";
    }
    static std::vector<std::string> lotesDasEntradas(const pedido& p) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < p.entradas().size(); ++i) out.push_back(p.entradas()[i]->numeroPedido());
        return out;
    }

    static db::Connection* conexao;
    static std::string unidade;  // the other unit's database
};
db::Connection* SafeTraceArvore::conexao = nullptr;
std::string SafeTraceArvore::unidade;

TEST_F(SafeTraceArvore, CaixasDoPedidoComOsRegistrosDaPlantaSemRepeticao) {
    const auto r = arvore(1001);
    const pedido& p = unico(*r);
    EXPECT_EQ(p.numeroPedido(), "1001");
    EXPECT_EQ(p.sifFrigorifico(), "1234");
    EXPECT_EQ(p.emailRetorno(), "rastreio@modelo.test");
    EXPECT_EQ(p.siglaWebService(), "SAFETRACE");
    ASSERT_EQ(p.caixas().size(), 3u);
    const caixa& c = *p.caixas()[0];
    EXPECT_EQ(c.codigoProduto(), 7891234567890);  // the EAN-13 of the order's company, cut to 13
    EXPECT_EQ(c.nomeProduto(), "Contrafile bovino resfria");
    EXPECT_EQ(c.idCaixa(), "000000000000000");
    EXPECT_EQ(c.dataDesossa(), "2026-12-03 10:15:00 UTC");
    EXPECT_EQ(c.loteDesossa()->inter(), "2026-11-30 UTC");
    EXPECT_EQ(c.palete(), "9001");
    EXPECT_EQ(c.numeroNota(), "7001");
    EXPECT_EQ(c.cnpjDestino(), 1234567000189);
    EXPECT_EQ(p.caixas()[1]->loteDesossa()->inter(), "");  // no slaughter date on the box
    EXPECT_EQ(p.caixas()[1]->pesoLiquidoProduto(), " 1,234.568");
    EXPECT_EQ(p.caixas()[2]->pesoLiquidoProduto(), "##########");
    // Batches 120, 120, 121: the two quarters of this plant's registration behind batch 120, and
    // the lower cuts of batch 122 deboned again into 121, each once.
    EXPECT_EQ(lotesDasEntradas(p), (std::vector<std::string>{"120", "120", "122"}));
    const entrada& cortes = *p.entradas()[2];
    EXPECT_EQ(cortes.loteDesossa(), "323");
    EXPECT_EQ(cortes.dataDesossa(), "2026-12-02 09:30:00 UTC");
    EXPECT_EQ(cortes.razaoSocialPropriedade(), "Maria Souza");  // the purchase order's owner
    EXPECT_EQ(cortes.cnpjPropriedade(), 98765432100);
    EXPECT_EQ(cortes.sifDesossa(), "2222");
    EXPECT_EQ(p.tipoProteina(), "BOVINOS");
}

TEST_F(SafeTraceArvore, FormaArmazenadaDeUmPedido) {
    const auto r = arvore(1008);
    const std::string entrada1 =
        "<entrada><codigoArquivo>1</codigoArquivo><numeroPedido>120</numeroPedido>"
        "<dataAbate>2026-11-30 00:00:00 UTC</dataAbate><loteAbate>3</loteAbate>"
        "<sequencialAbateLote>15</sequencialAbateLote><sexo>M</sexo><idBanda>1</idBanda><qtdeDentes>4</"
        "qtdeDentes>"
        "<acabamento>Mediana</acabamento><pesoCarcacaQuente>   130.500</pesoCarcacaQuente>"
        "<dataDesossa>2026-12-01 08:00:00 UTC</dataDesossa><loteDesossa>320</loteDesossa>"
        "<nomeQuarto>Dianteiro</nomeQuarto><sifFrigorifico>1234</sifFrigorifico>"
        "<razaosocialFrigorifico>Frigorifico Modelo Ltda</razaosocialFrigorifico>"
        "<cnpjFrigorifico>12345678000195</cnpjFrigorifico><ufFrigorifico>SP</ufFrigorifico>"
        "<municipioFrigorifico>Sao Paulo</municipioFrigorifico><nomePropriedade>Fazenda Boa "
        "Vista</nomePropriedade>"
        "<razaoSocialPropriedade>Joao da "
        "Silva</razaoSocialPropriedade><cnpjPropriedade>1234567890</cnpjPropriedade>"
        "<ufPropriedade>SP</ufPropriedade><nirfPropriedade>12345</nirfPropriedade>"
        "<municipioPropriedade>Sao "
        "Paulo</municipioPropriedade><latitudePropriedade>-23,5505</latitudePropriedade>"
        "<longitudePropriedade>-46,6333</longitudePropriedade><CAR>SP-3550308-ABC</CAR>"
        "<codPropriedade>1020</codPropriedade><nfPropriedade>5560</nfPropriedade><GTA>889</GTA>"
        "<sifDesossa>1234</sifDesossa></entrada>";
    std::string entrada2 = entrada1;
    for (auto [de, para] : {std::pair<std::string, std::string>{"<idBanda>1<", "<idBanda>2<"},
                            {"   130.500", "   128.250"},
                            {"08:00:00 UTC", "08:05:00 UTC"},
                            {">320<", ">321<"}})
        entrada2.replace(entrada2.find(de), de.size(), para);
    EXPECT_EQ(
        armazenado(unico(*r)),
        "<?xml version=\"1.0\"?><pedido><tipoProteina>BOVINOS</tipoProteina><numeroPedido>1008</numeroPedido>"
        "<emailRetorno>rastreio@modelo.test</emailRetorno><sifFrigorifico>1234</sifFrigorifico>"
        "<siglaWebService>SAFETRACE</siglaWebService><entradas>" +
            entrada1 + entrada2 +
            "</entradas><caixas><caixa><codigoArquivo>2</codigoArquivo><numeroPedido>1008</numeroPedido>"
            "<codigoProduto>7891234567890</codigoProduto><nomeProduto>Contrafile bovino resfria</nomeProduto>"
            "<pesoLiquidoProduto>    20.000</pesoLiquidoProduto><idCaixa>CX4009</idCaixa>"
            "<dataDesossa> UTC</dataDesossa><loteDesossa><inter>2026-11-30 UTC</inter></loteDesossa>"
            "<sifFrigorifico>1234</sifFrigorifico><numeroNota>7009</numeroNota><palete>9004</palete>"
            "<cnpjDestino>1234567000189</cnpjDestino></caixa></caixas></pedido>");
}

TEST_F(SafeTraceArvore, ClientesPelaRaizDoCnpjEPedidosSemCaixas) {
    // Not active itself, but its head office is: built like any other; a box of an order with two
    // invoices (one cancelled) is listed once per invoice.
    const auto r = arvore(1002);
    const pedido& p = unico(*r);
    ASSERT_EQ(p.caixas().size(), 2u);
    EXPECT_EQ(p.caixas()[0]->numeroNota(), "7002");
    EXPECT_EQ(p.caixas()[1]->numeroNota(), "7003");
    EXPECT_EQ(p.caixas()[0]->idCaixa(), p.caixas()[1]->idCaixa());
    EXPECT_EQ(p.caixas()[0]->codigoProduto(), 17891234000012);  // no EAN-13 of this company: the bar code
    EXPECT_EQ(p.caixas()[0]->cnpjDestino(), 98765432000298);

    // No client of its root is active: no order.
    EXPECT_EQ(arvore(1003)->pedidos().size(), 0u);

    const auto semCaixas = arvore(1004);
    EXPECT_EQ(unico(*semCaixas).caixas().size(), 0u);
    EXPECT_EQ(unico(*semCaixas).entradas().size(), 0u);
    EXPECT_EQ(unico(*semCaixas).tipoProteina(), "");
}

TEST_F(SafeTraceArvore, NumeroQueNaoEInteiroFalhaOPedido) {
    // A CNPJ without digits, a product without any code.
    EXPECT_EQ(falha(1005), std::string(kPrefixo) + "'' is not a valid integer value");
    EXPECT_EQ(falha(1006), std::string(kPrefixo) + "'' is not a valid integer value");
}

TEST_F(SafeTraceArvore, PlantaSemAbateLevaDataESifDaMateriaPrima) {
    db::Transaction t(*conexao);
    {
        // The slaughter records go for this transaction only; the module's role only reads them.
        test::PgConn admin = test::connectAdmin();
        test::exec(admin.get(), "GRANT DELETE ON ordax_pec.registro_abate TO ordax_user");
        std::string erro;
        try {
            db::run(*conexao, "DELETE FROM ordax_pec.registro_abate");
        } catch (const std::exception& e) {
            erro = e.what();
        }
        test::exec(admin.get(), "REVOKE DELETE ON ordax_pec.registro_abate FROM ordax_user");
        ASSERT_EQ(erro, "");
    }
    const auto r = arvore(1001);
    const pedido& p = unico(*r);
    ASSERT_EQ(p.caixas().size(), 3u);
    EXPECT_EQ(p.caixas()[0]->loteDesossa()->inter(), "2026-11-30 UTC");  // the box's own date
    EXPECT_EQ(p.caixas()[1]->loteDesossa()->inter(), "2026-11-29 UTC");  // its production order's
    EXPECT_EQ(p.caixas()[1]->sifFrigorifico(), "1234");
    const auto recebida = arvore(1002);  // a box received with its reception item
    EXPECT_EQ(unico(*recebida).caixas()[0]->loteDesossa()->inter(), "2026-11-25 UTC");
    EXPECT_EQ(unico(*recebida).caixas()[0]->sifFrigorifico(), "7777");
}

TEST_F(SafeTraceArvore, RegistrosDaOutraUnidadePeloLink) {
    const auto r = arvore(1007);
    const pedido& p = unico(*r);
    ASSERT_EQ(p.entradas().size(), 1u);
    const entrada& e = *p.entradas()[0];
    EXPECT_EQ(e.numeroPedido(), "130");
    EXPECT_EQ(e.sifFrigorifico(), "9999");
    EXPECT_EQ(e.razaosocialFrigorifico(), "Frigorifico Sul S.A.");
    EXPECT_EQ(e.cnpjFrigorifico(), 22333444000155);
    EXPECT_EQ(e.razaoSocialPropriedade(), "Estancia Sul");  // the property has a CNPJ of its own
    EXPECT_EQ(e.cnpjPropriedade(), 11222333000181);
    EXPECT_EQ(e.pesoCarcacaQuente(), "   111.111");
    EXPECT_EQ(e.latitudePropriedade(), "-30,0346");
    EXPECT_EQ(e.nfPropriedade(), "777");
    EXPECT_EQ(e.GTA(), "888");
    EXPECT_EQ(e.sifDesossa(), "5678");
    EXPECT_EQ(p.tipoProteina(), "BUBALINOS");

    // The next order has no raw material of the other unit: this plant's records only.
    const auto seguinte = arvore(1008);
    EXPECT_EQ(lotesDasEntradas(unico(*seguinte)), (std::vector<std::string>{"120", "120"}));
    EXPECT_EQ(unico(*seguinte).entradas()[0]->sifFrigorifico(), "1234");
}

TEST_F(SafeTraceArvore, LinkQueNaoServeFalhaOPedidoSemExecutarNada) {
    const std::string hostil = "unidade_teste\".x; DROP TABLE ordax_ven.pedido; --";
    defineLink(hostil);
    EXPECT_EQ(falha(1007), std::string(kPrefixo) + "O link de banco de dados \"" + hostil +
                               "\" da unidade de origem não é válido.");
    defineLink("nenhum_servidor");
    EXPECT_EQ(falha(1007),
              std::string(kPrefixo) +
                  "O link de banco de dados \"nenhum_servidor\" da unidade de origem não existe.");
    test::PgConn admin = test::connectAdmin();
    EXPECT_EQ(
        test::scalar(admin.get(), "SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_romaneio = 500"),
        "8");
}

TEST_F(SafeTraceArvore, UnidadeForaDoArFalhaOPedido) {
    test::PgConn admin = test::connectAdmin();
    const std::string porta = test::PgSettings::get().port;
    test::exec(admin.get(), std::string("ALTER SERVER ") + kLink + " OPTIONS (SET port '1')");
    std::string erro;
    {
        // Inside the caller's transaction, which stays usable for what the caller does next.
        db::Transaction t(*conexao);
        erro = falha(1007);
        EXPECT_EQ(db::one(*conexao, "SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_pedido = 1008")[0]
                      .asInt(),
                  1);
    }
    test::exec(admin.get(), std::string("ALTER SERVER ") + kLink + " OPTIONS (SET port '" + porta + "')");
    EXPECT_EQ(erro.rfind(kPrefixo, 0), 0u) << erro;
    EXPECT_NE(erro.find(kLink), std::string::npos) << erro;
    // Back on the air, the same order builds.
    EXPECT_EQ(unico(*arvore(1007)).entradas().size(), 1u);
}

// A table lock at the other unit holds the records statement only as long as the connection's
// "LINK TIMEOUT": then the order fails with a message that the unit did not answer, the lock's
// holder is not disturbed, and the caller's transaction stays usable.
TEST_F(SafeTraceArvore, UnidadeQueNaoRespondeTerminaNoTempoComAMensagem) {
    test::PgConn travada = test::connectAdmin(unidade);
    test::exec(travada.get(), "BEGIN; LOCK TABLE ordax_pec.registro_abate IN ACCESS EXCLUSIVE MODE");
    conexao->setParam("LINK TIMEOUT", "0.5");
    std::string erro;
    {
        db::Transaction t(*conexao);
        erro = falha(1007);
        EXPECT_EQ(db::one(*conexao, "SELECT current_setting('statement_timeout')")[0].asString(), "0");
    }
    conexao->setParam("LINK TIMEOUT", "");
    test::exec(travada.get(), "COMMIT");
    EXPECT_EQ(
        erro,
        std::string(kPrefixo) +
            "A unidade de origem (link de banco de dados \"unidade_teste\") não respondeu em 0,5 segundos.");
    // Once the lock is gone the same order builds, and a tree read without a transaction of the
    // caller leaves no bound behind either.
    EXPECT_EQ(unico(*arvore(1007)).entradas().size(), 1u);
    EXPECT_EQ(db::one(*conexao, "SELECT current_setting('statement_timeout')")[0].asString(), "0");
    // The link gives up connecting to a unit that does not answer.
    test::PgConn admin = test::connectAdmin();
    EXPECT_NE(test::scalar(admin.get(),
                           "SELECT array_to_string(srvoptions, ',') FROM pg_foreign_server "
                           "WHERE srvname = 'unidade_teste'")
                  .find("connect_timeout=10"),
              std::string::npos);
}

// What the link reads of the other unit is what the traceability statements read: the link login
// may read the registrations' traceability view and nothing else at the unit, the module's role
// sees only what was imported of it, and neither reaches a secret such as the unit's mail password.
TEST_F(SafeTraceArvore, OLinkNaoLeColunaSecretaDaOutraUnidade) {
    const std::string colunas = R"(
        SELECT string_agg(n.nspname || '.' || c.relname || '.' || a.attname, ' '
                          ORDER BY c.relname COLLATE "C", a.attname COLLATE "C", n.nspname COLLATE "C")
          FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'v', 'm', 'f', 'p') AND
               n.nspname NOT IN ('pg_catalog', 'information_schema') AND )";
    const std::string legivel =
        "has_schema_privilege(n.oid, 'USAGE') AND has_column_privilege(c.oid, a.attnum, 'SELECT')";
    const std::string segredo = "a.attname ~ '(senha|password|token|segredo|secret)'";
    // As the module's role: what was imported, named as at the unit.
    test::PgConn modulo = test::connectAs("ordax_clerk");
    test::exec(modulo.get(), "SET ROLE ordax_user");
    const std::string importadas =
        test::scalar(modulo.get(), colunas + "n.nspname LIKE 'unidade\\_teste\\_\\_%' AND " + legivel);
    EXPECT_EQ(test::scalar(modulo.get(), colunas + "c.relkind = 'f' AND " + segredo), "");
    EXPECT_NO_THROW(
        test::scalar(modulo.get(), "SELECT count(nome) FROM unidade_teste__ordax_pec.rastreio_abate"));
    // As the link login at the unit: every column it may read, anywhere.
    test::PgConn link = test::connectAs("ordax_link", test::PgSettings::passwordOf("ordax_link"), unidade);
    std::string legiveis = test::scalar(link.get(), colunas + legivel);
    EXPECT_EQ(test::scalar(link.get(), colunas + segredo + " AND " + legivel), "");
    EXPECT_THROW(test::scalar(link.get(), "SELECT senha_faturamento FROM ordax_fis.empresa"),
                 std::runtime_error);
    EXPECT_THROW(test::scalar(link.get(), "SELECT count(*) FROM ordax_pec.registro_abate"),
                 std::runtime_error);
    EXPECT_NE(legiveis.find("ordax_pec.rastreio_abate.razao_social"), std::string::npos) << legiveis;
    // Both are the same columns.
    const std::string de = "ordax_pec.", para = "unidade_teste__ordax_pec.";
    for (std::size_t at = 0; (at = legiveis.find(de, at)) != std::string::npos; at += para.size())
        legiveis.replace(at, de.size(), para);
    EXPECT_EQ(importadas, legiveis);
}

}  // namespace
