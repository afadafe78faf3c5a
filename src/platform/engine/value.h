// A field or argument value as the scene loader, button bindings, delayed calls and the
// scenario runner pass it around.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math.h"

namespace dig {

class GameObject;
class Component;

struct Value {
    using List = std::vector<Value>;
    std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, GameObject*,
                 Component*, List>
        v;

    Value() = default;
    Value(bool b) : v(b) {}
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double d) : v(static_cast<float>(d)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(Vec3 p) : v(p) {}
    Value(Color c) : v(c) {}
    Value(GameObject* o) : v(o) {}
    Value(Component* c) : v(c) {}
    Value(List l) : v(std::move(l)) {}

    bool isNone() const { return v.index() == 0; }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(v);
    }
    template <class T>
    const T& as() const {
        return std::get<T>(v);
    }

    // Lenient numeric reads (an int field may be given 3.0, a float field 3).
    bool toBool(bool& out) const;
    bool toInt(int& out) const;
    bool toFloat(float& out) const;
    std::string describe() const;  // for messages: "3", "true", "0 1 2", "\"text\"", "Canvas/Hud"
};

}  // namespace dig
