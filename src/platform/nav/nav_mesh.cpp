// The navigation mesh on Recast (building) and Detour (paths).
//
// Sections: scene geometry | building | queries
#include "platform/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/cache_files.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_library.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"

namespace dig {

NavMeshSettings NavMesh::settings;

namespace {

// Detour's default query filter passes only polygons with some flag set, so one left at 0 can be
// neither found nor crossed.
constexpr unsigned short kWalkFlag = 1;

// The query points into the mesh, so it is freed first. Detour's free functions accept null, which
// covers a pair that use() gave up half made.
struct Built {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    ~Built() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};
std::unique_ptr<Built> g_built;
// Set together with g_area before a build is known to succeed; both mean something only while
// g_built is set, which covers() tests first.
bool g_whole = false;  // the mesh is of the whole scene, not of an area
NavArea g_area;

// Navigation data already made, by the hash of what it was made from: the last few scenes' in
// memory (a level started again), and every one in the cache folder (a later run).
constexpr size_t kKeptInMemory = 16;     // an agents' area's mesh is some kilobytes,
constexpr size_t kKeptBytes = 2u << 20;  // a whole quarry's some hundred
constexpr const char* kKind = "navigation mesh 1";
struct Kept {
    uint64_t key;
    std::vector<unsigned char> data;
};
struct Made {
    std::list<Kept> kept;  // the most recently used first
    long built = 0;
    long loaded = 0;
};
Made& made() {
    static Made m;
    return m;
}
std::string fileOf(uint64_t key) {
    char name[48];
    std::snprintf(name, sizeof name, "nav/%016llx.nav", static_cast<unsigned long long>(key));
    return name;
}
std::string stampOf(uint64_t key) {
    // Detour checks its own format's version when the data is taken in; the reference size
    // decides the layout of the rest.
    uint64_t s[2] = {key, sizeof(dtPolyRef)};
    return std::string(reinterpret_cast<const char*>(s), sizeof s);
}

// ---------------------------------------------------------------- scene geometry

struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> walkable;  // per triangle: may be walked on
    const NavArea* area = nullptr;        // triangles wholly outside it are left out

    int vert(Vec3 p) {
        verts.insert(verts.end(), {p.x, p.y, p.z});
        return static_cast<int>(verts.size() / 3 - 1);
    }
    Vec3 at(int i) const { return {verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]}; }
    // Recast wants (v1 - v0) x (v2 - v0) to point out of the solid.
    void tri(int a, int b, int c, Vec3 outwards, bool walk) {
        // Only the triangle is dropped. Its vertices stay, so indices already handed out by vert()
        // remain right.
        if (area && outside(at(a), at(b), at(c))) return;
        Vec3 n = cross(at(b) - at(a), at(c) - at(a));
        // For a floor through (0,0,0), (1,0,0), (0,0,1) the cross product is (0,-1,0); against an
        // outward (0,1,0) the dot is -1, so b and c swap and the floor faces up. Left as it was,
        // the slope test would take it for a ceiling.
        if (dot(n, outwards) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
        walkable.push_back(walk ? 1 : 0);
    }
    bool outside(Vec3 a, Vec3 b, Vec3 c) const {
        // Compares bounding rectangles, so a triangle reaching across the area is kept even with
        // no corner inside it, and so is one that just touches the border.
        return std::max({a.x, b.x, c.x}) < area->minX || std::min({a.x, b.x, c.x}) > area->maxX ||
               std::max({a.z, b.z, c.z}) < area->minZ || std::min({a.z, b.z, c.z}) > area->maxZ;
    }
};

bool onAgent(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<NavMeshAgent>()) return true;
    return false;
}

// Marking a parent marks everything below it; the slope still decides in buildOver().
bool marksWalkable(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (g.compareTag("ground") || g.getComponent<NavMeshSurface>()) return true;
    }
    return false;
}

// A box in the collider's local space (centre, size), as twelve triangles.
void addBox(Soup& s, const Mat4& m, Vec3 centre, Vec3 size, bool walk) {
    int first = static_cast<int>(s.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: bit 0 is x, bit 1 y, bit 2 z, so i = 5 gives (0.5,
        // -0.5, 0.5). The faces table counts on this numbering.
        Vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        s.vert(m.transformPoint(centre + scale(c, size)));
    }
    Vec3 mid = m.transformPoint(centre);
    // Each row goes round the edge of one face, so a-b-c and a-c-d split it without overlap. The
    // winding differs between rows; tri() settles it from the outward direction.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (auto& f : faces) {
        int a = first + f[0], b = first + f[1], c = first + f[2], d = first + f[3];
        Vec3 out = (s.at(a) + s.at(b) + s.at(c) + s.at(d)) * 0.25f - mid;
        s.tri(a, b, c, out, walk);
        s.tri(a, c, d, out, walk);
    }
}

// A fixed collider the mesh is made from, with what is read of it once.
struct Part {
    ColliderShape shape;
    Mat4 matrix;
    bool walk = false;
    std::shared_ptr<const Mesh> mesh;  // the mesh kinds'
};

// Each mesh's content hash, worked out once while the mesh lives (the mesh library hands out
// the same terrain again and again).
uint64_t meshHash(const std::shared_ptr<const Mesh>& mesh) {
    struct Seen {
        std::weak_ptr<const Mesh> mesh;
        uint64_t hash;
    };
    static std::unordered_map<const Mesh*, Seen> seen;
    auto it = seen.find(mesh.get());
    // An address can be used again after its mesh dies, so an entry counts only if its weak
    // pointer still leads to this very mesh. The hash is not taken again while the mesh lives, so
    // its contents must not change after the first call.
    if (it != seen.end() && it->second.mesh.lock() == mesh) return it->second.hash;
    uint64_t h = CacheFiles::kHashStart;
    h = CacheFiles::hash(h, mesh->positions.data(), mesh->positions.size() * sizeof(Vec3));
    // Normals count because addPart() turns each triangle by them: the same positions with other
    // normals could give other ground.
    h = CacheFiles::hash(h, mesh->normals.data(), mesh->normals.size() * sizeof(Vec3));
    h = CacheFiles::hash(h, mesh->indices.data(), mesh->indices.size() * sizeof(uint32_t));
    if (seen.size() > 64)
        for (auto e = seen.begin(); e != seen.end();)
            e = e->second.mesh.expired() ? seen.erase(e) : std::next(e);
    seen[mesh.get()] = {mesh, h};
    return h;
}

// What the mesh is made from, as one hash: every part's kind, size, place and walkability,
// its mesh's content, and the settings. The same scenery gives the same mesh.
uint64_t keyOf(const std::vector<Part>& parts, const NavMeshSettings& st, const NavArea* area) {
    uint64_t h = CacheFiles::kHashStart;
    // The whole scene and an area can have the same parts, so the area goes in first to tell their
    // meshes apart.
    if (area) h = CacheFiles::hash(h, area, sizeof *area);
    for (const Part& p : parts) {
        const ColliderShape& d = p.shape;
        // Hashed as raw bytes, so none may be left unset. The fields make 120 bytes (8 + 32 + 64 +
        // 8 + 8), with pad filling the tail after walk and {} zeroing it; a new field must not
        // open a hidden gap.
        struct {
            int32_t kind, direction;
            float center[3], size[3], radius, height;
            float matrix[16];
            uint64_t mesh;
            uint8_t walk, pad[7];
        } r{};
        r.kind = static_cast<int32_t>(d.kind);
        r.direction = d.direction;
        for (int i = 0; i < 3; ++i) {
            r.center[i] = d.center[i];
            r.size[i] = d.size[i];
        }
        r.radius = d.radius;
        r.height = d.height;
        std::memcpy(r.matrix, p.matrix.m, sizeof r.matrix);
        r.mesh = p.mesh ? meshHash(p.mesh) : 0;
        r.walk = p.walk ? 1 : 0;
        h = CacheFiles::hash(h, &r, sizeof r);
    }
    return CacheFiles::hash(h, &st, sizeof st);
}

void addPart(Soup& s, const Part& part) {
    const Mat4& m = part.matrix;
    bool walk = part.walk;
    const ColliderShape& d = part.shape;
    switch (d.kind) {
        case ColliderShape::Kind::Box:
            addBox(s, m, d.center, d.size, walk);
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere stands in as the cube that holds it, so its top counts as flat and its
            // corners block too.
            addBox(s, m, d.center, Vec3::one() * (2 * d.radius), walk);
            break;
        case ColliderShape::Kind::Capsule: {
            Vec3 size = Vec3::one() * (2 * d.radius);
            // Radius 0.5, height 2 and direction 1 give a box of (1, 2, 1); a height of 0.6 is
            // raised to 1, the length of the two caps. The clamp keeps the index inside the
            // vector.
            size[std::clamp(d.direction, 0, 2)] = std::max(d.height, 2 * d.radius);
            addBox(s, m, d.center, size, walk);
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh: {
            const std::shared_ptr<const Mesh>& mesh = part.mesh;
            if (!mesh) return;
            // Mesh indices count from the mesh's own first vertex: with 8 vertices already there
            // from a box, mesh index 2 becomes 10.
            int first = static_cast<int>(s.verts.size() / 3);
            s.verts.reserve(s.verts.size() + 3 * mesh->positions.size());
            s.tris.reserve(s.tris.size() + mesh->indices.size());
            s.walkable.reserve(s.walkable.size() + mesh->indices.size() / 3);
            for (const Vec3& p : mesh->positions)
                s.vert(m.transformPoint(p));
            bool normals = mesh->normals.size() == mesh->positions.size();
            for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], cc = mesh->indices[i + 2];
                // Only the sign against the triangle's own normal matters, so the three normals
                // are summed and not normalised. Without one normal per vertex the triangle is
                // taken to face up.
                Vec3 out = normals ? m.transformDirection(mesh->normals[a] + mesh->normals[b] +
                                                          mesh->normals[cc])
                                   : Vec3::up();
                s.tri(first + static_cast<int>(a), first + static_cast<int>(b),
                      first + static_cast<int>(cc), out, walk);
            }
            break;
        }
    }
}

Part partOf(const Collider& c) {
    Part p;
    p.shape = c.shape();
    p.matrix = c.transform().localToWorldMatrix();
    p.walk = marksWalkable(c.gameObject());
    // A shape brings its mesh data along or names a library mesh. With neither, the pointer stays
    // null: keyOf() hashes 0 for it and addPart() adds nothing.
    if (p.shape.kind == ColliderShape::Kind::ConvexMesh ||
        p.shape.kind == ColliderShape::Kind::TriangleMesh)
        p.mesh = p.shape.meshData
                     ? p.shape.meshData
                     : (p.shape.mesh.empty() ? nullptr : MeshLibrary::get(p.shape.mesh));
    return p;
}

}  // namespace

// ---------------------------------------------------------------- building

namespace {

// Makes the mesh and its query from Detour data (copied: the mesh owns and frees its own).
bool use(const std::vector<unsigned char>& data) {
    // DT_TILE_FREE_DATA hands this block to the mesh, which frees it through Detour's allocator,
    // so it must come from dtAlloc() and cannot be the vector's memory.
    auto* own = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!own) return false;
    std::memcpy(own, data.data(), data.size());
    auto b = std::make_unique<Built>();
    b->mesh = dtAllocNavMesh();
    if (dtStatusFailed(b->mesh->init(own, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        // A failed init() has not taken the block over, so it is freed here; once init() succeeds
        // the mesh frees it.
        dtFree(own);
        return false;
    }
    b->query = dtAllocNavMeshQuery();
    if (dtStatusFailed(b->query->init(b->mesh, 4096))) return false;
    g_built = std::move(b);
    return true;
}

void keep(uint64_t key, std::vector<unsigned char> data) {
    auto& kept = made().kept;
    kept.push_front({key, std::move(data)});
    size_t bytes = 0;
    for (const Kept& k : kept)
        bytes += k.data.size();
    // Drops the least recently used from the back until both limits hold, but never the newest,
    // even if it is over 2 MiB alone. With 1.5 MiB kept and 1 MiB put in front, the sum of 2.5
    // sends the older one out.
    while (kept.size() > 1 && (kept.size() > kKeptInMemory || bytes > kKeptBytes)) {
        bytes -= kept.back().data.size();
        kept.pop_back();
    }
}

// The mesh made before from the same scenery: from memory, else from the cache folder.
bool takeMade(uint64_t key) {
    auto& kept = made().kept;
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->key == key && use(it->data)) {
            kept.splice(kept.begin(), kept, it);
            return true;
        }
    auto body = CacheFiles::read(fileOf(key), kKind, stampOf(key));
    if (!body) return false;
    // A file Detour refuses does not fail the build: false sends buildOver() on to make the mesh,
    // and success there writes the same file name again.
    if (!use(*body)) {
        Log::error("NavMesh: the kept mesh " + CacheFiles::dir() + "/" + fileOf(key) +
                   " does not load: making it anew");
        return false;
    }
    ++made().loaded;
    keep(key, std::move(*body));
    return true;
}

}  // namespace

long NavMesh::meshesBuilt() {
    return made().built;
}
long NavMesh::meshesLoaded() {
    return made().loaded;
}
void NavMesh::forgetKept() {
    made().kept.clear();
}

bool NavMesh::built() {
    return g_built != nullptr;
}
void NavMesh::clear() {
    g_built.reset();
}
bool NavMesh::covers(Vec3 p) {
    return g_built && (g_whole || g_area.contains(p));
}

void NavArea::include(Vec3 p, float margin) {
    // Without this the 1 and 0 of an empty area would pull in ground near the origin. With p at x
    // 10, z 20 and margin 30, the first call gives x -20 to 40 and z -10 to 50; a second at x 60
    // stretches x to 90.
    if (minX > maxX || minZ > maxZ) {  // empty: starts at the point
        minX = maxX = p.x;
        minZ = maxZ = p.z;
    }
    minX = std::min(minX, p.x - margin);
    maxX = std::max(maxX, p.x + margin);
    minZ = std::min(minZ, p.z - margin);
    maxZ = std::max(maxZ, p.z + margin);
}

namespace {
bool buildOver(const NavArea* area);
}

bool NavMesh::build() {
    return buildOver(nullptr);
}
bool NavMesh::build(const NavArea& area) {
    return buildOver(&area);
}

namespace {
bool buildOver(const NavArea* area) {
    const NavMeshSettings& st = NavMesh::settings;
    // The old mesh goes first, so a build that fails leaves none, and covers() and findPath() then
    // give false rather than answers about earlier scenery.
    g_built.reset();
    g_whole = area == nullptr;
    if (area) g_area = *area;
    std::vector<Part> parts;
    for (Collider* c : Physics::colliders()) {
        // Only what blocks and stays put may shape the mesh; a collider attached to a rigidbody
        // may move away from the place recorded here.
        if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
        if (onAgent(c->gameObject())) continue;  // agents do not stand in their own way
        parts.push_back(partOf(*c));
    }
    // The same scenery with the same settings gives the same mesh: take it if it was made.
    uint64_t key = keyOf(parts, st, area);
    if (takeMade(key)) return true;

    Soup soup;
    soup.area = area;
    for (const Part& p : parts)
        addPart(soup, p);
    if (soup.tris.empty()) {
        Log::error("NavMesh: the scene has no fixed colliders to walk on");
        return false;
    }
    // A scene that marks no ground lets agents walk on anything flat enough.
    if (std::none_of(soup.walkable.begin(), soup.walkable.end(), [](unsigned char w) { return w; }))
        std::fill(soup.walkable.begin(), soup.walkable.end(), 1);

    rcConfig cfg{};
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.maxSlope;
    // The settings are in metres, Recast counts cells, and the rounding keeps to the careful side.
    // With the defaults, height 2.0 / 0.2 is 10 cells, climb 0.45 / 0.2 = 2.25 goes down to 2 (0.4
    // m), and radius 0.5 / 0.3 = 1.67 goes up to 2 (0.6 m).
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(st.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells: at 0.3 m, 64 cells are 5.76 square metres, and islands smaller than that
    // may be dropped. Regions under 400 cells (36 square metres) are merged into neighbours where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    int nv = static_cast<int>(soup.verts.size() / 3);
    int nt = static_cast<int>(soup.tris.size() / 3);
    rcCalcBounds(soup.verts.data(), nv, cfg.bmin, cfg.bmax);
    if (area) {  // the ground outside the area is not wanted (its vertices are still there)
        // Only x and z are narrowed: scenery from -200 to 200 with an area from -20 to 40 leaves a
        // grid from -20 to 40. The height still spans all the vertices.
        cfg.bmin[0] = std::max(cfg.bmin[0], area->minX);
        cfg.bmin[2] = std::max(cfg.bmin[2], area->minZ);
        cfg.bmax[0] = std::min(cfg.bmax[0], area->maxX);
        cfg.bmax[2] = std::min(cfg.bmax[2], area->maxZ);
        if (cfg.bmin[0] >= cfg.bmax[0] || cfg.bmin[2] >= cfg.bmax[2]) {
            Log::error("NavMesh: the agents' area holds no scenery");
            return false;
        }
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Very large levels get coarser cells rather than a huge grid.
    while (static_cast<long>(cfg.width) * cfg.height > 1500L * 1500L) {
        // Each pass divides the cell count by about 2.25. A level 600 m square at 0.3 m makes 2000
        // x 2000 = 4,000,000 cells, over the 2,250,000 allowed; at 0.45 m it makes about 1,780,000
        // and the loop ends. Values derived from the cell size must follow it; height and climb
        // depend on the unchanged cell height.
        cfg.cs *= 1.5f;
        cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
        cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
        cfg.detailSampleDist = cfg.cs * 6;
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    }

    rcContext ctx(false);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    {
        // Walkable by slope, and only where the scene says ground.
        std::vector<unsigned char> slope(static_cast<size_t>(nt), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv,
                                soup.tris.data(), nt, slope.data());
        // A triangle failing either test still goes into the height field, as an obstacle without
        // a walkable top.
        for (size_t i = 0; i < areas.size(); ++i)
            areas[i] = soup.walkable[i] && slope[i] ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }
    // Frees the Recast stages on every way out, so each failed step below can simply return.
    struct Owned {
        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcContourSet* cset = rcAllocContourSet();
        rcPolyMesh* pmesh = rcAllocPolyMesh();
        rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
        ~Owned() {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } o;
    auto fail = [](const char* stage) {
        Log::error(std::string("NavMesh: building failed at ") + stage);
        return false;
    };
    if (!rcCreateHeightfield(&ctx, *o.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return fail("the height field");
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), areas.data(), nt,
                              *o.hf, cfg.walkableClimb))
        return fail("rasterising");
    // The filters work on the height field's spans, so they run after rasterising and before the
    // compact field is made. The first lets agents step over low obstacles; the others remove
    // ledges and places too low to stand in.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.hf);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf, *o.chf))
        return fail("the compact height field");
    // Draws the walkable edge back by the agent's radius, so paths can treat the agent as a point.
    // It must come before the distance field and regions, which are made from what it leaves.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) return fail("erosion");
    if (!rcBuildDistanceField(&ctx, *o.chf)) return fail("the distance field");
    if (!rcBuildRegions(&ctx, *o.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions");
    if (!rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset))
        return fail("contours");
    if (!rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *o.dmesh))
        return fail("the detail mesh");
    if (o.pmesh->npolys == 0) {
        Log::error("NavMesh: nothing in the scene is walkable");
        return false;
    }
    for (int i = 0; i < o.pmesh->npolys; ++i)
        o.pmesh->flags[i] = o.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = o.pmesh->verts;
    p.vertCount = o.pmesh->nverts;
    p.polys = o.pmesh->polys;
    p.polyAreas = o.pmesh->areas;
    p.polyFlags = o.pmesh->flags;
    p.polyCount = o.pmesh->npolys;
    p.nvp = o.pmesh->nvp;
    p.detailMeshes = o.dmesh->meshes;
    p.detailVerts = o.dmesh->verts;
    p.detailVertsCount = o.dmesh->nverts;
    p.detailTris = o.dmesh->tris;
    p.detailTriCount = o.dmesh->ntris;
    // Detour takes these three in metres, unlike the cell counts in cfg.
    p.walkableHeight = st.agentHeight;
    p.walkableRadius = st.agentRadius;
    p.walkableClimb = st.maxClimb;
    rcVcopy(p.bmin, o.pmesh->bmin);
    rcVcopy(p.bmax, o.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("the Detour data");
    ++made().built;
    // The data came from Detour's allocator and goes back through dtFree(). The copy then serves
    // use(), the cache file and, last because the move empties it, keep().
    std::vector<unsigned char> copy(data, data + size);
    dtFree(data);
    if (!use(copy)) return fail("the Detour mesh");
    CacheFiles::write(fileOf(key), kKind, stampOf(key), copy.data(), copy.size());
    keep(key, std::move(copy));
    return true;
}
}  // namespace

// ---------------------------------------------------------------- queries

namespace {
bool nearestPoly(Vec3 p, float range, dtPolyRef& ref, float* onMesh) {
    if (!g_built) return false;
    dtQueryFilter filter;
    const float at[3] = {p.x, p.y, p.z};
    const float ext[3] = {range, range, range};
    ref = 0;
    // Finding nothing in range still counts as success in Detour, with ref at 0, so both are
    // checked. range is half the search box: 4 looks 4 m to each side, up and down.
    if (dtStatusFailed(g_built->query->findNearestPoly(at, ext, &filter, &ref, onMesh)))
        return false;
    return ref != 0;
}
}  // namespace

bool NavMesh::samplePosition(Vec3 p, Vec3& onMesh, float range) {
    dtPolyRef ref;
    float q[3];
    if (!nearestPoly(p, range, ref, q)) return false;
    onMesh = {q[0], q[1], q[2]};
    return true;
}

bool NavMesh::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    corners.clear();
    dtPolyRef start, end;
    float a[3], b[3];
    // The goal is looked for 8 m round, the start only 4, so a target some way off the mesh can
    // still get a path. Having no mesh also ends here, before g_built is used below.
    if (!nearestPoly(from, 4, start, a) || !nearestPoly(to, 8, end, b)) return false;
    dtQueryFilter filter;
    constexpr int kMax = 512;
    dtPolyRef polys[kMax];
    int n = 0;
    if (dtStatusFailed(g_built->query->findPath(start, end, a, b, &filter, polys, &n, kMax)) ||
        n == 0)
        return false;
    float target[3] = {b[0], b[1], b[2]};
    // When the goal cannot be reached, the chain stops at another polygon. Aiming at b would then
    // put the last corner outside it, so the target moves to that polygon's point nearest b.
    if (polys[n - 1] != end)  // partial: as near as the mesh allows
        g_built->query->closestPointOnPoly(polys[n - 1], b, target, nullptr);
    float pts[kMax * 3];
    int count = 0;
    // Turns the chain of polygons into the corners where the way bends, at most 512 of them.
    if (dtStatusFailed(g_built->query->findStraightPath(a, target, polys, n, pts, nullptr, nullptr,
                                                        &count, kMax)))
        return false;
    for (int i = 0; i < count; ++i)
        corners.push_back({pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]});
    return !corners.empty();
}

}  // namespace dig
