/*
 * Registers the vehicle cameras as a world subsystem and five component types under string names,
 * in one call. Each name is written out beside its type, so renaming a class does not change the
 * name it is registered under.
 */
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/vehicle/excavator_arm.h"
#include "platform/vehicle/internal/vehicle_cameras.h"
#include "platform/vehicle/module.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_pause.h"
#include "platform/vehicle/work_camera.h"

namespace dig {

void registerVehicleModule() {
    World::get().addSubsystem(&VehicleCameras::get());
    Registry::registerComponent<VehicleController>("VehicleController");
    Registry::registerComponent<VehiclePause>("VehiclePause");
    Registry::registerComponent<VehicleCameraController>("VehicleCameraController");
    Registry::registerComponent<ExcavatorArm>("ExcavatorArm");
    Registry::registerComponent<WorkCamera>("WorkCamera");
}

}  // namespace dig
