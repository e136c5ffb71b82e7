/*
 * Runs SoapClient against a fake HTTP server inside the test process and checks both directions of
 * a call. Replies are queued before the calls and are consumed in that order, one per request. A
 * test then looks at the Slot that invoke returns or the exception it raises, and at the requests
 * the server recorded. The interface descriptions come from the registry, which is filled on
 * demand.
 */
#include "platform/soap/client.h"

#include <gtest/gtest.h>

#include "platform/net/testing/fake_http_server.h"
#include "platform/soap/registry.h"
#include "service_clients/soaptest.h"

using namespace ordax::soap;
using ordax::net::testing::FakeHttpServer;
using ordax::net::testing::ScriptedReply;
namespace t = ordax::clients::soaptest;

namespace {

// Registers the unit on each call, so no test depends on another having run first. The name must
// exist in that unit, because the lookup result is dereferenced directly.
const InterfaceInfo& interfaceNamed(const char* name) {
    Registry::instance().registerUnit(t::unitInfo());
    return *Registry::instance().interface(name);
}

ordax::net::HttpOptions plainHttp() {
    ordax::net::HttpOptions o;
    // The addresses used here are plain http, which has to be permitted explicitly.
    o.allowPlainHttp = true;
    return o;
}

}  // namespace

TEST(SoapClient, PostsTheEnvelopeWithItsActionAndReadsTheReply) {
    FakeHttpServer server;
    server.enqueue(ScriptedReply::text(
        200,
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ListarResponse "
        "xmlns=\"http://tempuri.org/\">"
        "<ListarResult "
        "xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><a:string>um</a:string>"
        "<a:string>dois</a:string></ListarResult></ListarResponse></s:Body></s:Envelope>",
        "text/xml; charset=utf-8"));
    SoapClient client(interfaceNamed("IDoc"), server.baseUrl() + "/servico.svc", plainHttp());
    Slot result = client.invoke("Listar", {});
    // std::get throws if the result is not a list. The reference points into result, which
    // therefore has to stay alive.
    auto& items = std::get<ValueArray>(result);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(*items[1].get<std::string>(), "dois");
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].path, "/servico.svc");
    // The action is the namespace, interface and operation joined by slashes, and the quotes are
    // part of the header value.
    EXPECT_EQ(*reqs[0].header("SOAPAction"), "\"http://tempuri.org/IDoc/Listar\"");
    EXPECT_EQ(*reqs[0].header("Content-Type"), "text/xml; charset=utf-8");
    // Compares bytes, so lastRequest() must hold exactly what was sent.
    EXPECT_EQ(QByteArray::fromStdString(reqs[0].body), client.lastRequest());
}

TEST(SoapClient, FaultsHttpErrorsAndTransportFailuresRaise) {
    FakeHttpServer server;
    // Three failures in calling order: a real fault under status 500, a 500 whose body is not
    // SOAP, and a 404. Reordering them would pair calls with the wrong expectation.
    server.enqueue(ScriptedReply::text(
        500,
        "<s:Envelope "
        "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault><faultcode>s:Server</"
        "faultcode>"
        "<faultstring>Servi\xc3\xa7o indispon\xc3\xadvel</faultstring></s:Fault></s:Body></s:Envelope>",
        "text/xml; charset=utf-8"));
    server.enqueue(ScriptedReply::text(500, "Internal Server Error"));
    server.enqueue(ScriptedReply::text(404, "not here"));
    SoapClient client(interfaceNamed("IDoc"), server.baseUrl() + "/s", plainHttp());
    try {
        client.invoke("Listar", {});
        // Reached only if invoke returned normally, which would otherwise go unnoticed.
        ADD_FAILURE() << "no fault";
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.faultString(), "Servi\xc3\xa7o indispon\xc3\xadvel");
    }
    EXPECT_THROW(client.invoke("Listar", {}), SoapError);
    try {
        client.invoke("Listar", {});
        // The fault handler has to stand before the SoapError one, which would accept a fault as
        // well. EXPECT_THROW could not tell the two apart.
        ADD_FAILURE() << "no error";
    } catch (const SoapFault&) {
        ADD_FAILURE() << "an HTTP error is not a fault";
    } catch (const SoapError& e) {
        EXPECT_NE(std::string(e.what()).find("404"), std::string::npos);
    }
    // The interface has no such operation, and the queued replies are used up by now.
    EXPECT_THROW(client.invoke("NaoExiste", {}), SoapError);

    // A loopback port where no server is expected, so the connection itself fails.
    SoapClient nobody(interfaceNamed("IDoc"), "http://127.0.0.1:9/s", plainHttp());
    EXPECT_THROW(nobody.invoke("Listar", {}), SoapError);
}

TEST(SoapClient, Latin1ServiceGetsALatin1Request) {
    FakeHttpServer server;
    server.enqueue(
        ScriptedReply::text(200,
                            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><e:Envelope "
                            "xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                            "<e:Body><n:AverbarResponse xmlns:n=\"urn:Endosso\"><return>averba\xe7\xe3o "
                            "ok</return></n:AverbarResponse></e:Body></e:Envelope>",
                            "text/xml; charset=ISO-8859-1"));
    SoapClient client(interfaceNamed("IEndosso"), server.baseUrl() + "/rpc", plainHttp());
    std::vector<Slot> args;
    // The first letters exist in ISO-8859-1, the euro sign does not, so one argument covers both
    // ways of encoding.
    args.emplace_back(std::string("a\xc3\xa7\xc3\xa3o \xe2\x82\xac"));  // "ação €"
    Slot r = client.invoke("Averbar", args);
    // The reply's single bytes E7 and E3 come back as UTF-8, the encoding strings have on the
    // caller's side.
    EXPECT_EQ(std::get<std::string>(r), "averba\xc3\xa7\xc3\xa3o ok");
    auto req = server.requests().at(0);
    EXPECT_EQ(*req.header("Content-Type"), "text/xml; charset=ISO-8859-1");
    // This interface joins namespace and operation with "#", unlike the slash form above.
    EXPECT_EQ(*req.header("SOAPAction"), "\"urn:Endosso#Averbar\"");
    EXPECT_NE(req.body.find("encoding=\"ISO-8859-1\""), std::string::npos);
    // Letters the charset has travel as single bytes; the euro sign, U+20AC, becomes the character
    // reference 8364.
    EXPECT_NE(req.body.find("a\xe7\xe3o &#8364;"), std::string::npos) << req.body;
}

TEST(SoapClient, OutParametersAreNotSentAndComeBackToTheCaller) {
    FakeHttpServer server;
    server.enqueue(ScriptedReply::text(
        200,
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<SOAP-ENV:Body><NS1:AplicarResponse xmlns:NS1=\"urn:Test-IProvider\">"
        "<return xsi:type=\"xsd:string\">feito</return><Dados xsi:type=\"xsd:int\">42</Dados>"
        "<Erros xsi:type=\"xsd:int\">3</Erros></NS1:AplicarResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
        "text/xml; charset=utf-8"));
    SoapClient client(interfaceNamed("IProvider"), server.baseUrl() + "/rpc", plainHttp());
    std::vector<Slot> args;
    args.emplace_back(std::string("prov"));
    args.emplace_back(AnyValue("enviado"));
    // Holds the position of the out parameter; its value is not sent.
    args.emplace_back(std::int64_t(0));
    // The same vector supplies the arguments and receives the answers.
    Slot r = client.invoke("Aplicar", args, &args);
    EXPECT_EQ(*std::get<AnyValue>(r).get<std::string>(), "feito");
    // The argument went out as a string and comes back as an integer: the reply's xsi:type decides
    // what the value holds.
    EXPECT_EQ(*std::get<AnyValue>(args[1]).get<std::int32_t>(),
              42);                                      // in-out: sent, and replaced by the answer
    EXPECT_EQ(std::get<std::int64_t>(args[2]), 3);      // out only
    EXPECT_EQ(std::get<std::string>(args[0]), "prov");  // in only: untouched
    const std::string body = server.requests().at(0).body;
    // The type written for this argument is that of the value it held at the time of the call.
    EXPECT_NE(body.find("<Dados xsi:type=\"xsd:string\">enviado</Dados>"), std::string::npos) << body;
    EXPECT_EQ(body.find("Erros"), std::string::npos) << body;
}
