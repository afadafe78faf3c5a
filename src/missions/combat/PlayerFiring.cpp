/*
 * Fires shells at the pace of the reload, whoever asks: the held button, the Fire keys or an
 * `EnemyGun`. All of them go through `Firing`, which refuses while reloading, so callers may ask
 * on every update without keeping time themselves.
 */
#include "missions/combat/PlayerFiring.h"

#include "missions/combat/ShellImpact.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/input/input_actions.h"
#include "platform/physics/rigidbody.h"

namespace dig {

bool PlayerFiring::ready() const {
    // The small allowance keeps rounding in the clock from costing an extra frame. `lastShot_`
    // starts far in the past, so the first shot needs no wait.
    return Time::time() - lastShot_ >= static_cast<double>(reloadTime) - 1e-6;
}

bool PlayerFiring::Firing() {
    if (!ready() || bulletObject.empty()) return false;
    Transform* from = spawnPoint.get() ? spawnPoint.get() : &transform();
    GameObject* shell = instantiate(bulletObject, from->position(), from->rotation());
    if (!shell) return false;  // the loader has logged why
    // The reload starts only once a shell exists, so a failed copy costs no waiting time and is
    // not counted.
    lastShot_ = Time::time();
    ++shotsFired;
    bulletenemy = shell;
    // The direction is the gun's, not the spawn point's, though the shell takes its pose from the
    // spawn point. `EnemyGun` relies on this when it tilts the gun for a stray shot.
    if (auto* body = shell->getComponent<Rigidbody>())
        body->setVelocity(transform().forward() * bulletspeed);
    if (auto* impact = shell->getComponent<ShellImpact>()) {
        // The shooter is the root object, the whole tank or bunker rather than just the barrel.
        impact->shooter = &transform().root()->gameObject();
        // At 0 the shell keeps the damage set in its template.
        if (shellDamage > 0) impact->damage = shellDamage;
    }
    // At the default speed of 20, half a second gives a reach of about 10 units if nothing slows
    // the shell.
    destroy(shell, 0.5f);
    if (fireSound) AudioSource::PlayClipAtPoint(fireSound, from->position());
    if (GameObject* flash = muzzleFlash.get())
        if (auto* ps = flash->getComponent<ParticleSystem>()) ps->Play();
    return true;
}

void PlayerFiring::FireHold(bool held) {
    triggerHeld = held;
    if (held) Firing();
}

void PlayerFiring::update() {
    // A button hidden while pressed would otherwise leave the trigger set and the gun firing on.
    if (GameObject* button = fireButton.get(); button && !button->activeInHierarchy())
        triggerHeld = false;
    // The Fire keys and the pad's X fire as the held button does, at the reload's pace: only
    // the gun with a fire button on screen (the player's, while the HUD is up), never a bunker.
    GameObject* button = fireButton.get();
    bool keys = button && button->activeInHierarchy() && InputActions::held("Fire");
    if (triggerHeld || keys) Firing();
}

void PlayerFiring::describe(TypeBuilder<PlayerFiring>& t) {
    t.field("bulletspeed", &PlayerFiring::bulletspeed)
        .field("spawnPoint", &PlayerFiring::spawnPoint)
        .field("bulletObject", &PlayerFiring::bulletObject)
        .field("bulletenemy", &PlayerFiring::bulletenemy)
        .field("reloadTime", &PlayerFiring::reloadTime)
        .field("shellDamage", &PlayerFiring::shellDamage)
        .field("fireSound", &PlayerFiring::fireSound)
        .field("muzzleFlash", &PlayerFiring::muzzleFlash)
        .field("fireButton", &PlayerFiring::fireButton)
        .field("triggerHeld", &PlayerFiring::triggerHeld)
        .field("shotsFired", &PlayerFiring::shotsFired);
    // `ready` is not registered as an operation; C++ callers such as `EnemyGun` call it directly.
    t.op("Firing", &PlayerFiring::Firing).op("FireHold", &PlayerFiring::FireHold);
}

}  // namespace dig
