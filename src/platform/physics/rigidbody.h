// A rigid body: the object moves under gravity, forces and contacts (dynamic), or follows its
// transform and pushes others without being pushed (kinematic). Colliders on the object and on
// children without a body of their own make up its shape.
//
// A dynamic body writes its pose to the transform after every physics step; a script that moves
// the transform by hand teleports the body (its velocity is kept). Forces added between steps
// act in the next step.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

namespace detail {
struct BodyRec;
}

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;             // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    // Local offset of the mass centre from the object's origin; left at zero, the middle of the
    // body's solid colliders is taken.
    Vec3 centerOfMass{};
    Vec3 worldCenterOfMass() const;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(Vec3 w);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `centre` that fades linearly to nothing at `radius` (0: no limit).
    // `upwardsModifier` lowers the centre by that much, so that things are thrown upwards.
    void addExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    // A body at rest falls asleep: the physics leaves it out of its steps until something
    // touches, pushes or moves it (a script's move, velocity or force, a joint, its collider
    // changing, scenery around it moving or going). Asleep it still gets its trigger stays.
    bool isSleeping() const;
    void wakeUp();
    // Kinematic bodies: where to be at the next step (the transform moves at once).
    void movePosition(Vec3 p);
    void moveRotation(Quat q);

    // Held still as if kinematic, whatever isKinematic says (the vehicle pause switch).
    void setFrozen(bool frozen) { frozen_ = frozen; }
    bool frozen() const { return frozen_; }
    bool effectivelyKinematic() const { return isKinematic || frozen_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<Rigidbody>& t);

  private:
    friend class PhysicsWorld;
    detail::BodyRec* rec_ = nullptr;
    bool frozen_ = false;
    // What scripts asked for before the body reached the simulation, applied at the next step.
    Vec3 pendingVelocity_{};
    Vec3 pendingAngular_{};
    bool hasPendingVelocity_ = false;
    bool hasPendingAngular_ = false;
    bool pending_ = false;  // any of these set since the last step
    Vec3 pendingForce_{};   // newtons, for the next step
    Vec3 pendingTorque_{};
    Vec3 pendingImpulse_{};  // velocity change times mass
    Vec3 pendingAngularImpulse_{};
};

}  // namespace dig
