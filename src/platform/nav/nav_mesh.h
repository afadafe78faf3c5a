// The walkable surface of the loaded scenes as a navigation mesh, and paths over it.
//
// Built from the fixed scenery's solid colliders of the loaded scene, when its first agent looks
// for a path (rebuild with build() after moving scenery), or taken from the meshes made before.
// Surfaces are walkable where they are flat enough and belong to an object tagged "ground" or
// carrying a NavMeshSurface (or any object, when a scene marks none); every other collider stands
// in the way.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace dig {

struct NavMeshSettings {
    float cellSize = 0.3f;     // m, across
    float cellHeight = 0.2f;   // m, up
    float agentRadius = 0.5f;  // how far paths keep from walls
    float agentHeight = 2.0f;
    float maxClimb = 0.45f;  // steps an agent walks up
    float maxSlope = 40;     // degrees
};

class NavMesh {
  public:
    static NavMeshSettings settings;

    static bool build();  // from the loaded scenes; false (with a log line) if nothing walkable
    // The same scenery with the same settings is made into a mesh once: a scene met again takes
    // the mesh made before (kept in memory for the last few scenes, and in the cache folder,
    // CacheFiles, for later runs). Meshes made with Recast since start-up, meshes read back
    // from the cache folder, and forgetting the ones kept in memory (a new run, for tests).
    static long meshesBuilt();
    static long meshesLoaded();
    static void forgetKept();
    static bool built();
    static void clear();
    // The nearest point on the mesh within `range` (horizontally and vertically).
    static bool samplePosition(Vec3 p, Vec3& onMesh, float range = 4);
    // Corner points from `from` to `to` (both moved onto the mesh), `from` first. False when
    // there is no mesh or no way; a partial path ends as near as the mesh allows.
    static bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
};

}  // namespace dig
