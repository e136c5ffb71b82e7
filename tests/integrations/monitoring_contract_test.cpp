// The trip-monitoring service's contract as registered: operations and their order, SOAP actions,
// the "2" twins, array item names, the marks of the message classes, and how a bare message is
// written and freed. (Every class's round trip runs with the other declared clients.)
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <cstring>

#include "integrations/monitoring/ws_integracao_ravex.h"
#include "platform/soap/message.h"
#include "platform/soap/registry.h"

using namespace ordax;
using namespace ordax::soap;
using namespace ordax::integrations;

namespace {

const std::string kVendor = "http://ws.sivirafull.com.br/SiviraFullWebService";

// Calls the interface function before the lookup, because the registry can find the name only once
// the unit is registered. An unknown name throws, so a test fails with that name instead of
// dereferencing null.
const InterfaceInfo& interfaceNamed(const char* name) {
    InterfaceSiviraFullWebServiceSoap();  // registers the unit
    const InterfaceInfo* i = Registry::instance().interface(name);
    if (!i) throw std::runtime_error(std::string("no interface ") + name);
    return *i;
}

// Keeps the table's order, so comparing the result with a list checks order and count as well as
// presence.
std::vector<std::string> operationNames(const InterfaceInfo& intf) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < intf.operationCount; ++i) out.push_back(intf.operations[i].name);
    return out;
}

// Searches the ravex unit and does not register it, which is why the tests below call
// InterfaceSiviraFullWebServiceSoap() or interfaceNamed() first. A missing class throws with its
// name.
const ClassInfo& classNamed(const char* name) {
    const ClassInfo* c = Registry::instance().classByName(ravex::unitInfo(), name);
    if (!c) throw std::runtime_error(std::string("no class ") + name);
    return *c;
}

// indexOf reports an unknown property as a negative number. It is checked before the cast, since
// -1 as std::size_t would become a huge index.
const PropInfo& propOf(const char* cls, const char* prop) {
    const ClassInfo& c = classNamed(cls);
    const int i = c.indexOf(prop);
    if (i < 0) throw std::runtime_error(std::string("no property ") + cls + "." + prop);
    return c.prop(std::size_t(i));
}

}  // namespace

TEST(MonitoringContract, TheSoapInterfaceDeclaresTheWholeContractInOrder) {
    const InterfaceInfo& soapIntf = interfaceNamed("SiviraFullWebServiceSoap");
    // Compares addresses, not contents: the lookup by name must give the very object that the
    // interface function returns.
    EXPECT_EQ(&soapIntf, &InterfaceSiviraFullWebServiceSoap());
    const std::vector<std::string> expected = {"sgrImportarProgramacao",
                                               "sgrAdicionarProgramacao",
                                               "sgrCancelaProgramacao",
                                               "sgrEditarProgramacao",
                                               "sgrRetornaReservasCliente",
                                               "Autenticar",
                                               "ImportarViagem",
                                               "ImportarVendedor",
                                               "ImportarGerente",
                                               "ImportarSupervisor",
                                               "ImportarPromotor",
                                               "ImportarMotorista",
                                               "GravarLog",
                                               "ImportarCliente",
                                               "ImportarTransportadora",
                                               "ImportarProduto",
                                               "RetornarViagemDevolucao",
                                               "CancelarViagem",
                                               "ConsultaIndicadores",
                                               "ImportarRoteiroViagem",
                                               "RetornarAnomalias",
                                               "RetornarNFsEntregues",
                                               "RetornarStatusVeiculo",
                                               "ConsultarPlacaDisponivel",
                                               "ImportarViagemFaturada",
                                               "ImportarViagemPlanejada",
                                               "CancelarViagemPlanejada"};
    // All 27 operations must match position by position, so an operation added at the end of the
    // table fails here until the list is extended too.
    EXPECT_EQ(operationNames(soapIntf), expected);
    EXPECT_EQ(soapIntf.style, Style::Document);
    EXPECT_STREQ(soapIntf.targetNamespace, kVendor.c_str());
    EXPECT_STREQ(soapIntf.encoding, "utf-8");
    // The action is the namespace, a slash and the operation name, so Autenticar has kVendor +
    // "/Autenticar".
    for (std::size_t i = 0; i < soapIntf.operationCount; ++i)
        EXPECT_EQ(soapIntf.soapAction(soapIntf.operations[i]), kVendor + "/" + soapIntf.operations[i].name);

    // The count is asserted first because params[2] is read next. The trip is the third parameter,
    // after the two credential texts that the bare-trip test passes as its first two arguments.
    const OperationInfo& importar = *soapIntf.operation("ImportarViagem");
    ASSERT_EQ(importar.paramCount, 3u);
    EXPECT_EQ(importar.params[2].cls, &classNamed("Viagem"));
    EXPECT_EQ(importar.result.cls, &classNamed("Retorno2"));
    // GravarLog stands for the one-way shape: an operation that declares no result.
    EXPECT_FALSE(soapIntf.operation("GravarLog")->hasResult);
}

TEST(MonitoringContract, TheHttpBindingsTakeTextAndAnswerTheTwinsWithout2) {
    const std::vector<std::string> expected = {"sgrCancelaProgramacao",
                                               "sgrRetornaReservasCliente",
                                               "Autenticar",
                                               "GravarLog",
                                               "RetornarViagemDevolucao",
                                               "CancelarViagem",
                                               "RetornarAnomalias",
                                               "RetornarNFsEntregues",
                                               "RetornarStatusVeiculo",
                                               "ConsultarPlacaDisponivel",
                                               "CancelarViagemPlanejada"};
    // Both bindings share one expected list and one set of checks; SCOPED_TRACE puts the binding's
    // name into a failure message.
    for (const char* name : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        SCOPED_TRACE(name);
        const InterfaceInfo& intf = interfaceNamed(name);
        EXPECT_EQ(operationNames(intf), expected);
        EXPECT_STREQ(intf.targetNamespace, kVendor.c_str());
        EXPECT_STREQ(intf.encoding, "utf-8");
        // These bindings have no SOAP action and take plain strings, so each parameter of every
        // listed operation must be of kind String. Operations that take a message class, such as
        // ImportarViagem, are absent from the list above.
        for (std::size_t i = 0; i < intf.operationCount; ++i) {
            const OperationInfo& op = intf.operations[i];
            EXPECT_EQ(intf.soapAction(op), "") << op.name;
            for (std::size_t k = 0; k < op.paramCount; ++k)
                EXPECT_EQ(op.params[k].kind, Kind::String) << op.name;
        }
        // The results are the classes without "2", whereas the SOAP interface answers
        // ImportarViagem with Retorno2. The pairs share one XML name, so the class pointer is what
        // tells them apart here.
        EXPECT_EQ(intf.operation("Autenticar")->result.cls, &classNamed("Retorno"));
        EXPECT_EQ(intf.operation("RetornarStatusVeiculo")->result.cls, &classNamed("StatusVeiculo"));
        EXPECT_STREQ(intf.operation("RetornarAnomalias")->result.arr->name, "ArrayOfAnomalia");
    }
}

TEST(MonitoringContract, TwinsTravelUnderTheirNameWithout2) {
    InterfaceSiviraFullWebServiceSoap();
    const UnitInfo& u = ravex::unitInfo();
    struct Twin {
        const char* name;
        const char* xml;
    };
    // Each pair gives the class name with "2" and the XML name that both classes must report.
    // Retorno2 and Retorno, for example, are both written as Retorno, so neither the element name
    // nor the property count can tell a reader which class was used.
    for (const Twin& t : {Twin{"Retorno2", "Retorno"}, Twin{"StatusVeiculo2", "StatusVeiculo"},
                          Twin{"sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult"},
                          Twin{"sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"},
                          Twin{"ReturnDataset2", "ReturnDataset"}}) {
        SCOPED_TRACE(t.name);
        const ClassInfo& twin = classNamed(t.name);
        const ClassInfo& plain = classNamed(t.xml);
        EXPECT_STREQ(twin.xmlName, t.xml);
        EXPECT_STREQ(plain.xmlName, t.xml);
        EXPECT_EQ(plain.totalPropCount(), twin.totalPropCount());
        EXPECT_STREQ(twin.ns, kVendor.c_str());
    }
    // The answer classes without "2" add nothing to their twin.
    for (const char* plain :
         {"Retorno", "StatusVeiculo", "sgrRetornaReservasClienteResult", "sgrCancelaProgramacaoResult"})
        EXPECT_TRUE(classNamed(plain).derivesFrom(&classNamed((std::string(plain) + "2").c_str()))) << plain;
    // Arrays are found by scanning the unit's table by name. The XML name plus "2" must give back
    // the registered name, as ArrayOfAnomalia does for ArrayOfAnomalia2. The null assertion comes
    // first because the next line reads through the pointer.
    for (const char* twin : {"ArrayOfAnomalia2", "ArrayOfNotaEntregue2", "ArrayOfRetornoDevolucao2"}) {
        const ArrayInfo* found = nullptr;
        for (std::size_t i = 0; i < u.arrayCount; ++i)
            if (std::strcmp(u.arrays[i]->name, twin) == 0) found = u.arrays[i];
        ASSERT_NE(found, nullptr) << twin;
        EXPECT_EQ(std::string(found->xmlName) + "2", twin);
    }
}

TEST(MonitoringContract, ArrayItemsCarryTheirRegisteredNames) {
    InterfaceSiviraFullWebServiceSoap();
    struct ItemName {
        const char *cls, *prop, *item;
    };
    // The item name is registered on the property that holds the array, so it need not follow from
    // the property's name: Entregas holds Entrega, while Table holds Table1. The same property
    // name can also differ by class, as ItensDevolvidos has ItemAnomalia in one and ItemDevolucao
    // in another.
    for (const ItemName& t :
         {ItemName{"sgrRetornaReservasCliente", "Table", "Table1"},
          ItemName{"programacao", "destinatarios", "DestinatarioProgramacao"},
          ItemName{"Anomalia", "ItensDevolvidos", "ItemAnomalia"},
          ItemName{"RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"},
          ItemName{"ViagemPlanejada", "Entregas", "EntregaPlanejada"},
          ItemName{"RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao"},
          ItemName{"Viagem", "Entregas", "Entrega"}, ItemName{"Entrega", "NotasFiscais", "NotaFiscal"},
          ItemName{"NotaFiscal", "Itens", "Item"}})
        EXPECT_STREQ(propOf(t.cls, t.prop).itemName, t.item) << t.cls << "." << t.prop;
}

// Optional texts and arrays have a presence flag and are never nil; numbers, Booleans, decimals
// and dates are always written, the marked ones nil when absent.
TEST(MonitoringContract, MessagePropertiesCarryTheirMarks) {
    InterfaceSiviraFullWebServiceSoap();
    struct Mark {
        const char *cls, *prop;
        Kind kind;
        bool optional, nillable;
    };
    // The rows pair the property kinds with their two flags, in the order optional, then nillable.
    // No row has both set. Two properties of one kind can differ, as the two dates of Viagem do:
    // EstimativaInicio is not nillable and InicioPreFrio is.
    for (const Mark& m : {Mark{"Viagem", "Identificador", Kind::String, true, false},
                          Mark{"Viagem", "EstimativaInicio", Kind::DateTime, false, false},
                          Mark{"Viagem", "IdCliente", Kind::Int, false, true},
                          Mark{"Viagem", "Peso", Kind::Decimal, false, true},
                          Mark{"Viagem", "ViagemPrioritaria", Kind::Int, false, false},
                          Mark{"Viagem", "Entregas", Kind::Array, true, false},
                          Mark{"Viagem", "PossuiOrdemEspecial", Kind::Boolean, false, false},
                          Mark{"Viagem", "InicioPreFrio", Kind::DateTime, false, true},
                          Mark{"Entrega", "Sequencia", Kind::Short, false, false},
                          Mark{"Entrega", "TempoEntrega", Kind::Int, false, true},
                          Mark{"NotaFiscal", "NumeroPedido", Kind::Int, false, true},
                          Mark{"Item", "Sequencia", Kind::UnsignedByte, false, false},
                          Mark{"Item", "Quantidade", Kind::Decimal, false, false},
                          Mark{"Item", "ValidoAte", Kind::DateTime, false, true},
                          Mark{"Retorno2", "Id", Kind::Int, false, false},
                          Mark{"Retorno2", "Mensagem", Kind::String, true, false},
                          Mark{"sgrEditarProgramacaoResult", "ReturnDataset", Kind::Record, true, false}}) {
        SCOPED_TRACE(std::string(m.cls) + "." + m.prop);
        const PropInfo& p = propOf(m.cls, m.prop);
        EXPECT_EQ(p.kind, m.kind);
        EXPECT_EQ(p.optional(), m.optional);
        EXPECT_EQ(p.nillable(), m.nillable);
    }
    // The kind Record alone does not say which class is nested, so the class is checked apart:
    // this property holds the twin with "2".
    EXPECT_EQ(propOf("sgrEditarProgramacaoResult", "ReturnDataset").cls, &classNamed("ReturnDataset2"));
}

// A trip with only an empty identifier: the empty text is written because it was assigned, the
// other optional texts and the deliveries are left out, numbers and Booleans are written, and the
// absent decimals and dates are nil.
TEST(MonitoringContract, ABareTripIsWrittenWithItsRequiredMembersAndNils) {
    const InterfaceInfo& intf = InterfaceSiviraFullWebServiceSoap();
    auto viagem = std::make_unique<ravex::Viagem>();
    viagem->setIdentificador("");
    std::vector<Slot> args;
    // The arguments follow the operation's parameter order: login, password, trip. The trip is
    // moved into the slot, so viagem is empty from here on.
    args.emplace_back(std::string("usuario"));
    args.emplace_back(std::string("senha"));
    args.emplace_back(RecordPtr(std::move(viagem)));
    const QByteArray xml = writeRequest(intf, *intf.operation("ImportarViagem"), args);

    QXmlStreamReader r(xml);
    std::vector<std::string> children;
    std::map<std::string, std::string> values, nils;
    int depth = 0;
    std::string current;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 5) {  // Envelope, Body, ImportarViagem, Viagem, member
                current = r.name().toString().toStdString();
                children.push_back(current);
                // The attribute is read before the text, because readElementText moves the reader
                // on to the end tag and the start tag's attributes are gone by then.
                if (r.attributes().value("http://www.w3.org/2001/XMLSchema-instance", "nil") ==
                    QLatin1String("true"))
                    nils[current] = "nil";
                values[current] = r.readElementText().toStdString();
                // readElementText has already consumed the member's end tag, so the EndElement
                // branch will not see it. Without this step the second member would count as depth
                // 6 and be missed.
                --depth;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // The loop also ends on malformed XML, since atEnd() is true after an error. This assertion
    // keeps a half-read document from being compared.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    const std::vector<std::string> expected = {"Identificador",
                                               "EstimativaInicio",
                                               "EstimativaFim",
                                               "IdCliente",
                                               "IdEmbarcador",
                                               "IdUnidade",
                                               "IdCooperativa",
                                               "IdTransportadora",
                                               "TemperaturaMinima",
                                               "TemperaturaMaxima",
                                               "Peso",
                                               "Valor",
                                               "Cubagem",
                                               "ViagemPrioritaria",
                                               "QtdCaixas",
                                               "PossuiOrdemEspecial",
                                               "InicioCarregamento",
                                               "FimCarregamento",
                                               "InicioPreFrio"};
    EXPECT_EQ(children, expected) << xml.constData();
    // The nillable mark does not decide this alone. EstimativaInicio is not marked nillable yet is
    // nil when absent, while IdCliente is marked nillable and is written as 0. An entry that is
    // missing from the map reads as an empty text and fails the comparison.
    for (const char* nil :
         {"EstimativaInicio", "Peso", "Valor", "Cubagem", "InicioCarregamento", "InicioPreFrio"})
        EXPECT_EQ(nils[nil], "nil") << nil;
    // count() is used because operator[] would insert the key it looks for.
    EXPECT_EQ(nils.count("Identificador"), 0u);
    EXPECT_EQ(values["QtdCaixas"], "0");
    EXPECT_EQ(values["IdCliente"], "0");
    EXPECT_EQ(values["PossuiOrdemEspecial"], "false");
}

TEST(MonitoringContract, DestroyingATripFreesItsWholeTreeOnce) {
    // Taken first, so message objects that are alive elsewhere in the process do not disturb the
    // sums below.
    const std::size_t before = Remotable::liveCount();
    {
        ravex::Viagem viagem;
        std::vector<std::unique_ptr<ravex::Entrega>> entregas;
        for (int e = 0; e < 2; ++e) {
            auto entrega = std::make_unique<ravex::Entrega>();
            std::vector<std::unique_ptr<ravex::NotaFiscal>> notas;
            for (int n = 0; n < 3; ++n) {
                auto nota = std::make_unique<ravex::NotaFiscal>();
                // Starts as four null pointers, which the loop fills in place. The tree is built
                // from the bottom up, and each finished vector is moved into its parent, so that
                // in the end the trip owns every node.
                std::vector<std::unique_ptr<ravex::Item>> itens(4);
                for (auto& i : itens) {
                    i = std::make_unique<ravex::Item>();
                    i->setValidoAte(DateTime{});
                    i->setQuantidade(Decimal::fromInt(n));
                }
                nota->setItens(std::move(itens));
                notas.push_back(std::move(nota));
            }
            entrega->setNotasFiscais(std::move(notas));
            entregas.push_back(std::move(entrega));
        }
        viagem.setEntregas(std::move(entregas));
        // One trip, 2 deliveries, 2 x 3 = 6 invoices and 6 x 4 = 24 items make 33 objects more
        // than before. The dates and decimals set on the items add nothing to the count.
        EXPECT_EQ(Remotable::liveCount(), before + 1 + 2 + 6 + 24);
    }
    // The inner block has ended, so the trip is destroyed along with everything it owns. A node
    // that nobody freed would leave the count above the starting value.
    EXPECT_EQ(Remotable::liveCount(), before);
}
