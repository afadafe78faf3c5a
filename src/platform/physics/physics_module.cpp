/*
 * Hooks physics into the engine at start-up: the physics world becomes a subsystem, the component
 * types become known by name, and the one static setting is exposed and given a reset.
 */
#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/internal/physics_world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/module.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace dig {

void registerPhysicsModule() {
    // The physics world outlives the scene objects that hold bodies (made first, freed last).
    PhysicsWorld& physics = PhysicsWorld::get();
    World::get().addSubsystem(&physics);
    Registry::registerComponent<Rigidbody>("Rigidbody");
    Registry::registerComponent<BoxCollider>("BoxCollider");
    Registry::registerComponent<SphereCollider>("SphereCollider");
    Registry::registerComponent<CapsuleCollider>("CapsuleCollider");
    Registry::registerComponent<MeshCollider>("MeshCollider");
    Registry::registerComponent<HingeJoint>("HingeJoint");
    Registry::staticField("Physics", "queriesHitTriggers", &Physics::queriesHitTriggers);
    // The flag is static and would carry a changed value over from one run to the next; the reset
    // puts true back.
    ResetRegistry::add("Physics", [] { Physics::queriesHitTriggers = true; });
}

}  // namespace dig
