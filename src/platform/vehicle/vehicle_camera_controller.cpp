/*
 * Turns the vehicle's pose, the mode and the pointer into one camera pose a frame. While enabled,
 * a controller is registered with the vehicle cameras, which call `place` after late updates;
 * `start` picks the vehicle before that through the selection source. `place` branches on the
 * mode, and the two moving views pass their wanted position through `unblocked` before turning to
 * the look point. The flag `placed_` links the modes: whatever breaks the chase clears it, so the
 * next chase frame jumps to its place instead of gliding there.
 */
#include "platform/vehicle/vehicle_camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/internal/vehicle_cameras.h"

namespace dig {

namespace {
// Degrees from world +z towards +x: facing +z gives 0, facing +x gives 90. Pitch and roll drop out
// because only the ground components are used.
float headingOf(const Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}
}  // namespace

namespace {
// One source shared by all controllers. It is read in `start` only, so it has to be set before
// then; setting it later reselects nothing.
VehicleCameraController::SelectionSource gSelection = nullptr;
}  // namespace

void VehicleCameraController::setSelectionSource(SelectionSource source) {
    gSelection = source;
}

void VehicleCameraController::start() {
    selectVehicle(gSelection ? gSelection() : 0);
}

void VehicleCameraController::selectVehicle(int index) {
    // An index outside the list, or an empty list, keeps the target and anchor wired in the scene.
    if (index < 0 || index >= static_cast<int>(playerTargets.size())) return;
    target = playerTargets[static_cast<size_t>(index)];
    // The lists are parallel; a missing anchor leaves the fixed view on the target itself.
    targetFixedPosition = index < static_cast<int>(playerFPViews.size())
                              ? playerFPViews[static_cast<size_t>(index)]
                              : Ref<Transform>();
    // The chase view cuts to the new vehicle rather than flying across from the old one.
    placed_ = false;
}

void VehicleCameraController::onEnable() {
    VehicleCameras::get().add(this);
}
void VehicleCameraController::onDisable() {
    VehicleCameras::get().remove(this);
}

void VehicleCameraController::DoFixedCamera() {
    mode = CameraMode::Fixed;
    // The fixed branch ignores the time step, so 0 will do.
    place(0);
}

void VehicleCameraController::place(float dt) {
    Transform& cam = transform();
    Transform* tgt = target.get();
    if (mode == CameraMode::Fixed) {
        Transform* anchor = targetFixedPosition.get() ? targetFixedPosition.get() : tgt;
        if (anchor) cam.setPositionAndRotation(anchor->position(), anchor->rotation());
        placed_ = false;  // the chase camera starts afresh after a fixed view
        return;
    }
    if (!tgt) return;
    Vec3 look = tgt->position() + Vec3{0, lookHeight, 0};
    if (mode == CameraMode::MouseOrbit) {
        int button = orbitWithPrimary ? 0 : 1;
        Vec2 p = Input::mousePosition();
        bool held = Input::getMouseButton(button) || (orbitWithPrimary && Input::getMouseButton(1));
        // The frame the button goes down only records the pointer. Without `dragging_`, the
        // distance moved since the last orbit frame would turn the camera in one jump.
        if (held && dragging_) {
            orbitYaw += (p.x - lastPointer_.x) * orbitSensitivity;
            orbitPitch =
                std::clamp(orbitPitch - (p.y - lastPointer_.y) * orbitSensitivity, -5.0f, 80.0f);
        }
        dragging_ = held;
        lastPointer_ = p;
        // The yaw is added to the vehicle's heading, so the camera turns along with the vehicle
        // even when nothing is dragged.
        Quat r = Quat::euler({orbitPitch, headingOf(*tgt) + orbitYaw, 0});
        cam.setPosition(unblocked(look, look + r * Vec3{0, 0, -orbitDistance}, *tgt));
        cam.lookAt(look);
        placed_ = false;
        return;
    }
    // Chase camera: swing round behind the heading and close in on the place behind it.
    float want = headingOf(*tgt);
    Vec3 wantPos;
    // Inverse of `headingOf`: at heading 90, with distance 9 and height 4, the place is the
    // target's position plus (-9, 4, 0).
    auto behind = [&](float h) {
        Vec3 back{std::sin(h * kDeg2Rad), 0, std::cos(h * kDeg2Rad)};
        return tgt->position() - back * distance + Vec3{0, height, 0};
    };
    if (!placed_) {
        heading_ = want;
        cam.setPosition(behind(heading_));
        placed_ = true;
    } else {
        // The exponential makes the smoothing independent of the frame rate: at damping 4, a
        // quarter of a second closes about 63% of the gap, in one frame or in many.
        heading_ = lerpAngle(heading_, want, 1 - std::exp(-rotationDamping * dt));
        wantPos = behind(heading_);
        cam.setPosition(lerp(cam.position(), wantPos, 1 - std::exp(-followDamping * dt)));
    }
    // The pulled-in position is stored on the camera, so next frame's easing starts from it and
    // the camera glides back out once the view is clear.
    cam.setPosition(unblocked(look, cam.position(), *tgt));
    cam.lookAt(look);
}

Vec3 VehicleCameraController::unblocked(Vec3 look, Vec3 wanted, const Transform& tgt) const {
    // Scenery between the vehicle and the camera (a quarry wall, a cabin) would hide the
    // vehicle: the camera comes in to just in front of it. Bodies (stones, the vehicle's own
    // parts) and trigger volumes do not count.
    Vec3 d = wanted - look;
    float len = length(d);
    // The length test also guards the division below.
    if (!avoidScenery || len < 1e-3f) return wanted;
    for (const RaycastHit& h : Physics::raycastAll(Ray{look, d / len}, len)) {
        if (h.rigidbody || h.collider->isTrigger || h.transform()->isChildOf(tgt)) continue;
        // Stops 0.3 short of the hit, but at least 0.5 from the look point: a hit at 6 gives 5.7,
        // one at 0.6 gives 0.5.
        return look + d / len * std::max(0.5f, h.distance - 0.3f);
    }
    return wanted;
}

void VehicleCameraController::describe(TypeBuilder<VehicleCameraController>& t) {
    t.field("mode", &VehicleCameraController::mode)
        .field("target", &VehicleCameraController::target)
        .field("targetFixedPosition", &VehicleCameraController::targetFixedPosition)
        .field("playerTargets", &VehicleCameraController::playerTargets)
        .field("playerFPViews", &VehicleCameraController::playerFPViews)
        .field("distance", &VehicleCameraController::distance)
        .field("height", &VehicleCameraController::height)
        .field("lookHeight", &VehicleCameraController::lookHeight)
        .field("followDamping", &VehicleCameraController::followDamping)
        .field("rotationDamping", &VehicleCameraController::rotationDamping)
        .field("orbitDistance", &VehicleCameraController::orbitDistance)
        .field("orbitYaw", &VehicleCameraController::orbitYaw)
        .field("orbitPitch", &VehicleCameraController::orbitPitch)
        .field("orbitSensitivity", &VehicleCameraController::orbitSensitivity)
        .field("orbitWithPrimary", &VehicleCameraController::orbitWithPrimary)
        .field("avoidScenery", &VehicleCameraController::avoidScenery);
    t.op("DoFixedCamera", &VehicleCameraController::DoFixedCamera);
}

}  // namespace dig
