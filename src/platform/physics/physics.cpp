#include "platform/physics/physics.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/internal/physics_world.h"

namespace dig {

bool Physics::queriesHitTriggers = true;

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return raycast(ray, hit, maxDistance, queriesHitTriggers);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) {
    return PhysicsWorld::get().raycast(ray, maxDistance, hitTriggers, &hit, nullptr);
}

bool Physics::raycast(const Camera& camera, Vec2 screenPoint, RaycastHit& hit, float maxDistance) {
    return raycast(camera.screenPointToRay(screenPoint), hit, maxDistance);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> all;
    PhysicsWorld::get().raycast(ray, maxDistance, queriesHitTriggers, nullptr, &all);
    return all;
}

Vec3 Physics::gravity() {
    return PhysicsWorld::get().gravity();
}
void Physics::setGravity(Vec3 g) {
    PhysicsWorld::get().setGravity(g);
}
long Physics::stepCount() {
    return PhysicsWorld::get().steps();
}

}  // namespace dig
