#pragma once
// The remotable base of every data-contract class. Property values live in slots described by the
// class's ClassInfo; the generated classes add typed accessors over them. Only the properties that
// were set (or read from a message) hold a slot, so a record with hundreds of declared properties
// costs what it carries, not what it could carry. Rules:
// - an optional property is absent until its setter runs once, and never becomes absent again;
// - record, decimal and date-time members are owned; setting a record member frees the one it held;
// - arrays are taken by move, so an object is held by exactly one owner;
// - destruction frees the records of record arrays, then record members, in declaration order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/soap/catalog.h"
#include "platform/soap/values.h"

namespace ordax::soap {

class Remotable;
using RecordPtr = std::unique_ptr<Remotable>;
using RecordArray = std::vector<RecordPtr>;
using ValueArray =
    std::vector<AnyValue>;  // arrays of simple values; enumeration items hold their ordinal as int
// The value of one property (or parameter): the alternative follows the property's kind.
using Slot = std::variant<std::monostate, bool, std::int64_t, double, std::string, std::optional<Decimal>,
                          std::optional<DateTime>, AnyValue, RecordPtr, RecordArray, ValueArray>;

// Empty value of a kind: empty text, zero, false, first enumeration member, no object, empty array.
Slot emptySlot(const PropInfo& p);
// The Slot alternative (its variant index) that holds values of the property's kind.
std::size_t slotKindOf(const PropInfo& p);

class Remotable {
  public:
    explicit Remotable(const ClassInfo& info);
    virtual ~Remotable();
    Remotable(const Remotable&) = delete;
    Remotable& operator=(const Remotable&) = delete;

    const ClassInfo& typeInfo() const { return *info_; }
    // Number of data-contract objects alive in the process (for leak checks in tests and diagnostics).
    static std::size_t liveCount();
    // Number of declared properties, inherited ones included (indexes run below it).
    std::size_t slotCount() const { return info_->totalPropCount(); }
    // Presence: an optional property's flag; a required property always counts as present.
    // Indexes past slotCount() throw std::out_of_range.
    bool isPresent(std::size_t i) const;
    // The property's value; the empty value of its kind when it was never set.
    const Slot& slotAt(std::size_t i) const;
    // Stores a value of the property's kind and marks it present (the reader and the setters use it).
    void assign(std::size_t i, Slot value);

  protected:
    // Typed helpers for the generated accessors (out of line, so the many generated accessors
    // stay cheap to compile).
    const std::string& getString(std::size_t i) const;
    std::int64_t getInteger(std::size_t i) const;
    double getDouble(std::size_t i) const;
    bool getBool(std::size_t i) const;
    const std::optional<Decimal>& getDecimal(std::size_t i) const;
    const std::optional<DateTime>& getDateTime(std::size_t i) const;
    const AnyValue& getAny(std::size_t i) const;
    Remotable* getRecord(std::size_t i) const;
    const RecordArray& getRecords(std::size_t i) const;
    const ValueArray& getValues(std::size_t i) const;
    template <class T>
    std::vector<T> getValuesAs(std::size_t i) const;
    void setString(std::size_t i, std::string v);
    void setInteger(std::size_t i, std::int64_t v);
    void setDouble(std::size_t i, double v);
    void setBool(std::size_t i, bool v);
    void setDecimal(std::size_t i, std::optional<Decimal> v);
    void setDateTime(std::size_t i, std::optional<DateTime> v);
    void setAny(std::size_t i, AnyValue v);
    void setRecord(std::size_t i, RecordPtr v);
    void setRecords(std::size_t i, RecordArray v);
    template <class T>
    void setValuesFrom(std::size_t i, std::vector<T> v);

  private:
    friend class XmlReader;
    struct Entry {
        std::uint32_t index;
        Slot value;
    };
    const Slot* find(std::size_t i) const;  // null when the property holds no slot
    // The property's slot, created empty and present when it held none (for the reader, which
    // appends repeated array items in place).
    Slot& slotFor(std::size_t i);
    // Gives back the spare capacity of the slot list once a record is complete.
    void compact() { slots_.shrink_to_fit(); }
    const ClassInfo* info_;
    std::vector<Entry> slots_;  // in property order
};

// A typed view of a record array property.
template <class T>
class RecordArrayView {
  public:
    explicit RecordArrayView(const RecordArray& a) : a_(&a) {}
    std::size_t size() const { return a_->size(); }
    bool empty() const { return a_->empty(); }
    T* operator[](std::size_t i) const { return static_cast<T*>((*a_)[i].get()); }

  private:
    const RecordArray* a_;
};

// Hands a list of typed records to a record array property (ownership moves with them).
template <class T>
RecordArray toRecordArray(std::vector<std::unique_ptr<T>> v) {
    RecordArray a;
    a.reserve(v.size());
    for (auto& e : v) a.emplace_back(std::move(e));
    return a;
}

template <class T>
std::vector<T> Remotable::getValuesAs(std::size_t i) const {
    std::vector<T> out;
    for (const AnyValue& v : getValues(i)) {
        if constexpr (std::is_same_v<T, std::string>) {
            out.push_back(v.get<std::string>() ? *v.get<std::string>() : std::string());
        } else if constexpr (std::is_same_v<T, AnyValue>) {
            out.push_back(v);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            out.push_back(v.get<std::int64_t>()   ? *v.get<std::int64_t>()
                          : v.get<std::int32_t>() ? *v.get<std::int32_t>()
                                                  : 0);
        } else if constexpr (std::is_same_v<T, double>) {
            out.push_back(v.get<double>() ? *v.get<double>() : 0.0);
        } else if constexpr (std::is_same_v<T, bool>) {
            out.push_back(v.get<bool>() ? *v.get<bool>() : false);
        } else {  // 32-bit ints and enumerations
            out.push_back(static_cast<T>(v.get<std::int32_t>() ? *v.get<std::int32_t>() : 0));
        }
    }
    return out;
}

template <class T>
void Remotable::setValuesFrom(std::size_t i, std::vector<T> v) {
    ValueArray a;
    a.reserve(v.size());
    for (auto& x : v) {
        if constexpr (std::is_enum_v<T>)
            a.emplace_back(std::int32_t(x));
        else if constexpr (std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint8_t>)
            a.emplace_back(std::int32_t(x));
        else
            a.emplace_back(std::move(x));
    }
    assign(i, std::move(a));
}

}  // namespace ordax::soap
