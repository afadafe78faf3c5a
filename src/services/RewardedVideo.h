// The watch-a-video buttons of the reward screens. Two rewarded-video placements serve them,
// 1 before 0: a button press shows whichever is ready (1 first), asks the other to load, and
// remembers in RewardNo which placement it used, so that the screen that paid the reward
// reloads that one. A video watched to the end makes the ad facade unlock the screen's reward
// button (ExchnageCoinsButton or FreeTurnButton); one closed early unlocks nothing.
// It talks to the ad SDK directly, for its two fixed placements.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/service_flags.h"

namespace dig {

class Button;

// Its shared flag `RewardNo`: state/service_flags.h.
class RewardedVideo : public Component, public RewardedVideoState {
  public:
    Ref<Button> ExchnageCoinsButton;  // unlocked by a watched video while the exchange is open
    Ref<Button> FreeTurnButton;       // unlocked by a watched video while the free turn is open

    static constexpr int kPreferredPlacement = 1;
    static constexpr int kSecondPlacement = 0;

    void onEnable() override;

    // Bound to a watch-video button.
    void OnShowRewardedVideo();

    // Notification handlers (the SDK reaches the facade's; these only write their line).
    void onRewardedVideoAdShown();
    void onRewardedVideoAdCompleted();

    // For the reward screens once they have paid: reloads the video of placement RewardNo.
    // Returns false (and asks nothing) when no RewardedVideo is among the loaded scenes.
    static bool ReloadUsed();
    // The first live RewardedVideo of the loaded scenes, shown or hidden; null when none.
    static RewardedVideo* findAny();

    static void describe(TypeBuilder<RewardedVideo>& t);
};

}  // namespace dig
