/*
 * Hands its object to the engine's delayed destroy on start, with no countdown of its own.
 */
#include "missions/destruction/DeadTime.h"

#include "platform/engine/game_object.h"

namespace dig {

void DeadTime::start() {
    destroy(&gameObject(), LifeTime);
}

void DeadTime::describe(TypeBuilder<DeadTime>& t) {
    t.field("LifeTime", &DeadTime::LifeTime);
}

}  // namespace dig
