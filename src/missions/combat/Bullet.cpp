/*
 * Moves the shell by game time but ends its life by real time, measured from the moment taken in
 * start.
 */
#include "missions/combat/Bullet.h"

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"

namespace dig {

void Bullet::start() {
    startTime = static_cast<float>(Time::realtimeSinceStartup());
}

void Bullet::update() {
    // During a pause the step below is zero, so the shell stands still while its two seconds run
    // on.
    if (static_cast<float>(Time::realtimeSinceStartup()) - startTime < 2) {
        Transform& t = transform();
        // 0.8 units a second: at normal speed, about 1.6 units in the full two seconds.
        t.setPosition(t.position() + t.forward() * (0.8f * Time::deltaTime()));
    } else {
        destroy(&gameObject());
    }
}

void Bullet::describe(TypeBuilder<Bullet>& t) {
    t.field("startTime", &Bullet::startTime);
}

}  // namespace dig
