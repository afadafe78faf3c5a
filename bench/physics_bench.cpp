// The game's physics layer against bare Bullet, each figure beside its peer measured in the
// same run (pin the process to one core: scripts/bench.sh does).
//
// A level-sized world: one tracked machine driving circles, 50 loose stones in five piles, 200
// fixed colliders and 20 trigger volumes. Once through the layer (the physics subsystem's step as
// the frame loop calls it: sync from the scene, the vehicle rig, the Bullet step, poses written
// back, contacts turned into messages), once as a bare Bullet twin of the same world: the same
// objects added in the same order with the same settings, a wheel ray caster that sees what the
// layer's rig sees (every solid object but the chassis and trigger volumes), the same tuning and
// the same drive plan (vehicle_drive.h), the same number of fixed steps. Both machines must end
// within 0.1 m of each other, or the two worlds are not twins and the bench stops.
//
// Prints "ROW|figure|project|peer|goal" lines that scripts/bench.sh gathers into its table.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <time.h>
#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/modules.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/store/settings_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_drive.h"

namespace {

using namespace dig;

constexpr int kStatic = 200, kStones = 50, kVolumes = 20;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100, kTimedSteps = 1500, kRepetitions = 7;
const Vec3 kMachineAt{0, 0, -8};
constexpr float kThrottle = 1, kSteer = 0.4f;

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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "physics_bench: %s\n", what);
    std::exit(1);
}

// ---------------------------------------------------------------- through the layer

struct LayerWorld {
    Subsystem* physics = nullptr;
    Rigidbody* chassis = nullptr;

    LayerWorld() {
        World::get().unloadAll();
        auto box = [](const char* name, Vec3 p, Vec3 size, bool trigger) {
            GameObject* o = createObject(name);
            o->transform().setPosition(p);
            auto* c = o->addComponent<BoxCollider>();
            c->size = size;
            c->isTrigger = trigger;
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
        ex->transform().setPosition(kMachineAt);
        auto* vc = ex->addComponent<VehicleController>();
        vc->preset = "excavator";
        vc->awake();  // the preset is applied on wake; again now that it is set
        auto* box2 = ex->addComponent<BoxCollider>();
        box2->size = {2.8f, 1.4f, 4.4f};
        box2->center = {0, 1.2f, 0};
        vc->throttleInput = kThrottle;
        vc->steerInput = kSteer;
        chassis = ex->getComponent<Rigidbody>();
        physics = World::get().subsystemNamed("physics");
        for (int i = 0; i < kSettleSteps; ++i)
            step();
    }
    ~LayerWorld() { World::get().unloadAll(); }
    void step() { physics->fixedStep(kStep); }
    Vec3 machine() const { return chassis->worldCenterOfMass(); }
};

// ---------------------------------------------------------------- bare Bullet

// A Bullet world set up as the layer sets its own up, and objects added as the layer adds them.
struct BareBullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BareBullet() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }
    ~BareBullet() {
        for (auto& o : objects) {
            if (auto* b = btRigidBody::upcast(o.get()))
                world.removeRigidBody(b);
            else
                world.removeCollisionObject(o.get());
        }
    }

    // Scenery and trigger volumes as the layer places them.
    void fixed(Vec3 p, Vec3 size, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o->setActivationState(ISLAND_SLEEPING);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    // Bodies set up as the layer sets them up: asleep at rest under the same thresholds,
    // swept against tunnelling, the same damping.
    btRigidBody* body(btCollisionShape* shape, float mass, const btTransform& at,
                      float angularDrag) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = at;
        auto b = std::make_unique<btRigidBody>(info);
        b->setSleepingThresholds(Physics::kSleepSpeed, Physics::kSleepTurnRate);
        b->setDamping(0, 1 - std::pow(1 + 0.02f * angularDrag, -50.0f));
        btVector3 centre;
        btScalar radius;
        shape->getBoundingSphere(centre, radius);
        b->setCcdMotionThreshold(radius * 0.5f);
        b->setCcdSweptSphereRadius(radius * 0.4f);
        b->updateInertiaTensor();
        btRigidBody* raw = b.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(b));
        return raw;
    }
};

struct BareWorld : BareBullet {
    btRigidBody* chassis = nullptr;
    VehicleTuning tuning;
    WheelLayout wheels;
    // What the layer's rig sees: every solid object but the chassis; no trigger volume.
    struct Raycaster : btVehicleRaycaster {
        btDiscreteDynamicsWorld* world = nullptr;
        const btCollisionObject* self = nullptr;
        void* castRay(const btVector3& from, const btVector3& to,
                      btVehicleRaycasterResult& result) override {
            struct Callback : btCollisionWorld::ClosestRayResultCallback {
                const btCollisionObject* self;
                Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                    : ClosestRayResultCallback(a, b), self(s) {}
                bool needsCollision(btBroadphaseProxy* p) const override {
                    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                    return o != self && o->hasContactResponse();
                }
            } cb(from, to, self);
            world->rayTest(from, to, cb);
            if (!cb.hasHit()) return nullptr;
            result.m_hitPointInWorld = cb.m_hitPointWorld;
            result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
            result.m_distFraction = cb.m_closestHitFraction;
            return const_cast<btCollisionObject*>(cb.m_collisionObject);
        }
    } raycaster;
    btRaycastVehicle::btVehicleTuning bt;
    std::unique_ptr<btRaycastVehicle> vehicle;
    DrivePlan plan;

    BareWorld() {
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
        VehicleTuning::preset("excavator", tuning);
        Vec3 com = tuning.centerOfMass;
        auto compound = std::make_unique<btCompoundShape>(true, 1);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(1.4f, 0.7f, 2.2f)));
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 1.2f - com.y, 0)),
            shapes.back().get());
        btCompoundShape* cs = compound.get();
        shapes.push_back(std::move(compound));
        Vec3 at = kMachineAt + com;
        chassis = body(cs, tuning.mass,
                       btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)), 0.5f);
        // The rig as the layer builds it.
        raycaster.world = &world;
        raycaster.self = chassis;
        WheelRigTuning t = rigTuning(tuning);
        bt.m_suspensionStiffness = t.suspensionStiffness;
        bt.m_suspensionCompression = t.suspensionCompression;
        bt.m_suspensionDamping = t.suspensionDamping;
        bt.m_frictionSlip = t.frictionSlip;
        bt.m_maxSuspensionTravelCm = t.maxSuspensionTravelCm;
        bt.m_maxSuspensionForce = t.maxSuspensionForce;
        vehicle = std::make_unique<btRaycastVehicle>(bt, chassis, &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        wheels = hiddenWheels(tuning);
        for (const WheelMount& w : wheelMounts(tuning, wheels)) {
            Vec3 p = w.point - com;
            btWheelInfo& wi =
                vehicle->addWheel(btVector3(p.x, p.y, p.z), btVector3(0, -1, 0),
                                  btVector3(-1, 0, 0), w.restLength, w.radius, bt, w.front);
            wi.m_rollInfluence = w.rollInfluence;
        }
        vehicle->resetSuspension();
        for (int i = 0; i < kSettleSteps; ++i)
            step();
    }
    // The drive plan applied as the layer's vehicle controller applies it, then one step.
    void step() {
        const btTransform& f = chassis->getWorldTransform();
        const btQuaternion& q = f.getRotation();
        Quat r = Quat{q.x(), q.y(), q.z(), q.w()}.normalized();  // as the transform keeps it
        const btVector3& lv = chassis->getLinearVelocity();
        float speed = dot(Vec3{lv.x(), lv.y(), lv.z()}, r * Vec3::forward());
        bool grounded = false;
        for (int i = 0; i < vehicle->getNumWheels(); ++i)
            grounded |= vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
        DriveInputs in;
        in.throttle = kThrottle;
        in.steer = kSteer;
        planDrive(tuning, wheels, in, speed, grounded, kStep, plan);
        // A machine asked to drive, steer or turn wakes, as the layer's rig does.
        constexpr float kStill = 1e-3f;
        bool wantsMotion = false;
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            const WheelCommand& w = plan.wheels[static_cast<size_t>(i)];
            vehicle->applyEngineForce(w.engineForce, i);
            vehicle->setBrake(w.brake, i);
            wantsMotion |=
                w.engineForce != 0 || std::fabs(vehicle->getSteeringValue(i) - w.steering) > kStill;
            vehicle->setSteeringValue(w.steering, i);
        }
        if (plan.turn) {
            btVector3 av = chassis->getAngularVelocity();
            btVector3 up = chassis->getWorldTransform().getBasis().getColumn(1);
            float cur = av.dot(up);
            float change = std::clamp(plan.turnRate - cur, -plan.maxTurnChange, plan.maxTurnChange);
            wantsMotion |= std::fabs(change) > kStill;
            chassis->setAngularVelocity(av + up * change);
        }
        if (wantsMotion) chassis->activate(true);
        vehicle->updateVehicle(kStep);
        world.stepSimulation(kStep, 0, kStep);
    }
    Vec3 machine() const {
        btVector3 p = chassis->getCenterOfMassPosition();
        return {p.x(), p.y(), p.z()};
    }
};

// ---------------------------------------------------------------- the figures

// Processor time of this thread, in microseconds: time the thread waits for the processor
// (another program on the same core) does not count.
double cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// Steps both worlds in turns of `chunk` steps (the one to go first changing every turn), so that
// both see the machine as it is at the time: microseconds per step of each turn, side by side.
struct Turns {
    std::vector<double> a, b;
    void add(const Turns& o) {
        a.insert(a.end(), o.a.begin(), o.a.end());
        b.insert(b.end(), o.b.begin(), o.b.end());
    }
    // The median of the turns' ratios: each turn's pair did the same work at the same time.
    double ratio() const {
        std::vector<double> r;
        for (size_t i = 0; i < a.size(); ++i)
            r.push_back(a[i] / b[i]);
        return median(r);
    }
};

template <class A, class B>
Turns timeInTurns(A& a, B& b, int steps, int chunk) {
    Turns t;
    auto run = [chunk](auto& w) {
        double t0 = cpuMicros();
        for (int i = 0; i < chunk; ++i)
            w.step();
        return (cpuMicros() - t0) / chunk;
    };
    for (int turn = 0; turn * chunk < steps; ++turn) {
        if (turn % 2 == 0) {
            t.a.push_back(run(a));
            t.b.push_back(run(b));
        } else {
            t.b.push_back(run(b));
            t.a.push_back(run(a));
        }
    }
    return t;
}

void levelWorldStep() {
    Turns all;
    for (int rep = 0; rep < kRepetitions; ++rep) {
        Vec3 endLayer, endBare;
        {
            LayerWorld l;
            BareWorld b;
            all.add(timeInTurns(l, b, kTimedSteps, 50));
            endLayer = l.machine();
            endBare = b.machine();
        }
        float apart = length(endLayer - endBare);
        if (apart > 0.1f) {
            char line[256];
            std::snprintf(line, sizeof line,
                          "the layer's machine ended %.3f m from bare Bullet's ((%.2f %.2f %.2f) "
                          "against (%.2f %.2f %.2f)): the two worlds are not twins",
                          apart, endLayer.x, endLayer.y, endLayer.z, endBare.x, endBare.y,
                          endBare.z);
            fail(line);
        }
        Vec3 moved = endBare - kMachineAt;
        moved.y = 0;
        if (length(moved) < 5) fail("the machine did not drive: nothing to compare");
        if (rep == 0)
            std::printf("level world: both machines end at (%.2f %.2f %.2f), %.4f m apart\n",
                        endLayer.x, endLayer.y, endLayer.z, apart);
    }
    double l = median(all.a), b = median(all.b), ratio = all.ratio();
    std::printf(
        "level world step: layer %.1f us, bare Bullet %.1f us (medians of %d turns of 50 "
        "steps), ratio %.3f (median of the turns' ratios)\n",
        l, b, static_cast<int>(all.a.size()), ratio);
    std::printf(
        "ROW|Physics step, level world: layer / bare Bullet|%.1f us (%.3fx)|%.1f us|"
        "<= 1.05x\n",
        l, ratio, b);
}

// ---------------------------------------------------------------- resting stones

// 1,000 stones (0.4 m boxes of 20 kg) in a 40 x 25 grid on a slab over level0's area, resting
// where they were put: level0 for level 0 as the game opens it, with the stones added.
constexpr int kRestingStones = 1000;
constexpr float kSlabTop = 30;
const Vec3 kSlabAt{0, kSlabTop - 0.5f, -40}, kSlabSize{40, 1, 25};
Vec3 restingStoneAt(int i) {
    return {-17.55f + 0.9f * (i % 40), kSlabTop + 0.2f, -50.8f + 0.9f * (i / 40)};
}
constexpr int kRestSettleSteps = 300, kRestTimedSteps = 500;

struct RestingLayer {
    Subsystem* physics = nullptr;
    std::vector<Rigidbody*> stones;
    RestingLayer() {
        World::get().unloadAll();
        SettingsStore::install(std::make_unique<MemoryStore>());
        SettingsStore::setInt("LevelOpen", 0);
        World::get().loadNow("level0");
        for (int i = 0; i < 3; ++i)
            World::get().frame(kStep);  // the level places its area and starts
        GameObject* slab = createObject("Slab");
        slab->transform().setPosition(kSlabAt);
        slab->addComponent<BoxCollider>()->size = kSlabSize;
        for (int i = 0; i < kRestingStones; ++i) {
            GameObject* s = createObject("Stone");
            s->tag = "LittleStone";
            s->transform().setPosition(restingStoneAt(i));
            s->addComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
            auto* rb = s->addComponent<Rigidbody>();
            rb->mass = 20;
            stones.push_back(rb);
        }
        physics = World::get().subsystemNamed("physics");
        for (int i = 0; i < kRestSettleSteps; ++i)
            step();
    }
    ~RestingLayer() { World::get().unloadAll(); }
    void step() { physics->fixedStep(kStep); }
    int asleep() const {
        return static_cast<int>(std::count_if(stones.begin(), stones.end(),
                                              [](Rigidbody* r) { return r->isSleeping(); }));
    }
};

struct RestingBare : BareBullet {
    std::vector<btRigidBody*> stones;
    RestingBare() {
        fixed(kSlabAt, kSlabSize, false);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.2f, 0.2f, 0.2f)));
        btCollisionShape* box = shapes.back().get();
        for (int i = 0; i < kRestingStones; ++i) {
            Vec3 p = restingStoneAt(i);
            stones.push_back(
                body(box, 20, btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)),
                     0.05f));
        }
        for (int i = 0; i < kRestSettleSteps; ++i)
            step();
    }
    void step() { world.stepSimulation(kStep, 0, kStep); }
    int asleep() const {
        return static_cast<int>(std::count_if(stones.begin(), stones.end(),
                                              [](btRigidBody* b) { return !b->isActive(); }));
    }
};

void restingStones() {
    Turns all;
    int asleepLayer = 0, asleepBare = 0;
    for (int rep = 0; rep < 5; ++rep) {
        RestingLayer l;
        RestingBare b;
        asleepLayer = l.asleep();
        asleepBare = b.asleep();
        all.add(timeInTurns(l, b, kRestTimedSteps, 50));
    }
    double l = median(all.a) / 1000, b = median(all.b) / 1000;
    std::printf(
        "resting stones: level0 + %d stones %.3f ms per step (%d asleep), bare Bullet %.3f "
        "ms (%d asleep)\n",
        kRestingStones, l, asleepLayer, b, asleepBare);
    std::printf(
        "ROW|Physics step, 1,000 resting stones added to level0|%.3f ms|%.3f ms (bare "
        "Bullet, stones alone)|<= 1 ms\n",
        l, b);
}

}  // namespace

int main() {
    dig::registerAllModules();
    levelWorldStep();
    restingStones();
    return 0;
}
