// The crane's controls without a pointer, on the crane controls (`CraneUI`, shown while the
// crane is parked at a place). The pad's sticks work it in the player's arm pattern
// ("controls.armPattern"), the way they work the excavator's arm: the swing's axis (the left
// stick sideways) slews the turntable, the boom's axis raises and lowers the boom, and the
// stick's axis pushed away lowers the hook, as a crane's hoist lever does. The keys are the
// arm's: SwingLeft / SwingRight turn, BoomUp / BoomDown raise and lower, StickOut lowers the
// hook. Lowering the hook does what the player taps or presses otherwise: LIFT when it is
// shown, else the pick or the drop whose target is shown (`CraneButton::LowerHook`).
//
// TURN and BOOM show what the sticks do: the part follows its slider as while dragged, and a
// slider let go creeps back with the part staying, as after a drag.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Button;
class CraneButton;
class Example;
class Slider;
class SliderFront;

class CraneSticks : public Component {
  public:
    Ref<Example> turntable;  // the TURN slider's part
    Ref<SliderFront> boom;   // the BOOM slider's part
    Ref<CraneButton> crane;  // the pick and the drop
    Ref<Button> lift;        // LIFT, the last lift
    float turnSpeed = 30;    // degrees a second at full deflection
    float boomSpeed = 12;

    void update() override;
    void onEnable() override;
    void onDisable() override;
    // What lowering the hook does now (LIFT, the pick or the drop); false when nothing waits.
    bool LowerHook();

    static void describe(TypeBuilder<CraneSticks>& t);

  private:
    bool turning_ = false;
    bool luffing_ = false;
    bool hookPushed_ = false;  // the hook's stick is past half way
};

}  // namespace dig
