// Look-ups the reward screens share: the first component of a kind in the loaded scenes, and
// the rewarded-video component of the ad triggers reached by its registered name (so that the
// reward screens work in scenes with or without it).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace dig::reward {

// The first live component of type T in the loaded scenes, shown or hidden.
template <class T>
T* findInScenes() {
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects()) {
            if (o->isDestroyed()) continue;
            if (T* c = o->getComponent<T>()) return c;
        }
    return nullptr;
}

// The first live component registered under `typeName` on a shown object, or null.
Component* findShownByName(const std::string& typeName);

// The rewarded-video component of the watch-a-video buttons, or null.
Component* rewardedVideo();
// Its placement of the video last shown or asked for (RewardedVideo.RewardNo); 0 without it.
int rewardNo();
// Reloads the rewarded video of that placement when a rewarded-video component exists; writes
// `logLine` first. Returns whether it did.
bool reloadRewardedVideo(const std::string& logLine);
// The button a rewarded-video field points at ("ExchnageCoinsButton", "FreeTurnButton").
Component* rewardedButton(const std::string& field);
void setInteractable(Component* button, bool on);
// Asks for a rewarded video: through the rewarded-video component when there is one, else
// through the ad facade.
void watchVideo();

}  // namespace dig::reward
