#include "menus/TitleScreen.h"

#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"

namespace dig {

// A level left frozen (pause, result dialogs) hands a game-time factor of 0 to whatever
// loads next; the title runs its own clock.
void TitleScreen::start() {
    Time::setTimeScale(1);
}

void TitleScreen::LoadScene(std::string sceneName) {
    SceneManager::loadScene(sceneName);
}

void TitleScreen::describe(TypeBuilder<TitleScreen>& t) {
    t.op("LoadScene", &TitleScreen::LoadScene);
}

}  // namespace dig
