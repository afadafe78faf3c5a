// Triangle meshes as the renderer draws them and physics shapes its convex colliders.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace dig {

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // one per position
    std::vector<Color> colors;      // one per position (multiplied by the renderer's colour)
    std::vector<uint32_t> indices;  // three per triangle
    Vec3 boundsMin{}, boundsMax{};

    size_t triangleCount() const { return indices.size() / 3; }
    void computeBounds();
    void computeFlatNormals();  // splits shared vertices so each face is flat (low-poly look)
};

}  // namespace dig
