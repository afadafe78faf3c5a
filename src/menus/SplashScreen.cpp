/*
 * Waits a set time in a routine, then loads the next scene.
 */
#include "menus/SplashScreen.h"

#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"

namespace dig {

void SplashScreen::awake() {
    // Done in awake, before start begins the wait: that wait counts game time, and a scale of 0
    // left by an earlier scene would never let it end.
    Time::setTimeScale(1);
}

void SplashScreen::start() {
    startRoutine(ShowThenGoOn());
}

Routine SplashScreen::ShowThenGoOn() {
    co_await waitSeconds(seconds);
    SceneManager::loadScene(nextPosition);
}

void SplashScreen::describe(TypeBuilder<SplashScreen>& t) {
    t.field("seconds", &SplashScreen::seconds).field("nextPosition", &SplashScreen::nextPosition);
}

}  // namespace dig
