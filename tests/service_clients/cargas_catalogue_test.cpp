// The registered cargo client against what its service description states: counts, names, order,
// namespaces, flags, SOAPActions.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "cargas_reference.h"
#include "platform/soap/registry.h"
#include "service_clients/cargas.h"
#include "service_clients/registration.h"

using namespace ordax::soap;

namespace {

// Common start of the data contract namespaces. It is a std::string so that the tests can append
// the rest with + and also use it as a prefix to compare with.
const std::string kDc = "http://schemas.datacontract.org/2004/07/";

// Registers on each call, which costs nothing in correctness since a repeated registration adds
// nothing; any test can therefore run alone or in any order. The null check is an EXPECT because
// an ASSERT cannot be used in a function that returns a value.
const UnitInfo& unit() {
    ordax::clients::registerAll();
    const UnitInfo* u = Registry::instance().unit("WSCargas");
    EXPECT_NE(u, nullptr);
    return *u;
}

// Throws for an unknown name, so that a typing error in a test ends that test with the name in the
// message instead of a null access.
const ClassInfo& cls(const char* name) {
    const ClassInfo* c = Registry::instance().classByName(unit(), name);
    if (!c) throw std::runtime_error(std::string("no class ") + name);
    return *c;
}

struct Totals {
    std::size_t classes = 0, props = 0, optional = 0;
};

// Takes the array by reference so that N is deduced: a name added to a reference list is counted
// without a length to maintain.
template <std::size_t N>
Totals totals(const char* const (&names)[N]) {
    Totals t;
    for (const char* n : names) {
        const ClassInfo& c = cls(n);
        ++t.classes;
        t.props += c.propCount;
        for (std::size_t i = 0; i < c.propCount; ++i) t.optional += c.props[i].optional();
    }
    return t;
}

}  // namespace

// Counts the whole unit first and then the three reference lists. The lists add up to the unit:
// 134 + 70 + 30 = 234 classes and 899 + 800 + 504 = 2203 properties, so a class that moves between
// lists changes two sets of numbers.
TEST(CargasCatalogue, ClassesPropertiesArraysAndEnumerations) {
    const UnitInfo& u = unit();
    std::size_t types = 0, elements = 0, props = 0, optional = 0;
    std::set<std::string> names;
    for (std::size_t i = 0; i < u.classCount; ++i) {
        const ClassInfo& c = *u.classes[i];
        // insert() reports false for a name already present, so this catches two classes
        // registered under one name.
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        if (c.isElementClass) {
            ++elements;
            // an element class travels under its type's XML name and namespace and adds nothing
            EXPECT_EQ(std::string(c.xmlName), c.base->xmlName);
            EXPECT_EQ(std::string(c.ns), c.base->ns);
            EXPECT_EQ(c.propCount, 0u);
            // Element classes stop here: they are left out of the property counts and of the
            // namespace check below.
            continue;
        }
        ++types;
        props += c.propCount;
        for (std::size_t p = 0; p < c.propCount; ++p) optional += c.props[p].optional();
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        EXPECT_EQ(std::string(c.ns).rfind(kDc, 0), 0u) << c.name;
    }
    EXPECT_EQ(types, 234u);
    EXPECT_EQ(elements, 234u);
    EXPECT_EQ(props, 2203u);
    // The 56 are the gaps in the lists below: 899 - 854 = 45, 800 - 789 = 11 and 504 - 504 = 0.
    EXPECT_EQ(props - optional, 56u);  // only the booking family has required members
    EXPECT_EQ(u.arrayCount, 89u);
    EXPECT_EQ(u.enumCount, 91u);

    Totals a = totals(cargas_reference::kRecordClasses);
    EXPECT_EQ(a.classes, 134u);
    EXPECT_EQ(a.props, 899u);
    EXPECT_EQ(a.optional, 854u);
    Totals b = totals(cargas_reference::kShippingClasses);
    EXPECT_EQ(b.classes, 70u);
    EXPECT_EQ(b.props, 800u);
    EXPECT_EQ(b.optional, 789u);
    Totals c = totals(cargas_reference::kIntegrationClasses);
    EXPECT_EQ(c.classes, 30u);
    EXPECT_EQ(c.props, 504u);
    EXPECT_EQ(c.optional, 504u);

    for (const auto& e : cargas_reference::kEnumerations) {
        // Reset for each name, so an enumeration that is not registered fails instead of passing
        // with the previous one's result.
        const EnumInfo* found = nullptr;
        for (std::size_t i = 0; i < u.enumCount; ++i)
            if (std::string(u.enums[i]->name) == e.name) found = u.enums[i];
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_EQ(found->memberCount, e.members) << e.name;
    }
}

TEST(CargasCatalogue, RecordsHoldWhatTheirDescriptionsCount) {
    // Counts properties by kind. Reading a kind that does not occur gives 0, so a missing kind
    // shows up as a wrong number.
    auto byKind = [](const ClassInfo& c) {
        std::map<Kind, int> k;
        for (std::size_t i = 0; i < c.propCount; ++i) ++k[c.props[i].kind];
        return k;
    };
    // The eight counts add up to the 269 properties: 106 + 61 + 29 + 24 + 21 + 16 + 11 + 1. A
    // property that changes its kind therefore breaks two of them.
    auto carga = byKind(cls("CargaIntegracao2"));
    EXPECT_EQ(cls("CargaIntegracao2").propCount, 269u);
    EXPECT_EQ(carga[Kind::String], 106);
    EXPECT_EQ(carga[Kind::Record], 61);
    EXPECT_EQ(carga[Kind::Boolean], 29);
    EXPECT_EQ(carga[Kind::Decimal], 24);
    EXPECT_EQ(carga[Kind::Int], 21);
    EXPECT_EQ(carga[Kind::Enum], 16);
    EXPECT_EQ(carga[Kind::Array], 11);
    EXPECT_EQ(carga[Kind::Long], 1);
    // Flags and enumerations are plain values that have no null of their own, so those that may be
    // nil are counted separately.
    int nillableValues = 0;
    const ClassInfo& ci = cls("CargaIntegracao2");
    for (std::size_t i = 0; i < ci.propCount; ++i)
        nillableValues +=
            ci.props[i].nillable() && (ci.props[i].kind == Kind::Boolean || ci.props[i].kind == Kind::Enum);
    EXPECT_EQ(nillableValues, 12);

    auto produto = byKind(cls("Produto3"));
    EXPECT_EQ(produto[Kind::String], 24);
    EXPECT_EQ(produto[Kind::Decimal], 20);
    EXPECT_EQ(produto[Kind::Int], 7);
    EXPECT_EQ(produto[Kind::Record], 5);
    EXPECT_EQ(produto[Kind::Array], 4);
    EXPECT_EQ(produto[Kind::Boolean], 3);

    // Wire order: capitals before small letters, except the booking family's own order.
    const ClassInfo& motorista = cls("Motorista6");
    EXPECT_EQ(std::string(motorista.props[motorista.propCount - 1].name), "tipoMotorista");
    const ClassInfo& freight = cls("BookingPortageFreight2");
    EXPECT_EQ(std::string(freight.props[0].name), "BookingDate");
    EXPECT_EQ(std::string(freight.props[17].name), "DraftDeadline");
    // Optional and nillable are separate rules: an optional member may be left out, while a
    // required nillable one must be sent but may be empty.
    EXPECT_FALSE(freight.props[0].optional());
    EXPECT_TRUE(freight.props[2].nillable());  // Despachante: string, nillable, required

    // Item names of array properties.
    auto item = [](const char* c, const char* p) {
        return std::string(cls(c).props[cls(c).indexOf(p)].itemName);
    };
    EXPECT_EQ(item("NotaFiscal5", "Containeres"), "Container");
    EXPECT_EQ(item("Cliente2", "Cidades"), "anyType");
    EXPECT_EQ(item("CTe4", "ProtocolosDePedidos"), "int");
    EXPECT_EQ(item("CargaIntegracao2", "DiasRestricaoEntrega"), "DiaSemana");
    EXPECT_EQ(item("Pedido6", "NFSe"), "Documento");
}

// Several types share one XML name, so a lookup needs namespace and name together. The registered
// names tell them apart by a number at the end: "Pedido" leads to Pedido5, 6, 7 or 8.
TEST(CargasCatalogue, NamesakesAreToldApartByNamespace) {
    auto& reg = Registry::instance();
    const UnitInfo& u = unit();
    EXPECT_EQ(std::string(
                  reg.classByXml(u, kDc + "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido")->name),
              "Pedido6");
    EXPECT_EQ(std::string(reg.classByXml(u, kDc + "Dominio.ObjetosDeValor.WebService.Carga", "Pedido")->name),
              "Pedido7");
    EXPECT_EQ(std::string(
                  reg.classByXml(u, kDc + "Dominio.ObjetosDeValor.WebService.Rest.Unilever", "Pedido")->name),
              "Pedido5");
    EXPECT_EQ(
        std::string(
            reg.classByXml(u, kDc + "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido")
                ->name),
        "Pedido8");
    // Collects the namespaces of four arrays with the same XML name. A size of 4 proves that all
    // four were found and that no two share a namespace.
    std::set<std::string> arrayNs;
    for (const char* n : {"ArrayOfPedido", "ArrayOfPedido2", "ArrayOfPedido3", "ArrayOfPedido4"}) {
        for (std::size_t i = 0; i < u.arrayCount; ++i)
            if (std::string(u.arrays[i]->name) == n) {
                EXPECT_EQ(std::string(u.arrays[i]->xmlName), "ArrayOfPedido");
                arrayNs.insert(u.arrays[i]->ns);
            }
    }
    EXPECT_EQ(arrayNs.size(), 4u);
    // The same XML name is an enumeration in one namespace and a class in another, each with its
    // own lookup.
    EXPECT_EQ(reg.enumByXml(u, kDc + "Dominio.Enumeradores", "UnidadeMedida")->name,
              std::string("UnidadeMedida2"));
    EXPECT_EQ(
        std::string(reg.classByXml(u, kDc + "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida")->name),
        "UnidadeMedida3");
    const EnumInfo* integracao =
        reg.enumByXml(u, kDc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoIntegracao");
    // An ASSERT, because the last three members are read by fixed index right below.
    ASSERT_EQ(integracao->memberCount, 117u);
    // Joining the last three members checks their spelling and order in one comparison. The first
    // is made a std::string so that + joins text.
    EXPECT_EQ(std::string(integracao->members[114]) + integracao->members[115] + integracao->members[116],
              "SimonettiMarisaDeca");
    for (std::size_t i = 0; i < u.arrayCount; ++i) {
        const ArrayInfo& a = *u.arrays[i];
        if (a.itemKind == Kind::String || a.itemKind == Kind::Int || a.itemKind == Kind::Any)
            EXPECT_EQ(std::string(a.ns), "http://schemas.microsoft.com/2003/10/Serialization/Arrays")
                << a.name;
    }
}

TEST(CargasCatalogue, InterfaceOperationsAndSoapActions) {
    const InterfaceInfo* intf = Registry::instance().interface("ICargas");
    ASSERT_NE(intf, nullptr);
    EXPECT_EQ(std::string(intf->targetNamespace), "http://tempuri.org/");
    EXPECT_EQ(std::string(intf->encoding), "utf-8");
    EXPECT_EQ(std::string(intf->guid), "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(intf->style, Style::Document);
    // Both sizes must agree before the loop, which uses one index for the registered operations
    // and the reference list. The second check pins the number itself, in case both change
    // together.
    ASSERT_EQ(intf->operationCount, std::size(cargas_reference::kOperations));
    ASSERT_EQ(intf->operationCount, 101u);
    for (std::size_t i = 0; i < intf->operationCount; ++i) {
        const OperationInfo& op = intf->operations[i];
        const auto& ref = cargas_reference::kOperations[i];
        EXPECT_EQ(std::string(op.name), ref.name) << i;
        EXPECT_EQ(op.paramCount, ref.params) << ref.name;
        // Checked before the result's fields are read, since they mean something only for an
        // operation that returns one.
        ASSERT_TRUE(op.hasResult);
        EXPECT_EQ(std::string(op.result.cls->name), ref.result) << ref.name;
        EXPECT_EQ(std::string(op.result.name), std::string(ref.name) + "Result");
        // Compared for equality, so an additional flag fails as well as a missing one.
        EXPECT_EQ(op.result.flags, Optional | Nillable);
        EXPECT_EQ(std::string(op.result.ns), kDc + "ZEV.WebService");
        EXPECT_EQ(intf->soapAction(op), std::string("http://tempuri.org/ICargas/") + ref.name);
        for (std::size_t p = 0; p < op.paramCount; ++p) {
            const PropInfo& prm = op.params[p];
            // Strings, records and arrays can be null and must all be nillable. The other kinds
            // vary by operation, and samples of them are checked after the loop.
            bool refType = prm.kind == Kind::String || prm.kind == Kind::Record || prm.kind == Kind::Array;
            if (refType) EXPECT_TRUE(prm.nillable()) << op.name << "." << prm.name;
            if (prm.kind == Kind::Record || prm.kind == Kind::Array || prm.kind == Kind::Enum)
                EXPECT_EQ(std::string(prm.ns).rfind(kDc, 0) == 0 ||
                              std::string(prm.ns).find("Serialization/Arrays") != std::string::npos,
                          true)
                    << op.name << "." << prm.name;
        }
    }
    // Finds a parameter by operation and name. The explicit return type hands out a reference to
    // the registry's own entry instead of a copy, and an unknown parameter name ends the test.
    auto param = [&](const char* op, const char* p) -> const PropInfo& {
        const OperationInfo* o = intf->operation(op);
        for (std::size_t i = 0; i < o->paramCount; ++i)
            if (std::string(o->params[i].name) == p) return o->params[i];
        throw std::runtime_error("no parameter");
    };
    // The same parameter name differs between two operations: required to have a value when
    // creating, allowed to be nil when updating. The flag belongs to the operation's parameter,
    // not to the name.
    EXPECT_FALSE(param("CriarFaixaTemperatura", "faixaInicial").nillable());
    EXPECT_TRUE(param("AtualizarFaixaTemperatura", "faixaInicial").nillable());
    EXPECT_TRUE(param("BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares").nillable());
    EXPECT_FALSE(param("InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada").nillable());
    EXPECT_EQ(std::string(param("AgruparCargas", "ProtocoloCargas").itemName), "int");
    EXPECT_EQ(std::string(param("AverbarCarga", "forma").ns), kDc + "Dominio.Enumeradores");
    EXPECT_EQ(std::string(param("GerarEncaixeRetira", "carregamentoIntegracao").ns),
              kDc + "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira");
}

TEST(CargasCatalogue, RegisteringTwiceAddsNothing) {
    // Makes sure the unit is registered before the count is taken, so the calls below are repeats
    // even when this test runs alone.
    unit();
    auto& reg = Registry::instance();
    std::size_t units = reg.unitCount();
    // False reports that the unit was already there and nothing was added.
    EXPECT_FALSE(ordax::clients::registerCargas());
    ordax::clients::registerAll();
    EXPECT_EQ(reg.unitCount(), units);
    // Compares addresses: the registry refers to the client's own description, and the repeated
    // calls have not replaced it.
    EXPECT_EQ(reg.unit("WSCargas"), &ordax::clients::cargas::unitInfo());
}
