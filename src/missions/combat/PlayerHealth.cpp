#include "missions/combat/PlayerHealth.h"

#include <algorithm>

#include "level/GameSetup.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace dig {

namespace {
void clearLevelUI() {
    if (GameObject* cam = GameObject::find("MainCamera"))
        if (auto* setup = cam->getComponent<GameSetup>()) setup->ClearUI();
}
}  // namespace

void PlayerHealth::start() {
    playerDead = false;
    currentHealth = maxHealth;
    if (auto* own = gameObject().getComponent<AudioSource>()) audioSource = own;
}

void PlayerHealth::changeHealth(float amount) {
    currentHealth = std::clamp(currentHealth + amount, 0.0f, std::max(maxHealth, 0.0f));
}

void PlayerHealth::update() {
    // A scene or another script may have written the field: hold it in range first.
    changeHealth(0);
    if (Image* bar = healthProgress.get()) bar->setFillAmount(currentHealth / 100);
    if (currentHealth <= 0 && !playerDead) {
        if (ParticleSystem* smoke = smokeParticles.get()) smoke->gameObject().setActive(true);
        playerDead = true;
        startRoutine(FinishDelay(3));
    }
}

Routine PlayerHealth::FinishDelay(float time) {
    clearLevelUI();
    co_await waitSeconds(time);
    GameSetup::isCrashed = true;
}

void PlayerHealth::crashNow() {
    clearLevelUI();
    GameSetup::isCrashed = true;
}

// Scraps thrown out of an explosion and the ground under the tracks are not hits: an enemy
// shell bursting on the hull would otherwise cost its damage again for every piece, and a
// bump in the road would wear the tank down.
void PlayerHealth::onCollisionEnter(const Collision& c) {
    const bool notAHit =
        c.gameObject && (c.gameObject->compareTag("Debris") || c.gameObject->compareTag("ground"));
    if (!notAHit) changeHealth(-hitDamage);
    if (c.gameObject && c.gameObject->compareTag("water")) crashNow();
}

void PlayerHealth::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("water")) crashNow();
}

void PlayerHealth::describe(TypeBuilder<PlayerHealth>& t) {
    t.field("maxHealth", &PlayerHealth::maxHealth)
        .field("currentHealth", &PlayerHealth::currentHealth)
        .field("hitDamage", &PlayerHealth::hitDamage)
        .field("healthProgress", &PlayerHealth::healthProgress)
        .field("audioSource", &PlayerHealth::audioSource)
        .field("deathSound", &PlayerHealth::deathSound)
        .field("collisionSound", &PlayerHealth::collisionSound)
        .field("playerDead", &PlayerHealth::playerDead)
        .field("smokeParticles", &PlayerHealth::smokeParticles);
    t.op("FinishDelay", &PlayerHealth::FinishDelay);
}

}  // namespace dig
