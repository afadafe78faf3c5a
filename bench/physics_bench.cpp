// One physics step of a level-sized world: one tracked machine driving, 50 loose stones,
// 200 fixed colliders and 20 trigger volumes. Once through the game's physics layer (sync from
// the scene, the vehicle rig, the Bullet step, poses written back, contacts turned into
// messages), once with the same world in bare Bullet; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/modules.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using namespace dig;

constexpr int kStatic = 200, kStones = 50, kVolumes = 20;
constexpr float kStep = 0.02f;

// The same layout for both: fixed boxes on a 20 x 10 grid, stones in five piles, volumes
// along the machine's circle and over the piles.
Vec3 staticAt(int i) {
    return {-95.0f + 10.0f * (i % 20), 1, 30.0f + 8.0f * (i / 20)};
}
Vec3 stoneAt(int i) {
    int pile = i / 10, k = i % 10;
    return {-20.0f + 10.0f * pile + 0.7f * (k % 3), 0.35f + 0.7f * (k / 3), -10.0f};
}
Vec3 volumeAt(int i) {
    if (i < 5) return {-19.3f + 10.0f * i, 1, -10};
    float a = static_cast<float>(i - 5) / (kVolumes - 5) * 6.2832f;
    return {12 * std::sin(a), 1, 12 * std::cos(a) - 20};
}

double g_layerNs = 0, g_bareNs = 0;

void buildLayerWorld() {
    World::get().unloadAll();
    auto box = [](const char* name, Vec3 p, Vec3 size, bool trigger) {
        GameObject* o = createObject(name);
        o->transform().setPosition(p);
        auto* c = o->addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    };
    box("Ground", {0, -0.5f, 0}, {240, 1, 240}, false);
    for (int i = 0; i < kStatic - 1; ++i)
        box("Rock", staticAt(i), {2, 2, 2}, false);
    for (int i = 0; i < kVolumes; ++i)
        box("PickPoint", volumeAt(i), {3, 2, 3}, true);
    for (int i = 0; i < kStones; ++i) {
        GameObject* s = createObject("Stone");
        s->tag = "LittleStone";
        s->transform().setPosition(stoneAt(i));
        s->addComponent<SphereCollider>()->radius = 0.3f;
        s->addComponent<Rigidbody>()->mass = 20;
    }
    GameObject* ex = createObject("Excavator");
    ex->transform().setPosition({0, 0, -8});
    auto* vc = ex->addComponent<VehicleController>();
    vc->preset = "excavator";
    vc->awake();
    auto* chassis = ex->addComponent<BoxCollider>();
    chassis->size = {2.8f, 1.4f, 4.4f};
    chassis->center = {0, 1.2f, 0};
    vc->throttleInput = 1;
    vc->steerInput = 0.4f;
    for (int i = 0; i < 100; ++i)
        World::get().frame(kStep);  // settle, start driving
}

void BM_StepThroughTheLayer(benchmark::State& state) {
    buildLayerWorld();
    // The physics subsystem's step as the frame loop calls it, without the rest of a frame.
    Subsystem& physics = *World::get().subsystemNamed("physics");
    long steps = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        physics.fixedStep(kStep);
        ++steps;
    }
    auto t1 = std::chrono::steady_clock::now();
    g_layerNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / std::max(1L, steps);
    state.counters["ns_per_step"] = g_layerNs;
    World::get().unloadAll();
}
BENCHMARK(BM_StepThroughTheLayer)->Unit(benchmark::kMicrosecond);

// The same world, built and stepped with Bullet alone.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* chassis = nullptr;

    btCollisionObject* fixed(Vec3 p, Vec3 size, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
        return objects.back().get();
    }
    // Bodies set up as the layer sets them up: never asleep, swept against tunnelling, with
    // the same damping, so that both runs do the same Bullet work.
    btRigidBody* body(btCollisionShape* shape, float mass, const btTransform& at,
                      float angularDrag) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        auto b = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        b->setWorldTransform(at);
        b->setActivationState(DISABLE_DEACTIVATION);
        btVector3 centre;
        btScalar radius;
        shape->getBoundingSphere(centre, radius);
        b->setCcdMotionThreshold(radius * 0.5f);
        b->setCcdSweptSphereRadius(radius * 0.4f);
        b->setDamping(0, 1 - std::pow(1 + 0.02f * angularDrag, -50.0f));
        btRigidBody* raw = b.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(b));
        return raw;
    }
    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        fixed({0, -0.5f, 0}, {240, 1, 240}, false);
        for (int i = 0; i < kStatic - 1; ++i)
            fixed(staticAt(i), {2, 2, 2}, false);
        for (int i = 0; i < kVolumes; ++i)
            fixed(volumeAt(i), {3, 2, 3}, true);
        for (int i = 0; i < kStones; ++i) {
            shapes.push_back(std::make_unique<btSphereShape>(0.3f));
            Vec3 p = stoneAt(i);
            body(shapes.back().get(), 20,
                 btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), 0.05f);
        }
        VehicleTuning t;
        VehicleTuning::preset("excavator", t);
        auto compound = std::make_unique<btCompoundShape>();
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(1.4f, 0.7f, 2.2f)));
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 1.2f - t.centerOfMass.y, 0)),
            shapes.back().get());
        btCompoundShape* cs = compound.get();
        shapes.push_back(std::move(compound));
        chassis = body(cs, t.mass,
                       btTransform(btQuaternion::getIdentity(), btVector3(0, t.centerOfMass.y, -8)),
                       0.5f);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning bt;
        bt.m_suspensionStiffness = t.suspensionStiffness;
        bt.m_maxSuspensionForce = t.mass * 9.81f * 4;
        vehicle = std::make_unique<btRaycastVehicle>(bt, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        for (float z : t.axles)
            for (float x : {-t.halfTrack, t.halfTrack})
                vehicle->addWheel(
                    btVector3(x, t.wheelRadius + t.suspensionRest - t.centerOfMass.y, z),
                    btVector3(0, -1, 0), btVector3(-1, 0, 0), t.suspensionRest, t.wheelRadius, bt,
                    z > 0);
        world.addAction(vehicle.get());
        for (int i = 0; i < 100; ++i)
            step();
    }
    ~BareWorld() {
        world.removeAction(vehicle.get());
        for (auto& o : objects) {
            if (auto* b = btRigidBody::upcast(o.get()))
                world.removeRigidBody(b);
            else
                world.removeCollisionObject(o.get());
        }
    }
    void step() {
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            vehicle->applyEngineForce(36000.0f / 6, i);
            vehicle->setSteeringValue(i < 2 ? 0.3f : 0.0f, i);
        }
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_StepBareBullet(benchmark::State& state) {
    BareWorld w;
    long steps = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        w.step();
        ++steps;
    }
    auto t1 = std::chrono::steady_clock::now();
    g_bareNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / std::max(1L, steps);
    state.counters["ns_per_step"] = g_bareNs;
}
BENCHMARK(BM_StepBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    dig::registerAllModules();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_layerNs > 0 && g_bareNs > 0)
        std::printf("physics step: layer %.1f us, bare Bullet %.1f us, ratio %.2f\n",
                    g_layerNs / 1000, g_bareNs / 1000, g_layerNs / g_bareNs);
    return 0;
}
