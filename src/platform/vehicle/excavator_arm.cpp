#include "platform/vehicle/excavator_arm.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/player_settings.h"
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

void ExcavatorArm::setToolJoint(Transform* joint) {
    if (joint == toolJoint.get()) return;
    if (Transform* old = toolJoint.get()) old->setLocalRotation(toolBase_);
    toolJoint = joint;
    toolBase_ = baseOf(toolJoint);
    carryColliders(toolJoint);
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
    if (assistFromSettings && PlayerSettings::find(kAssistSetting))
        assistMode = PlayerSettings::toggle(kAssistSetting);
    float dt = Time::deltaTime();
    auto drive = [dt](float& angle, float input, float speed, float lo, float hi) {
        angle = std::clamp(angle + std::clamp(input, -1.0f, 1.0f) * speed * dt, lo, hi);
    };
    drive(swingAngle, swingInput, swingSpeed, swingMin, swingMax);
    if (assistMode && boomJoint && stickJoint && toolJoint && boomJoint->parent()) {
        assistStep(dt);
    } else {
        assistActive_ = false;
        assistReached = false;
        drive(boomAngle, boomInput, boomSpeed, boomMin, boomMax);
        drive(stickAngle, stickInput, stickSpeed, stickMin, stickMax);
        drive(toolAngle, toolInput, toolSpeed, toolMin, toolMax);
    }
    pose();
}

Vec3 ExcavatorArm::tipPosition() const {
    return toolJoint ? toolJoint->transformPoint(tipOffset) : Vec3{};
}

// The pins and the tip with the boom, stick and tool at 0, in the swing's frame. Measured
// when the assist starts, so a machine whose arm was made longer or shorter is measured as it is.
bool ExcavatorArm::measure() {
    Transform* frame = boomJoint->parent();
    const float b = boomAngle, s = stickAngle, t = toolAngle;
    boomAngle = stickAngle = toolAngle = 0;
    pose();
    const Vec3 p0 = frame->inverseTransformPoint(boomJoint->position());
    const Vec3 p1 = frame->inverseTransformPoint(stickJoint->position());
    const Vec3 p2 = frame->inverseTransformPoint(toolJoint->position());
    const Vec3 tip = frame->inverseTransformPoint(tipPosition());
    boomAngle = b, stickAngle = s, toolAngle = t;
    pose();
    auto plane = [](Vec3 v) { return Vec2{v.z, v.y}; };
    reach_.p0 = plane(p0);
    reach_.v1 = plane(p1 - p0);
    reach_.v2 = plane(p2 - p1);
    reach_.v3 = plane(tip - p2);
    planeX_ = tip.x;
    return reach_.v1.x * reach_.v1.x + reach_.v1.y * reach_.v1.y > 1e-6f &&
           reach_.v2.x * reach_.v2.x + reach_.v2.y * reach_.v2.y > 1e-6f;
}

void ExcavatorArm::assistStep(float dt) {
    // Starting, or the joints were moved by something else (a reset, a script): the target
    // starts at the tip as it is.
    const bool movedElsewhere = std::fabs(boomAngle - lastBoom_) > 1e-3f ||
                                std::fabs(stickAngle - lastStick_) > 1e-3f ||
                                std::fabs(toolAngle - lastTool_) > 1e-3f;
    if (!assistActive_ || movedElsewhere) {
        if (!measure()) return;
        const Vec2 tip = reach_.tip({boomAngle, stickAngle, toolAngle});
        assistTarget = {planeX_, tip.y, tip.x};
        attitude_ = boomAngle + stickAngle + toolAngle;
        assistActive_ = true;
    }
    float out = std::clamp(stickInput, -1.0f, 1.0f), up = std::clamp(boomInput, -1.0f, 1.0f);
    Vec2 move{out * assistSpeed * dt, up * assistSpeed * dt};
    if (Input::getMouseButton(1)) {
        // "Mouse X" and "Mouse Y" are a tenth of the pixels moved this frame.
        move.x += Input::getAxis("Mouse X") * 0.1f;
        move.y += Input::getAxis("Mouse Y") * 0.1f;
    }
    assistTarget.x = planeX_;
    assistTarget.z += move.x;
    assistTarget.y += move.y;
    attitude_ += std::clamp(toolInput, -1.0f, 1.0f) * toolSpeed * dt;

    const ArmReach::Limits lim{boomMin, boomMax, stickMin, stickMax, toolMin, toolMax};
    const ArmReach::Angles now{boomAngle, stickAngle, toolAngle};
    const ArmReach::Result r = reach_.solve({assistTarget.z, assistTarget.y}, attitude_, now, lim);
    assistReached = r.reached;
    // The tool holds what attitude its limits allow.
    attitude_ = r.angles.boom + r.angles.stick + r.angles.tool;
    if (!r.reached) {
        // Out of reach: the target waits where the joints stop, so that moving back answers
        // at once.
        const Vec2 held = reach_.tip(r.angles);
        assistTarget = {planeX_, held.y, held.x};
    }
    auto follow = [dt](float& angle, float want, float speed, float lo, float hi) {
        const float stepMax = speed * dt;
        angle = std::clamp(angle + std::clamp(want - angle, -stepMax, stepMax), lo, hi);
    };
    follow(boomAngle, r.angles.boom, boomSpeed, boomMin, boomMax);
    follow(stickAngle, r.angles.stick, stickSpeed, stickMin, stickMax);
    follow(toolAngle, r.angles.tool, toolSpeed, toolMin, toolMax);
    lastBoom_ = boomAngle, lastStick_ = stickAngle, lastTool_ = toolAngle;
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
        .field("keyboardControl", &ExcavatorArm::keyboardControl)
        .field("assistMode", &ExcavatorArm::assistMode)
        .field("assistFromSettings", &ExcavatorArm::assistFromSettings)
        .field("assistSpeed", &ExcavatorArm::assistSpeed)
        .field("tipOffset", &ExcavatorArm::tipOffset)
        .field("assistTarget", &ExcavatorArm::assistTarget)
        .field("assistReached", &ExcavatorArm::assistReached);
}

}  // namespace dig
