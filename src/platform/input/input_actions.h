// The game's input actions and the keys bound to them. Each action has two key slots; the
// player rebinds them on the settings screen (the bindings are the settings "keys.ACTION",
// docs/settings.md), and everything that reads the keyboard for driving, the arm, the tools,
// the camera and pause asks here, so a new binding works at once and the old key no longer
// does. A key is bound to one action slot at most: binding a key that is in use swaps the
// two slots' keys (`bind` says what moved), never leaving one key on two actions.
//
// The pad adds to the same actions (docs/input.md): the triggers and the left stick drive,
// both sticks work the arm, its buttons are the tools, camera and pause.
//
// Escape is not bindable: it is the back key (a phone's back button), cancels a key capture
// and always pauses a level besides the Pause action's keys.
#pragma once

#include <string>
#include <vector>

#include "platform/input/key_code.h"

namespace dig {

struct ActionDef {
    const char* name;   // "Accelerate": the setting "keys.Accelerate", the key hints' {Accelerate}
    const char* label;  // "Drive forward": the key list's text
    const char* group;  // "Driving", "Arm", "Tools", "Camera", "Pause"
    KeyCode defaults[2];
};

// What a rebinding did: the key went to the asked slot; when it was bound elsewhere, that
// slot now holds the asked slot's old key (None when it had none).
struct Rebinding {
    bool done = false;
    std::string movedFrom;  // the action that held the key; empty when it was free
    int movedSlot = 0;
    KeyCode givenBack = KeyCode::None;  // what that action holds there now
};

class InputActions {
  public:
    static const std::vector<ActionDef>& all();
    static const ActionDef* find(const std::string& action);

    static KeyCode key(const std::string& action, int slot);  // None when unbound or unknown
    // The action whose slot holds the key, or null (and slot untouched).
    static const ActionDef* holder(KeyCode k, int* slot);

    // Keys only (the pad's share is in Gamepad): held, went down, went up this frame.
    static bool held(const std::string& action);
    static bool down(const std::string& action);
    static bool up(const std::string& action);

    // Binds the key to the slot (0 or 1), swapping with the slot that held it. Refused for
    // None, Escape and unknown actions.
    static Rebinding bind(const std::string& action, int slot, KeyCode k);
    static void clear(const std::string& action, int slot);
    static void restoreDefaults();
    // Grows with every change of a binding (key hints redraw when it moved).
    static long version();

    // "Up", "W", "Space", "LCtrl", "1", "F5"; "-" for None: what the key list and the hints show.
    static std::string keyLabel(KeyCode k);
    // The first bound key's label, or "-".
    static std::string firstKeyLabel(const std::string& action);

    // The settings of the bindings (input module registration) and their listener.
    static void defineSettings();
};

}  // namespace dig
