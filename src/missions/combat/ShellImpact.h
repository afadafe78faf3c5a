// What a shell does when it hits something solid: the explosion template at the point of
// impact (its sound, debris and pushes are the template's own), `damage` to the enemy it hit,
// a push for a loose body, and the shell is gone. It explodes once, whatever it touches in
// the same step; the gun that fired it is never hit by it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class ShellImpact : public Component {
  public:
    TemplateRef explosion;  // placed where the shell hits
    float damage = 34;      // health taken from the enemy hit
    float blastForce = 6000;
    float blastRadius = 4;
    Ref<GameObject> shooter;  // the object that fired it, set by the gun
    bool exploded = false;

    void onCollisionEnter(const Collision& c) override;

    static void describe(TypeBuilder<ShellImpact>& t);
};

}  // namespace dig
