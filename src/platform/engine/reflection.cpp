/*
 * Holds the tables that describe component types, static fields and static operations, and calls
 * an operation by its name. Registration fills the process-wide tables; lookups then hand out
 * pointers into them, so callers read the registry's own entries and not copies. A search in a
 * type starts at the type itself and climbs the base links, which lets a derived entry hide a base
 * entry of the same name. Invoking goes from the component's type to a matching operation and
 * turns standard exceptions into an error text.
 */
#include "platform/engine/reflection.h"

#include <deque>
#include <map>

namespace dig {

const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool:
            return "a boolean";
        case FieldKind::Int:
            return "a whole number";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a text";
        case FieldKind::Vec3:
            return "three numbers";
        case FieldKind::Color:
            return "a colour";
        case FieldKind::Object:
            return "an object path";
        case FieldKind::Component:
            return "an object path";
        case FieldKind::Template:
            return "a template name";
        case FieldKind::Asset:
            return "an asset name";
        case FieldKind::List:
            return "a list";
    }
    return "?";
}

const FieldInfo* TypeInfo::findField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::findOp(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

// Chooses by the number of arguments alone, not by their kinds. findOps() lists the derived type
// first, so its form wins over a base form with the same count.
const OpInfo* TypeInfo::findOp(const std::string& n, size_t argCount) const {
    for (const OpInfo* o : findOps(n))
        if (o->args.size() == argCount) return o;
    return nullptr;
}

std::vector<const OpInfo*> TypeInfo::findOps(const std::string& n) const {
    std::vector<const OpInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& o : t->ops)
            if (o.name == n) out.push_back(&o);
    return out;
}

namespace {
// A deque does not move its elements when it grows at the end, so the pointers in `byName` and
// those given to callers survive later registrations.
struct Tables {
    std::deque<TypeInfo> types;  // stable addresses
    std::map<std::string, TypeInfo*> byName;
    std::map<std::string, StaticFieldInfo> statics;
    std::map<std::string, std::deque<StaticOpInfo>> staticOps;  // one entry per arity
};
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

TypeInfo& Registry::add(const std::string& name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    if (it != t.byName.end()) {
        // Registering again (tests re-run module registration) starts the description afresh.
        it->second->fields.clear();
        // The entry is emptied in place and not replaced, so pointers to the TypeInfo stay valid,
        // while pointers to its old fields and operations do not.
        it->second->ops.clear();
        return *it->second;
    }
    t.types.emplace_back();
    TypeInfo& info = t.types.back();
    info.name = name;
    t.byName[name] = &info;
    return info;
}

const TypeInfo* Registry::find(const std::string& name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::typeOf(const Component& c) {
    return c.type();
}

std::vector<const TypeInfo*> Registry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& t : tables().types)
        out.push_back(&t);
    return out;
}

void Registry::addStatic(StaticFieldInfo s) {
    std::string key = s.owner + "." + s.name;
    tables().statics[key] = std::move(s);
}
// Forms of one operation are told apart by argument count: a second form with two arguments
// replaces the first, while one with three is added beside it.
void Registry::addStaticOp(StaticOpInfo s) {
    auto& forms = tables().staticOps[s.owner + "." + s.name];
    for (auto& f : forms)
        if (f.args.size() == s.args.size()) {
            f = std::move(s);  // registered again (tests re-run module registration)
            return;
        }
    forms.push_back(std::move(s));
}
const StaticFieldInfo* Registry::findStatic(const std::string& owner, const std::string& name) {
    auto& m = tables().statics;
    auto it = m.find(owner + "." + name);
    return it == m.end() ? nullptr : &it->second;
}
// Where there are several forms, this gives the one registered first, whatever its argument count.
const StaticOpInfo* Registry::findStaticOp(const std::string& owner, const std::string& name) {
    auto forms = findStaticOps(owner, name);
    return forms.empty() ? nullptr : forms.front();
}
std::vector<const StaticOpInfo*> Registry::findStaticOps(const std::string& owner,
                                                         const std::string& name) {
    std::vector<const StaticOpInfo*> out;
    auto& m = tables().staticOps;
    if (auto it = m.find(owner + "." + name); it != m.end())
        for (auto& f : it->second)
            out.push_back(&f);
    return out;
}

bool Registry::invoke(Component& c, const std::string& op, const std::vector<Value>& args,
                      std::string* error) {
    const TypeInfo* t = c.type();
    const OpInfo* o = t ? t->findOp(op, args.size()) : nullptr;
    // For a call with one argument where only a two-argument form exists, the first lookup finds
    // nothing and this one finds that form by name; an exception it throws then becomes the error
    // text.
    if (!o && t) o = t->findOp(op);  // the reason below says what does not fit
    if (!o) {
        if (error)
            *error = "no operation " + op + " on " + (t ? t->name : std::string("this component"));
        return false;
    }
    try {
        o->invoke(c, args);
    } catch (const std::invalid_argument& e) {
        // invalid_argument is itself a std::exception, so it has to be caught first to get its own
        // wording.
        if (error) *error = t->name + "." + op + ": " + e.what();
        return false;
    } catch (const std::exception& e) {
        if (error) *error = t->name + "." + op + " failed: " + e.what();
        return false;
    }
    return true;
}

void startRoutineOn(Component& c, Routine r) {
    c.startRoutine(std::move(r));
}

}  // namespace dig
