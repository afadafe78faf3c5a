// An enemy's gun crew: once the level has run `holdFire` seconds, while the player's tank is
// within `range` and in sight, the turret turns towards it at `turnSpeed`, the barrel rises
// to it, and the gun (`PlayerFiring` on the barrel) fires whenever it has reloaded and points
// within `aimTolerance` degrees of the tank. Each shot strays by up to `spread` degrees.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class PlayerFiring;
class Transform;

class EnemyGun : public Component {
  public:
    Ref<Transform> turret;   // turns about its up axis
    Ref<Transform> barrel;   // optional: raised about its x axis (a child of the turret)
    Ref<PlayerFiring> gun;   // on the barrel (or the turret)
    Ref<GameObject> target;  // the player's tank; "PlayerTank" when empty
    float range = 60;
    float turnSpeed = 40;    // degrees per second
    float aimTolerance = 3;  // degrees
    float spread = 1;        // degrees of stray per shot
    float holdFire = 3;      // seconds of game time before the first shot
    float aimHeight = 1.3f;  // the point aimed at, over the tank's origin
    bool targetInSight = false;
    float aimError = 180;  // degrees between the barrel and the tank now

    void start() override;
    void update() override;

    static void describe(TypeBuilder<EnemyGun>& t);

  private:
    float alive_ = 0;
    bool inSight(Vec3 from, Vec3 to) const;
};

}  // namespace dig
