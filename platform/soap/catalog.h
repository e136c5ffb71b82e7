#pragma once
// Descriptions of a declared service client unit: its data-contract classes, array types,
// enumerations and interfaces. The generator (service_clients/soapgen.py) emits these tables as
// constant data; the runtime walks them to write and read messages.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ordax::soap {

class Remotable;
struct ClassInfo;
struct ArrayInfo;
struct EnumInfo;

// Wire kinds of a property, parameter or array item.
enum class Kind : std::uint8_t {
    String,
    Int,
    Short,
    UnsignedByte,
    Long,
    Double,
    Boolean,
    Enum,
    Decimal,
    DateTime,
    Any,
    Record,
    Array
};

// Property and parameter flags, with the values the runtime has always used on the wire.
enum Flag : std::uint8_t {
    Optional = 1,
    Unbounded = 2,
    Nillable = 4,
    Unqualified = 8,
    // Parameters only: sent and read back (InOut), or only read back (Out).
    InOut = 16,
    Out = 32
};

struct EnumInfo {
    const char* name;  // type name in the unit
    const char* xmlName;
    const char* ns;
    const char* const* members;  // wire names (UTF-8), in ordinal order
    std::size_t memberCount;
    int ordinalOf(std::string_view wire) const;  // -1 when not a member (case matters)
};

struct ArrayInfo {
    const char* name;
    const char* xmlName;
    const char* ns;
    Kind itemKind;
    const ClassInfo* itemClass;  // for arrays of records
    const EnumInfo* itemEnum;    // for arrays of enumerations
};

struct PropInfo {
    const char* name;  // element name, exactly as the service spells it
    Kind kind;
    std::uint8_t flags;
    const ClassInfo* cls = nullptr;  // Record
    const EnumInfo* enm = nullptr;   // Enum
    const ArrayInfo* arr = nullptr;  // Array
    const char* itemName = nullptr;  // Array: element name of each item
    const char* ns = nullptr;        // parameters only: namespace of the content (null: the service's)
    bool optional() const { return flags & Optional; }
    bool nillable() const { return flags & Nillable; }
};

struct ClassInfo {
    const char* name;  // class name in the unit
    const char* xmlName;
    const char* ns;
    const ClassInfo* base;  // the class whose properties come first (element classes: their type's class)
    const PropInfo* props;  // the properties this class declares itself, in wire order
    std::size_t propCount;
    Remotable* (*create)();
    bool isElementClass;
    std::size_t totalPropCount() const { return propCount + (base ? base->totalPropCount() : 0); }
    const PropInfo& prop(std::size_t i) const;  // index over inherited and own properties
    int indexOf(std::string_view name) const;   // -1 when absent
    bool derivesFrom(const ClassInfo* other) const;
};

enum class Style : std::uint8_t { Document, Rpc };

struct OperationInfo {
    const char* name;
    const PropInfo* params;
    std::size_t paramCount;
    PropInfo result;  // name = return element name; kind None-like when the operation returns nothing
    bool hasResult;
};

struct InterfaceInfo {
    const char* name;
    const char* guid;
    const char* targetNamespace;
    const char* encoding;
    const char* soapActionPattern;  // "%operationName%" stands for the operation's name
    Style style;
    const OperationInfo* operations;
    std::size_t operationCount;
    std::string soapAction(const OperationInfo& op) const;
    const OperationInfo* operation(std::string_view name) const;
};

// A named simple type of its own (a string type under its own XML name), e.g. an operation's result.
struct SimpleTypeInfo {
    const char* name;
    const char* xmlName;
    const char* ns;
    Kind kind;
};

struct UnitInfo {
    const char* name;
    const ClassInfo* const* classes;  // type and element classes, in declaration order
    std::size_t classCount;
    const ArrayInfo* const* arrays;
    std::size_t arrayCount;
    const EnumInfo* const* enums;
    std::size_t enumCount;
    const InterfaceInfo* const* interfaces;
    std::size_t interfaceCount;
    const SimpleTypeInfo* const* simpleTypes = nullptr;
    std::size_t simpleTypeCount = 0;
};

}  // namespace ordax::soap
