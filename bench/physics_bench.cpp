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

#include <algorithm>
#include <chrono>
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
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_drive.h"

namespace {

using namespace dig;
using Clock = std::chrono::steady_clock;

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

struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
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
    // Bodies set up as the layer sets them up: never asleep, swept against tunnelling, the
    // same damping.
    btRigidBody* body(btCollisionShape* shape, float mass, const btTransform& at,
                      float angularDrag) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = at;
        auto b = std::make_unique<btRigidBody>(info);
        b->setActivationState(DISABLE_DEACTIVATION);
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
    ~BareWorld() {
        for (auto& o : objects) {
            if (auto* b = btRigidBody::upcast(o.get()))
                world.removeRigidBody(b);
            else
                world.removeCollisionObject(o.get());
        }
    }

    // The drive plan applied as the layer's vehicle controller applies it, then one step.
    void step() {
        const btTransform& f = chassis->getWorldTransform();
        const btQuaternion& q = f.getRotation();
        Quat r = Quat{q.x(), q.y(), q.z(), q.w()}.normalized();
        const btVector3& lv = chassis->getLinearVelocity();
        float speed = dot(Vec3{lv.x(), lv.y(), lv.z()}, r * Vec3::forward());
        bool grounded = false;
        for (int i = 0; i < vehicle->getNumWheels(); ++i)
            grounded |= vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
        DriveInputs in;
        in.throttle = kThrottle;
        in.steer = kSteer;
        DrivePlan plan = planDrive(tuning, wheels, in, speed, grounded, kStep);
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            const WheelCommand& w = plan.wheels[static_cast<size_t>(i)];
            vehicle->applyEngineForce(w.engineForce, i);
            vehicle->setBrake(w.brake, i);
            vehicle->setSteeringValue(w.steering, i);
        }
        if (plan.turn) {
            btVector3 av = chassis->getAngularVelocity();
            btVector3 up = chassis->getWorldTransform().getBasis().getColumn(1);
            float cur = av.dot(up);
            float change = std::clamp(plan.turnRate - cur, -plan.maxTurnChange, plan.maxTurnChange);
            chassis->setAngularVelocity(av + up * change);
        }
        vehicle->updateVehicle(kStep);
        world.stepSimulation(kStep, 0, kStep);
    }
    Vec3 machine() const {
        btVector3 p = chassis->getCenterOfMassPosition();
        return {p.x(), p.y(), p.z()};
    }
};

// ---------------------------------------------------------------- the figures

// Microseconds per step over the timed steps.
template <class W>
double timeSteps(W& w) {
    auto t0 = Clock::now();
    for (int i = 0; i < kTimedSteps; ++i)
        w.step();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kTimedSteps;
}

void levelWorldStep() {
    std::vector<double> layer, bare;
    for (int rep = 0; rep < kRepetitions; ++rep) {
        Vec3 endLayer, endBare;
        {
            LayerWorld w;
            layer.push_back(timeSteps(w));
            endLayer = w.machine();
        }
        {
            BareWorld w;
            bare.push_back(timeSteps(w));
            endBare = w.machine();
        }
        Vec3 start = kMachineAt;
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
        Vec3 moved = endBare - start;
        moved.y = 0;
        if (length(moved) < 5) fail("the machine did not drive: nothing to compare");
        if (rep == 0)
            std::printf("level world: both machines end at (%.2f %.2f %.2f), %.4f m apart\n",
                        endLayer.x, endLayer.y, endLayer.z, apart);
    }
    double l = median(layer), b = median(bare);
    std::printf(
        "level world step: layer %.1f us, bare Bullet %.1f us (medians of %d x %d "
        "steps), ratio %.3f\n",
        l, b, kRepetitions, kTimedSteps, l / b);
    std::printf(
        "ROW|Physics step, level world: layer / bare Bullet|%.1f us (%.3fx)|%.1f us|"
        "<= 1.05x\n",
        l, l / b, b);
}

}  // namespace

int main() {
    dig::registerAllModules();
    levelWorldStep();
    return 0;
}
