#include "platform/vehicle/excavator_arm.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/input_actions.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace dig {

namespace {

Quat baseOf(const Ref<Transform>& t) {
    return t ? t->localRotation() : Quat{};
}

// A joint part that carries colliders gets a kinematic body, unless it has one already.
void carryColliders(const Ref<Transform>& joint) {
    Transform* t = joint.get();
    if (!t) return;
    GameObject& o = t->gameObject();
    if (o.getComponent<Rigidbody>()) return;
    if (o.getComponentsInChildren<Collider>(true).empty()) return;
    o.addComponent<Rigidbody>()->isKinematic = true;
}

// The keys of two actions held for one joint: +1, -1, or no say (the buttons' value stays).
void readKeys(const char* plus, const char* minus, float& input) {
    bool p = InputActions::held(plus), m = InputActions::held(minus);
    if (p || m)
        input = p == m ? 0.0f : (p ? 1.0f : -1.0f);
    else if (InputActions::up(plus) || InputActions::up(minus))
        input = 0;
}

}  // namespace

void ExcavatorArm::awake() {
    swingBase_ = baseOf(swingJoint);
    boomBase_ = baseOf(boomJoint);
    stickBase_ = baseOf(stickJoint);
    toolBase_ = baseOf(toolJoint);
}

void ExcavatorArm::start() {
    carryColliders(toolJoint);
    carryColliders(stickJoint);
    carryColliders(boomJoint);
    pose();
}

void ExcavatorArm::update() {
    if (keyboardControl) {
        readKeys("SwingRight", "SwingLeft", swingInput);
        readKeys("BoomUp", "BoomDown", boomInput);
        readKeys("StickOut", "StickIn", stickInput);
        readKeys("BucketCurl", "BucketOpen", toolInput);
        // Both sticks, while the arm has them: a stick moved has its say, one let go to the
        // middle hands the joint back (to the buttons' value, 0 when none is held).
        if (Gamepad::sticksForArm()) {
            ArmInputs pad = Gamepad::armInputs();
            auto stick = [](float value, float& was, float& input) {
                if (value != 0)
                    input = value;
                else if (was != 0)
                    input = 0;
                was = value;
            };
            stick(pad.swing, padWas_[0], swingInput);
            stick(pad.boom, padWas_[1], boomInput);
            stick(pad.stick, padWas_[2], stickInput);
            stick(pad.tool, padWas_[3], toolInput);
        }
    }
    float dt = Time::deltaTime();
    auto drive = [dt](float& angle, float input, float speed, float lo, float hi) {
        angle = std::clamp(angle + std::clamp(input, -1.0f, 1.0f) * speed * dt, lo, hi);
    };
    drive(swingAngle, swingInput, swingSpeed, swingMin, swingMax);
    drive(boomAngle, boomInput, boomSpeed, boomMin, boomMax);
    drive(stickAngle, stickInput, stickSpeed, stickMin, stickMax);
    drive(toolAngle, toolInput, toolSpeed, toolMin, toolMax);
    pose();
}

void ExcavatorArm::pose() {
    if (auto* t = swingJoint.get())
        t->setLocalRotation(swingBase_ * Quat::angleAxis(swingAngle, Vec3::up()));
    // Turning by a negative angle about right lifts a part that reaches forwards.
    if (auto* t = boomJoint.get())
        t->setLocalRotation(boomBase_ * Quat::angleAxis(-boomAngle, Vec3::right()));
    if (auto* t = stickJoint.get())
        t->setLocalRotation(stickBase_ * Quat::angleAxis(-stickAngle, Vec3::right()));
    if (auto* t = toolJoint.get())
        t->setLocalRotation(toolBase_ * Quat::angleAxis(-toolAngle, Vec3::right()));
}

void ExcavatorArm::describe(TypeBuilder<ExcavatorArm>& t) {
    t.field("swingJoint", &ExcavatorArm::swingJoint)
        .field("boomJoint", &ExcavatorArm::boomJoint)
        .field("stickJoint", &ExcavatorArm::stickJoint)
        .field("toolJoint", &ExcavatorArm::toolJoint)
        .field("swingInput", &ExcavatorArm::swingInput)
        .field("boomInput", &ExcavatorArm::boomInput)
        .field("stickInput", &ExcavatorArm::stickInput)
        .field("toolInput", &ExcavatorArm::toolInput)
        .field("swingAngle", &ExcavatorArm::swingAngle)
        .field("boomAngle", &ExcavatorArm::boomAngle)
        .field("stickAngle", &ExcavatorArm::stickAngle)
        .field("toolAngle", &ExcavatorArm::toolAngle)
        .field("swingSpeed", &ExcavatorArm::swingSpeed)
        .field("boomSpeed", &ExcavatorArm::boomSpeed)
        .field("stickSpeed", &ExcavatorArm::stickSpeed)
        .field("toolSpeed", &ExcavatorArm::toolSpeed)
        .field("swingMin", &ExcavatorArm::swingMin)
        .field("swingMax", &ExcavatorArm::swingMax)
        .field("boomMin", &ExcavatorArm::boomMin)
        .field("boomMax", &ExcavatorArm::boomMax)
        .field("stickMin", &ExcavatorArm::stickMin)
        .field("stickMax", &ExcavatorArm::stickMax)
        .field("toolMin", &ExcavatorArm::toolMin)
        .field("toolMax", &ExcavatorArm::toolMax)
        .field("keyboardControl", &ExcavatorArm::keyboardControl);
}

}  // namespace dig
