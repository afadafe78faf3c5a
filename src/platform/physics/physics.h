// Scene-wide physics queries and settings: ray casts, gravity, the colliders in the
// simulation, and the hooks around each step.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/math.h"

namespace dig {

class Collider;
class PhysicsStepListener;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null for scenery
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    GameObject* gameObject() const;  // the collider's object
    Transform* transform() const;
};

class Physics {
  public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    // A body that moves slower than this (m/s) and turns slower than this (rad/s) for 2 s
    // falls asleep (Rigidbody::isSleeping).
    static constexpr float kSleepSpeed = 0.05f;
    static constexpr float kSleepTurnRate = 0.05f;

    // Whether ray casts see trigger colliders when the caller does not say (true by default).
    static bool queriesHitTriggers;

    // The nearest collider along the ray within maxDistance; false (and `hit` cleared) when
    // nothing is there. Scripts' moves since the last step are taken into account.
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnbounded);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers);
    // Through a screen point (pixels, origin bottom-left) of a camera.
    static bool raycast(const Camera& camera, Vec2 screenPoint, RaycastHit& hit,
                        float maxDistance = kUnbounded);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kUnbounded);
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, bool hitTriggers);

    // Every collider in the simulation (enabled, on shown objects), scenery, triggers and body
    // parts alike, in the order they joined (the navigation mesh is built from the scenery).
    static std::vector<Collider*> colliders();

    // Joins / leaves the physics steps. Leaving is safe at program exit, once the physics
    // world itself is gone.
    static void addStepListener(PhysicsStepListener* listener);
    static void removeStepListener(PhysicsStepListener* listener);

    static Vec3 gravity();
    static void setGravity(Vec3 g);
    // Physics steps run since the world was last reset.
    static long stepCount();
    // Collision trees built for triangle-mesh scenery (terrains) since start-up: each distinct
    // set of triangles gets its tree once, and later colliders with the same ones share it.
    static long meshTreesBuilt();
    // With a cache folder set (CacheFiles), each new tree is kept there too, and a terrain met
    // in an earlier run has its tree read back instead of built. The trees read back since
    // start-up:
    static long meshTreesLoaded();
    // Forgets the trees kept in memory (the folder stays): a new run of the game, for tests
    // and benchmarks.
    static void forgetMeshTrees();
};

}  // namespace dig
