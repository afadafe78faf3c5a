/*
 * Shows the intro that belongs to the selected mission and then loads the selected level. A timer
 * started here or a call to StartLevel ends the intro, and the timed routines and StartLevel all
 * lead to loadLevel, which acts only once. The mission chooses the intro, while the level number
 * chooses the scene.
 */
#include "missions/cutscenes/AnimationPlay.h"

#include "platform/anim/movie_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "state/menu_flags.h"
#include "state/mission_flags.h"

namespace dig {

std::string AnimationPlay::levelSceneName() {
    return "level" + std::to_string(LevelSelectionState::LevelSelect);
}

void AnimationPlay::start() {
    const int mission = MissionSelectionState::MissionSelect;
    bool shown = false;
    for (size_t i = 0; i < levelAnimations.size(); ++i) {
        GameObject* intro = levelAnimations[i].get();
        if (!intro) continue;
        // Missions count from 1 and the list from 0, so mission 3 shows entry 2.
        const bool mine = mission == static_cast<int>(i) + 1;
        intro->setActive(mine);
        shown = shown || mine;
    }
    if (mission == kSelfLoadingMission) {
        Log::debug("Active");
        startRoutine(AnimationDelay(kSelfLoadingDelay));
    } else if (!shown) {
        // No intro for this mission (none chosen in this run, say): nothing would end the
        // intro, so the level follows as mission 4's does.
        Log::debug("No intro for mission " + std::to_string(mission));
        startRoutine(AnimationDelay(kSelfLoadingDelay));
    }
}

void AnimationPlay::loadLevel() {
    // Several routes can end the same intro; the first one wins and later calls do nothing.
    if (loading_) return;
    loading_ = true;
    const std::string level = levelSceneName();
    // Tested before fromIntro is set, so falling back to the level choice leaves that flag as it
    // was.
    if (SceneManager::buildIndexOf(level) < 0) {
        // Nothing to play: back to the level choice rather than a dead intro.
        Log::error("AnimationPlay: " + level + " is not in this build; back to LevelSelection");
        SceneManager::loadScene("LevelSelection");
        return;
    }
    MissionStoryState::fromIntro = true;  // the level's story, if it has one, is due
    SceneManager::loadScene(level);
}

void AnimationPlay::StartLevel() {
    loadLevel();
}

Routine AnimationPlay::AnimationDelay(float delay) {
    co_await waitSeconds(delay);
    if (GameObject* shown = AnimationObjects.get()) shown->setActive(true);
    loadLevel();
}

Routine AnimationPlay::FinishDelay(float delay) {
    co_await waitSeconds(delay);
    StartLevel();
}

// The level follows after timeDelay, a value the caller gives and not one read from the movie's
// length.
Routine AnimationPlay::Loading(float timeDelay) {
    MoviePlayer::playFullScreen("loading.mp4", Color{0, 0, 0, 1}, MovieControlMode::CancelOnInput);
    co_await waitSeconds(timeDelay);
    loadLevel();
}

void AnimationPlay::describe(TypeBuilder<AnimationPlay>& t) {
    t.field("AnimationObjects", &AnimationPlay::AnimationObjects)
        .field("levelAnimations", &AnimationPlay::levelAnimations);
    t.op("StartLevel", &AnimationPlay::StartLevel)
        .op("AnimationDelay", &AnimationPlay::AnimationDelay)
        .op("FinishDelay", &AnimationPlay::FinishDelay)
        .op("Loading", &AnimationPlay::Loading);
}

}  // namespace dig
