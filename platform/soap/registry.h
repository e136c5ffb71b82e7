#pragma once
// The process-wide registry of declared service client units. Each unit is one lookup scope:
// classes, arrays and enumerations are found by name or by namespace and XML name within their
// unit only, so namesakes of two units never mix. Registering a unit twice adds nothing.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/catalog.h"
#include "platform/soap/remotable.h"

namespace ordax::soap {

class Registry {
  public:
    static Registry& instance();

    // Adds the unit's interfaces and types; false (and nothing added) when it is already registered.
    bool registerUnit(const UnitInfo& unit);
    // Removes a unit whose tables are about to go away (its library is being unloaded while the
    // runtime stays); false when it was not registered.
    bool unregisterUnit(const UnitInfo& unit);

    const UnitInfo* unit(std::string_view name) const;
    std::size_t unitCount() const;
    // The units in the order they were registered; null past the end.
    const UnitInfo* unitAt(std::size_t i) const;
    // Interfaces are looked up across units by name.
    const InterfaceInfo* interface(std::string_view name) const;
    const UnitInfo* unitOfInterface(const InterfaceInfo& intf) const;

    const ClassInfo* classByName(const UnitInfo& unit, std::string_view name) const;
    // The first class registered under a namespace and XML name (type classes come before element classes).
    const ClassInfo* classByXml(const UnitInfo& unit, std::string_view ns, std::string_view xmlName) const;
    const EnumInfo* enumByXml(const UnitInfo& unit, std::string_view ns, std::string_view xmlName) const;
    const ArrayInfo* arrayByXml(const UnitInfo& unit, std::string_view ns, std::string_view xmlName) const;
    // Creates an object of the named class of the unit; null when the unit has no such class.
    std::unique_ptr<Remotable> create(std::string_view unitName, std::string_view className) const;

  private:
    Registry() = default;
    struct Scope;
    const Scope* scope(const UnitInfo& unit) const;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Scope>> scopes_;
};

}  // namespace ordax::soap
