// The player's tank's health, on "PlayerTank": every collision costs `hitDamage` (an enemy
// shell, a wall driven into), the bar shows the health out of 100, and at 0 the tank smokes
// and the level ends as crashed 3 s later. Touching "water" ends it at once. The health is
// held between 0 and `maxHealth`.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace dig {

class AudioSource;
class Image;
class ParticleSystem;

class PlayerHealth : public Component {
  public:
    float maxHealth = 100;
    float currentHealth = 0;
    float hitDamage = 0;
    Ref<Image> healthProgress;  // optional: the bar
    Ref<AudioSource> audioSource;
    AudioClip deathSound;
    AudioClip collisionSound;
    bool playerDead = false;
    Ref<ParticleSystem> smokeParticles;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;

    Routine FinishDelay(float time);
    // The health moved by `amount` and held between 0 and maxHealth.
    void changeHealth(float amount);

    static void describe(TypeBuilder<PlayerHealth>& t);

  private:
    void crashNow();
};

}  // namespace dig
