// The aim: a drag in the touch area turns the player's camera (and with it the turret that
// follows the camera's view). Yaw and pitch ease towards targets that the drag moves, with an
// optional sway, a decaying pitch kick (`Stun`) and a sway multiplier (`Holdbreath`). It sits
// on the level's "MainCamera", whose level controller switches it off with the HUD.
#pragma once

#include "missions/combat/TouchScreenVal.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class TouchScreenController : public Component {
  public:
    TouchScreenVal touchAim;
    float rotationX = 0;
    float rotationY = 0;
    float rotationXtemp = 0;
    float rotationYtemp = 0;
    float noisedeltaX = 0;
    float noisedeltaY = 0;
    Vec2 mouseDirection;
    Ref<GameObject> PlayerCamera;
    float stunY = 0;
    bool Noise = false;
    Quat originalRotation;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    float delayMouse = 3;
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    float breathHolderValtarget = 1;
    float breathHolderVal = 1;
    float sensitivityXMult = 1;
    float sensitivityYMult = 1;
    float sensitivityX = 15;
    float sensitivityY = 15;
    Vec3 direction;
    Vec3 localCameraPositionTemp;
    Quat localCameraRotationTemp;
    Vec3 localCameraRotationOffset;
    Ref<GameObject> Player;
    Vec3 rotationDif;
    Vec3 positionDif;
    Vec3 lastRotation;
    float TouchSensMult = 0.05f;
    static constexpr float kPadYawSpeed = 90, kPadPitchSpeed = 45;  // degrees a second, full stick

    void start() override;
    void update() override;
    void onGUI() override;

    void Holdbreath(float val);
    void Stun(float val);
    // Wraps once (below -360 up, then above 360 down) and clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    static void describe(TypeBuilder<TouchScreenController>& t);

  private:
    Vec3 lastPosition_;
};

}  // namespace dig
