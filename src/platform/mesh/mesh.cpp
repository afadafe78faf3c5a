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
    // Already one vertex per corner (what the mesh builder makes): only the normals change, so
    // a big terrain is neither copied nor allocated again.
    bool perCorner = indices.size() == positions.size() && indices.size() % 3 == 0;
    for (size_t i = 0; perCorner && i < indices.size(); ++i)
        perCorner = indices[i] == i;
    if (perCorner) {
        normals.resize(positions.size());
        if (colors.size() < positions.size()) colors.resize(positions.size(), Color{});
        for (size_t t = 0; t < positions.size(); t += 3) {
            const Vec3 &a = positions[t], &b = positions[t + 1], &c = positions[t + 2];
            // Clockwise front faces in this left-handed world.
            Vec3 n = normalize(cross(b - a, c - a));
            normals[t] = normals[t + 1] = normals[t + 2] = n;
        }
        computeBounds();
        return;
    }
    Mesh flat;
    // One vertex per corner: sized once, so a big terrain is not copied over while it grows.
    flat.positions.reserve(indices.size());
    flat.normals.reserve(indices.size());
    flat.colors.reserve(indices.size());
    flat.indices.reserve(indices.size());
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
