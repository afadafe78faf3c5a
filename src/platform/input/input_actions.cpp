/*
 * Maps named actions to keys and pad buttons and answers whether an action is held, went down or
 * went up. The bindings live as text in the player settings; a table built from them on first use
 * serves the frequent reads, with Input and Gamepad supplying the state of each key and button.
 * Changes go the other way: they are written to the settings first, and the table is then rebuilt,
 * either by the settings listener or, when several settings change together, once at the end.
 * defineSettings has to run for the settings and that listener to exist.
 */
#include "platform/input/input_actions.h"

#include <array>
#include <map>
#include <sstream>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/engine/player_settings.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"

namespace dig {

namespace {

using K = KeyCode;

// The order decides clashes: rebuild lets the earlier action keep a key. The names are also the
// saved setting keys and are used as plain strings by the axis table and padButtonOf, so a name
// changed only here reads there as unbound. The list lives as long as the program, so pointers
// from find and holder stay valid.
const std::vector<ActionDef>& defs() {
    static const std::vector<ActionDef> d = {
        {"Accelerate", "Drive forward", "Driving", {K::UpArrow, K::W}},
        {"Reverse", "Brake / reverse", "Driving", {K::DownArrow, K::S}},
        {"SteerLeft", "Steer left", "Driving", {K::LeftArrow, K::A}},
        {"SteerRight", "Steer right", "Driving", {K::RightArrow, K::D}},
        {"Handbrake", "Handbrake", "Driving", {K::Space, K::None}},
        {"ResetVehicle", "Reset vehicle", "Driving", {K::Return, K::None}},
        {"SwingLeft", "Swing left", "Arm", {K::Q, K::None}},
        {"SwingRight", "Swing right", "Arm", {K::E, K::None}},
        {"BoomUp", "Boom up", "Arm", {K::R, K::None}},
        {"BoomDown", "Boom down", "Arm", {K::F, K::None}},
        {"StickOut", "Stick out", "Arm", {K::T, K::None}},
        {"StickIn", "Stick in", "Arm", {K::G, K::None}},
        {"BucketCurl", "Bucket curl", "Arm", {K::Y, K::None}},
        {"BucketOpen", "Bucket open", "Arm", {K::H, K::None}},
        {"ToolSwitch", "Tool on / off", "Tools", {K::V, K::None}},
        {"Drop", "Drop the load", "Tools", {K::X, K::None}},
        {"Fire", "Fire the gun", "Tools", {K::B, K::None}},
        {"Camera", "Switch camera", "Camera", {K::C, K::None}},
        {"Pause", "Pause", "Pause", {K::P, K::None}},
    };
    return d;
}

// An empty bound means not built yet; a rebuild fills in every action, so it is empty only before
// the first one.
struct State {
    std::unordered_map<std::string, std::array<KeyCode, 2>> bound;  // read many times a frame
    long version = 0;
    bool quiet = false;  // a rebinding writes two settings; the table is rebuilt once after
};
State& st() {
    static State s;
    return s;
}

std::string settingKey(const std::string& action) {
    return "keys." + action;
}

// Writes exactly what parse reads. An empty slot is written by name too, so there are always two
// words.
std::string textOf(const std::array<KeyCode, 2>& keys) {
    return std::string(keyName(keys[0])) + " " + keyName(keys[1]);
}

// "UpArrow W" -> the two slots; false for anything else.
bool parse(const std::string& text, std::array<KeyCode, 2>& out) {
    std::istringstream in(text);
    std::string a, b, extra;
    // Reading a third word must fail: "W" and "W S X" are both refused.
    if (!(in >> a >> b) || (in >> extra)) return false;
    for (int i = 0; i < 2; ++i) {
        const std::string& n = i == 0 ? a : b;
        KeyCode k = keyFromName(n);
        // None is accepted only when spelled out, so an unknown name that comes back as None is an
        // error and not an empty slot.
        if ((k == K::None && n != "None") || k == K::Escape) return false;
        out[static_cast<size_t>(i)] = k;
    }
    return true;
}

// The table from the settings; a key that an earlier action already holds is dropped.
void rebuild() {
    State& s = st();
    s.bound.clear();
    // Remembers which action holds each key so far. If SteerLeft has "A D" and SteerRight
    // "RightArrow D", D stays with SteerLeft and SteerRight is left with RightArrow alone. Only
    // the table changes, not the saved text.
    std::map<KeyCode, std::string> taken;
    for (const ActionDef& d : defs()) {
        std::array<KeyCode, 2> keys{d.defaults[0], d.defaults[1]};
        std::string text = PlayerSettings::text(settingKey(d.name));
        if (!parse(text, keys)) {
            Log::error(std::string("settings: keys.") + d.name + " \"" + text +
                       "\" is not two key names; its default keys are used");
            // parse may have filled the first slot before it failed on the second, as with a good
            // name followed by an unknown one, so both are set again.
            keys = {d.defaults[0], d.defaults[1]};
        }
        for (KeyCode& k : keys) {
            if (k == K::None) continue;
            auto it = taken.find(k);
            if (it != taken.end()) {
                Log::error(std::string("settings: ") + keyName(k) + " is bound to " + it->second +
                           " already; dropped from " + d.name);
                k = K::None;
                continue;
            }
            taken[k] = d.name;
        }
        if (keys[0] == keys[1]) keys[1] = K::None;
        s.bound[d.name] = keys;
    }
    // Counts rebuilds, not differences, so it may grow although every binding stayed the same.
    ++s.version;
}

void write(const std::string& action, const std::array<KeyCode, 2>& keys) {
    PlayerSettings::setText(settingKey(action), textOf(keys));
}

}  // namespace

const std::vector<ActionDef>& InputActions::all() {
    return defs();
}

const ActionDef* InputActions::find(const std::string& action) {
    for (const ActionDef& d : defs())
        if (action == d.name) return &d;
    return nullptr;
}

KeyCode InputActions::key(const std::string& action, int slot) {
    if (slot < 0 || slot > 1) return K::None;
    // The first read builds the table, so callers need no set-up call in a fixed order.
    if (st().bound.empty()) rebuild();
    auto it = st().bound.find(action);
    return it == st().bound.end() ? K::None : it->second[static_cast<size_t>(slot)];
}

// Searches what the table holds after clashes were dropped, so there is one match at most.
const ActionDef* InputActions::holder(KeyCode k, int* slot) {
    if (k == K::None) return nullptr;
    for (const ActionDef& d : defs())
        for (int i = 0; i < 2; ++i)
            if (key(d.name, i) == k) {
                if (slot) *slot = i;
                return &d;
            }
    return nullptr;
}

namespace {
// The pad button of an action (docs/input.md); Count for none.
PadButton padButtonOf(const std::string& action) {
    // Unlike keys, a pad button may serve two actions: X answers for both ToolSwitch and Fire.
    // Steering, driving and arm actions have no entry, as sticks and triggers are read as axes
    // elsewhere.
    static const std::unordered_map<std::string, PadButton> m = {
        {"Handbrake", PadButton::A},
        {"ResetVehicle", PadButton::Y},
        {"ToolSwitch", PadButton::X},
        {"Drop", PadButton::LeftShoulder},
        {"Camera", PadButton::RightShoulder},
        {"Pause", PadButton::Start},
        {"Fire", PadButton::X},
    };
    auto it = m.find(action);
    return it == m.end() ? PadButton::Count : it->second;
}
}  // namespace

bool InputActions::held(const std::string& action) {
    return Input::getKey(key(action, 0)) || Input::getKey(key(action, 1)) ||
           Gamepad::button(padButtonOf(action));
}
// Has no check for the other slot: pressing W while UpArrow is held reports Accelerate as going
// down again.
bool InputActions::down(const std::string& action) {
    return Input::getKeyDown(key(action, 0)) || Input::getKeyDown(key(action, 1)) ||
           Gamepad::buttonDown(padButtonOf(action));
}
bool InputActions::up(const std::string& action) {
    // Up when a key or button went up and none of them is still held.
    return (Input::getKeyUp(key(action, 0)) || Input::getKeyUp(key(action, 1)) ||
            Gamepad::buttonUp(padButtonOf(action))) &&
           !held(action);
}

// Reads both actions' keys before writing anything, since the table must stay as it was until the
// swap is complete. By default, binding Q to slot 0 of Drop gives Drop Q and SwingLeft X, and the
// result names SwingLeft, slot 0 and X.
Rebinding InputActions::bind(const std::string& action, int slot, KeyCode k) {
    Rebinding r;
    if (!find(action) || slot < 0 || slot > 1 || k == K::None || k == K::Escape ||
        static_cast<int>(k) <= 0 || k >= K::Count)
        return r;
    std::array<KeyCode, 2> mine{key(action, 0), key(action, 1)};
    KeyCode old = mine[static_cast<size_t>(slot)];
    r.done = true;
    // Already bound there: counts as done, but nothing is written and the version stays.
    if (old == k) return r;
    int theirSlot = 0;
    const ActionDef* other = holder(k, &theirSlot);
    State& s = st();
    // Between the two writes the old key stands under both actions. A rebuild at that moment would
    // log a clash and drop it from one of them.
    s.quiet = true;
    // Binding W to slot 0 of Accelerate turns UpArrow, W into W, UpArrow; writing W to one slot
    // alone would leave it in both.
    if (other && other->name == action) {
        // The other slot of the same action: the two slots change places.
        std::swap(mine[0], mine[1]);
        write(action, mine);
        r.movedFrom = action;
        r.movedSlot = theirSlot;
        r.givenBack = old;
    } else {
        if (other) {
            std::array<KeyCode, 2> theirs{key(other->name, 0), key(other->name, 1)};
            theirs[static_cast<size_t>(theirSlot)] = old;
            write(other->name, theirs);
            r.movedFrom = other->name;
            r.movedSlot = theirSlot;
            r.givenBack = old;
        }
        mine[static_cast<size_t>(slot)] = k;
        write(action, mine);
    }
    s.quiet = false;
    rebuild();
    return r;
}

// Writes a single setting, so the listener from defineSettings does the rebuild. The action may
// end up with no key at all.
void InputActions::clear(const std::string& action, int slot) {
    if (!find(action) || slot < 0 || slot > 1) return;
    std::array<KeyCode, 2> mine{key(action, 0), key(action, 1)};
    mine[static_cast<size_t>(slot)] = K::None;
    write(action, mine);
}

void InputActions::restoreDefaults() {
    // Without this the listener would rebuild after each restored setting and could report clashes
    // between restored and not yet restored keys.
    st().quiet = true;
    PlayerSettings::restoreDefaults("keys.");
    st().quiet = false;
    rebuild();
}

long InputActions::version() {
    // Builds the table first, so callers never see 0 and can use it to mean that nothing was drawn
    // yet.
    if (st().bound.empty()) rebuild();
    return st().version;
}

std::string InputActions::keyLabel(KeyCode k) {
    switch (k) {
        case K::None:
            return "-";
        case K::UpArrow:
            return "Up";
        case K::DownArrow:
            return "Down";
        case K::LeftArrow:
            return "Left";
        case K::RightArrow:
            return "Right";
        case K::Return:
            return "Enter";
        case K::Backspace:
            return "Bksp";
        case K::LeftShift:
            return "LShift";
        case K::RightShift:
            return "RShift";
        case K::LeftControl:
            return "LCtrl";
        case K::RightControl:
            return "RCtrl";
        case K::LeftAlt:
            return "LAlt";
        case K::RightAlt:
            return "RAlt";
        default:
            break;
    }
    std::string n = keyName(k);
    // rfind from position 0 matches only at the start, so "Alpha1" becomes "1" and other names are
    // kept whole.
    if (n.rfind("Alpha", 0) == 0) return n.substr(5);
    return n;
}

std::string InputActions::firstKeyLabel(const std::string& action) {
    KeyCode k = key(action, 0);
    // An action whose first slot was cleared still shows its second key: Accelerate without
    // UpArrow gives "W".
    if (k == K::None) k = key(action, 1);
    return keyLabel(k);
}

void InputActions::defineSettings() {
    for (const ActionDef& d : defs()) {
        SettingDef s;
        s.key = settingKey(d.name);
        s.kind = SettingKind::Text;
        s.text = textOf({d.defaults[0], d.defaults[1]});
        PlayerSettings::define(s);
    }
    PlayerSettings::addListener([](const std::string& key) {
        // Catches changes made outside this class too, such as loaded or edited settings, so the
        // table follows them. While quiet is set, the function that set it rebuilds.
        if (key.rfind("keys.", 0) == 0 && !st().quiet) rebuild();
    });
}

}  // namespace dig
