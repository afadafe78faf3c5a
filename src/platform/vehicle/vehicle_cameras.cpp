/*
 * Keeps two lists of raw pointers, which the cameras enter and leave themselves, and places each
 * active entry once a frame. Adding twice has no effect, nor has removing an absent entry. A
 * camera must leave before it is destroyed.
 */
#include "platform/vehicle/internal/vehicle_cameras.h"

#include <algorithm>

#include "platform/engine/game_time.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "platform/vehicle/work_camera.h"

namespace dig {

VehicleCameras& VehicleCameras::get() {
    static VehicleCameras c;
    return c;
}

void VehicleCameras::add(VehicleCameraController* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void VehicleCameras::remove(VehicleCameraController* c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

void VehicleCameras::addWork(WorkCamera* c) {
    if (std::find(work_.begin(), work_.end(), c) == work_.end()) work_.push_back(c);
}

void VehicleCameras::removeWork(WorkCamera* c) {
    work_.erase(std::remove(work_.begin(), work_.end(), c), work_.end());
}

void VehicleCameras::afterLateUpdate() {
    // Real time: the camera settles even while the game is frozen behind a dialog.
    float dt = Time::unscaledDeltaTime();
    // Placing a camera may add or remove others, so the loop walks a copy and looks each pointer
    // up in the live list before touching it. One added meanwhile waits for the next frame.
    auto list = cameras_;
    for (VehicleCameraController* c : list)
        if (std::find(cameras_.begin(), cameras_.end(), c) != cameras_.end() &&
            c->isActiveAndEnabled())
            c->place(dt);
    auto work = work_;
    for (WorkCamera* c : work)
        if (std::find(work_.begin(), work_.end(), c) != work_.end() && c->isActiveAndEnabled())
            c->place(dt);
}

}  // namespace dig
