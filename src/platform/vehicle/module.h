#pragma once
namespace dig {
void registerVehicleModule();  // vehicle controller, pause switch, vehicle camera, excavator arm
}
