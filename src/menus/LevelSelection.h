// The level selection of the first mission: levels 0 to "locks" are open. Choosing one stores
// it in "LevelOpen", shows the loading panel and, 10 s of game time later, loads the scene that
// follows this one in the scene list (the vehicle shop, then the intro). The choice also sets
// the shared flag `LevelSelect` (state/menu_flags.h) to 0: the intro loads "level0".
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/menu_flags.h"

namespace dig {

class LevelSelection : public Component, public LevelSelectionState {
  public:
    Ref<GameObject> confirmation;  // kept for the scene; no operation uses it
    Ref<GameObject> loading;
    AudioClip buttonSound;
    int levelOpen = 0;                           // kept for the scene; no operation uses it
    std::vector<Ref<GameObject>> levelsContent;  // the level buttons
    std::vector<Ref<GameObject>> locks;          // their lock icons, in the same order

    static constexpr float kLoadingSeconds = 10;
    static constexpr int kGameplayScene = 0;  // "level0", the scene of all twelve levels

    void awake() override;
    void start() override;

    void LoadScene(int SceneIndex);
    void Loading();
    void Back();

    static void describe(TypeBuilder<LevelSelection>& t);
};

}  // namespace dig
