// Every class of every declared client: created by name, written empty, filled, written, read back
// and compared, then destroyed with nothing left behind.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "platform/soap/message.h"
#include "platform/soap/registry.h"
#include "service_clients/registration.h"

using namespace ordax::soap;

namespace {

// The units that declare data-contract classes.
const char* const kUnits[] = {"WSCargas",  "WSNFe",      "WSCTe",  "WSMDFe",
                              "ApisulLog", "WS_PamCard", "WS_MDE", "WSIntegracaoRavex"};

// Registration happens here because the parameter list is built before any test body runs, too
// early for a fixture to do it. The name must belong to a registered unit, as the pointer found is
// dereferenced directly.
const UnitInfo& unit(const std::string& name) {
    ordax::clients::registerAll();
    return *Registry::instance().unit(name);
}

struct ClassOfUnit {
    std::string unit, cls;
};

// Reads the classes from the registry, so a class added to a listed unit gets its test without any
// edit here.
std::vector<ClassOfUnit> allClasses() {
    std::vector<ClassOfUnit> out;
    for (const char* name : kUnits) {
        const UnitInfo& u = unit(name);
        for (std::size_t i = 0; i < u.classCount; ++i) out.push_back({name, u.classes[i]->name});
    }
    return out;
}

// A value of the property's kind that differs from the empty one.
Slot sample(const PropInfo& p, std::size_t i) {
    // The alternative returned has to be the one the property's slot uses. All integer kinds and
    // enums share the 64-bit one, whatever their width on the wire.
    switch (p.kind) {
        case Kind::String:
            return std::string("valor ") + std::to_string(i) + " a\xc3\xa7\xc3\xa3o & <x>";
        case Kind::Int:
            // Alternates between both ends of the 32-bit range: slot 0 gets the maximum, slot 1
            // the minimum.
            return std::int64_t(i % 2 ? INT32_MIN : INT32_MAX);
        case Kind::Short:
            return std::int64_t(-1234);
        case Kind::UnsignedByte:
            return std::int64_t(255);
        case Kind::Long:
            return std::int64_t(9007199254740993LL);  // not exact as a double
        case Kind::Double:
            return 0.1 + double(i);
        case Kind::Boolean:
            return i % 2 == 0;  // false ones must come back present too
        case Kind::Enum:
            // Enums are held as ordinals from zero, so this is the last member: with three members
            // it gives 2.
            return std::int64_t(p.enm->memberCount - 1);
        case Kind::Decimal:
            // Thirty significant digits, more than a double can carry, so a detour through
            // floating point would show up as a difference.
            return std::optional<Decimal>(Decimal::parse("-98765432109876543210.0123456789"));
        case Kind::DateTime:
            return std::optional<DateTime>(DateTime::parse("2024-02-29T23:59:58.123-03:00"));
        case Kind::Any:
            return AnyValue(std::int64_t(i));
        case Kind::Record:
            return RecordPtr(p.cls->create());  // present and empty
        case Kind::Array:
            if (p.arr->itemKind == Kind::Record) {
                RecordArray a;
                a.emplace_back(p.arr->itemClass->create());
                a.emplace_back(p.arr->itemClass->create());
                return a;
            }
            switch (p.arr->itemKind) {
                case Kind::String:
                    // The empty string in the middle must survive as an item; dropping it would
                    // shorten the array.
                    return ValueArray{AnyValue("um"), AnyValue(""), AnyValue("tr\xc3\xaas")};
                case Kind::Enum:
                    return ValueArray{AnyValue(std::int32_t(0)),
                                      AnyValue(std::int32_t(p.arr->itemEnum->memberCount - 1))};
                case Kind::Any:
                    // Mixes item types on purpose: the number 1 and the string 1 have the same
                    // text and differ only in type.
                    return ValueArray{AnyValue(std::int32_t(1)), AnyValue("1"),
                                      AnyValue(*Decimal::parse("1.5")), AnyValue(true)};
                default:
                    return ValueArray{AnyValue(std::int32_t(-1)), AnyValue(std::int32_t(2147483647))};
            }
    }
    return std::monostate();
}

// Declared ahead because records contain slots and slots can contain records, so the two functions
// call each other.
void expectSame(const Remotable& a, const Remotable& b, const std::string& path);

void expectSameSlot(const PropInfo& p, const Slot& x, const Slot& y, const std::string& path) {
    // Comes first because every std::get on y below relies on both slots holding the same
    // alternative.
    ASSERT_EQ(x.index(), y.index()) << path;
    if (auto* r = std::get_if<RecordPtr>(&x)) {
        const RecordPtr& s = std::get<RecordPtr>(y);
        ASSERT_EQ(bool(*r), bool(s)) << path;
        if (*r) expectSame(**r, *s, path);
    } else if (auto* ra = std::get_if<RecordArray>(&x)) {
        const RecordArray& sa = std::get<RecordArray>(y);
        ASSERT_EQ(ra->size(), sa.size()) << path;
        for (std::size_t i = 0; i < ra->size(); ++i) {
            ASSERT_EQ(bool((*ra)[i]), bool(sa[i])) << path;
            if ((*ra)[i]) expectSame(*(*ra)[i], *sa[i], path + "[" + std::to_string(i) + "]");
        }
    } else if (auto* d = std::get_if<double>(&x)) {
        EXPECT_EQ(*d, std::get<double>(y)) << path;
    } else {
        // every other alternative has value equality
        EXPECT_TRUE(std::visit(
            [&](const auto& v) -> bool {
                using T = std::decay_t<decltype(v)>;
                // The visitor must compile for every alternative, including the record types
                // already handled above. Comparing those with == would not compare their contents.
                if constexpr (std::is_same_v<T, RecordPtr> || std::is_same_v<T, RecordArray>)
                    return true;
                else
                    return v == std::get<T>(y);
            },
            x))
            << path;
    }
}

void expectSame(const Remotable& a, const Remotable& b, const std::string& path) {
    // Compares addresses, as a class is identified by its one ClassInfo object. Stopping here also
    // keeps the loop from reading slots of two different layouts.
    ASSERT_EQ(&a.typeInfo(), &b.typeInfo()) << path;
    for (std::size_t i = 0; i < a.slotCount(); ++i) {
        const PropInfo& p = a.typeInfo().prop(i);
        std::string where = path + "." + p.name;
        // Presence is compared apart from the value, since a member set to an empty value and one
        // never set can hold equal slots.
        EXPECT_EQ(a.isPresent(i), b.isPresent(i)) << where;
        expectSameSlot(p, a.slotAt(i), b.slotAt(i), where);
    }
}

// Counts elements directly below the root. For <a><b><c/></b><d/></a> the depths are 1, 2, 3 and
// 2, giving 2. The depth is incremented inside the condition, after the start-element check, so
// other tokens leave it alone.
int childCount(const QByteArray& xml) {
    QXmlStreamReader r(xml);
    int depth = 0, children = 0;
    while (!r.atEnd()) {
        auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement && ++depth == 2) ++children;
        if (t == QXmlStreamReader::EndElement) --depth;
    }
    return children;
}

class DeclaredClass : public ::testing::TestWithParam<ClassOfUnit> {};

}  // namespace

TEST_P(DeclaredClass, RoundTripsEveryProperty) {
    // Taken before the inner block, whose closing brace destroys every record made in it; the
    // final comparison is only meaningful after that.
    const std::size_t live = Remotable::liveCount();
    {
        const UnitInfo& u = unit(GetParam().unit);
        RecordPtr obj = Registry::instance().create(GetParam().unit, GetParam().cls);
        ASSERT_TRUE(obj);
        const ClassInfo& c = obj->typeInfo();
        EXPECT_EQ(GetParam().cls, c.name);

        // Empty: only the required members are written.
        int required = 0;
        for (std::size_t i = 0; i < obj->slotCount(); ++i) required += !c.prop(i).optional();
        QByteArray empty = writeObjectXml(*obj);
        EXPECT_EQ(childCount(empty), required) << empty.constData();
        RecordPtr emptyBack = readObjectXml(c, empty, &u);
        expectSame(*obj, *emptyBack, c.name);

        for (std::size_t i = 0; i < obj->slotCount(); ++i) obj->assign(i, sample(c.prop(i), i));
        QByteArray full = writeObjectXml(*obj);
        // At least, not exactly, because an array without a wrapper element writes one child per
        // item.
        EXPECT_EQ(childCount(full) >= int(obj->slotCount()), true);
        RecordPtr back = readObjectXml(c, full, &u);
        expectSame(*obj, *back, c.name);
        // Writing what was read gives the same bytes.
        EXPECT_EQ(writeObjectXml(*back), full);
    }
    EXPECT_EQ(Remotable::liveCount(), live);
}

INSTANTIATE_TEST_SUITE_P(AllClasses, DeclaredClass, ::testing::ValuesIn(allClasses()),
                         [](const ::testing::TestParamInfo<ClassOfUnit>& info) {
                             // Test names have to be unique, and the unit prefix keeps classes of
                             // the same name in different units apart.
                             return info.param.unit + "_" + info.param.cls;
                         });
