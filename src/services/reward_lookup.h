// Look-ups the reward screens share: the first component of a kind in the loaded scenes, and
// the watch-a-video side of the reward buttons (RewardedVideo).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "services/RewardedVideo.h"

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

// A reward paid: the video it cost is reloaded (placement RewardedVideo.RewardNo) and
// `logLine` written, and the reward's button (RewardedVideo's ExchnageCoinsButton or
// FreeTurnButton) locked until the next video watched to the end. Without a RewardedVideo in
// the loaded scenes nothing of this happens.
void videoUsed(const std::string& logLine, Ref<Button> RewardedVideo::*button);

}  // namespace dig::reward
