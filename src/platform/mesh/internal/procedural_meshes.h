// Registration of the procedural model families (docs/content-guide.md lists every name).
#pragma once

namespace dig {

void registerSceneryMeshes();  // terrain, road, rock, stone, wall, trees, props, markers
void registerVehicleMeshes();  // excavator/*, truck/*, crane/*, tank/*
void registerWheelMeshes();    // wheel/sector, wheel/pointer (the reward scene's wheels)

}  // namespace dig
