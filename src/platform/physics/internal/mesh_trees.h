// Triangle-mesh shapes of fixed scenery (the terrain, quarry walls) and their collision trees
// (internal to the physics world). Building a tree is most of the cost of placing a terrain, so
// each distinct set of triangles gets its tree once: every later collider with the same
// triangles, in this scene or a later one, takes the same tree. Trees no collider uses are kept
// for a few more terrains (a level started again, or the next one tried), then let go. With a
// cache folder set (CacheFiles), a new tree is also kept there and a later run reads it back.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/mesh/mesh.h"

namespace dig::detail {

// What a triangle-mesh shape reads, kept beside it for as long as it lives.
struct MeshTriangles {
    std::shared_ptr<const Mesh> mesh;  // its indices, and its positions when not scaled
    std::vector<Vec3> scaled;          // the positions times the collider's scale otherwise
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::shared_ptr<btOptimizedBvh> tree;
};

// The shape of a mesh's triangles at this scale, with its tree (built now, or shared).
std::unique_ptr<btBvhTriangleMeshShape> meshShape(const std::shared_ptr<const Mesh>& mesh,
                                                  Vec3 scale, MeshTriangles& keep);

// Trees built since start-up (a tree taken from the cache does not count).
long meshTreesBuilt();
// Trees read back from the cache folder, and forgetting the trees held in memory.
long meshTreesLoaded();
void forgetMeshTrees();

}  // namespace dig::detail
