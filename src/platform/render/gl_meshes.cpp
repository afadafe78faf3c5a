/*
 * Keeps a GPU copy of each mesh and draws lists of items with instancing. draw groups the items by
 * mesh, writes 30 floats per item into one stream buffer in group order, and then points the
 * instance attributes at the part each draw needs. gpu uploads a mesh at its first use and cuts a
 * large one into tiles, which draw tests against the frustum. A weak pointer to the mesh tells
 * when its copy can go. The GL context must be current throughout, also in the destructor.
 */
#include "platform/render/internal/gl_meshes.h"

#include <algorithm>
#include <cmath>

namespace dig {
namespace {

// Per instance: model matrix (16), normal matrix (9), colour (4), unlit (1); all floats.
constexpr size_t kInstanceFloats = 30;
constexpr GLsizei kInstanceBytes = kInstanceFloats * sizeof(float);
constexpr GLuint kFirstInstanceAttribute = 3;

float axis(Vec3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

void appendInstance(std::vector<float>& out, const DrawItem& d) {
    out.insert(out.end(), d.model.m, d.model.m + 16);
    // Normals go through the inverse transpose, so that stretched objects keep them square.
    Mat4 inv = d.model.inverse();
    // Row c of the inverse is column c of its transpose, so the nine floats go out column by
    // column. A model scaled by (2, 1, 1) gives the diagonal 0.5, 1, 1.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.push_back(inv.at(c, r));
    out.insert(out.end(), {d.color.r, d.color.g, d.color.b, d.color.a, d.unlit ? 1.0f : 0.0f});
}

// The triple product of the axes is the determinant, which is negative when an odd number of axes
// is flipped, as with a scale of (-1, 1, 1).
bool mirrored(const Mat4& m) {
    Vec3 x{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, y{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        z{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    return dot(cross(x, y), z) < 0;
}

// Sorts the triangles of a large mesh into a grid of tiles over its two widest axes, in a
// snake order so that neighbouring tiles sit next to each other in the index buffer (tiles in
// view one after another go out as one draw).
std::vector<uint32_t> cutIntoTiles(const Mesh& m, std::vector<std::pair<GLsizei, GLsizei>>& ranges,
                                   std::vector<std::pair<Vec3, Vec3>>& bounds) {
    size_t tris = m.triangleCount();
    Vec3 ext = m.boundsMax - m.boundsMin;
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int a, int b) { return axis(ext, a) > axis(ext, b); });
    const int a0 = order[0], a1 = order[1];
    // Aims at about 1024 triangles per tile, with 2 to 16 cells a side: 20000 triangles give
    // sqrt(19.5) = 4.4, so n is 5 and the grid has 25 cells.
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(tris / 1024.0))), 2, 16);
    std::vector<std::vector<uint32_t>> buckets(static_cast<size_t>(n * n));
    auto cellOf = [&](float v, int a) {
        float span = axis(ext, a);
        // A value on the upper border would give cell n, which the clamp brings back to n - 1. An
        // axis without extent puts everything in cell 0.
        int c = span > 0 ? static_cast<int>((v - axis(m.boundsMin, a)) / span * n) : 0;
        return std::clamp(c, 0, n - 1);
    };
    for (size_t t = 0; t < tris; ++t) {
        const uint32_t* ix = &m.indices[t * 3];
        Vec3 c = (m.positions[ix[0]] + m.positions[ix[1]] + m.positions[ix[2]]) / 3.0f;
        int u = cellOf(axis(c, a0), a0), v = cellOf(axis(c, a1), a1);
        // With n = 5, row 0 ends with column 4 in slot 4, and the reversed row 1 puts its column 4
        // in slot 5.
        if (v % 2 == 1) u = n - 1 - u;
        buckets[static_cast<size_t>(v * n + u)].insert(
            buckets[static_cast<size_t>(v * n + u)].end(), ix, ix + 3);
    }
    std::vector<uint32_t> out;
    out.reserve(m.indices.size());
    for (const auto& b : buckets) {
        if (b.empty()) continue;
        // The box comes from the vertices and not from the cell, since a triangle sorted by its
        // centre can reach over the cell's border.
        Vec3 lo = m.positions[b[0]], hi = lo;
        for (uint32_t i : b) {
            Vec3 p = m.positions[i];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        // Counted in indices, not bytes. Empty cells are skipped, so each range starts where the
        // one before it ended, which draw needs for joining tiles.
        ranges.emplace_back(static_cast<GLsizei>(out.size()), static_cast<GLsizei>(b.size()));
        bounds.emplace_back(lo, hi);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

}  // namespace

GlMeshes::GlMeshes() {
    glGenBuffers(1, &instanceVbo_);
}

GlMeshes::~GlMeshes() {
    for (auto& [k, g] : meshes_)
        free(g);
    glDeleteBuffers(1, &instanceVbo_);
}

void GlMeshes::free(Gpu& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
}

GlMeshes::Gpu& GlMeshes::gpu(const std::shared_ptr<const Mesh>& m) {
    auto it = meshes_.find(m.get());
    if (it != meshes_.end()) {
        // A new mesh can get the address of a deleted one; the expired pointer shows that the
        // entry belonged to the old mesh. While a mesh lives, its copy is not uploaded again.
        if (!it->second.source.expired()) return it->second;
        free(it->second);
        meshes_.erase(it);
    }
    Gpu g;
    g.source = m;
    std::vector<float> data;
    data.reserve(m->positions.size() * 10);
    for (size_t i = 0; i < m->positions.size(); ++i) {
        // Missing normals point up and missing colours take the default, so a vertex has ten
        // floats: 40 bytes, with the normal at 12 and the colour at 24.
        Vec3 p = m->positions[i], n = i < m->normals.size() ? m->normals[i] : Vec3::up();
        Color c = i < m->colors.size() ? m->colors[i] : Color{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    std::vector<uint32_t> tiled;
    if (m->triangleCount() > kTileAbove) {
        std::vector<std::pair<GLsizei, GLsizei>> ranges;
        std::vector<std::pair<Vec3, Vec3>> bounds;
        tiled = cutIntoTiles(*m, ranges, bounds);
        for (size_t i = 0; i < ranges.size(); ++i)
            g.tiles.push_back({ranges[i].first, ranges[i].second,
                               (bounds[i].first + bounds[i].second) * 0.5f,
                               length(bounds[i].second - bounds[i].first) * 0.5f});
    }
    // Measured in the mesh's own units; draw multiplies by the model's scale, so one value serves
    // instances of different sizes.
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3)
        for (size_t k = 0; k < 3; ++k)
            g.longestEdge =
                std::max(g.longestEdge, distance(m->positions[m->indices[t + k]],
                                                 m->positions[m->indices[t + (k + 1) % 3]]));
    const std::vector<uint32_t>& indices = g.tiles.empty() ? m->indices : tiled;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that later index buffer binds do not change the one this vertex array has
    // recorded.
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(indices.size());
    return meshes_.emplace(m.get(), std::move(g)).first->second;
}

// Points the instance attributes of the bound vertex array at one instance of the stream.
void GlMeshes::pointInstances(size_t firstInstance) {
    // Core GL 3.3 and GLES 3.0 have no base-instance draw, so the start goes into the pointers:
    // the colour of instance 2 lies at (2 * 30 + 25) * 4 = 340 bytes. The buffer is bound first
    // because each pointer records the bound one.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    auto at = [&](size_t floatOffset) {
        return reinterpret_cast<void*>((firstInstance * kInstanceFloats + floatOffset) *
                                       sizeof(float));
    };
    const GLuint a = kFirstInstanceAttribute;
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(a + c, 4, GL_FLOAT, GL_FALSE, kInstanceBytes, at(c * 4));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(a + 4 + c, 3, GL_FLOAT, GL_FALSE, kInstanceBytes, at(16 + c * 3));
    glVertexAttribPointer(a + 7, 4, GL_FLOAT, GL_FALSE, kInstanceBytes, at(25));
    glVertexAttribPointer(a + 8, 1, GL_FLOAT, GL_FALSE, kInstanceBytes, at(29));
}

void GlMeshes::draw(const std::vector<DrawItem>& items, const Frustum& frustum, Pass pass,
                    RenderStats& stats, GlProgram* const* programs) {
    if (items.empty()) return;
    groups_.clear();
    auto large = [&](const DrawItem& d) {
        // Without programs no item counts as large, and the program the caller has bound stays in
        // use.
        return programs && gpu(d.mesh).longestEdge * maxScale(d.model) > kLargeFace;
    };
    if (pass == Pass::SeeThrough) {
        // Blending depends on the order, so only neighbours share a group: meshes A A B A make
        // three groups here, but two in the other branch if their flags agree.
        for (const DrawItem& d : items) {
            bool big = large(d);
            if (groups_.empty() || groups_.back().mesh != d.mesh.get() ||
                groups_.back().largeFaces != big)
                groups_.push_back({d.mesh.get(), false, big, {}});
            groups_.back().items.push_back(&d);
        }
    } else {
        // In the order each mesh first comes, so the scene's order holds between meshes.
        std::unordered_map<const Mesh*, size_t> index[2][2];
        for (const DrawItem& d : items) {
            // Winding and program hold for a whole draw call, so mirrored items and large faces
            // need groups of their own.
            bool flip = pass == Pass::Opaque && mirrored(d.model), big = large(d);
            auto [it, added] = index[flip][big].emplace(d.mesh.get(), groups_.size());
            if (added) groups_.push_back({d.mesh.get(), flip, big, {}});
            groups_[it->second].items.push_back(&d);
        }
    }
    instances_.clear();
    for (const Group& g : groups_)
        for (const DrawItem* d : g.items)
            appendInstance(instances_, *d);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);

    const bool counted = pass != Pass::ShadowDepth;
    size_t first = 0;
    int inUse = -1;
    for (const Group& group : groups_) {
        if (programs && inUse != static_cast<int>(group.largeFaces)) {
            inUse = group.largeFaces ? 1 : 0;
            programs[inUse]->use();
        }
        Gpu& g = gpu(group.items[0]->mesh);
        glBindVertexArray(g.vao);
        // The world is left-handed and the view flips z, so front faces arrive clockwise.
        if (pass != Pass::ShadowDepth) glFrontFace(group.mirrored ? GL_CCW : GL_CW);
        const auto n = static_cast<GLsizei>(group.items.size());
        if (g.tiles.empty()) {
            pointInstances(first);
            glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, n);
            ++stats.drawCalls;
            if (counted) stats.triangles += static_cast<long>(g.count / 3) * n;
        } else {
            // Instances of a tiled mesh are drawn one at a time, because different tiles are in
            // view for each.
            for (GLsizei i = 0; i < n; ++i) {
                pointInstances(first + static_cast<size_t>(i));
                const Mat4& model = group.items[static_cast<size_t>(i)]->model;
                float scale = maxScale(model);
                GLsizei runFirst = 0, runCount = 0;
                auto flush = [&] {
                    if (runCount == 0) return;
                    glDrawElementsInstanced(
                        GL_TRIANGLES, runCount, GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(static_cast<uintptr_t>(runFirst) * 4), 1);
                    ++stats.drawCalls;
                    if (counted) stats.triangles += runCount / 3;
                    runCount = 0;
                };
                for (const Tile& t : g.tiles) {
                    // The radius grows by the largest axis scale, so that the sphere still covers
                    // the tile of an unevenly stretched model.
                    if (!frustum.sphereVisible(model.transformPoint(t.center), t.radius * scale))
                        continue;
                    // Visible tiles at 0 and 300 with 300 indices each join into one draw of 600.
                    // If the next visible one starts at 900, the run is sent first, so the culled
                    // tile at 600 stays out.
                    if (runCount > 0 && runFirst + runCount != t.first) flush();
                    if (runCount == 0) runFirst = t.first;
                    runCount += t.count;
                }
                flush();
            }
        }
        if (counted) stats.meshesDrawn += n;
        first += group.items.size();
    }
    // The shadow pass does not set the winding itself, so a mirrored group must not leave its own
    // behind.
    glFrontFace(GL_CW);
}

// The copy of a deleted mesh stays on the GPU until this runs or a new mesh at the same address
// replaces it.
void GlMeshes::releaseUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace dig
