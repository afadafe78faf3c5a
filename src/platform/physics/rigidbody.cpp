/*
 * Lets scripts read and change a body's motion whether or not Bullet is simulating it yet. A
 * velocity goes straight to Bullet when the body is live and dynamic; otherwise it waits in a
 * pending field, which the getters prefer over Bullet's own value. Forces and torques are just
 * added up here, with `pending_` raised to show there is something to apply, so their order within
 * a step doesn't matter.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/transform.h"
#include "platform/physics/internal/physics_world.h"

namespace dig {

namespace {
// The Bullet body when it is in the simulation as a dynamic body right now.
btRigidBody* liveDynamic(const detail::BodyRec* rec, const Rigidbody& rb) {
    // `isKinematic` is a plain public field that may change while the record still holds the
    // earlier kind, so either one saying kinematic is enough to refuse.
    if (!rec || !rec->inWorld || rec->kinematic || rb.effectivelyKinematic()) return nullptr;
    return rec->body.get();
}
}  // namespace

Vec3 Rigidbody::velocity() const {
    // The waiting value comes first, so a script reads back what it has just set even while the
    // body is kinematic or outside the simulation.
    if (hasPendingVelocity_) return pendingVelocity_;
    if (effectivelyKinematic()) return {};
    if (rec_ && rec_->inWorld) return fromBt(rec_->body->getLinearVelocity());
    return {};
}

void Rigidbody::setVelocity(Vec3 v) {
    if (btRigidBody* b = liveDynamic(rec_, *this)) {
        // Bullet doesn't move a sleeping body, and setting a velocity doesn't wake it.
        b->activate(true);
        b->setLinearVelocity(toBt(v));
        // Drops an older waiting value, which the getter would otherwise still return in place of
        // this one.
        hasPendingVelocity_ = false;
        return;
    }
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
    pending_ = true;
}

Vec3 Rigidbody::angularVelocity() const {
    if (hasPendingAngular_) return pendingAngular_;
    if (effectivelyKinematic()) return {};
    if (rec_ && rec_->inWorld) return fromBt(rec_->body->getAngularVelocity());
    return {};
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (btRigidBody* b = liveDynamic(rec_, *this)) {
        b->activate(true);
        b->setAngularVelocity(toBt(w));
        hasPendingAngular_ = false;
        return;
    }
    pendingAngular_ = w;
    hasPendingAngular_ = true;
    pending_ = true;
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    pending_ = true;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += f;
            break;
        case ForceMode::Acceleration:
            // Mass is taken at the time of the call: at mass 2, an acceleration of 3 adds 6
            // newtons, and changing `mass` later doesn't rescale it.
            pendingForce_ += f * mass;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += f;
            break;
        case ForceMode::VelocityChange:
            pendingImpulse_ += f * mass;
            break;
    }
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    pending_ = true;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            pendingTorque_ += t;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            pendingAngularImpulse_ += t;
            break;
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (rec_ && rec_->inWorld) return fromBt(rec_->body->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass;
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    Vec3 c = worldCenterOfMass();
    addForce(f, mode);
    addTorque(cross(p - c, f), mode);
}

void Rigidbody::addExplosionForce(float strength, Vec3 centre, float radius, float upwards,
                                  ForceMode mode) {
    Vec3 c = worldCenterOfMass();
    // Lowering the centre tilts the push upwards, and also shifts the point the distance is
    // measured from.
    Vec3 from = centre - Vec3{0, upwards, 0};
    Vec3 d = c - from;
    float dist = length(d);
    if (radius > 0 && dist > radius) return;
    // With strength 100 and radius 10, a body 4 away gets a fade of 0.6 and a push of 60.
    float fade = radius > 0 ? 1 - dist / radius : 1;
    // At the centre itself there is no direction to divide out, so the push goes straight up.
    Vec3 dir = dist > 1e-5f ? d / dist : Vec3::up();
    addForce(dir * (strength * fade), mode);
}

bool Rigidbody::isSleeping() const {
    return rec_ && rec_->inWorld && !rec_->body->isActive();
}

void Rigidbody::wakeUp() {
    if (rec_ && rec_->inWorld) rec_->body->activate(true);
}

void Rigidbody::movePosition(Vec3 p) {
    transform().setPosition(p);
}
void Rigidbody::moveRotation(Quat q) {
    transform().setRotation(q);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("centerOfMass", &Rigidbody::centerOfMass);
    // Goes through the getter and setter so that reflected writes also reach Bullet or wait, as a
    // script's do.
    t.property<Vec3>(
        "velocity", [](Rigidbody& r) { return r.velocity(); },
        [](Rigidbody& r, const Vec3& v) { r.setVelocity(v); });
    t.property<Vec3>(
        "angularVelocity", [](Rigidbody& r) { return r.angularVelocity(); },
        [](Rigidbody& r, const Vec3& v) { r.setAngularVelocity(v); });
}

}  // namespace dig
