// The wheel rig on Bullet's ray-cast vehicle.
#include "platform/physics/wheel_rig.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/internal/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace dig {

namespace {

// Changes of steering (radians) or of the rate of turn (radians per second) too small to wake
// a machine at rest.
constexpr float kStill = 1e-3f;

// Wheel rays see solid things only, never the vehicle's own parts or trigger volumes.
struct WheelRaycaster : btVehicleRaycaster {
    const detail::BodyRec* self = nullptr;
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            PhysicsWorld& world = PhysicsWorld::get();
            const detail::BodyRec* self;
            Callback(const btVector3& a, const btVector3& b, const detail::BodyRec* s)
                : ClosestRayResultCallback(a, b), self(s) {}
            bool needsCollision(btBroadphaseProxy* p) const override {
                // The object's broadphase group answers the usual cases (the ground, rocks,
                // volumes); bodies that may be the vehicle's own parts are looked at in full.
                int group = p->m_collisionFilterGroup;
                if (group & (detail::kVolume | detail::kRiding)) return false;
                if (group & detail::kScenery) return true;
                auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
                if ((group & (detail::kDynamic | detail::kKinematic)) && self &&
                    !(group & detail::kFamily) && !self->parentBody &&
                    p->m_collisionFilterMask != 0)
                    return o != self->body.get();
                return world.isSolidFor(o, self);
            }
        } cb(from, to, self);
        cb.world.bullet().rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }
};

}  // namespace

struct WheelRig::Impl {
    btRigidBody* chassis = nullptr;
    WheelRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning bt;
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool wantsMotion = false;  // asked to drive, steer or turn since the last update
};

WheelRig::WheelRig() : impl_(std::make_unique<Impl>()) {}
WheelRig::~WheelRig() = default;

bool WheelRig::inSimulation(const Rigidbody& rb) {
    return PhysicsWorld::get().bulletBody(rb) != nullptr;
}

bool WheelRig::builtOn(const Rigidbody& rb) const {
    return impl_->vehicle && impl_->chassis == PhysicsWorld::get().bulletBody(rb);
}

void WheelRig::build(Rigidbody& rb, const WheelRigTuning& t,
                     const std::vector<WheelMount>& wheels) {
    clear();
    Impl& m = *impl_;
    btRigidBody* body = PhysicsWorld::get().bulletBody(rb);
    if (!body) return;
    m.chassis = body;
    m.raycaster.self = PhysicsWorld::get().bodyRec(rb);
    m.bt.m_suspensionStiffness = t.suspensionStiffness;
    m.bt.m_suspensionCompression = t.suspensionCompression;
    m.bt.m_suspensionDamping = t.suspensionDamping;
    m.bt.m_frictionSlip = t.frictionSlip;
    m.bt.m_maxSuspensionTravelCm = t.maxSuspensionTravelCm;
    m.bt.m_maxSuspensionForce = t.maxSuspensionForce;
    m.vehicle = std::make_unique<btRaycastVehicle>(m.bt, body, &m.raycaster);
    m.vehicle->setCoordinateSystem(0, 1, 2);
    // Mounts are given from the object's origin; the body's frame sits at its mass centre.
    Vec3 com = m.raycaster.self ? m.raycaster.self->com : rb.centerOfMass;
    for (const WheelMount& w : wheels) {
        // With the axle along -x the wheels roll towards +z (the vehicle's front).
        btWheelInfo& wi =
            m.vehicle->addWheel(toBt(w.point - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                w.restLength, w.radius, m.bt, w.front);
        wi.m_rollInfluence = w.rollInfluence;
    }
    m.vehicle->resetSuspension();
}

void WheelRig::clear() {
    impl_->vehicle.reset();
    impl_->chassis = nullptr;
}

bool WheelRig::built() const {
    return impl_->vehicle != nullptr;
}

int WheelRig::wheelCount() const {
    return impl_->vehicle ? impl_->vehicle->getNumWheels() : 0;
}

WheelState WheelRig::wheel(int i) const {
    const btWheelInfo& wi = impl_->vehicle->getWheelInfo(i);
    return {wi.m_raycastInfo.m_isInContact, wi.m_raycastInfo.m_suspensionLength, wi.m_steering};
}

void WheelRig::setEngineForce(int i, float force) {
    impl_->vehicle->applyEngineForce(force, i);
    if (force != 0) impl_->wantsMotion = true;
}
void WheelRig::setBrake(int i, float impulse) {
    impl_->vehicle->setBrake(impulse, i);
}
void WheelRig::setSteering(int i, float radians) {
    if (std::fabs(impl_->vehicle->getSteeringValue(i) - radians) > kStill)
        impl_->wantsMotion = true;
    impl_->vehicle->setSteeringValue(radians, i);
}

void WheelRig::turnTowards(float rate, float maxChange) {
    btRigidBody* body = impl_->chassis;
    btVector3 av = body->getAngularVelocity();
    btVector3 up = body->getWorldTransform().getBasis().getColumn(1);
    float cur = av.dot(up);
    float step = std::clamp(rate - cur, -maxChange, maxChange);
    if (std::fabs(step) > kStill) impl_->wantsMotion = true;
    body->setAngularVelocity(av + up * step);
}

void WheelRig::update(float dt) {
    Impl& m = *impl_;
    // A machine asked to move wakes. One asleep still has its springs and tyres worked out, in
    // case something wakes it in the step.
    if (m.wantsMotion) m.chassis->activate(true);
    m.wantsMotion = false;
    m.vehicle->updateVehicle(dt);
}

void WheelRig::resetSuspension() {
    if (impl_->vehicle) impl_->vehicle->resetSuspension();
}

}  // namespace dig
