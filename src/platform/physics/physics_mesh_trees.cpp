/*
 * Makes Bullet triangle shapes from meshes and shares one bounding tree between shapes whose
 * triangles are the same. meshShape points Bullet at the mesh's own arrays, or at a scaled copy,
 * measures the box, then looks for a tree by content: first in the list in memory, then on disk,
 * building one only when both fail. The shape holds raw pointers into the caller's MeshTriangles,
 * which must therefore outlive it.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <list>
#include <unordered_map>

#include "platform/engine/cache_files.h"
#include "platform/physics/internal/mesh_trees.h"
#include "platform/physics/internal/tree_files.h"

namespace dig::detail {

namespace {

// Unused trees kept for later scenes (about 0.6 MB each for a level's terrain).
constexpr size_t kKeptUnused = 4;

struct Entry {
    // A match needs the triangle count and the box as well as the hash, so a hash collision alone
    // does not hand out another mesh's tree.
    uint64_t key = 0;
    int triangles = 0;
    btVector3 lo, hi;
    std::shared_ptr<btOptimizedBvh> tree;
};

struct Cache {
    std::list<Entry> entries;  // the most recently used first
    // Meshes already hashed (the mesh library hands out the same mesh again and again).
    struct Seen {
        std::weak_ptr<const Mesh> mesh;
        Vec3 scale;
        uint64_t key;
    };
    std::unordered_map<const Mesh*, Seen> seen;
    long built = 0;
    long loaded = 0;

    uint64_t keyOf(const std::shared_ptr<const Mesh>& mesh, Vec3 scale,
                   const std::vector<Vec3>& positions) {
        // If a mesh was freed and a new one sits at its address, the old weak pointer locks to
        // null and the record is not used. There is one record per mesh, so a mesh asked for at
        // two scales in turn is hashed again at each change.
        auto it = seen.find(mesh.get());
        if (it != seen.end() && it->second.mesh.lock() == mesh && it->second.scale == scale)
            return it->second.key;
        uint64_t h = CacheFiles::kHashStart;
        h = CacheFiles::hash(h, positions.data(), positions.size() * sizeof(Vec3));
        h = CacheFiles::hash(h, mesh->indices.data(), mesh->indices.size() * sizeof(uint32_t));
        if (seen.size() > 64)
            for (auto s = seen.begin(); s != seen.end();)
                s = s->second.mesh.expired() ? seen.erase(s) : std::next(s);
        seen[mesh.get()] = {mesh, scale, h};
        return h;
    }

    void trim() {
        size_t unused = 0;
        for (auto e = entries.begin(); e != entries.end();) {
            // A count of 1 means only the cache holds the tree. The walk starts at the most
            // recently used, so of six idle trees the two oldest go.
            bool idle = e->tree.use_count() == 1;
            if (idle && ++unused > kKeptUnused)
                e = entries.erase(e);
            else
                ++e;
        }
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::unique_ptr<btBvhTriangleMeshShape> meshShape(const std::shared_ptr<const Mesh>& mesh,
                                                  Vec3 scale, MeshTriangles& keep) {
    keep = {};
    keep.mesh = mesh;
    const std::vector<Vec3>* positions = &mesh->positions;
    if (scale != Vec3{1, 1, 1}) {
        keep.scaled.reserve(mesh->positions.size());
        for (const Vec3& p : mesh->positions)
            keep.scaled.push_back(dig::scale(p, scale));
        positions = &keep.scaled;
    }
    int triangles = static_cast<int>(mesh->indices.size() / 3);
    btIndexedMesh part;
    part.m_numTriangles = triangles;
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(positions->size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions->data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    keep.array = std::make_unique<btTriangleIndexVertexArray>();
    keep.array->addIndexedMesh(part, PHY_INTEGER);
    // The box of the vertices the triangles use, as Bullet would find it (without walking every
    // triangle six times).
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    // Whole triangles only: 8 indices make 2 triangles, so 6 are read. The box starts inside out,
    // so the first vertex sets both corners.
    for (size_t i = 0; i < static_cast<size_t>(triangles) * 3; ++i) {
        const Vec3& p = (*positions)[mesh->indices[i]];
        btVector3 v(p.x, p.y, p.z);
        lo.setMin(v);
        hi.setMax(v);
    }
    // Must come before the shape is made, because its constructor takes the box from the array.
    // The false there stops it building its own tree.
    keep.array->setPremadeAabb(lo, hi);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(keep.array.get(), true, false);

    Cache& c = cache();
    uint64_t key = c.keyOf(mesh, scale, *positions);
    auto it = std::find_if(c.entries.begin(), c.entries.end(), [&](const Entry& e) {
        return e.key == key && e.triangles == triangles && e.lo == lo && e.hi == hi;
    });
    if (it != c.entries.end()) {
        c.entries.splice(c.entries.begin(), c.entries, it);
    } else {
        Entry e;
        e.key = key;
        e.triangles = triangles;
        e.lo = lo;
        e.hi = hi;
        TreeKey onDisk{key, triangles, lo, hi};
        e.tree = readTree(onDisk);
        if (e.tree) {
            ++c.loaded;
        } else {
            e.tree = std::shared_ptr<btOptimizedBvh>(new btOptimizedBvh());
            e.tree->build(keep.array.get(), true, shape->getLocalAabbMin(),
                          shape->getLocalAabbMax());
            ++c.built;
            writeTree(onDisk, *e.tree);
        }
        c.entries.push_front(std::move(e));
    }
    // Both branches leave the wanted entry at the front. Copying the pointer before trim raises
    // its count to at least 2, so this tree cannot be dropped as idle.
    keep.tree = c.entries.front().tree;
    shape->setOptimizedBvh(keep.tree.get());
    c.trim();
    return shape;
}

long meshTreesBuilt() {
    return cache().built;
}

long meshTreesLoaded() {
    return cache().loaded;
}

void forgetMeshTrees() {
    Cache& c = cache();
    // Trees still in use stay with their shapes; the cache just stops handing them out.
    c.entries.clear();
    c.seen.clear();
}

}  // namespace dig::detail
