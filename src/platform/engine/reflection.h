// The reflection registry: every component kind registers its fields and public operations
// by the names the game spells them with. One registry serves the scene loader, button
// bindings, delayed calls by name, SDK handler delivery and the scenario runner.
//
//   void GameSetup::describe(TypeBuilder<GameSetup>& t) {
//       t.field("maxTime", &GameSetup::maxTime);
//       t.op("btn_Play", &GameSetup::btn_Play);
//   }
//   registerComponent<GameSetup>("GameSetup");   // in the module's registration function
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/value.h"

namespace dig {

class TypeInfo;

// What a field holds, so that text and JSON can be read into it.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Color,
    Object,
    Component,
    Template,
    Asset,
    List
};
const char* fieldKindName(FieldKind k);

// How one C++ type maps onto a Value. Modules specialise this for their own handle types
// (sound clips, textures) next to the type.
template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static Value get(const bool& b) { return b; }
    static bool set(bool& b, const Value& v) { return v.toBool(b); }
};
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static Value get(const int& i) { return i; }
    static bool set(int& i, const Value& v) { return v.toInt(i); }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static Value get(const E& e) { return static_cast<int>(e); }
    static bool set(E& e, const Value& v) {
        int i;
        if (!v.toInt(i)) return false;
        e = static_cast<E>(i);
        return true;
    }
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static Value get(const float& f) { return f; }
    static bool set(float& f, const Value& v) { return v.toFloat(f); }
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static Value get(const std::string& s) { return s; }
    static bool set(std::string& s, const Value& v) {
        if (!v.is<std::string>()) return false;
        s = v.as<std::string>();
        return true;
    }
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static Value get(const Vec3& p) { return p; }
    static bool set(Vec3& p, const Value& v) {
        if (!v.is<Vec3>()) return false;
        p = v.as<Vec3>();
        return true;
    }
};
template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static Value get(const Vec2& p) { return Vec3{p.x, p.y, 0}; }
    static bool set(Vec2& p, const Value& v) {
        if (!v.is<Vec3>()) return false;
        p = {v.as<Vec3>().x, v.as<Vec3>().y};
        return true;
    }
};
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static Value get(const Color& c) { return c; }
    static bool set(Color& c, const Value& v) {
        if (v.is<Color>()) {
            c = v.as<Color>();
            return true;
        }
        if (v.is<Vec3>()) {
            auto p = v.as<Vec3>();
            c = {p.x, p.y, p.z, 1};
            return true;
        }
        return false;
    }
};
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static Value get(const Ref<GameObject>& r) { return r.get(); }
    static bool set(Ref<GameObject>& r, const Value& v) {
        if (v.isNone()) {
            r = nullptr;
            return true;
        }
        if (v.is<GameObject*>()) {
            r = v.as<GameObject*>();
            return true;
        }
        if (v.is<Component*>()) {
            r = v.as<Component*>() ? &v.as<Component*>()->gameObject() : nullptr;
            return true;
        }
        return false;
    }
};
// A reference to a component of type C (Transform, Text, ...): given an object, the
// object's first component of that type is taken.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr FieldKind kind = FieldKind::Component;
    static Value get(const Ref<C>& r) { return static_cast<Component*>(r.get()); }
    static bool set(Ref<C>& r, const Value& v) {
        if (v.isNone()) {
            r = nullptr;
            return true;
        }
        if (v.is<Component*>()) {
            C* c = dynamic_cast<C*>(v.as<Component*>());
            if (!c && v.as<Component*>()) c = v.as<Component*>()->gameObject().getComponent<C>();
            if (!c && v.as<Component*>()) return false;
            r = c;
            return true;
        }
        if (v.is<GameObject*>()) {
            if (!v.as<GameObject*>()) {
                r = nullptr;
                return true;
            }
            C* c = v.as<GameObject*>()->getComponent<C>();
            if (!c) return false;
            r = c;
            return true;
        }
        return false;
    }
};

// An object template (content/templates/NAME.json) held by name.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
};
template <>
struct FieldTraits<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::Template;
    static Value get(const TemplateRef& t) { return t.name; }
    static bool set(TemplateRef& t, const Value& v) {
        if (v.isNone()) {
            t.name.clear();
            return true;
        }
        if (!v.is<std::string>()) return false;
        t.name = v.as<std::string>();
        return true;
    }
};
template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind elementKind = FieldTraits<E>::kind;
    static Value get(const std::vector<E>& l) {
        Value::List out;
        for (const auto& e : l)
            out.push_back(FieldTraits<E>::get(e));
        return out;
    }
    static bool set(std::vector<E>& l, const Value& v) {
        if (!v.is<Value::List>()) return false;
        std::vector<E> tmp(v.as<Value::List>().size());
        for (size_t i = 0; i < tmp.size(); ++i)
            if (!FieldTraits<E>::set(tmp[i], v.as<Value::List>()[i])) return false;
        l = std::move(tmp);
        return true;
    }
};

template <class T>
constexpr FieldKind elementKindOf() {
    if constexpr (FieldTraits<T>::kind == FieldKind::List)
        return FieldTraits<T>::elementKind;
    else
        return FieldTraits<T>::kind;
}

struct FieldInfo {
    std::string name;
    FieldKind kind;
    FieldKind elementKind;  // for lists
    bool readOnly = false;
    // For component references: the referenced type's registered name, if any.
    std::string refTypeName;
    std::function<Value(Component&)> get;
    std::function<bool(Component&, const Value&)> set;
    // Why a value of the right kind is still refused ("mesh \"road:length=inf\": ..."); empty
    // when it is fine. Optional; set refuses what it refuses, and the scene loader and the
    // scenario runner print the reason.
    std::function<std::string(const Value&)> check;
};

struct OpInfo {
    std::string name;
    std::vector<FieldKind> args;
    std::function<void(Component&, const std::vector<Value>&)> invoke;
};

struct StaticFieldInfo {
    std::string owner, name;
    FieldKind kind;
    std::function<Value()> get;
    std::function<bool(const Value&)> set;
};

struct StaticOpInfo {
    std::string owner, name;
    std::vector<FieldKind> args;
    std::function<void(const std::vector<Value>&)> invoke;
};

class TypeInfo {
  public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // empty: cannot be added from data
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    const TypeInfo* base = nullptr;
    uint8_t frameHooks = kAllFrameHooks;  // what the class implements (FrameHook bits)

    const FieldInfo* findField(const std::string& n) const;
    // The first operation of that name; with a count, the one of that name that takes that
    // many arguments (an operation may exist in two arities, as in C++).
    const OpInfo* findOp(const std::string& n) const;
    const OpInfo* findOp(const std::string& n, size_t argCount) const;
    std::vector<const OpInfo*> findOps(const std::string& n) const;
};

namespace detail {
template <class A>
using Plain = std::remove_cvref_t<A>;

template <class A>
bool argFromValue(const Value& v, Plain<A>& out) {
    if constexpr (std::is_same_v<Plain<A>, GameObject*>) {
        if (v.is<GameObject*>()) {
            out = v.as<GameObject*>();
            return true;
        }
        if (v.is<Component*>()) {
            out = v.as<Component*>() ? &v.as<Component*>()->gameObject() : nullptr;
            return true;
        }
        if (v.isNone()) {
            out = nullptr;
            return true;
        }
        return false;
    } else {
        return FieldTraits<Plain<A>>::set(out, v);
    }
}
template <class A>
constexpr FieldKind argKind() {
    if constexpr (std::is_same_v<Plain<A>, GameObject*>)
        return FieldKind::Object;
    else
        return FieldTraits<Plain<A>>::kind;
}

template <class... A, class Call>
void withArgs(const std::vector<Value>& args, Call&& call) {
    std::tuple<Plain<A>...> vals{};
    [&]<size_t... I>(std::index_sequence<I...>) {
        bool ok = ((I < args.size() && argFromValue<A>(args[I], std::get<I>(vals))) && ... && true);
        if (!ok || args.size() != sizeof...(A))
            throw std::invalid_argument("the arguments do not fit the operation");
        call(std::get<I>(vals)...);
    }
    (std::index_sequence_for<A...>{});
}
}  // namespace detail

// Starts a routine returned by an operation on its component (timed sequences bound to buttons).
void startRoutineOn(Component& c, Routine r);

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // `check` (optional) tells why a value is refused, for values of the right kind that the
    // field still cannot take.
    template <class F>
    TypeBuilder& field(const std::string& name, F T::*member,
                       std::function<std::string(const Value&)> check = {}) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldTraits<F>::kind;
        f.elementKind = elementKindOf<F>();
        f.get = [member](Component& c) { return FieldTraits<F>::get(static_cast<T&>(c).*member); };
        f.set = [member, check](Component& c, const Value& v) {
            if (check && !check(v).empty()) return false;
            return FieldTraits<F>::set(static_cast<T&>(c).*member, v);
        };
        f.check = std::move(check);
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field backed by a getter and an optional setter (engine components' computed fields).
    template <class F>
    TypeBuilder& property(const std::string& name, std::function<F(T&)> get,
                          std::function<void(T&, const F&)> set = {}) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldTraits<F>::kind;
        f.elementKind = elementKindOf<F>();
        f.readOnly = !set;
        f.get = [get](Component& c) { return FieldTraits<F>::get(get(static_cast<T&>(c))); };
        if (set)
            f.set = [set](Component& c, const Value& v) {
                F tmp{};
                if (!FieldTraits<F>::set(tmp, v)) return false;
                set(static_cast<T&>(c), tmp);
                return true;
            };
        else
            f.set = [](Component&, const Value&) { return false; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& op(const std::string& name, R (T::*fn)(A...)) {
        OpInfo o;
        o.name = name;
        o.args = {detail::argKind<A>()...};
        o.invoke = [fn](Component& c, const std::vector<Value>& args) {
            T& self = static_cast<T&>(c);
            detail::withArgs<A...>(args, [&](auto&... vals) {
                if constexpr (std::is_same_v<R, Routine>)
                    startRoutineOn(c, (self.*fn)(vals...));
                else
                    (self.*fn)(vals...);
            });
        };
        info_.ops.push_back(std::move(o));
        return *this;
    }

  private:
    TypeInfo& info_;
};

class Registry {
  public:
    template <class T>
    static TypeInfo& registerComponent(const std::string& name, bool creatable = true) {
        TypeInfo& info = add(name);
        if constexpr (std::is_default_constructible_v<T>)
            if (creatable) info.create = [] { return std::unique_ptr<Component>(new T()); };
        TypeSlotHolder<T>::info = &info;
        info.frameHooks = frameHooksOf<T>();
        if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
            TypeBuilder<T> b(info);
            T::describe(b);
        }
        return info;
    }
    static const TypeInfo* find(const std::string& name);
    static const TypeInfo* typeOf(const Component& c);
    static std::vector<const TypeInfo*> all();

    template <class F>
    static void staticField(const std::string& owner, const std::string& name, F* var) {
        StaticFieldInfo s;
        s.owner = owner;
        s.name = name;
        s.kind = FieldTraits<F>::kind;
        s.get = [var] { return FieldTraits<F>::get(*var); };
        s.set = [var](const Value& v) { return FieldTraits<F>::set(*var, v); };
        addStatic(std::move(s));
    }
    template <class R, class... A>
    static void staticOp(const std::string& owner, const std::string& name, R (*fn)(A...)) {
        StaticOpInfo s;
        s.owner = owner;
        s.name = name;
        s.args = {detail::argKind<A>()...};
        s.invoke = [fn](const std::vector<Value>& args) {
            detail::withArgs<A...>(args, [&](auto&... vals) { fn(vals...); });
        };
        addStaticOp(std::move(s));
    }
    static const StaticFieldInfo* findStatic(const std::string& owner, const std::string& name);
    // The first registered form, or every form (one per arity) of a static operation.
    static const StaticOpInfo* findStaticOp(const std::string& owner, const std::string& name);
    static std::vector<const StaticOpInfo*> findStaticOps(const std::string& owner,
                                                          const std::string& name);

    // Calls an operation by name with arguments (the form that takes that many, when there
    // are several); false with a reason when it cannot.
    static bool invoke(Component& c, const std::string& op, const std::vector<Value>& args,
                       std::string* error = nullptr);

  private:
    static TypeInfo& add(const std::string& name);
    static void addStatic(StaticFieldInfo s);
    static void addStaticOp(StaticOpInfo s);
};

template <class T>
const TypeInfo* typeInfoOf() {
    return typeSlot<T>();
}

}  // namespace dig
