// The vehicle camera, on the camera object. Modes: Fixed (held at an anchor's pose, for
// operating a tool), SmoothFollow (a chase camera behind the vehicle), MouseOrbit (circles the
// vehicle as the pointer drags). It places the camera after every frame's late updates, so it
// has the last word over other camera scripts.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

enum class CameraMode { Fixed = 0, SmoothFollow = 1, MouseOrbit = 2 };

class VehicleCameraController : public Component {
  public:
    CameraMode mode = CameraMode::SmoothFollow;
    Ref<Transform> target;                      // the followed vehicle
    Ref<Transform> targetFixedPosition;         // the anchor of the fixed view
    std::vector<Ref<Transform>> playerTargets;  // follow target per selectable vehicle
    std::vector<Ref<Transform>> playerFPViews;  // fixed-view anchor per selectable vehicle

    // Chase camera.
    float distance = 9;         // behind the target, horizontally
    float height = 4;           // above the target
    float lookHeight = 1.5f;    // the point looked at, above the target's origin
    float followDamping = 4;    // how fast the camera closes in on its place, per second
    float rotationDamping = 3;  // how fast it swings round behind the heading, per second
    // Orbit.
    float orbitDistance = 11;
    float orbitYaw = 0;             // degrees, relative to the target's heading
    float orbitPitch = 20;          // degrees above the horizon
    float orbitSensitivity = 0.3f;  // degrees per pixel dragged
    bool orbitWithPrimary = false;  // drag with the primary button too (else the secondary)
    bool avoidScenery = true;  // follow and orbit come in front of scenery that hides the target

    // The selection step: the game says which of the selectable vehicles was chosen; on start
    // `target` and `targetFixedPosition` become that entry of `playerTargets` and
    // `playerFPViews` (kept as wired when the list is shorter). Without a source, entry 0.
    using SelectionSource = int (*)();
    static void setSelectionSource(SelectionSource source);
    void selectVehicle(int index);

    // Switches to Fixed and places the camera at the anchor (or the target) at once.
    void DoFixedCamera();
    // Places the camera for this frame (called by the vehicle cameras after late updates).
    void place(float realDelta);

    void start() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<VehicleCameraController>& t);

  private:
    Vec3 unblocked(Vec3 look, Vec3 wanted, const Transform& target) const;
    bool placed_ = false;  // the chase camera starts at its place, without swinging in
    float heading_ = 0;    // chase camera's current heading, degrees
    Vec2 lastPointer_{};
    bool dragging_ = false;
};

}  // namespace dig
