/*
 * Builds the record and the XML text that the SOAP benchmarks share, once per process and on first
 * use. cargas registers the service units and finds one of them; cargaIntegracao looks up the
 * record class there; fullRecord creates an instance and has populate fill it by walking the
 * class's property table. fullText then writes that record out and keeps the result, so callers
 * that fetch it before their timed loop leave the building out of the measurement.
 */
#include "soap_fixture.h"

#include "platform/soap/registry.h"
#include "service_clients/registration.h"

using namespace ordax::soap;

namespace ordax::bench {

namespace {
// Applies to arrays of the outermost record; deeper ones get 2 items. The text size grows almost
// in proportion to it, so a larger value has to stay within the limit set by roomy.
constexpr std::size_t kItems = 150;

// Sets every property: texts of a realistic length, numbers, dates; record members filled in turn
// (down to a few levels, the catalogue's classes refer to one another); arrays with kItems items
// at the top and a couple further down.
void populate(Remotable& r, int depth) {
    // The values depend on the property's index and not on chance, so each run works on the same
    // record and text.
    const ClassInfo& c = r.typeInfo();
    for (std::size_t i = 0; i < c.totalPropCount(); ++i) {
        const PropInfo& p = c.prop(i);
        switch (p.kind) {
            case Kind::String:
                r.assign(i, std::string("Texto de exemplo ") + std::to_string(i));
                break;
            case Kind::Int:
            case Kind::Short:
            case Kind::Long:
                r.assign(i, std::int64_t(1000 + i));
                break;
            case Kind::UnsignedByte:
                r.assign(i, std::int64_t(7));
                break;
            case Kind::Double:
                r.assign(i, 1234.5 + double(i));
                break;
            case Kind::Boolean:
                r.assign(i, i % 2 == 0);
                break;
            case Kind::Enum:
                // The remainder keeps the number below the count of members: with 3 members,
                // property 7 gets 1.
                r.assign(i, std::int64_t(i % p.enm->memberCount));
                break;
            case Kind::Decimal:
                r.assign(i, std::optional<Decimal>(Decimal::parse("98765.4321")));
                break;
            case Kind::DateTime:
                r.assign(i, std::optional<DateTime>(DateTime::parse("2026-12-17T10:30:00-03:00")));
                break;
            case Kind::Any:
                r.assign(i, AnyValue(std::int32_t(i)));
                break;
            case Kind::Record: {
                RecordPtr m(p.cls->create());
                // Records at depths 0, 1 and 2 are filled; those created below depth 2 are
                // assigned as created. Without this stop, classes that refer to one another would
                // recurse without end.
                if (depth < 2) populate(*m, depth + 1);
                r.assign(i, std::move(m));
                break;
            }
            case Kind::Array: {
                // A record array at the top has 150 items, and an array inside one of those items
                // has 2. Applying 150 at each level would multiply the sizes, 150 * 150 already at
                // the second.
                const std::size_t n = depth == 0 ? kItems : 2;
                if (p.arr->itemKind == Kind::Record) {
                    RecordArray a;
                    for (std::size_t k = 0; k < n; ++k) {
                        a.emplace_back(p.arr->itemClass->create());
                        if (depth < 2) populate(*a.back(), depth + 1);
                    }
                    r.assign(i, std::move(a));
                } else {
                    ValueArray a;
                    for (std::size_t k = 0; k < n; ++k) {
                        // Long items are stored as 64-bit integers and the other whole-number
                        // kinds as 32-bit ones; the remainder by 256 keeps byte items within 0 to
                        // 255.
                        switch (p.arr->itemKind) {
                            case Kind::String:
                                a.emplace_back("item " + std::to_string(k));
                                break;
                            case Kind::Long:
                                a.emplace_back(std::int64_t(k));
                                break;
                            case Kind::Double:
                                a.emplace_back(double(k) + 0.5);
                                break;
                            case Kind::Boolean:
                                a.emplace_back(k % 2 == 0);
                                break;
                            case Kind::Enum:
                                a.emplace_back(std::int32_t(k % p.arr->itemEnum->memberCount));
                                break;
                            case Kind::UnsignedByte:
                                a.emplace_back(std::int32_t(k % 256));
                                break;
                            case Kind::Any:
                                a.emplace_back(std::int32_t(k));
                                break;
                            default:
                                a.emplace_back(std::int32_t(k));
                        }
                    }
                    r.assign(i, std::move(a));
                }
                break;
            }
        }
    }
}

}  // namespace

// Registration comes before the lookup on each call, so callers need no setup of their own. The
// result is dereferenced unchecked: the unit's name must match a registered one.
const UnitInfo& cargas() {
    ordax::clients::registerAll();
    return *Registry::instance().unit("WSCargas");
}

// Goes through cargas, which makes sure the unit is registered before the class is looked up.
const ClassInfo& cargaIntegracao() {
    return *Registry::instance().classByName(cargas(), "CargaIntegracao2");
}

// Shared by all callers and returned const: a change to it would no longer agree with the text
// cached by fullText.
const Remotable& fullRecord() {
    static RecordPtr r = [] {
        RecordPtr obj(cargaIntegracao().create());
        populate(*obj, 0);
        return obj;
    }();
    return *r;
}

const QByteArray& fullText() {
    static const QByteArray text = writeObjectXml(fullRecord());
    return text;
}

// Raises the byte limit to 64 MiB, 67,108,864 bytes, and leaves the other limits at their
// defaults.
ReaderLimits roomy() {
    ReaderLimits l;
    l.maxBytes = 64 * 1024 * 1024;
    return l;
}

}  // namespace ordax::bench
