#include "platform/nav/internal/nav_world.h"

#include "platform/nav/nav_mesh.h"

namespace dig {

NavWorld& NavWorld::get() {
    static NavWorld w;
    return w;
}

void NavWorld::sceneUnloading(Scene&) {
    NavMesh::clear();
    tried_ = false;
}

void NavWorld::resetWorld() {
    NavMesh::clear();
    tried_ = false;
}

bool NavWorld::ensureMesh() {
    if (NavMesh::built()) return true;
    if (tried_) return false;
    tried_ = true;
    return NavMesh::build();
}

}  // namespace dig
