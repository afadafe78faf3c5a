// Keeps the navigation mesh in step with the loaded scene (an engine subsystem): dropped when a
// scene goes, built from the new one when its first agent looks for a path (in the scene's
// first frame, after its start steps have placed the level's content).
#pragma once

#include "platform/engine/subsystem.h"

namespace dig {

class NavWorld : public Subsystem {
  public:
    static NavWorld& get();
    const char* subsystemName() const override { return "navigation"; }
    void sceneUnloading(Scene&) override;
    void resetWorld() override;
    // Builds the mesh if the current scene has none yet; false if there is no walkable ground.
    bool ensureMesh();

  private:
    bool tried_ = false;  // one attempt per scene: a scene without ground does not retry
};

}  // namespace dig
