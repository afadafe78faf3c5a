// The excavator's arm: four joints (swing of the upper structure, boom, stick, tool) driven by
// inputs in -1..1 (hold buttons and keys write them). Each joint turns at its speed within its
// limits; angles are degrees from the pose the joint has in the scene.
//
//   swing  about the joint's up axis; positive turns right (seen from above)
//   boom   about its right axis; positive raises the boom
//   stick  about its right axis; positive swings the stick out, away from the cab
//   tool   about its right axis; positive curls the bucket (or tilts the cutter / hammer) in
//
// Keys (when `keyboardControl` is on): the player's bindings of SwingLeft / SwingRight,
// BoomUp / BoomDown, StickOut / StickIn, BucketCurl / BucketOpen (Q / E, R / F, T / G, Y / H
// by default); and both pad sticks while an arm has them (Gamepad::sticksForArm).
//
// Arm assist (`assistMode`; the player's setting "controls.armAssist", off by default, while
// `assistFromSettings`): the boom and stick inputs move the tool's tip instead of their joints,
// up / down and out / in at `assistSpeed` metres a second, in the arm's plane, and the tool
// input tilts the tool; the boom, stick and tool joints follow by inverse kinematics, at no
// more than their speeds and never past their limits (ArmReach). With the secondary mouse
// button held, the mouse moves the tip too (up and down: up and down, left and right: in and
// out, a centimetre a pixel). A target out of reach stops the joints at their limits where
// the tip comes nearest, and the target comes back to the tip there. The target is
// `assistTarget`, in the frame the boom hangs in (the swing); the tip is `tipOffset` in the
// tool joint's frame.
//
// The boom, stick and tool carry their colliders as kinematic bodies of their own, so they
// move with the joints, push loose stones and touch trigger volumes, and never the machine.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/vehicle/arm_reach.h"

namespace dig {

class ExcavatorArm : public Component {
  public:
    Ref<Transform> swingJoint, boomJoint, stickJoint, toolJoint;
    float swingInput = 0, boomInput = 0, stickInput = 0, toolInput = 0;
    float swingAngle = 0, boomAngle = 0, stickAngle = 0, toolAngle = 0;
    float swingSpeed = 30, boomSpeed = 18, stickSpeed = 24, toolSpeed = 40;  // degrees per second
    float swingMin = -180, swingMax = 180;
    float boomMin = -20, boomMax = 45;
    float stickMin = -50, stickMax = 45;
    float toolMin = -60, toolMax = 70;
    bool keyboardControl = true;
    bool assistMode = false;
    bool assistFromSettings = true;
    float assistSpeed = 1.5f;
    Vec3 tipOffset{0, -1.05f, 0.7f};
    Vec3 assistTarget;           // x is kept at the arm's plane
    bool assistReached = false;  // the joints reach the target (read-only)

    static constexpr const char* kAssistSetting = "controls.armAssist";

    // The tool's tip in the world.
    Vec3 tipPosition() const;
    // Fits another tool on the tool joint (a level's cutter or hammer instead of the bucket):
    // from now on the tool input turns `joint`, from its own pose in the scene at the joint's
    // present angle, and it carries its colliders. The part taken off goes back to its own
    // pose and stays there.
    void setToolJoint(Transform* joint);

    void awake() override;
    void start() override;
    void update() override;

    static void describe(TypeBuilder<ExcavatorArm>& t);

  private:
    void pose();
    bool measure();
    void assistStep(float dt);
    Quat swingBase_, boomBase_, stickBase_, toolBase_;
    float padWas_[4] = {};  // the pad's last say per joint
    ArmReach reach_;
    float planeX_ = 0;
    float attitude_ = 0;
    bool assistActive_ = false;
    float lastBoom_ = 0, lastStick_ = 0, lastTool_ = 0;
};

}  // namespace dig
