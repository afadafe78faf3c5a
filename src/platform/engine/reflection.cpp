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

namespace {
struct Tables {
    std::deque<TypeInfo> types;  // stable addresses
    std::map<std::string, TypeInfo*> byName;
    std::map<std::string, StaticFieldInfo> statics;
    std::map<std::string, StaticOpInfo> staticOps;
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
void Registry::addStaticOp(StaticOpInfo s) {
    std::string key = s.owner + "." + s.name;
    tables().staticOps[key] = std::move(s);
}
const StaticFieldInfo* Registry::findStatic(const std::string& owner, const std::string& name) {
    auto& m = tables().statics;
    auto it = m.find(owner + "." + name);
    return it == m.end() ? nullptr : &it->second;
}
const StaticOpInfo* Registry::findStaticOp(const std::string& owner, const std::string& name) {
    auto& m = tables().staticOps;
    auto it = m.find(owner + "." + name);
    return it == m.end() ? nullptr : &it->second;
}

bool Registry::invoke(Component& c, const std::string& op, const std::vector<Value>& args,
                      std::string* error) {
    const TypeInfo* t = c.type();
    const OpInfo* o = t ? t->findOp(op) : nullptr;
    if (!o) {
        if (error)
            *error = "no operation " + op + " on " + (t ? t->name : std::string("this component"));
        return false;
    }
    try {
        o->invoke(c, args);
    } catch (const std::invalid_argument& e) {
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
