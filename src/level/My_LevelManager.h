// The level content manager: one per gameplay scene. On start it places the content of the
// level chosen in "LevelOpen" (one template per level index) at the spawn transform, and it
// offers the skip button of the level's intro.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

class My_LevelManager : public Component {
  public:
    std::vector<TemplateRef> LevelPrefa;  // entry i is the content of level index i (0..11)
    Ref<Transform> SpawnPositin;          // where the content is created
    Ref<GameObject> skipbtn;              // the intro skip button
    Ref<GameObject> levelContent;         // the content placed on start

    static Ref<My_LevelManager> instance;  // the level content manager of the current scene

    static constexpr int kLevelCount = 12;

    void start() override;
    void SkipMe();

    // What the skip button does besides hiding itself: end the intro of the level's mission.
    // The mission layer, which plays the intros, sets it once when it registers; unset, the
    // button only hides itself.
    static void setIntroSkip(void (*skip)());

    static void describe(TypeBuilder<My_LevelManager>& t);
};

}  // namespace dig
