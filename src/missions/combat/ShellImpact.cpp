/*
 * Turns the first accepted contact into an explosion, damage, a push and the shell's removal. The
 * handler filters the contact, then sets `exploded`, and only after that acts on other objects.
 * Two walks up the parent chain let a hit on a child collider count for the whole gun or enemy.
 */
#include "missions/combat/ShellImpact.h"

#include "missions/combat/EnemyHealth.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace dig {

namespace {
bool within(const GameObject* o, const GameObject* root) {
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

EnemyHealth* enemyOf(GameObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (auto* e = t->gameObject().getComponent<EnemyHealth>()) return e;
    return nullptr;
}
}  // namespace

void ShellImpact::onCollisionEnter(const Collision& c) {
    if (exploded || !c.gameObject) return;
    // This test comes before `exploded` is set, so a shell that brushes its own gun stays live for
    // the next contact. Without a shooter the test is skipped.
    if (GameObject* own = shooter.get(); own && within(c.gameObject, own)) return;
    exploded = true;
    if (!explosion.empty()) instantiate(explosion, c.point, Quat::identity());
    if (EnemyHealth* enemy = enemyOf(c.gameObject)) enemy->TakeHit(damage);
    if (Rigidbody* body = c.rigidbody; body && !body->isKinematic)
        body->addExplosionForce(blastForce, c.point, blastRadius);
    destroy(&gameObject());
}

void ShellImpact::describe(TypeBuilder<ShellImpact>& t) {
    t.field("explosion", &ShellImpact::explosion)
        .field("damage", &ShellImpact::damage)
        .field("blastForce", &ShellImpact::blastForce)
        .field("blastRadius", &ShellImpact::blastRadius)
        .field("shooter", &ShellImpact::shooter)
        .field("exploded", &ShellImpact::exploded);
}

}  // namespace dig
