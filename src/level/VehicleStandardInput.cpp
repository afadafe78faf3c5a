/*
 * Gathers driving input from touch buttons or from axes and hands it to the target vehicle in each
 * physics step. The button operations only set flags; fixedUpdate() reads them through
 * readButtons() or readKeyboard(), decides what throttle and brake mean at the current speed, and
 * writes the controller's inputs. Reset requests wait in m_doReset until that step, while the
 * siren and tool switches act at once.
 */
#include "level/VehicleStandardInput.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/input/input.h"
#include "platform/input/input_actions.h"

namespace dig {

namespace {
constexpr float kThreshold = 0.1f;  // speeds (m/s) and demands below this count as none
}

// Fills only an empty target; one that is already set is kept. If none is found, fixedUpdate()
// leaves without reading any input.
void VehicleStandardInput::onEnable() {
    if (!target) target = gameObject().getComponent<VehicleController>();
}

void VehicleStandardInput::start() {
    blowSiren = false;
    Drilling = false;
    Cutter = false;
}

void VehicleStandardInput::update() {
    // A scene may name its own reset key; the usual one follows the player's binding.
    bool reset = resetVehicleKey == KeyCode::Return ? InputActions::down("ResetVehicle")
                                                    : Input::getKeyDown(resetVehicleKey);
    // Stored rather than acted on, because a key press is seen in one frame and a physics step may
    // not run in that frame. The flag lasts until fixedUpdate() uses it.
    if (target && reset) m_doReset = true;
}

void VehicleStandardInput::readKeyboard() {
    float steer = Input::getAxis(steerAxis);
    float drive = Input::getAxis(throttleAndBrakeAxis);
    steerInput = clampf(steer, -1, 1);
    // One axis feeds two values that are never negative: an axis of -0.6 gives forwardInput 0 and
    // reverseInput 0.6.
    forwardInput = clampf(drive, 0, 1);
    reverseInput = clampf(-drive, 0, 1);
    handbrakeInput = clampf(Input::getAxis(handbrakeAxis), 0, 1);

    // A mouse on the on-screen buttons drives too: a held button counts as its key.
    if (isForward)
        forwardInput = 1;
    else if (isBackward)
        reverseInput = 1;
    // A held steering button replaces the axis value, and right wins when both are held.
    if (isRight)
        steerInput = 1;
    else if (isLeft)
        steerInput = -1;
    if (isBreak) handbrakeInput = 1;
    // Small deflections count as straight: 0.05 shows picture 0, 0.5 picture 1 and -0.5 picture 2.
    showSteerImage(steerInput > kThreshold ? 1 : (steerInput < -kThreshold ? 2 : 0));
}

// Buttons give full values only, with no steps between. Forward wins over backward and right over
// left when both are held, and with neither of a pair held its values return to zero.
void VehicleStandardInput::readButtons() {
    if (isForward) {
        Log::debug("Going Forward");
        forwardInput = 1;
    } else if (isBackward) {
        Log::debug("Going Back");
        reverseInput = 1;
    } else {
        forwardInput = 0;
        reverseInput = 0;
    }

    if (isRight) {
        steerInput = 1;
        showSteerImage(1);
    } else if (isLeft) {
        steerInput = -1;
        showSteerImage(2);
    } else {
        steerInput = 0;
        showSteerImage(0);
    }

    handbrakeInput = isBreak ? 1.0f : 0.0f;
}

// Showing one picture hides the other two. With fewer than three entries nothing changes, and an
// empty entry is skipped.
void VehicleStandardInput::showSteerImage(size_t index) {
    if (SteerImages.size() < 3) return;
    for (size_t i = 0; i < 3; ++i)
        if (SteerImages[i]) SteerImages[i]->setActive(i == index);
}

void VehicleStandardInput::fixedUpdate() {
    if (!target) return;

    if (Input::touchSupported())
        readButtons();
    else
        readKeyboard();

    // Signed speed: positive is forwards, negative backwards. The choice between braking and
    // driving below rests on that sign.
    float speed = target->speed();
    float throttle = 0, brake = 0;
    if (continuousForwardAndReverse) {
        // Moving forwards, reverse is the brake; once the speed is down to 0.1 m/s it becomes
        // negative throttle. With reverseInput 1, a speed of 5 gives brake 1 and throttle 0, and a
        // speed of 0 gives throttle -1 and brake 0.
        if (speed > kThreshold) {
            throttle = forwardInput;
            brake = reverseInput;
        } else if (reverseInput > kThreshold) {
            // Tested before forward, so with both held at a standstill the vehicle backs up.
            throttle = -reverseInput;
        } else if (forwardInput > kThreshold) {
            if (speed < -kThreshold)
                brake = forwardInput;  // still rolling backwards
            else
                throttle = forwardInput;
        }
    } else if (Input::getKey(KeyCode::LeftControl) || Input::getKey(KeyCode::RightControl)) {
        // Without the continuous mode, reversing needs a Ctrl key held; forwardInput is then
        // ignored and the brake stays at 0.
        throttle = -reverseInput;
    } else {
        throttle = forwardInput;
        brake = reverseInput;
    }

    target->steerInput = steerInput;
    target->throttleInput = throttle;
    target->brakeInput = brake;
    target->handbrakeInput = handbrakeInput;

    // Cleared after use, so one request gives one reset however many steps follow. CarReset(true)
    // raises the same flag.
    if (m_doReset) {
        target->ResetVehicle();
        m_doReset = false;
    }
}

void VehicleStandardInput::resetveh() {
    // Resets at once, without passing through m_doReset.
    if (target) target->ResetVehicle();
}

void VehicleStandardInput::SirenBlow() {
    blowSiren = !blowSiren;
    if (auto* source = gameObject().getComponent<AudioSource>()) source->mute = blowSiren;
}

// The flag flips even when there is no button, since the missions read the flag and the button is
// only its display. Both tools share drillBtn, so the last one toggled decides its animation and
// sound.
void VehicleStandardInput::toggleTool(bool& flag) {
    flag = !flag;
    if (!drillBtn) return;
    // Running: the button stops its idle animation and the tool sound plays.
    if (Component* idle = drillBtn->getComponent("Animator")) idle->setEnabled(!flag);
    if (auto* sound = drillBtn->getComponent<AudioSource>()) sound->setEnabled(flag);
}

void VehicleStandardInput::DrillBlow() {
    toggleTool(Drilling);
}
void VehicleStandardInput::CutterBlow() {
    toggleTool(Cutter);
}

void VehicleStandardInput::describe(TypeBuilder<VehicleStandardInput>& t) {
    using V = VehicleStandardInput;
    t.field("drillBtn", &V::drillBtn);
    t.field("target", &V::target);
    t.field("SteerImages", &V::SteerImages);
    t.field("continuousForwardAndReverse", &V::continuousForwardAndReverse);
    t.field("steerAxis", &V::steerAxis);
    t.field("throttleAndBrakeAxis", &V::throttleAndBrakeAxis);
    t.field("handbrakeAxis", &V::handbrakeAxis);
    t.field("resetVehicleKey", &V::resetVehicleKey);
    t.field("isForward", &V::isForward);
    t.field("isBackward", &V::isBackward);
    t.field("isRight", &V::isRight);
    t.field("isLeft", &V::isLeft);
    t.field("isBreak", &V::isBreak);
    t.field("blowSiren", &V::blowSiren);
    t.field("steerInput", &V::steerInput);
    t.field("forwardInput", &V::forwardInput);
    t.field("reverseInput", &V::reverseInput);
    t.field("handbrakeInput", &V::handbrakeInput);
    t.field("m_doReset", &V::m_doReset);
    t.field("Needle", &V::Needle);
    t.op("CarForward", &V::CarForward);
    t.op("CarBackward", &V::CarBackward);
    t.op("CarRight", &V::CarRight);
    t.op("CarLeft", &V::CarLeft);
    t.op("ApplyBrake", &V::ApplyBrake);
    t.op("CarReset", &V::CarReset);
    t.op("resetveh", &V::resetveh);
    t.op("SirenBlow", &V::SirenBlow);
    t.op("DrillBlow", &V::DrillBlow);
    t.op("CutterBlow", &V::CutterBlow);
}

}  // namespace dig
