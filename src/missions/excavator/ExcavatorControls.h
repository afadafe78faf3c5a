// The excavator's arm control panel: eight hold buttons, a pair per joint (swing left/right,
// boom up/down, stick out/in, bucket curl/open), and the tool switch. A held button drives its
// joint at full speed; both buttons of a pair held cancel out; letting go stops the joint.
// The arm reads its own keys as well (swing Q/E, boom R/F, stick T/G, tool Y/H); the panel
// adds V for the tool switch.
//
// The panel finds the excavator through the mission script when `arm`, `vehicleInput` and
// `bucket` are not wired (the panel is a UI template placed apart from the player's vehicle).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class ExcavatorArm;
class StonePicker;
class VehicleStandardInput;

class ExcavatorControls : public Component {
  public:
    Ref<ExcavatorArm> arm;
    Ref<VehicleStandardInput> vehicleInput;
    Ref<StonePicker> bucket;
    // Which switch the tool button throws: false the drill (`Drilling`), true the cutter.
    bool cutterTool = false;
    bool keyboardControl = true;

    void update() override;
    void onEnable() override;
    void onDisable() override;

    void SwingLeft(bool held);
    void SwingRight(bool held);
    void BoomUp(bool held);
    void BoomDown(bool held);
    void StickOut(bool held);
    void StickIn(bool held);
    void ToolCurl(bool held);
    void ToolOpen(bool held);
    void ToolSwitch();  // the drill button: DrillBlow or CutterBlow of the vehicle input
    void Drop();        // the drop button: lets the bucket's stone go

    static void describe(TypeBuilder<ExcavatorControls>& t);

  private:
    enum Joint { Swing, Boom, Stick, Tool, JointCount };
    void hold(Joint j, bool positive, bool held);
    ExcavatorArm* findArm();
    VehicleStandardInput* findInput();
    StonePicker* findBucket();
    bool plus_[JointCount] = {};
    bool minus_[JointCount] = {};
};

}  // namespace dig
