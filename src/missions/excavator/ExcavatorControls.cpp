/*
 * Translates button presses into joint inputs between -1 and 1 on the excavator's arm, and into
 * calls on the vehicle input and the bucket. The eight hold methods all go through hold(), which
 * remembers both buttons of each pair and writes the difference to the arm. The find methods look
 * up their targets on first use through GamePlay::instance, which GamePlay::start() sets.
 * Disabling the panel releases what it held, so no joint keeps running without a button.
 */
#include "missions/excavator/ExcavatorControls.h"

#include "level/VehicleStandardInput.h"
#include "missions/excavator/GamePlay.h"
#include "missions/stones/StonePicker.h"
#include "platform/engine/game_object.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/input/input_actions.h"
#include "platform/vehicle/excavator_arm.h"

namespace dig {

// The result is kept in `arm`. While the mission script has not started or has no arm below it,
// this gives null and the next call looks again.
ExcavatorArm* ExcavatorControls::findArm() {
    if (!arm && GamePlay::instance)
        arm = GamePlay::instance->gameObject().getComponentInChildren<ExcavatorArm>(true);
    return arm.get();
}

// Unlike the arm and the bucket, the vehicle input is looked for on the mission script's own
// object, not among its children.
VehicleStandardInput* ExcavatorControls::findInput() {
    if (!vehicleInput && GamePlay::instance)
        vehicleInput = GamePlay::instance->gameObject().getComponent<VehicleStandardInput>();
    return vehicleInput.get();
}

StonePicker* ExcavatorControls::findBucket() {
    if (!bucket && GamePlay::instance)
        bucket = GamePlay::instance->gameObject().getComponentInChildren<StonePicker>(true);
    return bucket.get();
}

// The flag is stored before the arm is looked up, so a press made without an arm still counts in
// the next call for that joint. Example: left held gives -1, right held as well gives 0, and
// letting left go then gives 1.
void ExcavatorControls::hold(Joint j, bool positive, bool held) {
    (positive ? plus_ : minus_)[j] = held;
    ExcavatorArm* a = findArm();
    if (!a) return;
    float input = (plus_[j] ? 1.0f : 0.0f) - (minus_[j] ? 1.0f : 0.0f);
    switch (j) {
        case Swing:
            a->swingInput = input;
            break;
        case Boom:
            a->boomInput = input;
            break;
        case Stick:
            a->stickInput = input;
            break;
        case Tool:
            a->toolInput = input;
            break;
        default:
            break;
    }
}

void ExcavatorControls::SwingLeft(bool held) {
    hold(Swing, false, held);
}
void ExcavatorControls::SwingRight(bool held) {
    hold(Swing, true, held);
}
void ExcavatorControls::BoomUp(bool held) {
    hold(Boom, true, held);
}
void ExcavatorControls::BoomDown(bool held) {
    hold(Boom, false, held);
}
void ExcavatorControls::StickOut(bool held) {
    hold(Stick, true, held);
}
void ExcavatorControls::StickIn(bool held) {
    hold(Stick, false, held);
}
void ExcavatorControls::ToolCurl(bool held) {
    hold(Tool, true, held);
}
void ExcavatorControls::ToolOpen(bool held) {
    hold(Tool, false, held);
}

// `cutterTool` is set by ExcavatorToolSet::start() to match the fitted tool. Without a vehicle
// input the press is ignored.
void ExcavatorControls::ToolSwitch() {
    VehicleStandardInput* in = findInput();
    if (!in) return;
    if (cutterTool)
        in->CutterBlow();
    else
        in->DrillBlow();
}

void ExcavatorControls::Drop() {
    if (StonePicker* b = findBucket()) b->ButtonPress();
}

// `keyboardControl` gates only these keys; the methods themselves still answer the on-screen
// buttons.
void ExcavatorControls::update() {
    if (keyboardControl && InputActions::down("ToolSwitch")) ToolSwitch();
    if (keyboardControl && InputActions::down("Drop")) Drop();
}

// While the arm panel is up the pad's sticks work the arm.
void ExcavatorControls::onEnable() {
    Gamepad::takeSticksForArm(true);
}

// A panel that goes away (pause, result dialog) lets go of every joint it was driving, and of
// the pad's sticks.
void ExcavatorControls::onDisable() {
    Gamepad::takeSticksForArm(false);
    for (int j = 0; j < JointCount; ++j) {
        bool wasHeld = plus_[j] || minus_[j];
        // Both flags go before hold() is called, since hold() clears just one side: a minus button
        // still marked as held would leave the input at -1.
        plus_[j] = minus_[j] = false;
        // Joints the panel was not driving are left alone, so an input set from elsewhere is not
        // zeroed.
        if (wasHeld) hold(static_cast<Joint>(j), true, false);
    }
}

void ExcavatorControls::describe(TypeBuilder<ExcavatorControls>& t) {
    t.field("arm", &ExcavatorControls::arm);
    t.field("vehicleInput", &ExcavatorControls::vehicleInput);
    t.field("bucket", &ExcavatorControls::bucket);
    t.field("cutterTool", &ExcavatorControls::cutterTool);
    t.field("keyboardControl", &ExcavatorControls::keyboardControl);
    t.op("SwingLeft", &ExcavatorControls::SwingLeft);
    t.op("SwingRight", &ExcavatorControls::SwingRight);
    t.op("BoomUp", &ExcavatorControls::BoomUp);
    t.op("BoomDown", &ExcavatorControls::BoomDown);
    t.op("StickOut", &ExcavatorControls::StickOut);
    t.op("StickIn", &ExcavatorControls::StickIn);
    t.op("ToolCurl", &ExcavatorControls::ToolCurl);
    t.op("ToolOpen", &ExcavatorControls::ToolOpen);
    t.op("ToolSwitch", &ExcavatorControls::ToolSwitch);
    t.op("Drop", &ExcavatorControls::Drop);
}

}  // namespace dig
