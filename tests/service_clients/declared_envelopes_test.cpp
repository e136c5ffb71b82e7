// One request envelope of each registration style, byte for byte: document/literal (WCF), document/
// literal with unqualified elements (JAX-WS), RPC with SOAP encoding, and RPC in ISO-8859-1 with the
// characters outside Latin-1 as character references.
#include <gtest/gtest.h>

#include "platform/soap/message.h"
#include "platform/soap/registry.h"
#include "service_clients/pamcard.h"
#include "service_clients/registration.h"
#include "service_clients/smp.h"

using namespace ordax::soap;

namespace {

// Each test builds a call's argument slots, writes a request through an interface from the
// registry and compares the resulting bytes with a literal; some then feed a handwritten reply to
// the reader. The lookup helper registers the clients first, so the tests don't depend on one
// another's order. The two shared literals hold the attributes of the envelope's start tag and
// leave the tag open. Document/literal cases close it directly with the text that follows, while
// RPC cases append the encoding attributes first. Attribute order, prefixes and the trailing
// newline therefore count as part of the expected output.
const char kEnvelopeStart[] =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
const char kEncoded[] =
    " xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"";

// Registers before every lookup, so repeated registration has to stay harmless. An unknown name
// throws, which ends the one test with a readable message instead of dereferencing a null pointer.
const InterfaceInfo& intf(const char* name) {
    ordax::clients::registerAll();
    const InterfaceInfo* i = Registry::instance().interface(name);
    if (!i) throw std::runtime_error(std::string("no interface ") + name);
    return *i;
}

// The fold pushes the arguments from left to right, and their position is what ties them to the
// operation's parameters. Callers spell out std::int64_t, std::string or RecordPtr because the
// argument's type selects the Slot alternative. Forwarding lets a record be moved into the list.
template <class... A>
std::vector<Slot> args(A&&... a) {
    std::vector<Slot> v;
    (v.push_back(Slot(std::forward<A>(a))), ...);
    return v;
}

TEST(DeclaredEnvelopes, DocumentLiteral) {
    // The parameter element lies in the service namespace, its content in the record's own.
    namespace smp = ordax::clients::smp;
    const InterfaceInfo& i = intf("ISMP");
    auto call = std::make_unique<smp::CancelaSMPModeloIntegracao2>();
    call->setAnoSMP(2024);
    call->setNumeroSMP(15);
    // The token goes first because slots follow the declared parameter order. The record is moved
    // into the list, so call is null afterwards.
    const QByteArray xml =
        writeRequest(i, *i.operation("CancelaSMP"), args(std::int64_t(7), RecordPtr(std::move(call))));
    EXPECT_EQ(
        xml.toStdString(),
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kEnvelopeStart +
            "><soap:Body><CancelaSMP "
            "xmlns=\"http://tempuri.org/\"><token>7</token><cancelaSMPModeloIntegracao "
            "xmlns:ns1=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada\">"
            "<ns1:AnoSMP>2024</ns1:AnoSMP><ns1:NumeroSMP>15</ns1:NumeroSMP></cancelaSMPModeloIntegracao>"
            "</CancelaSMP></soap:Body></soap:Envelope>\n");
    EXPECT_EQ(i.soapAction(*i.operation("CancelaSMP")), "http://tempuri.org/ISMP/CancelaSMP");
}

TEST(DeclaredEnvelopes, UnqualifiedElementsLeaveTheServiceNamespace) {
    // The operation element lies in the vendor's namespace; the parameter and everything inside it
    // are unqualified, so the default namespace is undone on the parameter. An empty context that
    // was set travels; fields never set do not.
    namespace pc = ordax::clients::pamcard;
    const InterfaceInfo& i = intf("WSTransacional");
    const OperationInfo& execute = *i.operation("execute");
    // Builds a new record for each call, because the record is moved into the argument list it
    // returns.
    auto request = [](bool withFields) {
        auto r = std::make_unique<pc::requestTO>();
        r->setcontext(withFields ? "Viagem" : "");
        if (withFields) {
            std::vector<std::unique_ptr<pc::fieldTO>> fields;
            // The second value contains a less-than sign to exercise escaping: a<b has to be
            // written as a&lt;b.
            for (auto [k, v] : {std::pair{"viagem.id", "12"}, std::pair{"viagem.obs", "a<b"}}) {
                fields.push_back(std::make_unique<pc::fieldTO>());
                fields.back()->setkey(k);
                fields.back()->setvalue(v);
            }
            // The array has no wrapper element: two entries give two sibling fields elements
            // directly under the parameter.
            r->setfields(std::move(fields));
        }
        return args(RecordPtr(std::move(r)));
    };
    // Both cases share this start and end, so only the content of arg0 differs between the two
    // comparisons.
    const std::string start =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kEnvelopeStart +
        "><soap:Body><execute xmlns=\"http://webservice.transacional.cartaofrete/\"><arg0 xmlns=\"\">";
    const std::string end = "</arg0></execute></soap:Body></soap:Envelope>\n";
    EXPECT_EQ(writeRequest(i, execute, request(true)).toStdString(),
              start +
                  "<context>Viagem</context><fields><key>viagem.id</key><value>12</value></fields>"
                  "<fields><key>viagem.obs</key><value>a&lt;b</value></fields>" +
                  end);
    EXPECT_EQ(writeRequest(i, execute, request(false)).toStdString(), start + "<context></context>" + end);
    EXPECT_EQ(i.soapAction(execute), "");

    // The answer's return element and its items are unqualified as well.
    const QByteArray reply =
        "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:executeResponse "
        "xmlns:ns2=\"http://webservice.transacional.cartaofrete/\"><return><fields><key>mensagem.codigo</"
        "key><value>0</value></fields>"
        "</return></ns2:executeResponse></S:Body></S:Envelope>";
    // The reply uses the prefixes S and ns2, which the writer does not use, so reading must not
    // depend on the prefix chosen by the sender.
    const Slot back = readResponse(i, execute, reply);
    // The return element holds the fields items directly, and the result arrives as a record
    // array. Any other alternative would make std::get throw.
    const auto& items = std::get<RecordArray>(back);
    // This has to be an assertion that stops the test, since the next line indexes the first item.
    ASSERT_EQ(items.size(), 1u);
    // Items are held through their base type. The cast is unchecked and relies on the operation
    // declaring fieldTO as the item class.
    EXPECT_EQ(static_cast<pc::fieldTO*>(items[0].get())->key(), "mensagem.codigo");
}

TEST(DeclaredEnvelopes, RpcEncoded) {
    const InterfaceInfo& i = intf("ISDM");
    // The limit is passed as a 64-bit integer yet written as xsd:int, so the wire type comes from
    // the declared parameter and not from the slot. The empty last string is still sent, as an
    // empty typed element.
    const QByteArray xml =
        writeRequest(i, *i.operation("ConsultaNotasDestinadas"),
                     args(std::string("g1"), std::string("12345678000190"), std::string("2024-01-01"),
                          std::string("2024-01-31"), std::int64_t(50), std::string("")));
    EXPECT_EQ(
        xml.toStdString(),
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kEnvelopeStart + kEncoded +
            "><soap:Body><n1:ConsultaNotasDestinadas xmlns:n1=\"urn:U_SDM-ISDM\">"
            "<grupo xsi:type=\"xsd:string\">g1</grupo><cnpj xsi:type=\"xsd:string\">12345678000190</cnpj>"
            "<datainicial xsi:type=\"xsd:string\">2024-01-01</datainicial>"
            "<datafinal xsi:type=\"xsd:string\">2024-01-31</datafinal><limit xsi:type=\"xsd:int\">50</limit>"
            "<customwhere "
            "xsi:type=\"xsd:string\"></customwhere></n1:ConsultaNotasDestinadas></soap:Body></"
            "soap:Envelope>\n");
    EXPECT_EQ(i.soapAction(*i.operation("ConsultaNotasDestinadas")),
              "urn:U_SDM-ISDM#ConsultaNotasDestinadas");
}

TEST(DeclaredEnvelopes, ProviderOutParametersAreReadBackNotSent) {
    // ErrorCount is out only and stays off the wire; OwnerData is in-out and comes back with it.
    const InterfaceInfo& i = intf("ISDM");
    const OperationInfo& apply = *i.operation("AS_ApplyUpdates");
    // Five slots are passed although four travel: the last one only reserves the place where
    // ErrorCount is stored after the reply. The list is a named variable because the reader
    // updates it.
    std::vector<Slot> a =
        args(std::string("prov"), AnyValue("delta"), std::int64_t(-1), AnyValue("dono"), std::int64_t(0));
    EXPECT_EQ(
        writeRequest(i, apply, a).toStdString(),
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kEnvelopeStart + kEncoded +
            "><soap:Body><n1:AS_ApplyUpdates xmlns:n1=\"urn:U_SDM-ISDM\"><ProviderName "
            "xsi:type=\"xsd:string\">prov</ProviderName>"
            "<Delta xsi:type=\"xsd:string\">delta</Delta><MaxErrors xsi:type=\"xsd:int\">-1</MaxErrors>"
            "<OwnerData "
            "xsi:type=\"xsd:string\">dono</OwnerData></n1:AS_ApplyUpdates></soap:Body></soap:Envelope>\n");
    const QByteArray reply =
        "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>"
        "<NS1:AS_ApplyUpdatesResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return xsi:type=\"xsd:int\">0</return>"
        "<OwnerData xsi:type=\"xsd:string\">dono 2</OwnerData><ErrorCount xsi:type=\"xsd:int\">4</ErrorCount>"
        "</NS1:AS_ApplyUpdatesResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // The return value comes back as the function result, while the out and in-out values are
    // written into the slots of a at their parameter positions.
    const Slot result = readResponse(i, apply, reply, {}, &a);
    // An xsd:int inside an AnyValue reads back as a 32-bit integer, whereas the plain integer
    // parameter in slot 4 is held as 64 bits.
    EXPECT_EQ(*std::get<AnyValue>(result).get<std::int32_t>(), 0);
    EXPECT_EQ(*std::get<AnyValue>(a[3]).get<std::string>(), "dono 2");
    EXPECT_EQ(std::get<std::int64_t>(a[4]), 4);
    // Delta was sent but is missing from the reply, so its slot must keep the value it had before
    // the call.
    EXPECT_EQ(*std::get<AnyValue>(a[1]).get<std::string>(), "delta");
}

TEST(DeclaredEnvelopes, Latin1WithCharacterReferences) {
    // "joão" fits Latin-1 and travels as the byte E3; the euro sign, omega and an emoji do not and
    // travel as character references.
    const InterfaceInfo& i = intf("ATMWebSvrPortType");
    // Strings are UTF-8 in memory whatever the wire encoding is. When editing these literals, mind
    // that a hex escape swallows any hex digits that follow it, so a letter from a to f right
    // after one would change the byte.
    const QByteArray xml =
        writeRequest(i, *i.operation("averbaCTe"),
                     args(std::string("jo\xc3\xa3o"), std::string("s"), std::string("1"),
                          std::string("<CTe>\xe2\x82\xac \xce\xa9 \xf0\x9f\x9a\x9a</CTe>")));
    // The four-byte emoji is U+1F69A and becomes the single reference 128666, not two surrogate
    // halves. Markup in the text is escaped, but the ampersands that open the references are not
    // escaped again.
    EXPECT_EQ(xml.toStdString(),
              std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + kEnvelopeStart + kEncoded +
                  "><soap:Body><n1:averbaCTe xmlns:n1=\"urn:ATMWebSvr\"><usuario "
                  "xsi:type=\"xsd:string\">jo\xe3o</usuario>"
                  "<senha xsi:type=\"xsd:string\">s</senha><codatm xsi:type=\"xsd:string\">1</codatm>"
                  "<xmlCTe xsi:type=\"xsd:string\">&lt;CTe&gt;&#8364; &#937; &#128666;&lt;/CTe&gt;</xmlCTe>"
                  "</n1:averbaCTe></soap:Body></soap:Envelope>\n");
    EXPECT_EQ(i.soapAction(*i.operation("averbaCTe")), "urn:ATMWebSvr#averbaCTe");
    // A reply in that encoding reads back to the same text.
    const QByteArray reply =
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + kEnvelopeStart + kEncoded +
        "><soap:Body><n1:averbaCTeResponse xmlns:n1=\"urn:ATMWebSvr\"><return xsi:type=\"xsd:string\">"
        "averba\xe7\xe3o &#8364;</return></n1:averbaCTeResponse></soap:Body></soap:Envelope>";
    // The reply mixes raw Latin-1 bytes with a reference, and both must end up as UTF-8 in one
    // string: E7 becomes C3 A7, and 8364 becomes E2 82 AC.
    const Slot back = readResponse(i, *i.operation("averbaCTe"), reply);
    EXPECT_EQ(std::get<std::string>(back), "averba\xc3\xa7\xc3\xa3o \xe2\x82\xac");
}

TEST(DeclaredEnvelopes, StreamedBodiesTravelAsBase64) {
    const InterfaceInfo& i = intf("INFe");
    ValueArray bytes;
    // Each byte is its own 32-bit array item. The bytes 00 01 02 encode to AAEC and the leftover
    // FF to /w==, so the sample covers both a full group and a padded one.
    for (int b : {0, 1, 2, 255}) bytes.emplace_back(std::int32_t(b));
    const std::string xml =
        writeRequest(i, *i.operation("EnviarArquivoXMLNFe"), args(std::move(bytes))).toStdString();
    // Only the body fragment is searched for, so the rest of the envelope is not checked here; the
    // whole text is printed on failure.
    EXPECT_NE(xml.find("<EnviarArquivoXMLNFe "
                       "xmlns=\"http://tempuri.org/\"><arquivo>AAEC/w==</arquivo></EnviarArquivoXMLNFe>"),
              std::string::npos)
        << xml;
}

}  // namespace
