// The intro player, on "UICamera" in the intro scene: it shows the intro animation of the
// mission chosen in the mission selection (entry k-1 of `levelAnimations` for mission k) and
// loads the level scene when the intro is over — when the intro car's mover asks for it
// (MoveTowards, 3 s after its route ends), when the player presses SKIP, or, for mission 4,
// by itself 0.5 s after the start. The level scene is "level" + LevelSelection.LevelSelect,
// the gameplay scene of the level chosen in the pickers (docs/cutscenes.md).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace dig {

class AnimationPlay : public Component {
  public:
    Ref<GameObject> AnimationObjects;              // shown just before mission 4's load
    std::vector<Ref<GameObject>> levelAnimations;  // one intro per mission, from mission 1

    static constexpr int kSelfLoadingMission = 4;
    static constexpr float kSelfLoadingDelay = 0.5f;

    void start() override;

    // Loads the level scene; a second call (SKIP in the same frame as the car's end, say)
    // changes nothing.
    void StartLevel();
    Routine AnimationDelay(float delay);
    Routine FinishDelay(float delay);
    Routine Loading(float timeDelay);

    // "level" followed by the chosen level's number.
    static std::string levelSceneName();

    static void describe(TypeBuilder<AnimationPlay>& t);

  private:
    void loadLevel();
    bool loading_ = false;
};

}  // namespace dig
