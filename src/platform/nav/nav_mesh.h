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
    // Agents' meshes cover the ground this far round where they stand and where they go, not
    // the whole level: a quarry's worth of Recast costs a third of a second, a walker's yard a
    // few milliseconds.
    float areaMargin = 30;  // m
};

// A stretch of ground, across (x) and along (z); y is not bounded. Empty as made.
struct NavArea {
    float minX = 1, minZ = 1, maxX = 0, maxZ = 0;
    bool contains(Vec3 p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
    void include(Vec3 p, float margin);  // grows to hold p with `margin` round it
};

class NavMesh {
  public:
    static NavMeshSettings settings;

    static bool build();  // from the loaded scenes; false (with a log line) if nothing walkable
    // The same over `area` only (the scenery outside it is left out).
    static bool build(const NavArea& area);
    // Whether the mesh was made over the point's ground: a mesh of the whole scene covers all.
    static bool covers(Vec3 p);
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
