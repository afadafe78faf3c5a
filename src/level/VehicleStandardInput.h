// The input component on every drivable vehicle of a level. Once per physics step it turns
// the on-screen driving buttons (touch devices) or the keyboard axes (other devices) into the
// vehicle controller's steering, throttle, brake and handbrake inputs. It also owns the two
// drill switches that the drill and rock sequences obey (`Drilling`, `Cutter`:
// state/level_flags.h), toggled by the on-screen drill button.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/input/key_code.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/level_flags.h"

namespace dig {

class VehicleStandardInput : public Component, public VehicleStandardInputState {
  public:
    Ref<GameObject> drillBtn;       // carries the idle animation (Animator) and the tool sound
    Ref<VehicleController> target;  // the vehicle driven; the one on this object when empty
    std::vector<Ref<GameObject>> SteerImages;  // 0 straight, 1 turned right, 2 turned left
    bool continuousForwardAndReverse = true;
    std::string steerAxis = "Horizontal";
    std::string throttleAndBrakeAxis = "Vertical";
    std::string handbrakeAxis = "Jump";
    KeyCode resetVehicleKey = KeyCode::Return;
    bool isForward = false;
    bool isBackward = false;
    bool isRight = false;
    bool isLeft = false;
    bool isBreak = false;
    bool blowSiren = false;
    float steerInput = 0;      // -1..1
    float forwardInput = 0;    // 0..1
    float reverseInput = 0;    // 0..1
    float handbrakeInput = 0;  // 0..1
    bool m_doReset = false;    // a reset is asked for in the next physics step
    Ref<GameObject> Needle;    // speedometer needle, driven elsewhere

    // Hold buttons: pressing calls them with true, releasing with false.
    void CarForward(bool on) { isForward = on; }
    void CarBackward(bool on) { isBackward = on; }
    void CarRight(bool on) { isRight = on; }
    void CarLeft(bool on) { isLeft = on; }
    void ApplyBrake(bool on) { isBreak = on; }
    void CarReset(bool on) { m_doReset = on; }
    void resetveh();
    void SirenBlow();
    void DrillBlow();
    void CutterBlow();

    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    static void describe(TypeBuilder<VehicleStandardInput>& t);

  private:
    void readKeyboard();
    void readButtons();
    void showSteerImage(size_t index);
    void toggleTool(bool& flag);
};

}  // namespace dig
