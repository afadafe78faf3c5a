/*
 * Forwards static calls to the single PhysicsWorld and to the mesh tree functions in detail,
 * keeping no state here but the default for trigger hits. The shorter ray cast overloads funnel
 * into the ones that take hitTriggers, which pick nearest or all by which output pointer they
 * pass.
 */
#include "platform/physics/physics.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/internal/physics_world.h"

namespace dig {

// Read at each cast, so a change affects the next one; overloads given hitTriggers ignore it.
bool Physics::queriesHitTriggers = true;

// Null after a miss, as the collider is then null. The pointer is plain, so a hit must not outlive
// its collider.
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
    // With no list to fill, each hit shortens the ray, leaving the nearest. An infinite
    // maxDistance is cut to 1e5.
    return PhysicsWorld::get().raycast(ray, maxDistance, hitTriggers, &hit, nullptr);
}

bool Physics::raycast(const Camera& camera, Vec2 screenPoint, RaycastHit& hit, float maxDistance) {
    return raycast(camera.screenPointToRay(screenPoint), hit, maxDistance);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance) {
    return raycastAll(ray, maxDistance, queriesHitTriggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, bool hitTriggers) {
    std::vector<RaycastHit> all;
    // A zero direction or a maxDistance of 0 returns early, leaving the list empty.
    PhysicsWorld::get().raycast(ray, maxDistance, hitTriggers, nullptr, &all);
    return all;
}

std::vector<Collider*> Physics::colliders() {
    return PhysicsWorld::get().colliders();
}

void Physics::addStepListener(PhysicsStepListener* listener) {
    PhysicsWorld::get().addListener(listener);
}
void Physics::removeStepListener(PhysicsStepListener* listener) {
    if (PhysicsWorld::alive()) PhysicsWorld::get().removeListener(listener);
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
long Physics::meshTreesBuilt() {
    return detail::meshTreesBuilt();
}
long Physics::meshTreesLoaded() {
    return detail::meshTreesLoaded();
}
void Physics::forgetMeshTrees() {
    detail::forgetMeshTrees();
}

}  // namespace dig
