/*
 * Settles the video side of a paid reward: the reload comes first, then the button chosen by the
 * member pointer is locked.
 */
#include "services/reward_lookup.h"

#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "services/RewardedVideo.h"

namespace dig::reward {

void videoUsed(const std::string& logLine, Ref<Button> RewardedVideo::*button) {
    if (!RewardedVideo::ReloadUsed()) return;
    Log::debug(logLine);
    if (RewardedVideo* rv = RewardedVideo::findAny())
        if (Button* b = (rv->*button).get()) b->interactable = false;
}

}  // namespace dig::reward
