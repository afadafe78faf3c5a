// The basic shapes every scene can use.
#include <cmath>

#include "platform/mesh/mesh_library.h"

namespace dig {
namespace {

void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // a-b-c-d clockwise seen from the front.
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (Vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.colors.push_back(Color{});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

Mesh box() {
    Mesh m;
    const float h = 0.5f;
    Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                 {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    addQuad(m, p[0], p[3], p[2], p[1]);  // front (-z)
    addQuad(m, p[5], p[6], p[7], p[4]);  // back (+z)
    addQuad(m, p[4], p[7], p[3], p[0]);  // left
    addQuad(m, p[1], p[2], p[6], p[5]);  // right
    addQuad(m, p[3], p[7], p[6], p[2]);  // top
    addQuad(m, p[4], p[0], p[1], p[5]);  // bottom
    m.computeFlatNormals();
    return m;
}

Mesh sphere(int rings, int segments) {
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings, phi = v * kPi;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments, th = u * 2 * kPi;
            Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            m.positions.push_back(n * 0.5f);
            m.normals.push_back(n);
            m.colors.push_back(Color{});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = static_cast<uint32_t>(r * (segments + 1) + s),
                     b = a + static_cast<uint32_t>(segments + 1);
            for (uint32_t i : {a, a + 1, b, a + 1, b + 1, b})
                m.indices.push_back(i);
        }
    return m;
}

Mesh cylinder(int segments) {
    Mesh m;
    const float h = 0.5f, r = 0.5f;
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
        Vec3 p0{r * std::cos(a0), -h, r * std::sin(a0)}, p1{r * std::cos(a1), -h, r * std::sin(a1)};
        Vec3 q0{p0.x, h, p0.z}, q1{p1.x, h, p1.z};
        addQuad(m, p0, q0, q1, p1);
        uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (Vec3 p : {Vec3{0, h, 0}, q1, q0, Vec3{0, -h, 0}, p0, p1}) {
            m.positions.push_back(p);
            m.colors.push_back(Color{});
        }
        for (uint32_t i : {0u, 1u, 2u, 3u, 4u, 5u})
            m.indices.push_back(base + i);
    }
    m.computeFlatNormals();
    return m;
}

Mesh plane() {
    Mesh m;
    addQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    m.computeFlatNormals();
    return m;
}

Mesh quad() {
    Mesh m;
    addQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    m.computeFlatNormals();
    return m;
}

}  // namespace

void registerBasicMeshes() {
    MeshLibrary::add("box", [](const std::string&) { return box(); });
    MeshLibrary::add("sphere", [](const std::string&) { return sphere(12, 18); });
    MeshLibrary::add("cylinder", [](const std::string&) { return cylinder(16); });
    MeshLibrary::add("plane", [](const std::string&) { return plane(); });
    MeshLibrary::add("quad", [](const std::string&) { return quad(); });
}

}  // namespace dig
