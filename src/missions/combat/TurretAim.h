// The player's turret follows the aim: every frame it finds what lies under the middle of
// the aiming camera's picture (the crosshair), turns the turret towards it at `turnSpeed`
// and raises the barrel to it, within the barrel's limits, so a shell fired once the turret
// has caught up lands where the crosshair is.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Camera;
class Transform;

class TurretAim : public Component {
  public:
    Ref<Transform> turret;
    Ref<Transform> barrel;
    Ref<Camera> aimCamera;
    float turnSpeed = 90;     // degrees per second of the turret
    float raiseSpeed = 40;    // degrees per second of the barrel
    float minElevation = -8;  // degrees
    float maxElevation = 20;
    float aimDistance = 200;  // where the aim is when the crosshair is on the sky
    Vec3 aimPoint;            // read-only: what the crosshair is on

    void lateUpdate() override;

    static void describe(TypeBuilder<TurretAim>& t);
};

}  // namespace dig
