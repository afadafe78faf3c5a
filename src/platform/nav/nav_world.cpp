#include "platform/nav/internal/nav_world.h"

#include <cmath>

#include "platform/nav/nav_mesh.h"

namespace dig {

NavWorld& NavWorld::get() {
    static NavWorld w;
    return w;
}

void NavWorld::sceneUnloading(Scene&) {
    NavMesh::clear();
    tried_ = false;
    area_ = {};
}

void NavWorld::resetWorld() {
    NavMesh::clear();
    tried_ = false;
    area_ = {};
}

bool NavWorld::ensureMesh(Vec3 from, Vec3 to) {
    if (NavMesh::covers(from) && NavMesh::covers(to)) return true;
    if (tried_) return false;
    // A mesh made by hand over the whole scene (NavMesh::build) is kept as it is.
    NavArea area = NavMesh::built() ? area_ : NavArea{};
    float margin = NavMesh::settings.areaMargin;
    area.include(from, margin);
    area.include(to, margin);
    // Whole metres, so that agents starting a little apart make the same mesh.
    area = {std::floor(area.minX), std::floor(area.minZ), std::ceil(area.maxX),
            std::ceil(area.maxZ)};
    area_ = area;
    bool ok = NavMesh::build(area);
    if (ok) return true;
    tried_ = true;
    return false;
}

}  // namespace dig
