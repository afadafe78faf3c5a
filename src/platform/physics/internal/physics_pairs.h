// Touching collider pairs of one physics step (internal to the physics world).
#pragma once

#include "platform/physics/internal/physics_world.h"

namespace dig {

struct PhysicsWorld::PairInfo {
    detail::ColliderRec* a = nullptr;  // the lower id
    detail::ColliderRec* b = nullptr;
    bool trigger = false;
    Vec3 point;
    Vec3 normalOnB;  // from b towards a
    Vec3 velocityA, velocityB;
};

}  // namespace dig
