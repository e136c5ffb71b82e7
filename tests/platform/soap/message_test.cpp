/*
 * Exercises generated record objects on their way into SOAP XML and back, and checks that
 * malformed, oversized, too deeply nested or fault replies raise errors. Record tests pass through
 * writeObjectXml and readObjectXml, while operation tests fill a list of Slot arguments for
 * writeRequest and hand canned replies to readResponse. The Registry singleton is shared by the
 * whole process, so a test that looks up a class by name registers the unit first, and repeating
 * that must be harmless. The fixture compares live object counts before and after a test, so
 * anything a test builds has to be freed when its body ends.
 */
#include "platform/soap/message.h"

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include "platform/soap/registry.h"
#include "service_clients/soaptest.h"
#include "service_clients/soaptest_other.h"

using namespace ordax::soap;
namespace t = ordax::clients::soaptest;

namespace {

// Safe to call repeatedly: a second registration of the same unit returns false and adds nothing,
// so tests can run alone or in any order.
const UnitInfo& testUnit() {
    Registry::instance().registerUnit(t::unitInfo());
    return t::unitInfo();
}

// Local names of the children of the document element, in order.
std::vector<std::string> childNames(const QByteArray& xml) {
    // The reader also stops when the XML is malformed, in which case the names found so far are
    // returned.
    QXmlStreamReader r(xml);
    std::vector<std::string> out;
    int depth = 0;
    while (!r.atEnd()) {
        auto tok = r.readNext();
        // The document element raises depth to 1, so only its direct children reach 2 and deeper
        // elements are passed over. The increment sits behind && and therefore runs for start
        // elements only. In <Node><Lista><x/></Lista></Node> the depths are 1, 2 and 3, and only
        // Lista is kept.
        if (tok == QXmlStreamReader::StartElement && ++depth == 2)
            out.push_back(r.name().toString().toStdString());
        // An empty element such as <x/> also yields an end token, so the depth stays balanced.
        if (tok == QXmlStreamReader::EndElement) --depth;
    }
    return out;
}

// Reads the text back as the class that n reports at run time, with the unit registered for type
// lookups.
std::unique_ptr<t::Node> roundTrip(const t::Node& n) {
    RecordPtr back = readObjectXml(n.typeInfo(), writeObjectXml(n), &testUnit());
    // The reader returns a general record pointer. Releasing it into the typed pointer keeps
    // exactly one owner, which the leak check in TearDown relies on.
    return std::unique_ptr<t::Node>(static_cast<t::Node*>(back.release()));
}

// Locals of a test body are destroyed before TearDown runs, so a count that differs from the one
// taken in SetUp means an object outlived its owner or was freed without being counted in.
class SoapMessage : public ::testing::Test {
  protected:
    void SetUp() override { live_ = Remotable::liveCount(); }
    void TearDown() override { EXPECT_EQ(Remotable::liveCount(), live_) << "data-contract objects leaked"; }
    std::size_t live_ = 0;
};

}  // namespace

TEST_F(SoapMessage, PresenceSurvivesTheWire) {
    // Empty text, zero and false are present values; what was never set stays absent.
    t::Node n;
    n.setNome("");
    n.setclass_(0);
    n.setflag(false);
    // Setting a property is what marks it present, even when the value equals the type's default.
    // rate, Filho and Tipo are left untouched to show the opposite case.
    auto back = roundTrip(n);
    EXPECT_TRUE(back->Nome_Specified());
    EXPECT_EQ(back->Nome(), "");
    EXPECT_TRUE(back->class__Specified());
    EXPECT_TRUE(back->flag_Specified());
    EXPECT_FALSE(back->flag());
    EXPECT_FALSE(back->rate_Specified());
    EXPECT_FALSE(back->Filho_Specified());
    EXPECT_FALSE(back->Tipo_Specified());
    // A node with nothing set writes a bare document element: absent properties are left out, not
    // written as empty or nil elements.
    EXPECT_EQ(childNames(writeObjectXml(t::Node())), std::vector<std::string>{});
}

// The setters run in a different order from the expected elements, so the element order cannot
// come from the order of the calls.
TEST_F(SoapMessage, PropertiesTravelInCatalogueOrderWithExactValues) {
    t::Node n;
    // 0.1 has no exact binary form, so the equality check further down holds only if enough digits
    // are written to restore the same double.
    n.setrate(0.1);
    // This has 29 significant digits, more than a double can hold, so any detour through floating
    // point would show up in the text comparison.
    n.setValor(Decimal::parse("12345678901234567890.123456789"));
    n.setGrande(INT64_MIN);
    n.setTipo(t::Tipo::LançamentoDeLinhas);
    n.setTipos({t::Tipo::Poupança, t::Tipo::todos, t::Tipo::Todos});
    n.setQuando(DateTime::parse("2024-02-29T23:59:59.5-03:00"));
    n.setNode_("nome igual ao tipo");
    // The integer 5 and the text "5" have the same characters on the wire; only the type sent with
    // the item can tell them apart. The last item is a null, which must keep its place in the
    // list.
    n.setLista({AnyValue(std::int32_t(5)), AnyValue("5"), AnyValue(true), AnyValue(*Decimal::parse("5.50")),
                AnyValue()});
    const QByteArray xml = writeObjectXml(n);
    // Capitals sort before small letters here, which puts rate after Valor. The property Node_
    // travels as Node, because its trailing underscore belongs to the C++ name alone.
    EXPECT_EQ(childNames(xml), (std::vector<std::string>{"Grande", "Lista", "Node", "Quando", "Tipo", "Tipos",
                                                         "Valor", "rate"}));
    // The literal is split after \xa7 because a hex escape swallows all hex digits that follow,
    // and the next letter, a, is one.
    EXPECT_TRUE(
        xml.contains("<Tipo>Lan\xc3\xa7"
                     "amentoDeLinhas</Tipo>"))
        << xml.constData();
    // The search begins at the colon so that the test does not depend on the prefix the writer
    // picks.
    EXPECT_TRUE(
        xml.contains(":TipoItem>Poupan\xc3\xa7"
                     "a</"))
        << xml.constData();

    auto back = roundTrip(n);
    EXPECT_EQ(back->Grande(), INT64_MIN);
    EXPECT_EQ(back->Valor()->toString(), "12345678901234567890.123456789");
    EXPECT_EQ(back->rate(), 0.1);
    EXPECT_EQ(back->Tipo(), t::Tipo::LançamentoDeLinhas);
    EXPECT_EQ(back->Tipos(), (std::vector<t::Tipo>{t::Tipo::Poupança, t::Tipo::todos, t::Tipo::Todos}));
    EXPECT_EQ(*back->Quando(), *n.Quando());
    EXPECT_EQ(back->Node_(), "nome igual ao tipo");
    // Untyped items come back with the type they were sent with.
    EXPECT_EQ(back->Lista(), n.Lista());
    EXPECT_TRUE(back->Lista()[0].get<std::int32_t>());
    EXPECT_TRUE(back->Lista()[1].get<std::string>());
    EXPECT_TRUE(back->Lista()[4].isNull());
}

// The fragments share one well-formed wrapper, so a throw can only come from the fragment. The
// text in why identifies the case when no error is raised.
TEST_F(SoapMessage, BadValuesInARecordAreErrors) {
    struct Case {
        const char* body;
        const char* why;
    } cases[] = {
        {"<Tipo>TODOS</Tipo>", "enumeration member in other case"},
        {"<Tipo>Poupanca</Tipo>", "enumeration member without its accent"},
        {"<Tipo></Tipo>", "empty enumeration value"},
        {"<class>12a</class>", "malformed int"},
        {"<class>2147483648</class>", "int out of range"},
        {"<rate>1,5</rate>", "decimal comma in a double"},
        {"<Valor>1e3</Valor>", "exponent in a decimal"},
        {"<flag>yes</flag>", "malformed boolean"},
        {"<Quando>2024-02-30T00:00:00</Quando>", "impossible date"},
        {"<Nome><b>x</b></Nome>", "element inside a string"},
        {"<Lista><anyType xmlns:q=\"urn:x\" xsi:type=\"q:Thing\">1</anyType></Lista>",
         "untyped item of an unknown type"},
    };
    for (auto& c : cases) {
        // The default namespace places the unprefixed fragments in the contract, and xsi is
        // declared here because the last case needs it for xsi:type. The int case, 2147483648, is
        // one more than the largest 32-bit value.
        QByteArray xml = QByteArray(
                             "<Node xmlns=\"http://example.test/contracts/Tree\" "
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">") +
                         c.body + "</Node>";
        EXPECT_THROW(readObjectXml(*Registry::instance().classByName(testUnit(), "Node"), xml, &testUnit()),
                     SoapError)
            << c.why;
    }
}

TEST_F(SoapMessage, ReaderRefusesDtdsAndCapsSizeAndDepth) {
    const ClassInfo& node = *Registry::instance().classByName(testUnit(), "Node");
    // The entity is both declared and used, so a reader that expanded it would return a Nome of
    // "boom" in place of an error.
    QByteArray dtd =
        "<?xml version=\"1.0\"?><!DOCTYPE Node [<!ENTITY x \"boom\">]><Node "
        "xmlns=\"http://example.test/contracts/Tree\"><Nome>&x;</Nome></Node>";
    EXPECT_THROW(readObjectXml(node, dtd, &testUnit()), SoapError);

    QByteArray big = "<Node xmlns=\"http://example.test/contracts/Tree\"><Nome>" + QByteArray(2000, 'a') +
                     "</Nome></Node>";
    // The 2000-byte text exceeds a cap of 1000, while the same document is accepted under the
    // default limits. That shows the size is the reason for the refusal.
    ReaderLimits small;
    small.maxBytes = 1000;
    EXPECT_THROW(readObjectXml(node, big, &testUnit(), small), SoapError);
    EXPECT_NO_THROW(readObjectXml(node, big, &testUnit()));

    // A recursive member nested past the cap is refused, and what was built so far is freed.
    auto nested = [](int levels) {
        // nested(2) gives <Node><Filho><Nome>fundo</Nome></Filho></Node>. The closing loop counts
        // down so that the root's tag, index 0, comes last.
        QByteArray x;
        for (int i = 0; i < levels; ++i)
            x += i == 0 ? "<Node xmlns=\"http://example.test/contracts/Tree\">" : "<Filho>";
        x += "<Nome>fundo</Nome>";
        for (int i = levels - 1; i >= 0; --i) x += i == 0 ? "</Node>" : "</Filho>";
        return x;
    };
    // Between them, 60 accepted levels and 200 refused ones bracket the default depth cap without
    // fixing its exact value.
    EXPECT_NO_THROW(readObjectXml(node, nested(60), &testUnit()));
    try {
        readObjectXml(node, nested(200), &testUnit());
        ADD_FAILURE() << "a reply nested 200 deep was accepted";
    } catch (const SoapError& e) {
        // The message is checked as well as the type, because a SoapError raised for some other
        // reason would not prove that the depth cap works.
        EXPECT_NE(std::string(e.what()).find("deep"), std::string::npos) << e.what();
    }
}

TEST_F(SoapMessage, OwnershipOfMembersAndArrays) {
    t::Node n;
    auto first = std::make_unique<t::Node>();
    first->setNome("primeiro");
    n.setFilho(std::move(first));
    // Taken while n and its first member are alive. Replacing the member creates one node and
    // frees one, so the count must come out the same.
    std::size_t withFirst = Remotable::liveCount();
    n.setFilho(std::make_unique<t::Node>());  // the earlier member is freed, not leaked
    EXPECT_EQ(Remotable::liveCount(), withFirst);
    // An explicit null still counts as set, which keeps "sent without a value" apart from "never
    // set".
    n.setFilho(nullptr);
    EXPECT_TRUE(n.Filho_Specified());
    EXPECT_EQ(n.Filho(), nullptr);

    std::vector<std::unique_ptr<t::Node>> kids;
    kids.push_back(std::make_unique<t::Node>());
    kids.push_back(nullptr);  // an empty slot is skipped when freeing
    // A Folha is held through a Node pointer, so freeing the array has to destroy the derived
    // object completely.
    kids.push_back(std::make_unique<t::Folha>());
    n.setChildren(std::move(kids));
    // Either outcome of the move is accepted: the vector itself may be emptied, or its slots may
    // be left holding null.
    EXPECT_TRUE(kids.empty() || kids[0] == nullptr);
    ASSERT_EQ(n.Children().size(), 3u);
    EXPECT_EQ(n.Children()[1], nullptr);

    // A deep chain frees completely with its root.
    auto root = std::make_unique<t::Node>();
    // A plain pointer that walks down the chain; ownership stays with root, and each node owns the
    // next one.
    t::Node* cur = root.get();
    for (int i = 0; i < 500; ++i) {
        cur->setFilho(std::make_unique<t::Node>());
        cur = cur->Filho();
    }
    // The chain has 501 nodes counting its root, and n and its children are alive too, so this is
    // a lower bound.
    EXPECT_GE(Remotable::liveCount(), live_ + 500);
    root.reset();

    // Indexes past the class's properties are refused before any description is read.
    EXPECT_THROW(n.isPresent(n.slotCount()), std::out_of_range);
    EXPECT_THROW(n.slotAt(1000), std::out_of_range);
    EXPECT_THROW(n.assign(n.slotCount(), std::string()), std::out_of_range);
}

TEST_F(SoapMessage, ReaderBuildsTheClassNamedByXsiType) {
    // The prefix tr is bound to the same namespace as the default one, so tr:Folha names a class
    // of this contract. Desconhecido matches no property and must be skipped together with its
    // child.
    QByteArray xml =
        "<Node xmlns=\"http://example.test/contracts/Tree\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:tr=\"http://example.test/contracts/Tree\"><Filho "
        "xsi:type=\"tr:Folha\"><Nome>a</Nome><Extra>b</Extra></Filho>"
        "<Desconhecido><x/></Desconhecido></Node>";
    RecordPtr r = readObjectXml(*Registry::instance().classByName(testUnit(), "Node"), xml, &testUnit());
    // The pointer belongs to r, which must stay alive while folha is used. The dynamic_cast shows
    // that a Folha was really built, since a plain Node would give null.
    auto* folha = dynamic_cast<t::Folha*>(static_cast<t::Node*>(r.get())->Filho());
    ASSERT_NE(folha, nullptr);
    EXPECT_EQ(folha->Nome(), "a");
    EXPECT_EQ(folha->Extra(), "b");
}

TEST_F(SoapMessage, DocumentLiteralRequestAndReply) {
    const InterfaceInfo& intf = *t::unitInfo().interfaces[1];
    const OperationInfo& op = *intf.operation("Enviar");
    EXPECT_EQ(intf.soapAction(op), "http://tempuri.org/IDoc/Enviar");
    // Arguments are matched to the operation's parameters by position, so the order of these calls
    // matters.
    std::vector<Slot> args;
    auto no = std::make_unique<t::Node>();
    no->setNome("raiz");
    args.emplace_back(RecordPtr(std::move(no)));
    args.emplace_back(std::int64_t(3));
    args.emplace_back(std::optional<Decimal>());  // a nillable decimal without a value travels as nil
    args.emplace_back(std::int64_t(2));
    args.emplace_back(ValueArray{AnyValue(std::int32_t(7)), AnyValue(std::int32_t(8))});
    const QByteArray req = writeRequest(intf, op, args);
    QString s = QString::fromUtf8(req);
    EXPECT_TRUE(s.contains("<Enviar xmlns=\"http://tempuri.org/\"><no xmlns:")) << s.toStdString();
    EXPECT_TRUE(s.contains("nil=\"true\"")) << s.toStdString();
    // None of the arguments contains this text: an enumeration value is passed as an integer and
    // written out as its member name.
    EXPECT_TRUE(s.contains(">Poupan\u00e7a<")) << s.toStdString();
    EXPECT_TRUE(s.contains("http://schemas.microsoft.com/2003/10/Serialization/Arrays")) << s.toStdString();
    EXPECT_TRUE(s.contains(":int>7</")) << s.toStdString();
    args.clear();

    // The two a:Itens elements stand side by side with no enclosing list element, and together
    // they must become one array of two entries.
    QByteArray reply =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><EnviarResponse "
        "xmlns=\"http://tempuri.org/\">"
        "<EnviarResult "
        "xmlns:a=\"http://example.test/contracts/Tree\"><a:Codigo>9</a:Codigo><a:Itens><a:Nome>x</a:Nome></"
        "a:Itens>"
        "<a:Itens><a:Nome>y</a:Nome></a:Itens><a:Ok>false</a:Ok></EnviarResult></EnviarResponse></s:Body></"
        "s:Envelope>";
    Slot result = readResponse(intf, op, reply);
    // result keeps ownership, so r is valid only as long as result is.
    auto* r = static_cast<t::Resposta*>(std::get<RecordPtr>(result).get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Codigo(), 9);
    ASSERT_EQ(r->Itens().size(), 2u);
    EXPECT_EQ(r->Itens()[1]->Nome(), "y");
    // Ok arrives as false and still counts as present, whereas Mensagem is missing from the reply
    // and stays absent.
    EXPECT_TRUE(r->Ok_Specified());
    EXPECT_FALSE(r->Mensagem_Specified());
}

TEST_F(SoapMessage, FaultsBecomeErrors) {
    const InterfaceInfo& intf = *t::unitInfo().interfaces[1];
    const OperationInfo& op = *intf.operation("Listar");
    QByteArray fault11 =
        "<s:Envelope "
        "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault><faultcode>s:Client</"
        "faultcode>"
        "<faultstring>Protocolo "
        "inv\xc3\xa1lido</faultstring><detail><e>42</e></detail></s:Fault></s:Body></s:Envelope>";
    try {
        readResponse(intf, op, fault11);
        ADD_FAILURE() << "fault not raised";
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.faultCode(), "s:Client");
        EXPECT_EQ(f.faultString(), "Protocolo inv\xc3\xa1lido");
        // The detail is reduced to its text content, so the <e> element around 42 is dropped.
        EXPECT_EQ(f.detail(), "42");
    }
    // SOAP 1.2 puts the code and reason in nested, qualified elements and uses another envelope
    // namespace, yet the result must be the same kind of error as for 1.1.
    QByteArray fault12 =
        "<e:Envelope "
        "xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault><e:Code><e:Value>e:Receiver</"
        "e:Value></e:Code>"
        "<e:Reason><e:Text xml:lang=\"pt\">Falhou</e:Text></e:Reason></e:Fault></e:Body></e:Envelope>";
    EXPECT_THROW(readResponse(intf, op, fault12), SoapFault);
    // A gateway's HTML page and a reply cut off halfway are not faults, but they must still end in
    // an error and not in an empty result.
    EXPECT_THROW(readResponse(intf, op, "<html>502 Bad Gateway</html>"), SoapError);
    EXPECT_THROW(
        readResponse(intf, op, "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"),
        SoapError);
}

TEST_F(SoapMessage, RpcEncodedRequestAndReply) {
    const InterfaceInfo& intf = *t::unitInfo().interfaces[0];
    const OperationInfo& op = *intf.operation("Pesquisa");
    EXPECT_EQ(intf.soapAction(op), "urn:Test-IPostal#Pesquisa");
    std::vector<Slot> args;
    args.emplace_back(std::string("SC"));
    args.emplace_back(std::int64_t(10));
    const QString req = QString::fromUtf8(writeRequest(intf, op, args));
    EXPECT_TRUE(req.contains("encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\""))
        << req.toStdString();
    // In the encoded style a parameter names its own type. The limit is passed as a 64-bit integer
    // but goes out as xsd:int, so the type comes from the operation's description and not from the
    // C++ argument.
    EXPECT_TRUE(req.contains("<uf xsi:type=\"xsd:string\">SC</uf>")) << req.toStdString();
    EXPECT_TRUE(req.contains("<limite xsi:type=\"xsd:int\">10</limite>")) << req.toStdString();

    // The second item carries only cep, so a record with missing members has to be accepted. The
    // prefix n2 is declared on the same element that uses it in arrayType.
    QByteArray reply =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope "
        "xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><env:Body><n1:PesquisaResponse "
        "xmlns:n1=\"urn:Test-IPostal\" "
        "env:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><return "
        "enc:arrayType=\"n2:CepStruct[2]\" "
        "xsi:type=\"enc:Array\" xmlns:n2=\"urn:ActionWebService\"><item xsi:type=\"n2:CepStruct\"><cod_munic "
        "xsi:type=\"xsd:string\">4205407</cod_munic>"
        "<cep xsi:type=\"xsd:string\">88000-000</cep><uf xsi:type=\"xsd:string\">SC</uf></item><item "
        "xsi:type=\"n2:CepStruct\">"
        "<cep "
        "xsi:type=\"xsd:string\">88010-000</cep></item></return></n1:PesquisaResponse></env:Body></"
        "env:Envelope>";
    Slot result = readResponse(intf, op, reply);
    // An array of records comes back as a RecordArray, not as a single RecordPtr; std::get would
    // throw on the wrong kind.
    auto& items = std::get<RecordArray>(result);
    ASSERT_EQ(items.size(), 2u);
    auto* first = static_cast<t::CepStruct*>(items[0].get());
    EXPECT_EQ(first->cod_munic(), "4205407");
    EXPECT_EQ(static_cast<t::CepStruct*>(items[1].get())->cep(), "88010-000");

    QByteArray multiref =
        "<env:Envelope "
        "xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\"><env:Body><n1:ConsultaResponse "
        "xmlns:n1=\"urn:Test-IPostal\">"
        "<return href=\"#id1\"/></n1:ConsultaResponse></env:Body></env:Envelope>";
    // The result element only points to content elsewhere through href. Such a reference is
    // refused, because reading it as a record would yield one with no values.
    EXPECT_THROW(readResponse(intf, *intf.operation("Consulta"), multiref), SoapError);
}

TEST_F(SoapMessage, UnitsAreSeparateScopesAndRegisterOnce) {
    namespace o = ordax::clients::soaptest_other;
    auto& reg = Registry::instance();
    // The return value is ignored, since an earlier test in the same process may already have
    // registered this unit.
    reg.registerUnit(t::unitInfo());
    std::size_t units = reg.unitCount();
    EXPECT_FALSE(reg.registerUnit(t::unitInfo()));
    // True on the first registration; otherwise the unit must already be known. This keeps the
    // test independent of run order.
    EXPECT_TRUE(reg.registerUnit(o::unitInfo()) || reg.unit("OtherUnit"));
    EXPECT_FALSE(reg.registerUnit(o::unitInfo()));
    EXPECT_LE(reg.unitCount(), units + 1);

    const ClassInfo* mine = reg.classByXml(t::unitInfo(), "http://example.test/contracts/Tree", "Node");
    const ClassInfo* theirs = reg.classByXml(o::unitInfo(), "http://example.test/other/Tree", "Node");
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(mine, theirs);
    EXPECT_FALSE(mine->isElementClass);  // the type class is registered before its element class
    // Lookups stay within the given unit: the other unit also has a Node, but not under this
    // namespace.
    EXPECT_EQ(reg.classByXml(o::unitInfo(), "http://example.test/contracts/Tree", "Node"), nullptr);
    EXPECT_EQ(reg.enumByXml(o::unitInfo(), "http://example.test/other/Enums", "Tipo")->memberCount, 2u);
    auto created = reg.create("OtherUnit", "Node");
    ASSERT_TRUE(created);
    EXPECT_NE(dynamic_cast<o::Node*>(created.get()), nullptr);
    // Asking for an element class by name creates nothing and gives null.
    EXPECT_EQ(reg.create("OtherUnit", "NodeElement"), nullptr);
}
