#include "missions/crane/CraneSticks.h"

#include <algorithm>

#include "missions/crane/CraneButton.h"
#include "missions/crane/Example.h"
#include "missions/crane/SliderFront.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_actions.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace dig {

namespace {

float keys(const char* plus, const char* minus) {
    return (InputActions::held(plus) ? 1.0f : 0.0f) - (InputActions::held(minus) ? 1.0f : 0.0f);
}

// A local angle in degrees as the sliders count it: -180..180.
float signedAngle(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

// Moves `slider` by `change` while `in` is not 0, as a drag would: the drag starts from where
// the part stands (`angle`), so the part does not jump to a slider that crept back, and ends
// when the input is let go. `start` and `end` are the part's drag calls.
template <class Part>
void drive(bool& driving, float in, float change, Slider* slider, float angle, Part& part) {
    if (!slider) return;
    if (in != 0) {
        if (!driving) {
            slider->setValue(angle);
            part.OnDragStart();
            driving = true;
        }
        slider->setValue(slider->value() + change);
    } else if (driving) {
        part.OnDragEnd();
        driving = false;
    }
}

}  // namespace

void CraneSticks::update() {
    const ArmInputs pad = Gamepad::armInputs();
    const float dt = Time::deltaTime();
    if (dt <= 0) return;  // paused: nothing turns
    if (Example* t = turntable.get()) {
        float in = std::clamp(pad.swing + keys("SwingRight", "SwingLeft"), -1.0f, 1.0f);
        drive(turning_, in, in * turnSpeed * dt, t->myCraneScroll.get(),
              signedAngle(t->transform().localEulerAngles().y), *t);
    }
    if (SliderFront* b = boom.get()) {
        // The slider's low end is the boom raised (tilted back).
        float in = std::clamp(pad.boom + keys("BoomUp", "BoomDown"), -1.0f, 1.0f);
        drive(luffing_, in, -in * boomSpeed * dt, b->myCraneScroll.get(),
              signedAngle(b->transform().localEulerAngles().x), *b);
    }
    const bool pushed = pad.stick > 0.5f;
    if ((pushed && !hookPushed_) || InputActions::down("StickOut")) LowerHook();
    hookPushed_ = pushed;
}

bool CraneSticks::LowerHook() {
    if (Button* b = lift.get(); b && b->gameObject().activeInHierarchy()) return b->click();
    if (CraneButton* c = crane.get()) return c->LowerHook();
    return false;
}

// Parked, the sticks are the crane's: the left stick no longer steers.
void CraneSticks::onEnable() {
    Gamepad::takeSticksForArm(true);
    hookPushed_ = Gamepad::armInputs().stick > 0.5f;  // a stick already held does not lower it
}

void CraneSticks::onDisable() {
    Gamepad::takeSticksForArm(false);
    if (turning_)
        if (Example* t = turntable.get()) t->OnDragEnd();
    if (luffing_)
        if (SliderFront* b = boom.get()) b->OnDragEnd();
    turning_ = luffing_ = false;
}

void CraneSticks::describe(TypeBuilder<CraneSticks>& t) {
    t.field("turntable", &CraneSticks::turntable)
        .field("boom", &CraneSticks::boom)
        .field("crane", &CraneSticks::crane)
        .field("lift", &CraneSticks::lift)
        .field("turnSpeed", &CraneSticks::turnSpeed)
        .field("boomSpeed", &CraneSticks::boomSpeed);
    t.op("LowerHook", &CraneSticks::LowerHook);
}

}  // namespace dig
