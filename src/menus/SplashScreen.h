// The first scene of the game: the name on the quarry for a moment, then the main menu (build
// position 1). A tap on the screen goes on at once (a LevelChange button in the scene).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace dig {

class SplashScreen : public Component {
  public:
    float seconds = 2.5f;  // game time before the main menu
    int nextPosition = 1;  // the build position it opens

    void awake() override;
    void start() override;

    static void describe(TypeBuilder<SplashScreen>& t);

  private:
    Routine ShowThenGoOn();
};

}  // namespace dig
