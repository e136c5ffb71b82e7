// The declared service clients other than the cargo client: what each unit registers, and the rules
// every registered unit keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "declared_reference.h"
#include "platform/soap/message.h"
#include "platform/soap/registry.h"
#include "service_clients/atm.h"
#include "service_clients/cte.h"
#include "service_clients/invoicecare.h"
#include "service_clients/mde.h"
#include "service_clients/mdfe.h"
#include "service_clients/nfe.h"
#include "service_clients/pamcard.h"
#include "service_clients/registration.h"
#include "service_clients/smp.h"
#include "service_clients/visilog.h"

using namespace ordax::soap;

namespace {

// A prefix to be completed with a contract's own name, while the three below are whole namespaces.
// Being std::string, they make EXPECT_EQ against the registry's character pointers compare text
// instead of addresses.
const std::string kDataContract = "http://schemas.datacontract.org/2004/07/";
const std::string kTempuri = "http://tempuri.org/";
const std::string kArraysNs = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
const std::string kMessageNs = "http://schemas.microsoft.com/Message";

// Every unit of subsystem 7, in link order.
std::vector<const UnitInfo*> declaredUnits() {
    // Registration comes first because callers look up classes, arrays and interfaces of these
    // units in the registry. The cargo unit is not in the list; the test that needs it appends it.
    ordax::clients::registerAll();
    return {&ordax::clients::nfe::unitInfo(),  &ordax::clients::cte::unitInfo(),
            &ordax::clients::mdfe::unitInfo(), &ordax::clients::invoicecare::unitInfo(),
            &ordax::clients::mde::unitInfo(),  &ordax::clients::visilog::unitInfo(),
            &ordax::clients::smp::unitInfo(),  &ordax::clients::pamcard::unitInfo(),
            &ordax::clients::atm::unitInfo()};
}

// Throws instead of returning null, so a misspelt or unregistered unit fails the test with its
// name and callers can use the reference unchecked.
const UnitInfo& unitNamed(const char* name) {
    ordax::clients::registerAll();
    const UnitInfo* u = Registry::instance().unit(name);
    if (!u) throw std::runtime_error(std::string("unit not registered: ") + name);
    return *u;
}

// Looks up the C++ class name, digits included, within one unit only; the tests check the result
// for null where a class might not be found.
const ClassInfo* findClass(const UnitInfo& u, std::string_view name) {
    return Registry::instance().classByName(u, name);
}

// Goes by the registered name, such as ArrayOfCTe2, and not by the XML name, which two arrays of a
// unit can share. Returns null when nothing matches.
const ArrayInfo* findArray(const UnitInfo& u, std::string_view name) {
    for (std::size_t i = 0; i < u.arrayCount; ++i)
        if (name == u.arrays[i]->name) return u.arrays[i];
    return nullptr;
}

// Same search as findArray(), over the unit's enumerations, and likewise null when the name is
// unknown.
const EnumInfo* findEnum(const UnitInfo& u, std::string_view name) {
    for (std::size_t i = 0; i < u.enumCount; ++i)
        if (name == u.enums[i]->name) return u.enums[i];
    return nullptr;
}

// Expands a pattern on the test's side, independently of the interface's own soapAction():
// "%operationName%Result" with BuscaListaSMP gives BuscaListaSMPResult. A pattern without the
// placeholder, such as "return", comes back unchanged. The search restarts from the beginning
// after a replacement, so an operation name must not itself contain the placeholder.
std::string replaced(std::string pattern, const char* op) {
    const std::string key = "%operationName%";
    for (auto at = pattern.find(key); at != std::string::npos; at = pattern.find(key))
        pattern.replace(at, key.size(), op);
    return pattern;
}

// XML name of what an array holds: the item class's or enumeration's name, else the simple type's.
std::string itemXmlName(const ArrayInfo& a) {
    // The class or enumeration is asked first, and the item kind decides only when neither is set.
    if (a.itemClass) return a.itemClass->xmlName;
    if (a.itemEnum) return a.itemEnum->xmlName;
    switch (a.itemKind) {
        case Kind::String:
            return "string";
        case Kind::Int:
            return "int";
        case Kind::UnsignedByte:
            return "unsignedByte";
        case Kind::Any:
            return "anyType";
        // No XML name can be a question mark, so an array of a kind not listed here fails the
        // comparison instead of slipping through. A new simple item kind needs its own case above.
        default:
            return "?";
    }
}

// ---------------------------------------------------------------- counts and lists

struct UnitCounts {
    const char* unit;
    // Type classes and the element classes that mirror them are counted apart. The last figure,
    // itemNames, is the number of array properties, each of which must name its item elements.
    std::size_t typeClasses, elementClasses, arrays, enums, simpleTypes, operations, itemNames;
};

TEST(DeclaredClients, EachUnitRegistersWhatItsServiceDeclares) {
    // In the four WCF units the element classes match the type classes one for one, as in 87 and
    // 87 for WSNFe. WS_PamCard and WS_MDE have type classes alone, and the last three units have
    // no classes at all. Adding a class, an operation or an array property to a unit means
    // changing its row.
    const UnitCounts table[] = {
        {"WSNFe", 87, 87, 30, 50, 0, 34, 32},
        {"WSCTe", 119, 119, 49, 62, 0, 42, 53},
        {"WSMDFe", 47, 47, 17, 32, 0, 11, 21},
        {"ApisulLog", 44, 44, 19, 0, 0, 12, 29},
        {"WS_PamCard", 2, 0, 1, 0, 0, 1, 1},
        {"WS_MDE", 1, 0, 1, 0, 0, 9, 0},
        {"U_RoterizacaoVisilogWS", 0, 0, 0, 0, 0, 3, 0},
        {"InvoiceCareServices1", 0, 0, 0, 0, 2, 2, 0},
        {"U_AverbacaoSeguroATM", 0, 0, 0, 0, 0, 7, 0},
    };
    for (const UnitCounts& row : table) {
        SCOPED_TRACE(row.unit);
        const UnitInfo& u = unitNamed(row.unit);
        std::size_t types = 0, elements = 0, itemNames = 0;
        for (std::size_t i = 0; i < u.classCount; ++i) {
            (u.classes[i]->isElementClass ? elements : types)++;
            // Adds one for an array property and zero otherwise. propCount covers only what the
            // class itself declares, so an inherited array is not counted a second time.
            for (std::size_t p = 0; p < u.classes[i]->propCount; ++p)
                itemNames += u.classes[i]->props[p].kind == Kind::Array;
        }
        EXPECT_EQ(types, row.typeClasses);
        EXPECT_EQ(elements, row.elementClasses);
        EXPECT_EQ(u.arrayCount, row.arrays);
        EXPECT_EQ(u.enumCount, row.enums);
        EXPECT_EQ(u.simpleTypeCount, row.simpleTypes);
        // The next check reads interfaces[0]. The other tests in this file also take a unit's
        // first interface as its only one, which holds as long as this does.
        ASSERT_EQ(u.interfaceCount, 1u);
        EXPECT_EQ(u.interfaces[0]->operationCount, row.operations);
        EXPECT_EQ(itemNames, row.itemNames);
    }
}

TEST(DeclaredClients, OperationsOfThePlatformServicesInDeclarationOrder) {
    struct Case {
        const char* unit;
        const declared_reference::Operation* ops;
        std::size_t count;
    };
    using namespace declared_reference;
    const Case cases[] = {{"WSNFe", kInvoiceOperations, std::size(kInvoiceOperations)},
                          {"WSCTe", kFreightBillOperations, std::size(kFreightBillOperations)},
                          {"WSMDFe", kManifestOperations, std::size(kManifestOperations)},
                          {"ApisulLog", kTripMonitoringOperations, std::size(kTripMonitoringOperations)}};
    for (const Case& c : cases) {
        const InterfaceInfo& intf = *unitNamed(c.unit).interfaces[0];
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(intf.operationCount, c.count) << c.unit;
        for (std::size_t i = 0; i < c.count; ++i) {
            // Compares position by position, so swapping two operations fails even when the set of
            // names is unchanged.
            const OperationInfo& op = intf.operations[i];
            SCOPED_TRACE(op.name);
            EXPECT_STREQ(op.name, c.ops[i].name);
            EXPECT_EQ(op.paramCount, c.ops[i].params);
            ASSERT_TRUE(op.hasResult);
            // The result of these operations is always a record, and its class has to exist before
            // its name can be read. The reference lists the C++ class name, not the XML name.
            ASSERT_NE(op.result.cls, nullptr);
            EXPECT_STREQ(op.result.cls->name, c.ops[i].result);
        }
    }
}

// What one interface is expected to register. The two members marked as patterns may hold
// %operationName%, which replaced() fills in for each operation, so one row covers a whole
// interface.
struct InterfaceCase {
    const char* unit;
    const char* name;
    const char* guid;
    std::string ns;
    const char* encoding;
    std::string soapAction;  // pattern
    Style style;
    const char* returnName;  // pattern
    // Compared for equality and not as a mask, so a flag too many fails just as a missing one
    // does.
    std::uint8_t returnFlags;
};

const std::vector<InterfaceCase>& interfaceCases() {
    // Built on the first call and kept, since the rows join strings and one of them reads a unit's
    // own data. Three kinds of result flags occur: optional and nillable for the WCF services,
    // optional and unqualified for the freight-payment card, and none for the rest.
    static const std::vector<InterfaceCase> cases = {
        {"WSNFe", "INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", kTempuri, "utf-8",
         kTempuri + "INFe/%operationName%", Style::Document, "%operationName%Result", Optional | Nillable},
        {"WSCTe", "ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", kTempuri, "utf-8",
         kTempuri + "ICTe/%operationName%", Style::Document, "%operationName%Result", Optional | Nillable},
        {"WSMDFe", "IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", kTempuri, "utf-8",
         kTempuri + "IMDFe/%operationName%", Style::Document, "%operationName%Result", Optional | Nillable},
        {"ApisulLog", "ISMP", "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", kTempuri, "utf-8",
         kTempuri + "ISMP/%operationName%", Style::Document, "%operationName%Result", Optional | Nillable},
        {"InvoiceCareServices1", "InvoiceCareServicesSoap", "{FD8528D2-28B5-6B58-DB7B-2B480F856475}",
         kTempuri, "utf-8", kTempuri + "%operationName%", Style::Document, "%operationName%Result", 0},
        {"U_RoterizacaoVisilogWS", "VisiLog_Rotas_PRO_WSSoap", "{9077118E-58D1-808B-0617-66BCB229FBDB}",
         kTempuri, "utf-8", kTempuri + "%operationName%", Style::Document, "%operationName%Result", 0},
        {"WS_PamCard", "WSTransacional", "{A6A849BF-5D18-B19D-674A-39B261FB9539}",
         ordax::clients::pamcard::unitInfo().interfaces[0]->targetNamespace, "", "", Style::Document,
         "return", Optional | Unqualified},
        {"WS_MDE", "ISDM", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", "urn:U_SDM-ISDM", "utf-8",
         "urn:U_SDM-ISDM#%operationName%", Style::Rpc, "return", 0},
        {"U_AverbacaoSeguroATM", "ATMWebSvrPortType", "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}",
         "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%", Style::Rpc, "return", 0},
    };
    return cases;
}

TEST(DeclaredClients, InterfacesWithTheirNamespaceEncodingStyleActionsAndReturnElements) {
    for (const InterfaceCase& c : interfaceCases()) {
        SCOPED_TRACE(c.name);
        const InterfaceInfo* intf = Registry::instance().interface(c.name);
        ASSERT_NE(intf, nullptr);
        // Goes back from the interface to its unit and compares addresses, so an equal copy of the
        // unit would not pass.
        EXPECT_EQ(Registry::instance().unitOfInterface(*intf), &unitNamed(c.unit));
        EXPECT_STREQ(intf->guid, c.guid);
        EXPECT_EQ(intf->targetNamespace, c.ns);
        EXPECT_STREQ(intf->encoding, c.encoding);
        EXPECT_EQ(intf->soapActionPattern, c.soapAction);
        EXPECT_EQ(intf->style, c.style);
        for (std::size_t i = 0; i < intf->operationCount; ++i) {
            const OperationInfo& op = intf->operations[i];
            // The raw pattern was compared above; this checks what the library makes of it for a
            // given operation, such as kTempuri + "ISMP/BuscaListaSMP".
            EXPECT_EQ(intf->soapAction(op), replaced(c.soapAction, op.name)) << op.name;
            // Operations without a result, such as AS_Execute, have no return element to compare.
            if (!op.hasResult) continue;
            EXPECT_EQ(op.result.name, replaced(c.returnName, op.name)) << op.name;
            EXPECT_EQ(op.result.flags, c.returnFlags) << op.name;
        }
    }
    // The trip-monitoring service names its return elements itself; they follow the same pattern.
    EXPECT_STREQ(unitNamed("ApisulLog").interfaces[0]->operation("BuscaListaSMP")->result.name,
                 "BuscaListaSMPResult");
}

// A parameter is registered nillable exactly where its service says so: in the WCF services every
// string, record and array except the streamed body, plus the delivery date of a receipt image; in
// the other services none, the freight-payment card's being unqualified instead.
TEST(DeclaredClients, ParameterNillabilityAndNamespaces) {
    for (const UnitInfo* u : declaredUnits()) {
        const InterfaceInfo& intf = *u->interfaces[0];
        const std::set<std::string> wcfUnits = {"WSNFe", "WSCTe", "WSMDFe", "ApisulLog"};
        // Nillable parameters are expected of these four units only; for the others the expected
        // value below stays false.
        const bool wcf = wcfUnits.count(u->name) > 0;
        for (std::size_t i = 0; i < intf.operationCount; ++i) {
            const OperationInfo& op = intf.operations[i];
            for (std::size_t k = 0; k < op.paramCount; ++k) {
                const PropInfo& p = op.params[k];
                SCOPED_TRACE(std::string(intf.name) + "." + op.name + "." + p.name);
                // The array pointer is tested first because it is null for parameters that are not
                // arrays. The streamed body is an array too and has to be kept out of the nillable
                // rule.
                const bool stream = p.arr && std::string(p.arr->name) == "StreamBody";
                bool nillable = false;
                if (wcf)
                    nillable = ((p.kind == Kind::String || p.kind == Kind::Record || p.kind == Kind::Array) &&
                                !stream) ||
                               std::string(p.name) == "dataEntregaNotaCliente";
                // An int of a WCF service is expected not to be nillable and a string is.
                // dataEntregaNotaCliente is matched by name because its kind alone would not make
                // it nillable.
                EXPECT_EQ(p.nillable(), nillable);
                // Holds for the parameters of all nine units, unlike results, which several of
                // them mark optional.
                EXPECT_FALSE(p.optional());
                if (std::string(u->name) == "WS_PamCard") {
                    EXPECT_EQ(p.flags & Unqualified, Unqualified);
                }
                // Records, arrays and enumerations travel in their type's namespace, the rest in the
                // service's.
                if (p.cls) {
                    EXPECT_STREQ(p.ns, p.cls->ns);
                }
                if (p.arr) {
                    EXPECT_STREQ(p.ns, p.arr->ns);
                }
                if (p.enm) {
                    EXPECT_STREQ(p.ns, p.enm->ns);
                }
                if (p.kind == Kind::String || p.kind == Kind::Int) {
                    // Null here means that the parameter states no namespace of its own and so
                    // uses the service's.
                    EXPECT_EQ(p.ns, nullptr);
                }
                if (stream) {
                    // Narrower than the array check above: it also fixes which namespace the
                    // streamed body's type must have.
                    EXPECT_EQ(p.ns, kMessageNs);
                }
            }
        }
    }
    const OperationInfo* op = unitNamed("WSMDFe").interfaces[0]->operation("AtualizarSituacaoMDFeAquaviario");
    ASSERT_NE(op, nullptr);
    // Indices count from zero, so this is the fourth parameter.
    EXPECT_EQ(op->params[3].kind, Kind::DateTime);
    EXPECT_FALSE(op->params[3].nillable());  // dataEvento is not registered
    // The destined-invoice server's provider operations send some values back.
    const OperationInfo* apply = unitNamed("WS_MDE").interfaces[0]->operation("AS_ApplyUpdates");
    // Masking with both bits and comparing with one shows that the other is clear: the fourth
    // parameter travels both ways, the fifth only back.
    EXPECT_EQ(apply->params[3].flags & (InOut | Out), InOut);
    EXPECT_EQ(apply->params[4].flags & (InOut | Out), Out);
    EXPECT_FALSE(unitNamed("WS_MDE").interfaces[0]->operation("AS_Execute")->hasResult);
    EXPECT_EQ(unitNamed("U_AverbacaoSeguroATM").interfaces[0]->operation("averbaATM")->paramCount, 49u);
    // The freight-payment card answers with its fields, each item element named like the property.
    const OperationInfo* execute = unitNamed("WS_PamCard").interfaces[0]->operation("execute");
    EXPECT_STREQ(execute->result.itemName, "fields");
    EXPECT_EQ(execute->params[0].flags, Unqualified);
    // The invoice-care answers are string types of their own in the service namespace.
    const UnitInfo& care = unitNamed("InvoiceCareServices1");
    // Stops here on a wrong count, because the loop uses the same index for simple types and
    // operations.
    ASSERT_EQ(care.simpleTypeCount, 2u);
    for (std::size_t i = 0; i < care.simpleTypeCount; ++i) {
        EXPECT_STREQ(care.simpleTypes[i]->name, care.simpleTypes[i]->xmlName);
        EXPECT_EQ(care.simpleTypes[i]->ns, kTempuri);
        EXPECT_EQ(care.simpleTypes[i]->kind, Kind::String);
        // Pairs the first operation with the first simple type and the second with the second, so
        // the two lists must be registered in the same order.
        EXPECT_STREQ(care.interfaces[0]->operations[i].result.name, care.simpleTypes[i]->name);
        EXPECT_EQ(care.interfaces[0]->operations[i].result.ns, kTempuri);
    }
}

TEST(DeclaredClients, NamespacesThatHoldOnlyCertainTypes) {
    for (const char* name : {"WSNFe", "WSCTe", "WSMDFe"}) {
        SCOPED_TRACE(name);
        const UnitInfo& u = unitNamed(name);
        for (std::size_t i = 0; i < u.classCount; ++i) {
            const std::string cls = u.classes[i]->name;
            // Searching backwards from position 0 can only match at the start, which makes this a
            // starts-with test.
            const bool family = cls.rfind("RetornoOf", 0) == 0 || cls.rfind("PaginacaoOf", 0) == 0;
            // Equating two conditions checks both directions at once: the return and paging
            // classes must be in this namespace, and no other class may be. Empresa3, for example,
            // would fail if it were moved there.
            EXPECT_EQ(u.classes[i]->ns == kDataContract + "ZEV.WebService", family) << cls;
        }
        for (std::size_t i = 0; i < u.arrayCount; ++i) {
            const std::string a = u.arrays[i]->name;
            // The same two-way check for arrays: StreamBody alone belongs to the message
            // namespace, and only the string and int arrays to the serialization arrays namespace.
            // The names are compared exactly, small letters included.
            EXPECT_EQ(u.arrays[i]->ns == kMessageNs, a == "StreamBody") << a;
            EXPECT_EQ(u.arrays[i]->ns == kArraysNs, a == "ArrayOfstring" || a == "ArrayOfint") << a;
        }
        const ArrayInfo* stream = findArray(u, "StreamBody");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->itemKind, Kind::UnsignedByte);
    }
}

TEST(DeclaredClients, NamesakesAreToldApartByNamespace) {
    struct Case {
        const char* unit;
        const char* xmlName;
        std::string ns;
        const char* typeClass;
        const char* elementClass;
    };
    // The rows come in pairs that share a unit and an XML name and differ in namespace. In WSNFe,
    // Empresa resolves to Empresa3 under one namespace and to Empresa4 under the other, with
    // Empresa and Empresa2 as their element classes. The digits only keep the C++ names apart.
    const Case cases[] = {
        {"WSNFe", "Empresa", kDataContract + "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa3",
         "Empresa"},
        {"WSNFe", "Empresa", kDataContract + "Dominio.ObjetosDeValor", "Empresa4", "Empresa2"},
        {"WSNFe", "NotaFiscal", kDataContract + "Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal3",
         "NotaFiscal"},
        {"WSNFe", "NotaFiscal", kDataContract + "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal4",
         "NotaFiscal2"},
        {"WSCTe", "CTe", kDataContract + "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe3", "CTe"},
        {"WSCTe", "CTe", kDataContract + "Dominio.ObjetosDeValor.WebService.CTe", "CTe4", "CTe2"},
        {"WSCTe", "Motorista", kDataContract + "Dominio.ObjetosDeValor", "Motorista3", "Motorista"},
        {"WSCTe", "Motorista", kDataContract + "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista4",
         "Motorista2"},
        {"WSMDFe", "Empresa", kDataContract + "Dominio.ObjetosDeValor", "Empresa3", "Empresa"},
        {"WSMDFe", "Empresa", kDataContract + "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa4",
         "Empresa2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.typeClass);
        const UnitInfo& u = unitNamed(c.unit);
        const ClassInfo* found = Registry::instance().classByXml(u, c.ns, c.xmlName);
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->name, c.typeClass);  // the type class is registered before its element class
        const ClassInfo* element = findClass(u, c.elementClass);
        ASSERT_NE(element, nullptr);
        // The element class has to derive from the very descriptor the XML lookup returned, which
        // ties the two names of a row together.
        EXPECT_EQ(element->base, found);
        EXPECT_EQ(element->ns, c.ns);
    }
    // Array types follow their items, not their own digits.
    const UnitInfo& cte = unitNamed("WSCTe");
    // The digits run crosswise: ArrayOfCTe holds CTe4, while ArrayOfCTe2 holds CTe3. Pairing array
    // and item by their number would pick the wrong contract.
    EXPECT_STREQ(findArray(cte, "ArrayOfCTe")->itemClass->name, "CTe4");
    EXPECT_STREQ(findArray(cte, "ArrayOfCTe2")->itemClass->name, "CTe3");
    EXPECT_STREQ(findArray(cte, "ArrayOfCTe2")->xmlName, "ArrayOfCTe");
    EXPECT_STREQ(findArray(unitNamed("WSNFe"), "ArrayOfNotaFiscal2")->itemClass->name, "NotaFiscal3");
    // An enumeration and a class of one XML name live in different namespaces.
    EXPECT_STREQ(findEnum(cte, "UnidadeMedida2")->xmlName, "UnidadeMedida");
    EXPECT_STREQ(findClass(cte, "UnidadeMedida3")->xmlName, "UnidadeMedida");
}

TEST(DeclaredClients, EnumerationWireValuesStandAsWritten) {
    const UnitInfo& cte = unitNamed("WSCTe");
    const EnumInfo* boats = findEnum(cte, "TipoEmbarcacao");
    // Checked before member 50 is read, which lies within 0 to 55.
    ASSERT_EQ(boats->memberCount, 56u);
    // Split for the same reason as the texts below: the following "a" is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_STREQ(boats->members[50],
                 "Lan\xc3\xa7"
                 "amentoDeLinhas");
    EXPECT_EQ(findEnum(cte, "TipoContaBanco")
                  ->ordinalOf("Poupan\xc3\xa7"
                              "a"),
              2);
    // Without the cedilla the name is unknown and gives -1, so accents are not folded. Callers
    // have to tell -1 from 0, the ordinal of a real first member.
    EXPECT_EQ(findEnum(cte, "TipoContaBanco")->ordinalOf("Poupanca"), -1);
    // The odd capitals are part of the wire value. Tidying the spelling would stop the name from
    // matching.
    EXPECT_EQ(findEnum(cte, "TipoPropostaMultimodal")->ordinalOf("TAkePayCabotagem"), 6);
    EXPECT_EQ(findEnum(cte, "ParametroRateioFormula")->ordinalOf("todos"), 0);
    EXPECT_EQ(findEnum(cte, "ParametroRateioFormula")->ordinalOf("Todos"), -1);
    EXPECT_EQ(findEnum(unitNamed("WSMDFe"), "StatusMDFe")->memberCount, 13u);
}

TEST(DeclaredClients, ValuePropertiesDeclaredNillable) {
    struct Case {
        const char* unit;
        const char* cls;
        // Only value kinds are listed, in the order the class registers them, because the
        // collected names are compared as a sequence.
        std::vector<std::string> nillableValues;
    };
    const Case cases[] = {
        {"WSNFe",
         "Pessoa2",
         {"ExigeAgendamento", "GerarCIOT", "IndicadorIE", "NaoEObrigatorioInformarNfeNaColeta",
          "NaoExigePreenchimentoDeChecklistEntrega", "TipoFavorecidoCIOT", "TipoPagamentoCIOT"}},
        {"WSNFe", "Empresa3", {"Ativo"}},
        {"WSNFe", "Empresa4", {"OptanteSimplesNacional"}},
        {"WSNFe", "NotaFiscal4", {"ClassificacaoNFe"}},
        {"WSNFe", "Lote2", {}},
        {"WSCTe", "CTe3", {"DataCancelamento", "IndicadorIETomador"}},
        {"WSCTe", "CTeFatura2", {"DataEmissaoFatura", "SituacaoFatura"}},
        {"WSCTe", "ProdutoPerigoso2", {"QuantidadeTotal", "UnidadeDeMedida"}},
        {"WSMDFe", "Veiculo2", {"PossuiTagValePedagio", "TipoTagValePedagio"}},
        {"WSMDFe", "DivisaoCapacidadeModeloVeicular2", {"Coluna", "Piso"}},
        {"ApisulLog",
         "PreSMPVeiculoModeloIntegracao2",
         {"Altura", "AnoFabricacao", "AnoModelo", "Autonomo", "Capacidade", "Emblemado", "IdCor", "IdPerfil",
          "IdTipoClassificacao", "IdTipoCombustivel", "IdTipoFaturamento", "Largura", "Profundidade"}},
    };
    for (const Case& c : cases) {
        // The name is that of the type class, which holds the properties. An element class has
        // none of its own, and the loop over it would check nothing.
        const ClassInfo* cls = findClass(unitNamed(c.unit), c.cls);
        ASSERT_NE(cls, nullptr) << c.cls;
        std::vector<std::string> got;
        for (std::size_t i = 0; i < cls->propCount; ++i) {
            const PropInfo& p = cls->props[i];
            // Strings, records, arrays and untyped values count as reference kinds; numbers,
            // booleans, dates and enumerations are what remains. References must always be
            // nillable, whereas a value is so only where its contract says it.
            const bool valueType = p.kind != Kind::String && p.kind != Kind::Record &&
                                   p.kind != Kind::Array && p.kind != Kind::Any;
            if (valueType && p.nillable()) got.push_back(p.name);
            if (!valueType) {
                EXPECT_TRUE(p.nillable()) << c.cls << "." << p.name;
            }
            EXPECT_TRUE(p.optional()) << c.cls << "." << p.name;
        }
        // Fails on a missing name and on an extra one alike. The empty list for Lote2 therefore
        // states that none of its value properties may be nillable.
        EXPECT_EQ(got, c.nillableValues) << c.unit << " " << c.cls;
    }
}

TEST(DeclaredClients, DerivedResultsCarryTheirBasesFirst) {
    const UnitInfo& smp = unitNamed("ApisulLog");
    const ClassInfo* insere = findClass(smp, "RetornoInsereSMP2");
    ASSERT_NE(insere, nullptr);
    std::vector<std::string> order;
    // totalPropCount() and prop() span the whole chain of bases, whereas propCount covers one
    // class.
    for (std::size_t i = 0; i < insere->totalPropCount(); ++i) order.push_back(insere->prop(i).name);
    // The list as a whole is not sorted, because each class sorts only its own properties. The
    // order falls back at MensagensAviso and again at AnoSMP, which marks where a derived class
    // begins: two properties, two more, then the three of RetornoInsereSMP2.
    EXPECT_EQ(order, (std::vector<std::string>{"MensagensErro", "TransacaoOk", "MensagensAviso",
                                               "MensagensSucesso", "AnoSMP", "IdSMP", "NumeroSMP"}));
    EXPECT_TRUE(insere->derivesFrom(findClass(smp, "RetornoModelo2")));
    // A derived class may add nothing: zero properties of its own, but four inherited ones.
    EXPECT_EQ(findClass(smp, "RetornoInserePontoSMP2")->propCount, 0u);
    EXPECT_EQ(findClass(smp, "RetornoInserePontoSMP2")->totalPropCount(), 4u);
    const ClassInfo* reprog = findClass(smp, "SMPPontoReprogramacaoModeloIntegracao2");
    EXPECT_EQ(reprog->totalPropCount(), 24u);
    // Index 23 is the last of the 24, so a property of the most derived class that declares any
    // closes the list.
    EXPECT_STREQ(reprog->prop(23).name, "StatusPonto");
    EXPECT_TRUE(
        findClass(smp, "PreSMPModeloIntegracao2")->derivesFrom(findClass(smp, "BaseModeloIntegracao2")));
    EXPECT_EQ(findClass(smp, "Coordenada2")->base, nullptr);
    // Inherited elements travel in the namespace of the class that declares them.
    ordax::clients::smp::RetornoInsereSMP2 r;
    // Sets one inherited property and one of the class itself, so that elements of both namespaces
    // have to appear in the XML.
    r.setTransacaoOk(true);
    r.setNumeroSMP(3);
    const std::string xml = writeObjectXml(r).toStdString();
    // The closing quote belongs to the pattern, so a longer namespace with the same beginning does
    // not match. Neither of the two texts contains the other, so each check needs its own
    // namespace to be written.
    EXPECT_NE(xml.find("ApisulLog.Modelo.Retorno\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("ApisulLog.Integracao.Modelo.Retorno\""), std::string::npos) << xml;
}

// ---------------------------------------------------------------- whole-registry invariants

TEST(DeclaredClients, EveryRegisteredUnitKeepsTheRegistrationRules) {
    ordax::clients::registerAll();
    std::vector<const UnitInfo*> units = declaredUnits();
    // The cargo unit has tests of its own but must keep the same rules, so it joins the nine
    // others here.
    units.push_back(Registry::instance().unit("WSCargas"));
    ASSERT_NE(units.back(), nullptr);
    for (const UnitInfo* u : units) {
        SCOPED_TRACE(u->name);
        // Addresses of the unit's classes, arrays and enumerations in one set. Identity matters
        // because units have types with equal names, and a reference to another unit's namesake
        // would look right by name.
        std::set<const void*> own;
        for (std::size_t i = 0; i < u->classCount; ++i) own.insert(u->classes[i]);
        for (std::size_t i = 0; i < u->arrayCount; ++i) own.insert(u->arrays[i]);
        for (std::size_t i = 0; i < u->enumCount; ++i) own.insert(u->enums[i]);
        // Checks one property, parameter or result: whatever descriptor it points to must belong
        // to this unit, and its kind must agree with the pointer that is set. A record has a class
        // and nothing but a record has one; the same goes for arrays and enumerations. The caller
        // passes the place to name in a failure.
        auto registered = [&](const PropInfo& p, const std::string& where) {
            if (p.cls) {
                EXPECT_TRUE(own.count(p.cls)) << where << " names a class of another unit";
            }
            if (p.arr) {
                EXPECT_TRUE(own.count(p.arr)) << where << " names an array of another unit";
            }
            if (p.enm) {
                EXPECT_TRUE(own.count(p.enm)) << where << " names an enumeration of another unit";
            }
            EXPECT_EQ(p.kind == Kind::Record, p.cls != nullptr) << where;
            EXPECT_EQ(p.kind == Kind::Array, p.arr != nullptr) << where;
            EXPECT_EQ(p.kind == Kind::Enum, p.enm != nullptr) << where;
        };
        std::set<std::string> names;
        for (std::size_t i = 0; i < u->classCount; ++i) {
            const ClassInfo& c = *u->classes[i];
            // insert() reports false for a name already in the set. The set is new for each unit,
            // so different units may use the same class name.
            EXPECT_TRUE(names.insert(c.name).second) << c.name << " twice";
            if (c.isElementClass) {
                // An element class mirrors its type: same XML name and namespace, nothing of its own.
                ASSERT_NE(c.base, nullptr) << c.name;
                // Keeps the mirror one level deep: an element class stands on a type class, never
                // on another element class.
                EXPECT_FALSE(c.base->isElementClass) << c.name;
                EXPECT_STREQ(c.xmlName, c.base->xmlName) << c.name;
                EXPECT_STREQ(c.ns, c.base->ns) << c.name;
                EXPECT_EQ(c.propCount, 0u) << c.name;
            } else if (c.base) {
                // A type may derive from another type, but not from an element class.
                EXPECT_FALSE(c.base->isElementClass) << c.name;
            }
            // The first class under an XML name and namespace is a type class, so readers build types.
            EXPECT_FALSE(Registry::instance().classByXml(*u, c.ns, c.xmlName)->isElementClass) << c.name;
            // Must give back this very descriptor, which also rules out a second class hiding it
            // under the same name.
            EXPECT_EQ(Registry::instance().classByName(*u, c.name), &c);
            // create() hands over a raw pointer, so it is owned at once and freed even when a
            // later assertion leaves the test.
            std::unique_ptr<Remotable> obj(c.create());
            EXPECT_EQ(&obj->typeInfo(), &c);
            // An object needs a slot for inherited properties as well as its own, hence the total
            // count.
            EXPECT_EQ(obj->slotCount(), c.totalPropCount());
            for (std::size_t k = 0; k < c.propCount; ++k) {
                const PropInfo& p = c.props[k];
                registered(p, std::string(c.name) + "." + p.name);
                if (p.kind != Kind::Array) continue;
                // Needed before the comparison, which reads the item name as text.
                ASSERT_NE(p.itemName, nullptr) << c.name << "." << p.name;
                // Item elements bear the item type's XML name; only the freight-payment card repeats its
                // property.
                const bool pamcard = std::string(u->name) == "WS_PamCard";
                // A property holding an array of strings, for example, must name its items
                // "string", the text itemXmlName() returns.
                EXPECT_EQ(p.itemName, pamcard ? std::string(p.name) : itemXmlName(*p.arr))
                    << c.name << "." << p.name;
            }
        }
        for (std::size_t i = 0; i < u->arrayCount; ++i) {
            const ArrayInfo& a = *u->arrays[i];
            if (a.itemClass) {
                EXPECT_TRUE(own.count(a.itemClass)) << a.name;
            }
            if (a.itemEnum) {
                EXPECT_TRUE(own.count(a.itemEnum)) << a.name;
            }
            // The lookup must return this same array, so two arrays of a unit cannot share both
            // namespace and XML name. Those that share a name, as ArrayOfCTe2 does with its plain
            // XML name, have to differ in namespace.
            EXPECT_EQ(Registry::instance().arrayByXml(*u, a.ns, a.xmlName), &a) << a.name;
        }
        // The same rule for enumerations: namespace and XML name together lead back to one
        // descriptor.
        for (std::size_t i = 0; i < u->enumCount; ++i)
            EXPECT_EQ(Registry::instance().enumByXml(*u, u->enums[i]->ns, u->enums[i]->xmlName), u->enums[i]);
        for (std::size_t i = 0; i < u->interfaceCount; ++i) {
            const InterfaceInfo& intf = *u->interfaces[i];
            for (std::size_t k = 0; k < intf.operationCount; ++k) {
                const OperationInfo& op = intf.operations[k];
                for (std::size_t j = 0; j < op.paramCount; ++j)
                    registered(op.params[j], std::string(op.name) + "." + op.params[j].name);
                // The result goes through the same checks as the parameters, but only where the
                // operation declares one.
                if (op.hasResult) registered(op.result, std::string(op.name) + " result");
            }
        }
    }
}

// The WCF services put the elements of a type in the ordinal order of their names.
TEST(DeclaredClients, WcfPropertiesStandInOrdinalOrder) {
    for (const char* name : {"WSNFe", "WSCTe", "WSMDFe", "ApisulLog"}) {
        const UnitInfo& u = unitNamed(name);
        for (std::size_t i = 0; i < u.classCount; ++i) {
            const ClassInfo& c = *u.classes[i];
            // Starts at the second property and looks back, so classes with one property or none
            // pass untouched. The strict comparison also rules out duplicates. strcmp compares
            // bytes, which puts capitals before small letters. Inherited properties are left out,
            // since a derived class starts an order of its own.
            for (std::size_t k = 1; k < c.propCount; ++k)
                EXPECT_LT(std::strcmp(c.props[k - 1].name, c.props[k].name), 0)
                    << name << " " << c.name << "." << c.props[k].name;
        }
    }
}

TEST(DeclaredClients, LookupsStayWithinTheirUnit) {
    ordax::clients::registerAll();
    const std::string pessoas = kDataContract + "Dominio.ObjetosDeValor.Embarcador.Pessoas";
    // Collects the descriptor found in each unit. The four contracts agree in name and namespace,
    // so only the address shows whether two units share one.
    std::set<const ClassInfo*> seen;
    for (const char* name : {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"}) {
        const UnitInfo& u = unitNamed(name);
        const ClassInfo* pessoa = Registry::instance().classByXml(u, pessoas, "Pessoa");
        ASSERT_NE(pessoa, nullptr) << name;
        EXPECT_TRUE(seen.insert(pessoa).second) << name << " shares its Pessoa with another unit";
        // Looking up by C++ name must end at the same descriptor as looking up by XML name.
        EXPECT_EQ(findClass(u, "Pessoa2"), pessoa) << name;
        auto obj = Registry::instance().create(name, "Pessoa2");
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(&obj->typeInfo(), pessoa);
    }
    // A name of one unit is unknown in another.
    EXPECT_EQ(Registry::instance().create("WSNFe", "CTe3"), nullptr);
    EXPECT_NE(Registry::instance().create("WSCTe", "CTe3"), nullptr);
    EXPECT_EQ(Registry::instance().classByXml(unitNamed("WSMDFe"),
                                              kDataContract + "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"),
              nullptr);
}

TEST(DeclaredClients, RegisteringAgainAddsNothing) {
    ordax::clients::registerAll();
    const std::size_t before = Registry::instance().unitCount();
    // Ten of these are the units whose rules are checked above, and one more is registered
    // besides. A new client unit means raising this number.
    EXPECT_EQ(before, 11u);
    ordax::clients::registerAll();
    EXPECT_EQ(Registry::instance().unitCount(), before);
    // Offering a unit that is already registered is refused with false, which is why registerAll()
    // can be called at the start of any test.
    EXPECT_FALSE(Registry::instance().registerUnit(ordax::clients::nfe::unitInfo()));
}

}  // namespace
