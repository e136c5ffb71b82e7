/*
 * Stores a record's property values sparsely, as a list of index and value pairs sorted by index.
 * Typed getters read through slotAt, which falls back to a shared empty value; typed setters go
 * through assign, which checks the value before slotFor finds or inserts its place. Indexes run
 * through the inheritance chain, base properties first, and ClassInfo::prop resolves them. The
 * kind tables here must agree with the order of the alternatives in Slot.
 */
#include "platform/soap/remotable.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace ordax::soap {

// Must choose the same alternative as slotKindOf for every kind, or a fresh slot would not match
// what assign accepts.
Slot emptySlot(const PropInfo& p) {
    switch (p.kind) {
        case Kind::String:
            return std::string();
        case Kind::Int:
        case Kind::Short:
        case Kind::UnsignedByte:
        case Kind::Long:
        case Kind::Enum:
            // All integral kinds and enumeration ordinals share the 64-bit alternative, so the
            // cast names it outright.
            return std::int64_t(0);
        case Kind::Double:
            return 0.0;
        case Kind::Boolean:
            return false;
        case Kind::Decimal:
            return std::optional<Decimal>();
        case Kind::DateTime:
            return std::optional<DateTime>();
        case Kind::Any:
            return AnyValue();
        case Kind::Record:
            return RecordPtr();
        case Kind::Array:
            // An array property without array information counts as an array of simple values;
            // slotKindOf decides the same way.
            if (p.arr && p.arr->itemKind == Kind::Record) return RecordArray();
            return ValueArray();
    }
    return std::monostate();
}

// The numbers are positions in Slot, counting monostate as 0: Kind::Short gives 2, where
// std::int64_t stands. Reordering Slot means changing them.
std::size_t slotKindOf(const PropInfo& p) {
    switch (p.kind) {
        case Kind::String:
            return 4;
        case Kind::Int:
        case Kind::Short:
        case Kind::UnsignedByte:
        case Kind::Long:
        case Kind::Enum:
            return 2;
        case Kind::Double:
            return 3;
        case Kind::Boolean:
            return 1;
        case Kind::Decimal:
            return 5;
        case Kind::DateTime:
            return 6;
        case Kind::Any:
            return 7;
        case Kind::Record:
            return 8;
        case Kind::Array:
            return p.arr && p.arr->itemKind == Kind::Record ? 9 : 10;
    }
    return 0;
}

namespace {
// Atomic because records may be created and destroyed on several threads at once.
std::atomic<std::size_t> live{0};

// One shared empty value per Slot alternative: what an unset property reads as.
const Slot& emptyOfKind(std::size_t k) {
    // Each entry names its alternative, so entry k holds alternative k and can be returned by
    // plain indexing.
    static const Slot empties[] = {
        Slot(std::in_place_index<0>),    Slot(std::in_place_index<1>, false),
        Slot(std::in_place_index<2>, 0), Slot(std::in_place_index<3>, 0.0),
        Slot(std::in_place_index<4>),    Slot(std::in_place_index<5>),
        Slot(std::in_place_index<6>),    Slot(std::in_place_index<7>),
        Slot(std::in_place_index<8>),    Slot(std::in_place_index<9>),
        Slot(std::in_place_index<10>),
    };
    // Checks only the number of entries; their order has to be kept by hand.
    static_assert(std::variant_size_v<Slot> == std::size(empties));
    return empties[k];
}
}  // namespace

std::size_t Remotable::liveCount() {
    return live.load();
}

// Keeps a pointer to the class description, which must outlive the object. No slots exist yet, so
// every optional property starts absent.
Remotable::Remotable(const ClassInfo& info) : info_(&info) {
    ++live;
}

Remotable::~Remotable() {
    --live;
    // Owned objects go first: the records of record arrays in index order, then record members,
    // each in declaration order; taking each out of its slot before freeing keeps the tree
    // consistent while a nested destructor runs.
    for (Entry& e : slots_) {
        if (auto* a = std::get_if<RecordArray>(&e.value)) {
            for (auto& r : *a) {
                RecordPtr p = std::move(r);
                p.reset();
            }
            a->clear();
        }
    }
    // A second pass is needed for the order: with a record at index 0 and a record array at index
    // 1, the array's records are freed first.
    for (Entry& e : slots_) {
        if (auto* r = std::get_if<RecordPtr>(&e.value)) {
            RecordPtr p = std::move(*r);
            p.reset();
        }
    }
}

// Relies on slots_ being sorted. With slots for 2, 5 and 9, a search for 6 stops at 9 and returns
// null. The index is not range-checked here.
const Slot* Remotable::find(std::size_t i) const {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), i,
                               [](const Entry& e, std::size_t k) { return e.index < k; });
    return it != slots_.end() && it->index == i ? &it->value : nullptr;
}

// The reference lasts only until another slot is inserted, since the vector may then move its
// entries.
Slot& Remotable::slotFor(std::size_t i) {
    const PropInfo& p = info_->prop(i);               // range-checked
    // With 5 as the last index, 9 is appended without a search, while 3 goes on to the binary
    // search below.
    if (slots_.empty() || slots_.back().index < i) {  // the reader meets properties in order
        slots_.push_back({std::uint32_t(i), emptySlot(p)});
        return slots_.back().value;
    }
    auto it = std::lower_bound(slots_.begin(), slots_.end(), i,
                               [](const Entry& e, std::size_t k) { return e.index < k; });
    if (it == slots_.end() || it->index != i) it = slots_.insert(it, Entry{std::uint32_t(i), emptySlot(p)});
    return it->value;
}

bool Remotable::isPresent(std::size_t i) const {
    return info_->prop(i).optional() ? find(i) != nullptr : true;
}

// Reading never creates a slot, so it does not change presence. An index out of range throws in
// prop before the search.
const Slot& Remotable::slotAt(std::size_t i) const {
    const PropInfo& p = info_->prop(i);
    const Slot* s = find(i);
    return s ? *s : emptyOfKind(slotKindOf(p));
}

// Both checks come before slotFor, so a refused value neither changes the property nor marks it
// present.
void Remotable::assign(std::size_t i, Slot value) {
    const PropInfo& p = info_->prop(i);
    if (value.index() != slotKindOf(p))
        throw std::logic_error(std::string("wrong value kind for property ") + p.name);
    // A null record passes, as does an object of a derived class; a property without a declared
    // class takes any record.
    if (auto* rec = std::get_if<RecordPtr>(&value);
        rec && *rec && p.cls && !(*rec)->typeInfo().derivesFrom(p.cls))
        throw std::logic_error(std::string("object of the wrong class for property ") + p.name);
    // Even a null or empty value leaves a slot behind, so the property counts as present from then
    // on.
    slotFor(i) = std::move(value);  // a record held before is freed here
}

// As in the other getters, std::get throws std::bad_variant_access when the property is of another
// kind.
const std::string& Remotable::getString(std::size_t i) const {
    return std::get<std::string>(slotAt(i));
}
std::int64_t Remotable::getInteger(std::size_t i) const {
    return std::get<std::int64_t>(slotAt(i));
}
double Remotable::getDouble(std::size_t i) const {
    return std::get<double>(slotAt(i));
}
bool Remotable::getBool(std::size_t i) const {
    return std::get<bool>(slotAt(i));
}
const std::optional<Decimal>& Remotable::getDecimal(std::size_t i) const {
    return std::get<std::optional<Decimal>>(slotAt(i));
}
const std::optional<DateTime>& Remotable::getDateTime(std::size_t i) const {
    return std::get<std::optional<DateTime>>(slotAt(i));
}
const AnyValue& Remotable::getAny(std::size_t i) const {
    return std::get<AnyValue>(slotAt(i));
}
// The pointer is borrowed: the record stays owned by its slot. Null means unset or set to no
// object.
Remotable* Remotable::getRecord(std::size_t i) const {
    return std::get<RecordPtr>(slotAt(i)).get();
}
const RecordArray& Remotable::getRecords(std::size_t i) const {
    return std::get<RecordArray>(slotAt(i));
}
const ValueArray& Remotable::getValues(std::size_t i) const {
    return std::get<ValueArray>(slotAt(i));
}

void Remotable::setString(std::size_t i, std::string v) {
    assign(i, std::move(v));
}
// The argument type selects the alternative, so calling this on a Double property throws in assign
// instead of converting.
void Remotable::setInteger(std::size_t i, std::int64_t v) {
    assign(i, v);
}
void Remotable::setDouble(std::size_t i, double v) {
    assign(i, v);
}
void Remotable::setBool(std::size_t i, bool v) {
    assign(i, v);
}
void Remotable::setDecimal(std::size_t i, std::optional<Decimal> v) {
    assign(i, std::move(v));
}
void Remotable::setDateTime(std::size_t i, std::optional<DateTime> v) {
    assign(i, std::move(v));
}
void Remotable::setAny(std::size_t i, AnyValue v) {
    assign(i, std::move(v));
}
void Remotable::setRecord(std::size_t i, RecordPtr v) {
    assign(i, std::move(v));
}
void Remotable::setRecords(std::size_t i, RecordArray v) {
    assign(i, std::move(v));
}

// With 3 inherited properties and 2 of its own, index 1 goes to the base, 4 gives props[1] and 5
// throws.
const PropInfo& ClassInfo::prop(std::size_t i) const {
    std::size_t inherited = base ? base->totalPropCount() : 0;
    if (i < inherited) return base->prop(i);
    if (i - inherited >= propCount)
        throw std::out_of_range(std::string("no property ") + std::to_string(i) + " in " + name);
    return props[i - inherited];
}

// Returns an index usable with slotAt. Inherited properties are tried first, so they win over a
// namesake declared here.
int ClassInfo::indexOf(std::string_view n) const {
    std::size_t total = totalPropCount();
    for (std::size_t i = 0; i < total; ++i)
        if (n == prop(i).name) return int(i);
    return -1;
}

// A class counts as derived from itself. Descriptions are compared by address, not by name.
bool ClassInfo::derivesFrom(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == other) return true;
    return false;
}

// The position in the table is the ordinal, and the match is exact, including case; -1 means the
// text is unknown.
int EnumInfo::ordinalOf(std::string_view wire) const {
    for (std::size_t i = 0; i < memberCount; ++i)
        if (wire == members[i]) return int(i);
    return -1;
}

// A null pattern gives an empty action. For "urn:a#%operationName%" and the operation Get, the
// marker at 6 is replaced, giving "urn:a#Get", and the search resumes at 9. Skipping the inserted
// name keeps the loop finite even if it contains the marker.
std::string InterfaceInfo::soapAction(const OperationInfo& op) const {
    std::string s = soapActionPattern ? soapActionPattern : "";
    const std::string marker = "%operationName%";
    for (auto pos = s.find(marker); pos != std::string::npos;
         pos = s.find(marker, pos + std::string(op.name).size()))
        s.replace(pos, marker.size(), op.name);
    return s;
}

// The result points into the interface's own table, or is null when no operation has that name.
const OperationInfo* InterfaceInfo::operation(std::string_view n) const {
    for (std::size_t i = 0; i < operationCount; ++i)
        if (n == operations[i].name) return &operations[i];
    return nullptr;
}

}  // namespace ordax::soap
