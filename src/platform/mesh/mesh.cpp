#include "platform/mesh/mesh.h"

#include <algorithm>

namespace dig {

void Mesh::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = {};
        return;
    }
    boundsMin = boundsMax = positions[0];
    for (const Vec3& p : positions) {
        boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y),
                     std::min(boundsMin.z, p.z)};
        boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y),
                     std::max(boundsMax.z, p.z)};
    }
}

void Mesh::computeFlatNormals() {
    Mesh flat;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vec3 a = positions[indices[t]], b = positions[indices[t + 1]],
             c = positions[indices[t + 2]];
        // Clockwise front faces in this left-handed world.
        Vec3 n = normalize(cross(b - a, c - a));
        for (int k = 0; k < 3; ++k) {
            uint32_t src = indices[t + static_cast<size_t>(k)];
            flat.positions.push_back(positions[src]);
            flat.normals.push_back(n);
            flat.colors.push_back(src < colors.size() ? colors[src] : Color{});
            flat.indices.push_back(static_cast<uint32_t>(flat.positions.size() - 1));
        }
    }
    positions = std::move(flat.positions);
    normals = std::move(flat.normals);
    colors = std::move(flat.colors);
    indices = std::move(flat.indices);
    computeBounds();
}

}  // namespace dig
