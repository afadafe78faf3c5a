// Poses of scene objects and collider shapes in Bullet's terms (internal to the physics world).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/internal/physics_world.h"

namespace dig::detail {

inline btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// The pose of a collider's shape: its object's pose moved by the scaled centre.
inline btTransform shapePose(const Collider& c) {
    const Transform& t = c.transform();
    Vec3 p = t.position() + t.rotation() * scale(c.center, t.lossyScale());
    return btTransform(toBt(t.rotation()), toBt(p));
}

inline bool nearIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-10f &&
           std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-6f;
}

}  // namespace dig::detail
