// Edge cases of the cargo client's data contracts through their typed accessors.
#include <gtest/gtest.h>

#include <QString>

#include "platform/soap/message.h"
#include "platform/soap/registry.h"
#include "service_clients/cargas.h"
#include "service_clients/registration.h"

using namespace ordax::soap;
namespace c = ordax::clients::cargas;

namespace {

// Registers the clients before handing out the cargo unit, so the lookups roundTrip() makes
// through it find their classes. Calling it repeatedly is fine, since registering again adds
// nothing.
const UnitInfo& unit() {
    ordax::clients::registerAll();
    return c::unitInfo();
}

// Writes the object out and reads the XML back as the class named by its own typeInfo(). The
// static_cast relies on the reader building exactly that class, and release() moves ownership from
// the untyped pointer to the typed one, so the object keeps a single owner.
template <class T>
std::unique_ptr<T> roundTrip(const T& obj) {
    RecordPtr back = readObjectXml(obj.typeInfo(), writeObjectXml(obj), &unit());
    return std::unique_ptr<T>(static_cast<T*>(back.release()));
}

// Wraps a fragment as a SOAP 1.1 reply: "ConfirmarFrete" gives ConfirmarFreteResponse around
// ConfirmarFreteResult. The prefixes a and i are bound on the Result element, so a fragment may
// use them undeclared. It is pasted in unescaped and must therefore be well-formed XML.
QByteArray envelope(const char* op, const QByteArray& result) {
    return QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><") + op +
           "Response xmlns=\"http://tempuri.org/\"><" + op +
           "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/ZEV.WebService\" "
           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" +
           result + "</" + op + "Result></" + op + "Response></s:Body></s:Envelope>";
}

// Compares the number of live Remotable objects before and after a test body. TearDown runs once
// the body's locals are gone, so a surplus is an object nobody freed. Measuring against a starting
// count rather than zero tolerates objects that were already alive.
class CargasEdge : public ::testing::Test {
  protected:
    void SetUp() override { live_ = Remotable::liveCount(); }
    void TearDown() override { EXPECT_EQ(Remotable::liveCount(), live_) << "objects leaked"; }
    std::size_t live_ = 0;
};

}  // namespace

TEST_F(CargasEdge, PresenceOfEmptyFalseAndAbsentValues) {
    c::EmbarqueContainer2 e;
    e.setDescricao("x");
    e.setDescricao("");  // set twice: one element, the last value
    auto back = roundTrip(e);
    EXPECT_TRUE(back->Descricao_Specified());
    EXPECT_EQ(back->Descricao(), "");
    EXPECT_FALSE(back->DataEmbarque_Specified());
    // The pattern matches opening tags only, since a closing tag has a slash after the bracket.
    // Two set calls must still leave one element.
    EXPECT_EQ(writeObjectXml(e).count("<Descricao"), 1);

    // "false but present" and absent read alike but differ in presence.
    const InterfaceInfo& intf = *Registry::instance().interface("ICargas");
    const OperationInfo& op = *intf.operation("ConfirmarFrete");
    Slot withFalse = readResponse(
        intf, op, envelope("ConfirmarFrete", "<a:Objeto>false</a:Objeto><a:Status>true</a:Status>"));
    Slot without = readResponse(
        intf, op,
        envelope("ConfirmarFrete",
                 "<a:Mensagem>Carga n\xc3\xa3o encontrada</a:Mensagem><a:Status>false</a:Status>"));
    // Both pointers are borrowed from the slots, which keep ownership, so withFalse and without
    // must outlive the checks below.
    auto* f = static_cast<c::RetornoOfboolean2*>(std::get<RecordPtr>(withFalse).get());
    auto* a = static_cast<c::RetornoOfboolean2*>(std::get<RecordPtr>(without).get());
    EXPECT_TRUE(f->Objeto_Specified());
    EXPECT_FALSE(f->Objeto());
    EXPECT_FALSE(a->Objeto_Specified());
    EXPECT_FALSE(a->Objeto());
    EXPECT_EQ(a->Mensagem(), "Carga n\xc3\xa3o encontrada");
    EXPECT_FALSE(a->DataRetorno_Specified());
}

TEST_F(CargasEdge, WireOrderAndExactNumbers) {
    c::Motorista6 m;
    // The setters run in the reverse of the expected wire order, so the order in the XML must come
    // from the class's registration and not from the calls. Capitals sort before small letters,
    // which puts tipoMotorista last.
    m.settipoMotorista(c::TipoMotorista::Terceiro);
    m.setCPF("1");
    m.setAtivo(true);
    QByteArray xml = writeObjectXml(m);
    EXPECT_LT(xml.indexOf("Ativo>"), xml.indexOf("CPF>"));
    EXPECT_LT(xml.indexOf("CPF>"), xml.indexOf("tipoMotorista>"));

    c::Documentacao2 d;
    // The largest 64-bit value needs more digits than a double can hold, so a detour through
    // floating point would show up here.
    d.setProtocolo(INT64_MAX);
    EXPECT_EQ(roundTrip(d)->Protocolo(), INT64_MAX);

    c::Produto3 p;
    // These 21 significant digits are beyond a double's precision. They come back unchanged only
    // if the amount stays decimal both ways.
    p.setValorTotal(Decimal::parse("12345678901234567.8901"));
    p.setCodigocEAN("789");
    auto pb = roundTrip(p);
    EXPECT_EQ(pb->ValorTotal()->toString(), "12345678901234567.8901");
    EXPECT_TRUE(writeObjectXml(p).contains("CodigocEAN>789<"));
}

TEST_F(CargasEdge, EnumerationsByExactWireName) {
    c::DadosBancarios2 conta;
    conta.setTipoContaBanco(c::TipoContaBanco::Poupança);
    // The literal is split because "a" is a hexadecimal digit: written in one piece, the escape
    // for the second byte would swallow it.
    EXPECT_TRUE(
        writeObjectXml(conta).contains("TipoContaBanco>Poupan\xc3\xa7"
                                       "a</"));
    EXPECT_EQ(roundTrip(conta)->TipoContaBanco(), c::TipoContaBanco::Poupança);

    c::Navio2 navio;
    navio.setTipoEmbarcacao(c::TipoEmbarcacao::LançamentoDeLinhas);
    EXPECT_EQ(roundTrip(navio)->TipoEmbarcacao(), c::TipoEmbarcacao::LançamentoDeLinhas);

    // A never-set enumeration reads as its first member but is not written.
    c::Pessoa2 pessoa;
    EXPECT_EQ(pessoa.ParametroRateioFormulaExclusivo(), c::ParametroRateioFormula::todos);
    EXPECT_FALSE(writeObjectXml(pessoa).contains("ParametroRateioFormulaExclusivo"));

    const QByteArray ns = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas";
    const ClassInfo& info = pessoa.typeInfo();
    // Reads the same value that an unset property reports, but from an element that is there, so
    // only the presence flag tells the two cases apart.
    RecordPtr ok = readObjectXml(
        info,
        "<Pessoa xmlns=\"" + ns +
            "\"><ParametroRateioFormulaExclusivo>todos</ParametroRateioFormulaExclusivo></Pessoa>",
        &unit());
    auto* okP = static_cast<c::Pessoa2*>(ok.get());
    EXPECT_TRUE(okP->ParametroRateioFormulaExclusivo_Specified());
    EXPECT_EQ(okP->ParametroRateioFormulaExclusivo(), c::ParametroRateioFormula::todos);
    // Differs from the accepted text only in the capital T. Wire names match by exact case, and an
    // unknown one raises SoapError instead of falling back to the first member.
    EXPECT_THROW(
        readObjectXml(
            info,
            "<Pessoa xmlns=\"" + ns +
                "\"><ParametroRateioFormulaExclusivo>Todos</ParametroRateioFormulaExclusivo></Pessoa>",
            &unit()),
        SoapError);
}

TEST_F(CargasEdge, UntypedItemsCarryTheirType) {
    c::Cliente2 cliente;
    cliente.setCidades({AnyValue(std::int32_t(4205407)), AnyValue("Florian\xc3\xb3polis"),
                        AnyValue(*Decimal::parse("2.5"))});
    QByteArray xml = writeObjectXml(cliente);
    // The match starts at the colon, leaving the namespace prefix open. The xsi:type attribute is
    // what lets the reader restore an int, a string and a decimal from elements that share one
    // name.
    EXPECT_TRUE(xml.contains(":anyType xsi:type=\"xsd:int\">4205407<")) << xml.constData();
    auto back = roundTrip(cliente);
    auto cidades = back->Cidades();
    // Stops the test on a wrong size, because the lines below index three items.
    ASSERT_EQ(cidades.size(), 3u);
    EXPECT_EQ(*cidades[0].get<std::int32_t>(), 4205407);
    EXPECT_EQ(*cidades[1].get<std::string>(), "Florian\xc3\xb3polis");
    EXPECT_EQ(cidades[2].get<Decimal>()->toString(), "2.5");
}

TEST_F(CargasEdge, RecursiveMembersNestAndFree) {
    // A vehicle's trailers are vehicles again.
    auto root = std::make_unique<c::Veiculo4>();
    c::Veiculo4* cur = root.get();
    for (int i = 0; i < 10; ++i) {
        std::vector<std::unique_ptr<c::Veiculo4>> reboques;
        reboques.push_back(std::make_unique<c::Veiculo4>());
        reboques.push_back(std::make_unique<c::Veiculo2>());  // the element class may stand for its type
        reboques.back()->setPlaca("R" + std::to_string(i));
        cur->setReboques(std::move(reboques));
        // Steps into the first trailer, which cur's vehicle now owns; the local vector was emptied
        // by the move. The second trailer stays a leaf, so the chain grows ten levels deep along
        // index 0.
        cur = cur->Reboques()[0];
    }
    // One root plus two trailers in each of ten rounds makes 21 objects.
    EXPECT_EQ(Remotable::liveCount(), live_ + 21);
    auto back = roundTrip(*root);
    // The outer index 0 leads to the vehicle filled in round i = 1, whose second trailer was given
    // the plate "R1".
    EXPECT_EQ(back->Reboques()[0]->Reboques()[1]->Placa(), "R1");
    // Both trees must go before the final count. Resetting a root has to free its whole chain, as
    // nothing else owns the trailers.
    root.reset();
    back.reset();
    EXPECT_EQ(Remotable::liveCount(), live_);
}

TEST_F(CargasEdge, AReplyNestedPastTheDepthCapIsRefused) {
    const InterfaceInfo& intf = *Registry::instance().interface("ICargas");
    const OperationInfo& op = *intf.operation("BuscarCargaPorTransportador");
    // Carga4 holds Veiculo4 (frota), whose Reboques hold Veiculo4 again.
    auto nested = [](int levels) {
        // Opens all levels first and then closes them, so nested(2) is a trailer within a trailer.
        // A level adds two elements: 10 levels make 20 and 40 make 80, and the depth cap has to
        // lie between these two.
        QByteArray inner;
        for (int i = 0; i < levels; ++i) inner += "<f:Reboques><f:Veiculo>";
        for (int i = 0; i < levels; ++i) inner += "</f:Veiculo></f:Reboques>";
        return envelope(
            "BuscarCargaPorTransportador",
            "<a:Objeto "
            "xmlns:w=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\" "
            "xmlns:f=\"http://schemas.datacontract.org/2004/07/"
            "Dominio.ObjetosDeValor.Embarcador.Frota\"><w:Veiculo>" +
                inner + "</w:Veiculo></a:Objeto>");
    };
    Slot ok = readResponse(intf, op, nested(10));
    auto* carga = static_cast<c::RetornoOfCargaVQbIXuKl2*>(std::get<RecordPtr>(ok).get())->Objeto();
    ASSERT_NE(carga, nullptr);
    ASSERT_NE(carga->Veiculo(), nullptr);
    EXPECT_EQ(carga->Veiculo()->Reboques().size(), 1u);
    // Drops the accepted reply and its record; carga dangles from here on.
    ok = std::monostate();
    // The fixture's count also covers this refusal: whatever the reader had built before throwing
    // must be freed.
    EXPECT_THROW(readResponse(intf, op, nested(40)), SoapError);
}

TEST_F(CargasEdge, BookingMembersAreAlwaysWritten) {
    c::Booking2 b;
    QByteArray xml = writeObjectXml(b);
    // Nothing was set on this object, yet both members appear: the text as an explicit nil and the
    // number as 0. Elsewhere in these tests an unset member is left out.
    EXPECT_TRUE(xml.contains("<Status xsi:nil=\"true\"/>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<ModeOfTransport>0</ModeOfTransport>")) << xml.constData();
    b.setModeOfTransport(3);
    EXPECT_TRUE(b.isPresent(3));
    EXPECT_TRUE(writeObjectXml(b).contains("<ModeOfTransport>3</ModeOfTransport>"));
}

TEST_F(CargasEdge, RequestsOfTheCargoService) {
    const InterfaceInfo& intf = *Registry::instance().interface("ICargas");
    // With no arguments the operation still gets its element, self-closed and carrying the service
    // namespace.
    const QString none =
        QString::fromUtf8(writeRequest(intf, *intf.operation("BuscarCargasPorTransportador"), {}));
    EXPECT_TRUE(none.contains("<BuscarCargasPorTransportador xmlns=\"http://tempuri.org/\"/>"))
        << none.toStdString();

    std::vector<Slot> args;
    // Arguments go by position and take their element names from the operation's parameters, so
    // the first becomes inicio and the second limite.
    args.emplace_back(std::int64_t(1));
    args.emplace_back(std::int64_t(50));
    const QString paged =
        QString::fromUtf8(writeRequest(intf, *intf.operation("BuscaTiposDeOperacao"), args));
    EXPECT_TRUE(paged.contains("<inicio>1</inicio><limite>50</limite>")) << paged.toStdString();

    args.clear();
    // A list counts as one argument holding all its items. The parameter element keeps the
    // service's namespace, while the items use the serialization arrays namespace under a prefix
    // of their own.
    args.emplace_back(ValueArray{AnyValue(std::int32_t(11)), AnyValue(std::int32_t(12))});
    const QString ints = QString::fromUtf8(writeRequest(intf, *intf.operation("AgruparCargas"), args));
    EXPECT_TRUE(ints.contains(
        "<ProtocoloCargas "
        "xmlns:ns1=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><ns1:int>11</ns1:int>"))
        << ints.toStdString();
}
