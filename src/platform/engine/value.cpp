/*
 * Converts a Value between its bool, int and float forms and prints it for messages. The
 * conversions return false and leave out untouched when the held type does not fit, so a caller
 * can keep its default or report the mismatch with describe.
 */
#include "platform/engine/value.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/game_object.h"

namespace dig {

bool Value::toBool(bool& out) const {
    if (is<bool>()) {
        out = as<bool>();
        return true;
    }
    if (is<int>()) {
        out = as<int>() != 0;
        return true;
    }
    return false;
}

bool Value::toInt(int& out) const {
    if (is<int>()) {
        out = as<int>();
        return true;
    }
    if (is<float>()) {
        float f = as<float>();
        // Only whole floats pass: 3.0 becomes 3, while 3.5 is refused rather than rounded.
        if (std::floor(f) != f) return false;
        out = static_cast<int>(f);
        return true;
    }
    if (is<bool>()) {
        out = as<bool>() ? 1 : 0;
        return true;
    }
    return false;
}

// Unlike toInt, this takes no bool.
bool Value::toFloat(float& out) const {
    if (is<float>()) {
        out = as<float>();
        return true;
    }
    if (is<int>()) {
        out = static_cast<float>(as<int>());
        return true;
    }
    return false;
}

static std::string fmtFloat(float f) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g", f);
    return buf;
}

std::string Value::describe() const {
    // The case numbers are the positions of the types in the variant of value.h, so a reordering
    // there has to be repeated here.
    switch (v.index()) {
        case 0:
            return "none";
        case 1:
            return as<bool>() ? "true" : "false";
        case 2:
            return std::to_string(as<int>());
        case 3:
            return fmtFloat(as<float>());
        case 4:
            return "\"" + as<std::string>() + "\"";
        case 5: {
            auto p = as<Vec3>();
            return fmtFloat(p.x) + " " + fmtFloat(p.y) + " " + fmtFloat(p.z);
        }
        case 6: {
            auto c = as<Color>();
            return fmtFloat(c.r) + " " + fmtFloat(c.g) + " " + fmtFloat(c.b) + " " + fmtFloat(c.a);
        }
        case 7:
            return as<GameObject*>() ? as<GameObject*>()->path() : "none";
        case 8: {
            Component* c = as<Component*>();
            return c ? c->gameObject().path() : "none";
        }
        case 9: {
            std::string s = "[";
            // Each element describes itself, so nested lists print as nested brackets, such as
            // "[1, [2, 3]]".
            for (size_t i = 0; i < as<List>().size(); ++i)
                s += (i ? ", " : "") + as<List>()[i].describe();
            return s + "]";
        }
    }
    return "?";
}

}  // namespace dig
