// Keeps the navigation mesh in step with the loaded scene (an engine subsystem): dropped when a
// scene goes, built from the new one when its first agent looks for a path (in the scene's
// first frame, after its start steps have placed the level's content).
#pragma once

#include "platform/engine/subsystem.h"
#include "platform/nav/nav_mesh.h"

namespace dig {

class NavWorld : public Subsystem {
  public:
    static NavWorld& get();
    const char* subsystemName() const override { return "navigation"; }
    void sceneUnloading(Scene&) override;
    void resetWorld() override;
    // Makes sure the scene's mesh covers an agent's way from `from` to `to`: made over the
    // ground round both (NavMeshSettings::areaMargin), grown and made again when a way leaves
    // it. False if there is no walkable ground.
    bool ensureMesh(Vec3 from, Vec3 to);

  private:
    bool tried_ = false;  // a scene without ground does not retry
    NavArea area_;        // the ground the mesh was made over
};

}  // namespace dig
