// Scenario commands of the gamepad, as the SDL backend feeds it: `pad connect [NAME]`,
// `pad disconnect`, `pad button NAME down|up`, `pad axis NAME VALUE`, and `expect focus
// PATH|none` (the widget the pad's focus is on).
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/gamepad.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_focus.h"
#include "scenario_runner.h"

namespace dig {

namespace {

// Connecting and disconnecting both use this id, so a scenario has one pad and a second connect
// speaks of the same one.
constexpr int kScenarioPad = 1;

// A name's position is cast straight to PadButton, so the order must match that enum: "DpadUp" is
// entry 11 and becomes the value 11. A name put in the middle shifts all those after it.
const char* const kButtons[] = {"A",
                                "B",
                                "X",
                                "Y",
                                "Back",
                                "Guide",
                                "Start",
                                "LeftStick",
                                "RightStick",
                                "LeftShoulder",
                                "RightShoulder",
                                "DpadUp",
                                "DpadDown",
                                "DpadLeft",
                                "DpadRight"};
// Cast to PadAxis by position in the same way; "RightX" is 2.
const char* const kAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// N is taken from the array itself, so the loop follows the table when names are added. The match
// is exact, including case, and -1 means no such name.
template <size_t N>
int indexOf(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// Climbs from the object to its root, putting each parent's name in front: "Play", then
// "Menu/Play", then "Canvas/Menu/Play". The object must not be null.
std::string pathOf(GameObject* o) {
    std::string p;
    for (Transform* t = &o->transform(); t; t = t->parent())
        p = t->gameObject().name + (p.empty() ? "" : "/" + p);
    return p;
}

}  // namespace

void registerPadScenarioCommands(ScenarioRunner& runner) {
    runner.addCommand("pad", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() >= 2 && a[1] == "connect" && a.size() <= 3) {
            Gamepad::feedConnected(kScenarioPad, true, a.size() == 3 ? a[2] : "scenario pad");
        } else if (a.size() == 2 && a[1] == "disconnect") {
            Gamepad::feedConnected(kScenarioPad, false, "");
        } else if (a.size() == 4 && a[1] == "button") {
            int b = indexOf(kButtons, a[2]);
            if (b < 0) ctx.error("pad button: no button " + a[2]);
            // The checks come before the feed and count on ctx.error not returning, so a bad line
            // changes nothing on the pad.
            if (a[3] != "down" && a[3] != "up") ctx.error("pad button NAME needs down or up");
            if (!Gamepad::connected()) ctx.error("pad button: no pad is connected");
            Gamepad::feedButton(static_cast<PadButton>(b), a[3] == "down");
        } else if (a.size() == 4 && a[1] == "axis") {
            int x = indexOf(kAxes, a[2]);
            if (x < 0) ctx.error("pad axis: no axis " + a[2]);
            char* end = nullptr;
            float v = std::strtof(a[3].c_str(), &end);
            // The test for a finite number is needed beside the range: NaN is neither below -1 nor
            // above 1 and would pass.
            if (!end || *end || !std::isfinite(v) || v < -1 || v > 1)
                ctx.error("pad axis NAME needs a number from -1 to 1, got " + a[3]);
            if (!Gamepad::connected()) ctx.error("pad axis: no pad is connected");
            Gamepad::feedAxis(static_cast<PadAxis>(x), v);
        } else {
            ctx.error(
                "pad needs connect [NAME], disconnect, button NAME down|up or axis NAME VALUE");
        }
    });
    runner.addExpectation("focus", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 3) ctx.error("expect focus needs PATH or none");
        Selectable* f = UiFocus::focused();
        std::string got = f ? pathOf(&f->gameObject()) : "none";
        // Decided before any lookup, so "none" is never searched for as an object.
        if (a[2] == "none") {
            ctx.expect(!f, "no focus", got);
            return;
        }
        // Objects are compared, not path texts, so any form of path that leads to the focused
        // object will do. A path that finds nothing stops the scenario instead of counting as a
        // failed expectation.
        GameObject* want = ctx.object(a[2]);
        ctx.expect(f && &f->gameObject() == want, "focus on " + a[2], got);
    });
}

}  // namespace dig
