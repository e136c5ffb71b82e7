#include "platform/soap/remotable.h"

#include <atomic>
#include <stdexcept>

namespace ordax::soap {

Slot emptySlot(const PropInfo& p) {
    switch (p.kind) {
    case Kind::String: return std::string();
    case Kind::Int:
    case Kind::Short:
    case Kind::UnsignedByte:
    case Kind::Long:
    case Kind::Enum: return std::int64_t(0);
    case Kind::Double: return 0.0;
    case Kind::Boolean: return false;
    case Kind::Decimal: return std::optional<Decimal>();
    case Kind::DateTime: return std::optional<DateTime>();
    case Kind::Any: return AnyValue();
    case Kind::Record: return RecordPtr();
    case Kind::Array:
        if (p.arr && p.arr->itemKind == Kind::Record) return RecordArray();
        return ValueArray();
    }
    return std::monostate();
}

namespace {
std::atomic<std::size_t> live{0};
}

std::size_t Remotable::liveCount() { return live.load(); }

Remotable::Remotable(const ClassInfo& info) : info_(&info) {
    ++live;
    std::size_t n = info.totalPropCount();
    slots_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) slots_.push_back(emptySlot(info.prop(i)));
    present_.assign(n, false);
}

Remotable::~Remotable() {
    --live;
    // Owned objects go first: the records of record arrays in index order, then record members,
    // each in declaration order; taking each out of its slot before freeing keeps the tree
    // consistent while a nested destructor runs.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (auto* a = std::get_if<RecordArray>(&slots_[i])) {
            for (auto& e : *a) {
                RecordPtr p = std::move(e);
                p.reset();
            }
            a->clear();
        }
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (auto* r = std::get_if<RecordPtr>(&slots_[i])) {
            RecordPtr p = std::move(*r);
            p.reset();
        }
    }
}

bool Remotable::isPresent(std::size_t i) const {
    return info_->prop(i).optional() ? bool(present_.at(i)) : true;
}

void Remotable::assign(std::size_t i, Slot value) {
    const PropInfo& p = info_->prop(i);
    if (value.index() != emptySlot(p).index()) throw std::logic_error(std::string("wrong value kind for property ") + p.name);
    if (auto* rec = std::get_if<RecordPtr>(&value); rec && *rec && p.cls && !(*rec)->typeInfo().derivesFrom(p.cls))
        throw std::logic_error(std::string("object of the wrong class for property ") + p.name);
    slots_.at(i) = std::move(value);  // a record held before is freed here
    present_.at(i) = true;
}

void Remotable::setString(std::size_t i, std::string v) { assign(i, std::move(v)); }
void Remotable::setInteger(std::size_t i, std::int64_t v) { assign(i, v); }
void Remotable::setDouble(std::size_t i, double v) { assign(i, v); }
void Remotable::setBool(std::size_t i, bool v) { assign(i, v); }
void Remotable::setDecimal(std::size_t i, std::optional<Decimal> v) { assign(i, std::move(v)); }
void Remotable::setDateTime(std::size_t i, std::optional<DateTime> v) { assign(i, std::move(v)); }
void Remotable::setAny(std::size_t i, AnyValue v) { assign(i, std::move(v)); }
void Remotable::setRecord(std::size_t i, RecordPtr v) { assign(i, std::move(v)); }
void Remotable::setRecords(std::size_t i, RecordArray v) { assign(i, std::move(v)); }

const PropInfo& ClassInfo::prop(std::size_t i) const {
    std::size_t inherited = base ? base->totalPropCount() : 0;
    if (i < inherited) return base->prop(i);
    return props[i - inherited];
}

int ClassInfo::indexOf(std::string_view n) const {
    std::size_t total = totalPropCount();
    for (std::size_t i = 0; i < total; ++i)
        if (n == prop(i).name) return int(i);
    return -1;
}

bool ClassInfo::derivesFrom(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == other) return true;
    return false;
}

int EnumInfo::ordinalOf(std::string_view wire) const {
    for (std::size_t i = 0; i < memberCount; ++i)
        if (wire == members[i]) return int(i);
    return -1;
}

std::string InterfaceInfo::soapAction(const OperationInfo& op) const {
    std::string s = soapActionPattern ? soapActionPattern : "";
    const std::string marker = "%operationName%";
    for (auto pos = s.find(marker); pos != std::string::npos; pos = s.find(marker, pos + std::string(op.name).size()))
        s.replace(pos, marker.size(), op.name);
    return s;
}

const OperationInfo* InterfaceInfo::operation(std::string_view n) const {
    for (std::size_t i = 0; i < operationCount; ++i)
        if (n == operations[i].name) return &operations[i];
    return nullptr;
}

}  // namespace ordax::soap
