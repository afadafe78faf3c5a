#include "level/ObjectRotation.h"

#include "level/mover_link.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"

namespace dig {

void ObjectRotation::update() {
    if (!gameObject().compareTag("Player")) {
        Transform* parent = transform().parent();
        if (parent && moverStopped(&parent->gameObject())) canMove = false;
    }
    if (!canMove) return;
    Transform& t = transform();
    const float step = speed * Time::deltaTime();
    if (x) t.rotate(Vec3{step, 0, 0}, Space::Self);
    // The other two axes add the rotation's own quaternion components, as the props were tuned
    // with; for a prop turned about the spin axis alone they are 0 and the turn is a pure spin.
    if (y) {
        const Quat q = t.rotation();
        t.rotate(Vec3{q.x, step, q.z}, Space::Self);
    }
    if (z) {
        const Quat q = t.rotation();
        t.rotate(Vec3{q.x, q.y, step}, Space::Self);
    }
}

void ObjectRotation::describe(TypeBuilder<ObjectRotation>& t) {
    t.field("speed", &ObjectRotation::speed)
        .field("x", &ObjectRotation::x)
        .field("y", &ObjectRotation::y)
        .field("z", &ObjectRotation::z)
        .field("canMove", &ObjectRotation::canMove);
}

}  // namespace dig
