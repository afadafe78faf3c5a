/*
 * Gives the object's rigid body one push and one spin at start, each taken as set or drawn through
 * randomWithin.
 */
#include "missions/destruction/AddForce.h"

#include "missions/destruction/ExplosionObject.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"

namespace dig {

void AddForce::start() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) return;
    // The field serves as the limit: a Force of (10, 4, 2) gives x from -10 to 10 and y from -4 to
    // 4.
    if (RandomForce) Force = randomWithin(Force);
    body->addForce(Force);
    if (RandomTurque) TurqueForce = randomWithin(TurqueForce);
    body->addTorque(TurqueForce);
}

void AddForce::describe(TypeBuilder<AddForce>& t) {
    t.field("Force", &AddForce::Force)
        .field("RandomForce", &AddForce::RandomForce)
        .field("TurqueForce", &AddForce::TurqueForce)
        .field("RandomTurque", &AddForce::RandomTurque);
}

}  // namespace dig
