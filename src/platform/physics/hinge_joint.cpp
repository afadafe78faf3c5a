/*
 * Holds a body's centre still and lets it turn about one world axis. While enabled, the hinge is a
 * physics step listener: beforeStep() sets the body's factors and trims its velocities, and
 * afterStep() adds the turn of that step to the angle. Disabling stops the calls and gives the
 * factors back.
 */
#include "platform/physics/hinge_joint.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/internal/physics_world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace dig {

namespace {
// Exactly two zeros: (0, 0, -1) passes, (0, 0.6, 0.8) does not.
bool alongWorldAxis(Vec3 a) {
    int zeros = (a.x == 0) + (a.y == 0) + (a.z == 0);
    return zeros == 2;
}
}  // namespace

Vec3 HingeJoint::unitAxis() const {
    float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Written as a negation so that a NaN length, like a zero one, falls back to z.
    if (!(len > 1e-6f)) return {0, 0, 1};
    return {axis.x / len, axis.y / len, axis.z / len};
}

Rigidbody* HingeJoint::body() const {
    return gameObject().getComponent<Rigidbody>();
}

float HingeJoint::angularSpeed() const {
    Rigidbody* rb = body();
    if (!rb) return 0;
    Vec3 w = rb->angularVelocity(), a = unitAxis();
    return w.x * a.x + w.y * a.y + w.z * a.z;
}

void HingeJoint::onEnable() {
    if (!joined_) Physics::addStepListener(this);
    joined_ = true;
}

void HingeJoint::onDisable() {
    if (joined_) Physics::removeStepListener(this);
    joined_ = false;
    hold(false);
}

// Bullet's linear factor 0 keeps the centre in place (gravity and pushes move it no more);
// the angular factor lets the body turn about the axis alone.
void HingeJoint::hold(bool on) {
    if (!PhysicsWorld::alive()) return;
    Rigidbody* rb = body();
    btRigidBody* b = rb ? PhysicsWorld::get().bulletBody(*rb) : nullptr;
    if (!b) return;
    if (!on) {
        b->setLinearFactor({1, 1, 1});
        b->setAngularFactor(rb->freezeRotation ? 0 : 1);
        return;
    }
    Vec3 a = unitAxis();
    b->setLinearFactor({0, 0, 0});
    // Factors act per world axis, so they cannot express a slanted one; fabs keeps an axis such as
    // (0, 0, -1) from reversing the turning impulses.
    if (alongWorldAxis(a))
        b->setAngularFactor({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    else
        b->setAngularFactor(1);
    // The factors scale later pushes but leave the velocity the body already has, so that is
    // trimmed here.
    b->setLinearVelocity({0, 0, 0});
    btVector3 ax = toBt(a), w = b->getAngularVelocity();
    b->setAngularVelocity(ax * w.dot(ax));
}

void HingeJoint::beforeStep(float) {
    hold(true);
}

void HingeJoint::afterStep(float dt) {
    Rigidbody* rb = body();
    btRigidBody* b = rb ? PhysicsWorld::get().bulletBody(*rb) : nullptr;
    if (!b) return;
    btVector3 ax = toBt(unitAxis()), w = b->getAngularVelocity();
    const float spin = w.dot(ax);
    if (!alongWorldAxis(unitAxis())) b->setAngularVelocity(ax * spin);
    // For example, 2 rad/s over 0.02 s adds about 2.3 degrees.
    angle_ += spin * dt * kRad2Deg;
}

void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
    t.field("axis", &HingeJoint::axis);
    t.property<float>("angle", [](HingeJoint& h) { return h.angle(); });
}

}  // namespace dig
