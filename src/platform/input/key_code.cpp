#include "platform/input/key_code.h"

#include <cctype>

namespace dig {

namespace {
const char* const kNames[] = {
    "None",       "Escape",    "Return",     "Space",       "Tab",
    "Backspace",  "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",  "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",     "Alpha9",    "F1",         "F2",          "F3",
    "F4",         "F5",        "F6",         "F7",          "F8",
    "F9",         "F10",       "F11",        "F12"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(KeyCode::Count));

struct Alias {
    const char* name;
    KeyCode key;
};
const Alias kAliases[] = {
    {"Enter", KeyCode::Return},
    {"Back", KeyCode::Escape},
    {"Esc", KeyCode::Escape},
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"LeftCtrl", KeyCode::LeftControl},
    {"RightCtrl", KeyCode::RightControl},
    {"Control", KeyCode::LeftControl},
    {"Ctrl", KeyCode::LeftControl},
    {"Shift", KeyCode::LeftShift},
};
}  // namespace

const char* keyName(KeyCode k) {
    int i = static_cast<int>(k);
    if (i < 0 || i >= static_cast<int>(KeyCode::Count)) return "None";
    return kNames[i];
}

KeyCode keyFromName(const std::string& name) {
    if (name.empty()) return KeyCode::None;
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (name == a.name) return a.key;
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    return KeyCode::None;
}

}  // namespace dig
