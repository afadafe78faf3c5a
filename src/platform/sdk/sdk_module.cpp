#include "platform/engine/game_time.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/internal/ad_overlay.h"
#include "platform/sdk/module.h"
#include "platform/sdk/push_inbox.h"

namespace dig {
namespace {

// The ad simulation runs in real time: a rewarded video plays and an interstitial closes
// while the game is frozen behind it.
class AdSubsystem : public Subsystem {
  public:
    const char* subsystemName() const override { return "ads"; }
    // The push inbox is read here too (real time, on the main thread).
    void beforeUpdate() override {
        AdMediation& sdk = AdMediation::instance();
        // The back key (a phone's back button, the pad's B) closes a shown interstitial as its
        // close button does, before the game's scripts run, and takes that press for itself:
        // the pause dialog under the ad stays up, a menu does not step back.
        if (sdk.interstitialPlacement() >= 0 && Input::getKeyDown(KeyCode::Escape)) {
            sdk.closeInterstitial();
            Input::consumeKey(KeyCode::Escape);
        }
        sdk.tick(Time::unscaledDeltaTime());
        PushInbox::poll(Time::unscaledDeltaTime());
    }
    void afterLateUpdate() override { AdOverlay::sync(); }
};

}  // namespace

void registerSdkModule() {
    static AdSubsystem ads;
    World::get().addSubsystem(&ads);
    ResetRegistry::add("AdMediation", [] { AdMediation::instance().reset(); });
    ResetRegistry::add("AnalyticsSdk", [] { AnalyticsSdk::instance().reset(); });
    ResetRegistry::add("PushInbox", [] { PushInbox::reset(); });
}

}  // namespace dig
