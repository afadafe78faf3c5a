/*
 * Takes damage through `TakeHit` and, at zero health, switches the enemy to its destroyed state
 * exactly once. The health bar is redrawn on each update from the current health, so hits need not
 * touch it.
 */
#include "missions/combat/EnemyHealth.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"

namespace dig {

void EnemyHealth::start() {
    // Overwrites any health set beforehand.
    health = maxHealth;
}

void EnemyHealth::update() {
    // The test avoids dividing by zero when no maximum is set; the bar is then empty.
    if (Image* bar = healthBar.get()) bar->setFillAmount(maxHealth > 0 ? health / maxHealth : 0);
}

bool EnemyHealth::TakeHit(float damage) {
    // Keeps later hits from repeating the blast or raising `hitsTaken`.
    if (destroyed) return false;
    ++hitsTaken;
    // 30 health less 50 damage stops at 0, and negative damage cannot lift health above the
    // maximum. The inner max keeps the upper bound from falling below the lower, which std::clamp
    // requires.
    health = std::clamp(health - damage, 0.0f, std::max(maxHealth, 0.0f));
    if (health > 0) return false;
    destroyed = true;
    Log::debug("Enemy destroyed: " + gameObject().name);
    if (!destroyedEffect.empty())
        instantiate(destroyedEffect, transform().position() + Vec3{0, 1.5f, 0}, Quat::identity());
    if (GameObject* parts = aliveParts.get()) parts->setActive(false);
    if (GameObject* w = wreck.get()) w->setActive(true);
    // Looked up by name, so this code does not depend on the gun's header; an enemy without one is
    // fine.
    if (Component* gun = gameObject().getComponent("EnemyGun")) gun->setEnabled(false);
    return true;
}

void EnemyHealth::describe(TypeBuilder<EnemyHealth>& t) {
    t.field("maxHealth", &EnemyHealth::maxHealth)
        .field("health", &EnemyHealth::health)
        .field("destroyedEffect", &EnemyHealth::destroyedEffect)
        .field("aliveParts", &EnemyHealth::aliveParts)
        .field("wreck", &EnemyHealth::wreck)
        .field("healthBar", &EnemyHealth::healthBar)
        .field("destroyed", &EnemyHealth::destroyed)
        .field("hitsTaken", &EnemyHealth::hitsTaken);
    t.op("TakeHit", &EnemyHealth::TakeHit);
}

}  // namespace dig
