// Keyboard keys by the names the game and the scenario language use ("Escape", "Return",
// "S", "LeftControl", "UpArrow", ...). The back key of a phone arrives as Escape.
#pragma once

#include <string>

#include "platform/engine/reflection.h"

namespace dig {

// clang-format off
enum class KeyCode {
    None,
    Escape, Return, Space, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// "Escape", "Return" (also "Enter"), "Space", "Left"/"LeftArrow", "LeftControl"/"LeftCtrl",
// "S"/"s", "0"/"Alpha0", "F3"; None for an unknown name.
KeyCode keyFromName(const std::string& name);
const char* keyName(KeyCode k);

// Key fields are written by name in scene files and scenarios ("resetVehicleKey": "Return").
template <>
struct FieldTraits<KeyCode, void> {
    static constexpr FieldKind kind = FieldKind::String;
    static Value get(const KeyCode& k) { return std::string(keyName(k)); }
    static bool set(KeyCode& k, const Value& v) {
        if (v.is<std::string>()) {
            KeyCode parsed = keyFromName(v.as<std::string>());
            if (parsed == KeyCode::None && v.as<std::string>() != "None") return false;
            k = parsed;
            return true;
        }
        int i;
        if (!v.toInt(i) || i < 0 || i >= static_cast<int>(KeyCode::Count)) return false;
        k = static_cast<KeyCode>(i);
        return true;
    }
};

}  // namespace dig
