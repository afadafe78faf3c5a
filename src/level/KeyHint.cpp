/*
 * Turns a template with names in braces into the hint's text and keeps it current. Every frame
 * update compares the device, the binding version and the settings version with those of the last
 * refresh, and rebuilds the text only when one differs. The same refresh runs on start and on
 * enable, so all paths give the same result.
 */
#include "level/KeyHint.h"

#include "platform/engine/game_object.h"
#include "platform/engine/player_settings.h"
#include "platform/input/arm_sticks.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_actions.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dig {

namespace {

// Which stick ("left" or "right") works a joint in the player's pattern.
std::string stickOf(ArmJoint joint) {
    // ISO stands in when the pattern setting is not registered.
    const std::string pattern = PlayerSettings::find("controls.armPattern")
                                    ? PlayerSettings::text("controls.armPattern")
                                    : std::string("ISO");
    // Only the left stick's Y axis is looked up; a joint not found there is reported as "right".
    return ArmSticks::use(pattern, StickAxis::LeftY).joint == joint ? "left" : "right";
}

}  // namespace

std::string KeyHint::fill(const std::string& templ) {
    std::string out;
    size_t i = 0;
    while (i < templ.size()) {
        size_t open = templ.find('{', i);
        // In "{Accelerate} drive" the braces are at 0 and 11, so the name is the 10 characters
        // from 1. A brace that is never closed leaves close at npos, and the rest is copied
        // unchanged.
        size_t close = open == std::string::npos ? open : templ.find('}', open);
        if (close == std::string::npos) {
            out += templ.substr(i);
            break;
        }
        out += templ.substr(i, open - i);
        std::string name = templ.substr(open + 1, close - open - 1);
        if (name == "pattern" && PlayerSettings::find("controls.armPattern"))
            out += PlayerSettings::text("controls.armPattern");
        else if (name == "boomStick" || name == "armStick")
            out += stickOf(name == "boomStick" ? ArmJoint::Boom : ArmJoint::Stick);
        else if (InputActions::find(name))
            out += InputActions::firstKeyLabel(name);
        else
            out += templ.substr(open, close - open + 1);  // not a placeholder: kept as written
        i = close + 1;
    }
    return out;
}

void KeyHint::start() {
    refresh();
}

// A hint that was hidden while the keys changed is right as it shows again.
void KeyHint::onEnable() {
    refresh();
}

void KeyHint::update() {
    // A pad without a pad template counts as the keyboard, by the same test as in refresh; if the
    // two differed, the text would be rebuilt every frame.
    int device = Gamepad::lastDevice() == InputDevice::Pad && !pad.empty() ? 1 : 0;
    if (device != shownDevice_ || InputActions::version() != shownVersion_ ||
        PlayerSettings::version() != shownSettings_)
        refresh();
}

void KeyHint::refresh() {
    const bool onPad = Gamepad::lastDevice() == InputDevice::Pad && !pad.empty();
    shownDevice_ = onPad ? 1 : 0;
    shownVersion_ = InputActions::version();
    shownSettings_ = PlayerSettings::version();
    if (Text* t = gameObject().getComponent<Text>()) t->text = fill(onPad ? pad : keyboard);
    if (Image* i = icon.get()) i->sprite = onPad ? "gen:gamepad" : "gen:keyboard";
}

void KeyHint::describe(TypeBuilder<KeyHint>& t) {
    t.field("keyboard", &KeyHint::keyboard);
    t.field("pad", &KeyHint::pad);
    t.field("icon", &KeyHint::icon);
}

}  // namespace dig
