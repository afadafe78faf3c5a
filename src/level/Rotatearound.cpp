/*
 * Reads the axis and centre afresh at every update, so the circling follows `Car` as it moves or
 * tilts, and without `Car` nothing turns.
 */
#include "level/Rotatearound.h"

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"

namespace dig {

void Rotatearound::update() {
    GameObject* car = Car.get();
    if (!car) return;
    const Transform& c = car->transform();
    transform().rotateAround(c.position(), c.up(), 7 * Time::deltaTime());
}

void Rotatearound::describe(TypeBuilder<Rotatearound>& t) {
    t.field("Car", &Rotatearound::Car);
}

}  // namespace dig
