// A gun: FIRE launches a copy of the shell template from the muzzle (`spawnPoint`) along the
// gun's own forward direction at `bulletspeed`; the copy is removed after 0.5 s of game time
// if nothing stopped it first. The gun reloads for `reloadTime` seconds of game time between
// shots, so FIRE held (`FireHold`) fires at the gun's rate and a tap in between does nothing.
// The enemies' guns are the same component, fired by their `EnemyGun`.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Transform;

class PlayerFiring : public Component {
  public:
    float bulletspeed = 20;
    Ref<Transform> spawnPoint;
    TemplateRef bulletObject;
    Ref<GameObject> bulletenemy;  // the shell fired last
    float reloadTime = 1;         // seconds of game time between two shots
    float shellDamage = 0;        // > 0: the damage the shells' ShellImpact deals
    AudioClip fireSound;          // optional, played at the muzzle
    Ref<GameObject> muzzleFlash;  // optional: a ParticleSystem burst at the muzzle
    Ref<GameObject> fireButton;   // optional: a hidden FIRE button lets go of the trigger
    bool triggerHeld = false;
    int shotsFired = 0;

    void update() override;

    // One shot, when the gun has reloaded; false while it reloads or without a shell.
    bool Firing();
    // The FIRE button's hold: true on press (a shot at once when ready), false on release.
    void FireHold(bool held);
    bool ready() const;

    static void describe(TypeBuilder<PlayerFiring>& t);

  private:
    double lastShot_ = -1e9;
};

}  // namespace dig
