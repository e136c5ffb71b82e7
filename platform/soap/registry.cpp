/*
 * Keeps one lookup scope per declared unit and answers searches by name, by position or by
 * namespace and XML name. Registering a unit walks its tables once and fills the scope's maps; a
 * later type lookup finds the scope by the unit's address and then searches one map. The maps and
 * results point into the unit's own tables, so those must stay in place until the unit is
 * unregistered, and results must not be used after that. One mutex guards the list of scopes, and
 * the public lookups take it themselves.
 */
#include "platform/soap/registry.h"

#include <map>
#include <unordered_map>

namespace ordax::soap {

// Keys are copied strings, while the values and the unit pointer refer to the unit's tables and
// own nothing.
struct Registry::Scope {
    const UnitInfo* unit;
    std::unordered_map<std::string, const ClassInfo*> classes;
    std::map<std::pair<std::string, std::string>, const ClassInfo*> classesByXml;
    std::map<std::pair<std::string, std::string>, const EnumInfo*> enumsByXml;
    std::map<std::pair<std::string, std::string>, const ArrayInfo*> arraysByXml;
};

// The first call builds the registry; the language makes that initialisation run once even when
// several threads arrive together.
Registry& Registry::instance() {
    // Never destroyed: a client library may take its units out while the process exits, after
    // the static objects of this library are gone.
    static Registry* r = new Registry;
    return *r;
}

bool Registry::registerUnit(const UnitInfo& unit) {
    std::lock_guard lock(mutex_);
    // A second table under a registered name is refused too. Its address then has no scope, so
    // type lookups made with that table return null.
    for (auto& s : scopes_)
        if (s->unit == &unit || std::string_view(s->unit->name) == unit.name) return false;
    auto s = std::make_unique<Scope>();
    s->unit = &unit;
    for (std::size_t i = 0; i < unit.classCount; ++i) {
        const ClassInfo* c = unit.classes[i];
        // emplace leaves an existing key alone, so the earlier of two namesakes in the table
        // stays; the same holds for the enumeration and array maps below.
        s->classes.emplace(c->name, c);
        s->classesByXml.emplace(std::make_pair(std::string(c->ns), std::string(c->xmlName)),
                                c);  // first one stands
    }
    for (std::size_t i = 0; i < unit.enumCount; ++i)
        s->enumsByXml.emplace(
            std::make_pair(std::string(unit.enums[i]->ns), std::string(unit.enums[i]->xmlName)),
            unit.enums[i]);
    for (std::size_t i = 0; i < unit.arrayCount; ++i)
        s->arraysByXml.emplace(
            std::make_pair(std::string(unit.arrays[i]->ns), std::string(unit.arrays[i]->xmlName)),
            unit.arrays[i]);
    // The scope joins the list only once it is complete, so an exception while the maps are filled
    // leaves the registry as it was.
    scopes_.push_back(std::move(s));
    return true;
}

// Matches by address alone, so a different table with the same name cannot take out the registered
// one.
bool Registry::unregisterUnit(const UnitInfo& unit) {
    std::lock_guard lock(mutex_);
    for (auto it = scopes_.begin(); it != scopes_.end(); ++it)
        if ((*it)->unit == &unit) {
            // Later units move down one position, which changes the indexes that unitAt accepts
            // for them.
            scopes_.erase(it);
            return true;
        }
    return false;
}

// Takes no lock: callers already hold mutex_, which is not recursive. The scope may be used only
// while that lock is held.
const Registry::Scope* Registry::scope(const UnitInfo& unit) const {
    for (auto& s : scopes_)
        if (s->unit == &unit) return s.get();
    return nullptr;
}

const UnitInfo* Registry::unit(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (auto& s : scopes_)
        if (name == s->unit->name) return s->unit;
    return nullptr;
}

const UnitInfo* Registry::unitAt(std::size_t i) const {
    std::lock_guard lock(mutex_);
    return i < scopes_.size() ? scopes_[i]->unit : nullptr;
}

std::size_t Registry::unitCount() const {
    std::lock_guard lock(mutex_);
    return scopes_.size();
}

// When two units declare an interface of the same name, the one registered earlier is returned.
const InterfaceInfo* Registry::interface(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (auto& s : scopes_)
        for (std::size_t i = 0; i < s->unit->interfaceCount; ++i)
            if (name == s->unit->interfaces[i]->name) return s->unit->interfaces[i];
    return nullptr;
}

// Compares addresses rather than names, so it finds the right owner even when interfaces share a
// name.
const UnitInfo* Registry::unitOfInterface(const InterfaceInfo& intf) const {
    std::lock_guard lock(mutex_);
    for (auto& s : scopes_)
        for (std::size_t i = 0; i < s->unit->interfaceCount; ++i)
            if (s->unit->interfaces[i] == &intf) return s->unit;
    return nullptr;
}

const ClassInfo* Registry::classByName(const UnitInfo& unit, std::string_view name) const {
    std::lock_guard lock(mutex_);
    const Scope* s = scope(unit);
    if (!s) return nullptr;
    auto it = s->classes.find(std::string(name));
    return it == s->classes.end() ? nullptr : it->second;
}

const ClassInfo* Registry::classByXml(const UnitInfo& unit, std::string_view ns, std::string_view xml) const {
    std::lock_guard lock(mutex_);
    const Scope* s = scope(unit);
    if (!s) return nullptr;
    auto it = s->classesByXml.find({std::string(ns), std::string(xml)});
    return it == s->classesByXml.end() ? nullptr : it->second;
}

const EnumInfo* Registry::enumByXml(const UnitInfo& unit, std::string_view ns, std::string_view xml) const {
    std::lock_guard lock(mutex_);
    const Scope* s = scope(unit);
    if (!s) return nullptr;
    auto it = s->enumsByXml.find({std::string(ns), std::string(xml)});
    return it == s->enumsByXml.end() ? nullptr : it->second;
}

const ArrayInfo* Registry::arrayByXml(const UnitInfo& unit, std::string_view ns, std::string_view xml) const {
    std::lock_guard lock(mutex_);
    const Scope* s = scope(unit);
    if (!s) return nullptr;
    auto it = s->arraysByXml.find({std::string(ns), std::string(xml)});
    return it == s->arraysByXml.end() ? nullptr : it->second;
}

// Does not lock here, because unit and classByName each lock in turn and holding the mutex across
// them would deadlock. The object is therefore constructed outside the lock.
std::unique_ptr<Remotable> Registry::create(std::string_view unitName, std::string_view className) const {
    const UnitInfo* u = unit(unitName);
    if (!u) return nullptr;
    const ClassInfo* c = classByName(*u, className);
    return c ? std::unique_ptr<Remotable>(c->create()) : nullptr;
}

}  // namespace ordax::soap
