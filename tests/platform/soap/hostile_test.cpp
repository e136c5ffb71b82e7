// Replies built to hurt the reader, and text the writer must not alter: every hostile reply is read
// or refused with a SoapError (never another exception, never a crash), and nothing it built is
// left behind. How long each takes and how much memory it needs is measured in bench_soap.
#include <gtest/gtest.h>

#include "platform/soap/message.h"
#include "platform/soap/registry.h"
#include "service_clients/soaptest.h"

using namespace ordax::soap;
namespace t = ordax::clients::soaptest;

namespace {

// Registers on every call, so that each test also works when run alone.
const InterfaceInfo& intf(const char* name) {
    Registry::instance().registerUnit(t::unitInfo());
    return *Registry::instance().interface(name);
}

// Declares the prefixes that the fragments below use without declaring them: xsd, xsi and env. A
// fragment is therefore not well-formed until rpcReply has wrapped it.
const char kRpcStart[] =
    "<env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><env:Body>";
const char kRpcEnd[] = "</env:Body></env:Envelope>";

QByteArray rpcReply(const QByteArray& body) {
    return kRpcStart + body + kRpcEnd;
}

QByteArray consultaReply(const QByteArray& inner) {
    return rpcReply("<n1:ConsultaResponse xmlns:n1=\"urn:Test-IPostal\">" + inner + "</n1:ConsultaResponse>");
}

// A complete, valid result. Put beside a hostile part, it makes that part the reason for a
// refusal, not a missing return element.
const QByteArray kCep =
    "<return xsi:type=\"n2:CepStruct\" xmlns:n2=\"urn:ActionWebService\"><cep "
    "xsi:type=\"xsd:string\">88000-000</cep></return>";

// A Pesquisa reply of `bytes` size made of empty items, as a broken or hostile postal-code service could
// send.
QByteArray itemFlood(qsizetype bytes) {
    // Adds 7-byte items while the total stays under the wanted size, so the reply ends 1 to 7
    // bytes short of it. A size smaller than the envelope gives no items at all.
    QByteArray head = kRpcStart + QByteArray("<n1:PesquisaResponse xmlns:n1=\"urn:Test-IPostal\"><return>");
    QByteArray tail = "</return></n1:PesquisaResponse>" + QByteArray(kRpcEnd);
    QByteArray items;
    items.reserve(bytes);
    while (items.size() + 7 < bytes - head.size() - tail.size()) items += "<item/>";
    return head + items + tail;
}

QByteArray attributes(int n) {
    QByteArray out;
    // The names are numbered because a repeated attribute would make the XML malformed, and the
    // reply would be refused for the wrong reason.
    for (int i = 0; i < n; ++i) out += " a" + QByteArray::number(i) + "=\"\"";
    return out;
}

// A return element nested inside `levels` elements of its own, each declaring `decls` namespaces.
QByteArray declarationsInScope(int levels, int decls) {
    // The valid result comes first and the nest follows as its sibling. Declarations stay in scope
    // until their element closes, so the innermost level sees levels * decls of them: 30 levels of
    // 10 make 300. Prefixes carry both numbers to stay distinct.
    QByteArray open, close;
    for (int l = 0; l < levels; ++l) {
        open += "<x" + QByteArray::number(l);
        for (int d = 0; d < decls; ++d)
            open += " xmlns:p" + QByteArray::number(l) + "_" + QByteArray::number(d) + "=\"urn:x\"";
        open += ">";
        // End tags are put in front, so the innermost element is closed first.
        close.prepend("</x" + QByteArray::number(l) + ">");
    }
    return consultaReply(kCep + open + close);
}

// Takes the number of live data-contract objects before a test and expects the same number
// afterwards. Results held in the test body are gone by then, so a difference means that the
// reader kept or lost an object, for instance when it gave up halfway through a reply.
class SoapHostile : public ::testing::Test {
  protected:
    void SetUp() override { live_ = Remotable::liveCount(); }
    void TearDown() override { EXPECT_EQ(Remotable::liveCount(), live_) << "data-contract objects leaked"; }
    std::size_t live_ = 0;
};

}  // namespace

TEST_F(SoapHostile, RepliesAreReadOrRefusedWithASoapError) {
    const InterfaceInfo& postal = intf("IPostal");
    ReaderLimits deep;
    deep.maxDepth = 20000;  // a caller's raised cap does not reach past the reader's ceiling
    QByteArray nested;
    // The elements are never closed. The expected "deep" shows that the depth check acts while
    // reading, before the missing end tags can be noticed.
    for (int i = 0; i < 20000; ++i) nested += "<x>";
    // Valid replies stand among the refused ones to show that the limits leave normal input alone:
    // 60 extra attributes pass, 200,000 do not. In several refused cases the result was already
    // complete when the trouble came, as with a reply cut after it or text behind the envelope.
    // Having a result must not be enough; the whole message has to be sound.
    struct Case {
        const char* name;
        const char* op;
        QByteArray reply;
        const char* refusal;  // part of the error text; null: the reply is read
        // Cases that do not name limits run under the reader's defaults.
        ReaderLimits limits = {};
    } cases[] = {
        {"a well-formed answer", "Consulta", consultaReply(kCep), nullptr},
        {"an answer with white space and a comment after it", "Consulta",
         consultaReply(kCep) + "\n<!-- fim -->\n", nullptr},
        {"200,000 attributes on one element", "Consulta",
         consultaReply("<return" + attributes(200000) + "/>"), "too many attributes"},
        {"attributes up to the cap", "Consulta", consultaReply(kCep + "<extra" + attributes(60) + "/>"),
         nullptr},
        {"namespace declarations piled up in scope", "Consulta", declarationsInScope(30, 10),
         "namespace declarations"},
        {"16 MiB of empty postal-code items", "Pesquisa", itemFlood(16 * 1024 * 1024 - 64), "more memory"},
        {"cut right after the result", "Consulta",
         consultaReply(kCep).left(consultaReply(kCep).indexOf("</n1:ConsultaResponse>")), "malformed"},
        {"cut inside the envelope end", "Consulta", consultaReply(kCep).chopped(3), "malformed"},
        {"garbage after the envelope", "Consulta", consultaReply(kCep) + "lixo", "malformed"},
        {"a second envelope", "Consulta", consultaReply(kCep) + consultaReply(kCep), "malformed"},
        {"a fault after the result", "Consulta",
         rpcReply("<n1:ConsultaResponse xmlns:n1=\"urn:Test-IPostal\">" + kCep +
                  "</n1:ConsultaResponse><env:Fault><faultcode>env:Server</faultcode><faultstring>x</"
                  "faultstring></env:Fault>"),
         "after the reply"},
        {"the response of another operation", "Consulta",
         rpcReply("<n1:PesquisaResponse xmlns:n1=\"urn:Test-IPostal\">" + kCep + "</n1:PesquisaResponse>"),
         "unexpected element <PesquisaResponse>"},
        {"no return element", "Consulta", consultaReply(""), "no return element"},
        {"an empty body", "Consulta", rpcReply(""), "empty SOAP body"},
        {"20,000 levels under a raised depth cap", "Consulta", consultaReply(nested), "deep", deep},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OperationInfo& op = *postal.operation(c.op);
        try {
            Slot r = readResponse(postal, op, c.reply, c.limits);
            // Getting here means the reply was read, which is right only for cases without a
            // refusal text.
            EXPECT_EQ(c.refusal, nullptr) << "accepted";
        } catch (const SoapFault& f) {
            // One case carries a fault behind a valid result. It must count as a broken reply, not
            // as the service's own fault, so faults are caught separately and ahead of the general
            // error.
            ADD_FAILURE() << "taken for a fault: " << f.what();
        } catch (const SoapError& e) {
            // Has to be fatal, because the search below cannot take a null pointer.
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

// An explicit nil is an answer: a null record for Consulta, an empty list for Listar. A reply
// without the result element is an error, since otherwise a caller would mistake a broken reply
// for an empty one.
TEST_F(SoapHostile, ANilResultIsNotAMissingOne) {
    const InterfaceInfo& postal = intf("IPostal");
    Slot r = readResponse(postal, *postal.operation("Consulta"), consultaReply("<return xsi:nil=\"true\"/>"));
    EXPECT_EQ(std::get<RecordPtr>(r), nullptr);
    const InterfaceInfo& doc = intf("IDoc");
    const QByteArray nilResult =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ListarResponse "
        "xmlns=\"http://tempuri.org/\">"
        "<ListarResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "i:nil=\"true\"/></ListarResponse></s:Body></s:Envelope>";
    EXPECT_TRUE(std::get<ValueArray>(readResponse(doc, *doc.operation("Listar"), nilResult)).empty());
    // The response element is there, but it holds an unrelated element where the result should be.
    const QByteArray missing =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ListarResponse "
        "xmlns=\"http://tempuri.org/\">"
        "<Outro/></ListarResponse></s:Body></s:Envelope>";
    EXPECT_THROW(readResponse(doc, *doc.operation("Listar"), missing), SoapError);
}

TEST_F(SoapHostile, RecordsNestedPastARaisedCapAreRefused) {
    // Reads a record directly, without an envelope, so the depth limit is also tried on the path
    // that builds nested objects.
    const ClassInfo& node = *Registry::instance().classByName(t::unitInfo(), "Node");
    QByteArray x = "<Node xmlns=\"http://example.test/contracts/Tree\">";
    for (int i = 0; i < 20000; ++i) x += "<Filho>";
    ReaderLimits limits;
    limits.maxDepth = 20000;
    EXPECT_THROW(readObjectXml(node, x, &t::unitInfo(), limits), SoapError);
    // A negative cap must not turn into "no limit": even this small document, two elements deep,
    // is refused.
    limits.maxDepth = -5;  // nonsense is clamped too
    EXPECT_THROW(
        readObjectXml(node, "<Node xmlns=\"http://example.test/contracts/Tree\"><Nome>a</Nome></Node>",
                      &t::unitInfo(), limits),
        SoapError);
}

// Sends the same text through a UTF-8 interface, inside a record, and through an ISO-8859-1
// interface, as a plain parameter. Both must either carry it faithfully or refuse it.
TEST_F(SoapHostile, TextTheWriterCannotSendIsRefusedNotAltered) {
    const InterfaceInfo& doc = intf("IDoc");
    const InterfaceInfo& latin1 = intf("IEndosso");
    // A carriage return travels as &#13; because an XML parser turns a raw CR LF into a single LF,
    // and the text would come back changed. The row with the NUL gives its length, since a plain
    // literal would end at that character.
    struct Case {
        std::string text;
        const char* refusal;  // null: sent unchanged
        const char* wire;     // how it travels when sent (UTF-8 request)
    } cases[] = {
        {"linha 1\r\nlinha 2", nullptr, "linha 1&#13;\nlinha 2"},
        {"tab\there", nullptr, "tab\there"},
        {"a\x01z", "U+0001", nullptr},
        {std::string("a\0z", 3), "U+0000", nullptr},
        {"a\x1bz", "U+001B", nullptr},
        {"a\xef\xbf\xbez", "U+FFFE", nullptr},
        {"a\xc3z", "not valid UTF-8", nullptr},
        {"a\xc0\xafz", "not valid UTF-8", nullptr},          // overlong '/'
        {"a\xed\xa0\x80z", "not valid UTF-8", nullptr},      // a UTF-16 surrogate
        {"a\xf4\x90\x80\x80z", "not valid UTF-8", nullptr},  // past U+10FFFF
    };
    for (auto& c : cases) {
        // A row has either a refusal or a wire form, so the trace is never given a null pointer.
        SCOPED_TRACE(c.refusal ? c.refusal : c.wire);
        auto node = std::make_unique<t::Node>();
        node->setNome(c.text);
        std::vector<Slot> args;
        // The record moves into the argument list, which owns it from here on. The other values
        // fill the remaining parameters of Enviar in their declared order.
        args.emplace_back(RecordPtr(std::move(node)));
        args.emplace_back(std::int64_t(1));
        args.emplace_back(std::optional<Decimal>());
        args.emplace_back(std::int64_t(0));
        args.emplace_back(ValueArray{});
        std::vector<Slot> latinArgs;
        latinArgs.emplace_back(c.text);
        if (!c.refusal) {
            const QByteArray req = writeRequest(doc, *doc.operation("Enviar"), args);
            EXPECT_TRUE(req.contains(c.wire)) << req.constData();
            // The accepted texts are plain ASCII, so the same bytes are expected under both
            // encodings.
            EXPECT_TRUE(writeRequest(latin1, *latin1.operation("Averbar"), latinArgs).contains(c.wire));
            // and it reads back as it was
            auto back = readObjectXml(t::Node().typeInfo(), writeObjectXml(*std::get<RecordPtr>(args[0])),
                                      &t::unitInfo());
            // The cast holds because the object was read with Node's own type description.
            // Comparing with the original text proves that the carriage return survived the round
            // trip.
            EXPECT_EQ(static_cast<t::Node*>(back.get())->Nome(), c.text);
            continue;
        }
        // The first letter of the label selects the writer, so renaming a label can change which
        // request is tested.
        for (auto* what : {"UTF-8 request", "ISO-8859-1 request"}) {
            try {
                if (what[0] == 'U')
                    writeRequest(doc, *doc.operation("Enviar"), args);
                else
                    writeRequest(latin1, *latin1.operation("Averbar"), latinArgs);
                // Reached when the writer accepted the text, which for these rows is the failure.
                ADD_FAILURE() << what << " written";
            } catch (const SoapError& e) {
                EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
                // The message must also name the element that held the text, <Nome> in the record
                // or <texto> in the parameter, so that a caller can find the bad value.
                EXPECT_NE(std::string(e.what()).find(what[0] == 'U' ? "<Nome>" : "<texto>"),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}
