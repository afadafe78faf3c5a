/*
 * Requests and shows rewarded videos, with each mediation call made inside `guarded`. Enabling
 * asks for the preferred placement; a button press first asks for what is missing, then shows a
 * ready video and leaves its placement in the static RewardNo. ReloadUsed reads that value later,
 * so it belongs after the show and before another press can change it.
 */
#include "services/RewardedVideo.h"

#include <exception>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/button.h"

namespace dig {

namespace {
AdMediation& sdk() {
    return AdMediation::instance();
}

// A failing SDK call is one error line; the button and its screen go on working.
template <class Fn>
void guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}
}  // namespace

void RewardedVideo::onEnable() {
    RewardNo = kSecondPlacement;
    guarded([] { sdk().loadRewardedVideo(kPreferredPlacement); });
}

// Every readiness question is asked afresh: a video may have become ready, or been used,
// between two steps.
void RewardedVideo::OnShowRewardedVideo() {
    guarded([this] {
        // One press asks for at most one load, the preferred placement first: with neither ready,
        // 1 is requested and 0 is not.
        if (!sdk().isRewardedVideoReady(kPreferredPlacement)) {
            sdk().loadRewardedVideo(kPreferredPlacement);
        } else if (!sdk().isRewardedVideoReady(kSecondPlacement)) {
            sdk().loadRewardedVideo(kSecondPlacement);
            RewardNo = kSecondPlacement;
        }
        if (sdk().isRewardedVideoReady(kPreferredPlacement)) {
            sdk().showRewardedVideo(kPreferredPlacement);
            // Written after the show so that it replaces the 0 set by the load above: with 1 ready
            // and 0 not, RewardNo goes to 0, then 1. If the show throws, this line is skipped.
            RewardNo = kPreferredPlacement;
        } else if (sdk().isRewardedVideoReady(kSecondPlacement)) {
            sdk().showRewardedVideo(kSecondPlacement);
            RewardNo = kSecondPlacement;
        } else {
            Log::debug("RewardedVideo: no video is ready yet");
        }
    });
}

void RewardedVideo::onRewardedVideoAdShown() {
    Log::debug("Native Callabcks onRewardedVideoAdShown");
}

void RewardedVideo::onRewardedVideoAdCompleted() {
    Log::debug("Native Callabcks onRewardedVideoAdCompleted");
}

RewardedVideo* RewardedVideo::findAny() {
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects()) {
            if (o->isDestroyed()) continue;
            if (auto* r = o->getComponent<RewardedVideo>()) return r;
        }
    return nullptr;
}

bool RewardedVideo::ReloadUsed() {
    if (!findAny()) return false;
    // A load that throws is only logged, so true means that a component was found, not that a
    // video is coming.
    guarded([] { sdk().loadRewardedVideo(RewardNo); });
    return true;
}

void RewardedVideo::describe(TypeBuilder<RewardedVideo>& t) {
    t.field("ExchnageCoinsButton", &RewardedVideo::ExchnageCoinsButton)
        .field("FreeTurnButton", &RewardedVideo::FreeTurnButton)
        .op("OnShowRewardedVideo", &RewardedVideo::OnShowRewardedVideo)
        .op("onRewardedVideoAdShown", &RewardedVideo::onRewardedVideoAdShown)
        .op("onRewardedVideoAdCompleted", &RewardedVideo::onRewardedVideoAdCompleted);
}

}  // namespace dig
