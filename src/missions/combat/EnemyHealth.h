// An enemy (a bunker gun, a tank): shells take its health, and at 0 it is destroyed for good:
// the destruction template goes off over it, its live parts are hidden and its wreck shown,
// and its gun falls silent. The level's `CombatGoal` counts the enemies left.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Image;

class EnemyHealth : public Component {
  public:
    float maxHealth = 100;
    float health = 0;
    TemplateRef destroyedEffect;  // optional: the big blast, placed over the enemy
    Ref<GameObject> aliveParts;   // optional: hidden once destroyed
    Ref<GameObject> wreck;        // optional: shown once destroyed
    Ref<Image> healthBar;         // optional: its fill shows health / maxHealth
    bool destroyed = false;
    int hitsTaken = 0;

    void start() override;
    void update() override;

    // Takes `damage`; true when this hit destroyed it. Hits after that change nothing.
    bool TakeHit(float damage);

    static void describe(TypeBuilder<EnemyHealth>& t);
};

}  // namespace dig
