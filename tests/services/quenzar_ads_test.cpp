// The ad facade: placement indices, banner discipline, the error guard, the singleton across
// scene loads and the SDK's notifications by handler name.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/link_opener.h"
#include "services/QuenzarAds.h"
#include "support/world_fixture.h"

namespace dig {
// GoogleTest looks this up through the argument's namespace, so it has to stand in dig beside
// AdRequest. A failed comparison of request lists then reads "show-banner 3" and not raw bytes.
// Other tests hold the same definition; inline lets them link together.
inline void PrintTo(const AdRequest& r, std::ostream* os) {
    *os << r.name << " " << r.placement;
}
}  // namespace dig

namespace dig::test {
namespace {

// Each test gets its own content: four scenes and a placement file, written before a world scene
// loads. Tests then drive the facade and compare the SDK's request journal, in exact order, from
// the position held in mark.
class QuenzarAdsTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The order of names sets the build position, and the facade takes a scene's position as
        // its placement. s3 stands at position 3, which is where the 3 in the expected requests
        // comes from.
        writeContent("scenes/build.json", R"({"scenes": ["s0", "s1", "s2", "s3"]})");
        const char* scene = R"({"objects": [{"name": "Ads", "components": [{"type": "QuenzarAds"}]},
                                            {"name": "Icon"}]})";
        for (const char* n : {"s0", "s1", "s2"})
            writeContent(std::string("scenes/") + n + ".json",
                         R"({"objects": [{"name": "Icon"}]})");
        writeContent("scenes/s3.json", scene);
        // The durations decide the frame counts below, at 60 frames a second: 0.5 s of loading is
        // 30 frames, a 2 s video 120 and a 3 s interstitial 180. Change one and the waits in the
        // notification test must follow.
        writeContent("ads/placements.json", R"({
            "rewardedSeconds": 2, "rewardedLoadSeconds": 0.5, "interstitialSeconds": 3,
            "rateLink": "market://details?id=com.digsite.game", "moreLink": "market://search?q=pub:Digsite",
            "placements": [{"index": 0, "position": "top-right"}, {"index": 1, "position": "top-left"},
                           {"index": 3, "position": "top"}, {"index": 9, "fail": true}]})");
    }
    // Loads s3 and lets one frame pass, so that the facade's start-up requests are already in the
    // journal when mark is taken and the log is emptied. What a test reads afterwards comes from
    // its own calls. The checks are EXPECT because ASSERT needs a function that returns void.
    QuenzarAds* loadFacadeScene() {
        EXPECT_TRUE(World::get().loadNow("s3"));
        frames(1);
        QuenzarAds* ads = QuenzarAds::Instance();
        EXPECT_NE(ads, nullptr);
        mark = sdk().requestCount();
        Log::clear();
        return ads;
    }
    static AdMediation& sdk() { return AdMediation::instance(); }
    // Copies the journal from mark to its end. The mark stays where it is, so a second call
    // returns the earlier requests again.
    std::vector<AdRequest> since() const {
        const auto& r = sdk().requests();
        return {r.begin() + static_cast<long>(mark), r.end()};
    }
    // Counts from the last Log::clear(), so the number grows over a test unless the log is cleared
    // between steps.
    static size_t errorLines() {
        size_t n = 0;
        for (const auto& l : Log::lines())
            n += l.level == LogLevel::Error;
        return n;
    }
    size_t mark = 0;
};

// The start-up requests are themselves the subject here, so the whole journal is compared and
// loadFacadeScene(), which would skip them, is not used. A placement of -1 stands for a request
// that has none.
TEST_F(QuenzarAdsTest, StartInitialisesThenPreloadsAndHidesTheBanner) {
    ASSERT_TRUE(World::get().loadNow("s3"));
    frames(1);
    EXPECT_EQ(
        sdk().requests(),
        (std::vector<AdRequest>{{"initialise", -1}, {"load-rewarded", 3}, {"hide-banner", -1}}));
    EXPECT_FALSE(sdk().consentGiven());  // userConsent is false unless the scene sets it
    // The SDK's answer is looked for one frame after the request. The text is matched letter for
    // letter, its spelling included.
    frames(1);
    EXPECT_TRUE(Log::containsSince(0, "Native Callabcks onAdsInitialization"));
}

// Calls without an index go to the scene's placement, 3; the big banners are fixed at 1 for top
// left and 0 for top right; the more-apps icon uses the index it is given, here 7.
TEST_F(QuenzarAdsTest, PlacementsFollowTheSceneOrAreFixed) {
    QuenzarAds* ads = loadFacadeScene();
    ads->ShowSmartBanner();
    ads->ShowBigBannerTopLeft();
    ads->ShowBigBannerTopRight();
    ads->ShowInterstitial();
    ads->MoreAppsShowAdIcon(GameObject::find("Icon"), 7);
    EXPECT_EQ(ads->SceneIndex, 3);  // the given placement does not touch it
    ads->MoreAppsHideAdIcon(GameObject::find("Icon"), 7);
    ads->ShowAdIcon(GameObject::find("Icon"));
    ads->HideAdIcon(GameObject::find("Icon"));
    ads->ShowNativeAd(GameObject::find("Icon"));
    ads->HideNativeAd();
    ads->LoadRewardedVideo();
    ads->ShowRewardedVideo();
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    ads->HideBanner();
    // Every banner request hides the one before, so at most one banner is up.
    EXPECT_EQ(since(), (std::vector<AdRequest>{{"hide-banner", -1},
                                               {"show-banner", 3},
                                               {"hide-banner", -1},
                                               {"show-banner", 1},
                                               {"hide-banner", -1},
                                               {"show-banner", 0},
                                               {"show-interstitial", 3},
                                               {"show-icon", 7},
                                               {"hide-icon", 7},
                                               {"show-icon", 3},
                                               {"hide-icon", 3},
                                               {"show-native", 3},
                                               {"hide-native", 3},
                                               {"load-rewarded", 3},
                                               {"show-rewarded", 3},
                                               {"is-rewarded-ready", 3},
                                               {"hide-banner", -1}}));
    // No frame runs between the calls, and the list must match exactly: one line for each call, in
    // call order, with nothing else between them.
    std::vector<std::string> logged;
    for (const auto& l : Log::lines())
        logged.push_back(l.text);
    EXPECT_EQ(logged,
              (std::vector<std::string>{
                  "ShowSmartBanner", "ShowBigBannerTopLeft", "ShowBigBannerTopRight",
                  "ShowInterstitial", "MoreAppsShowAdIcon", "MoreAppsHideAdIcon", "ShowAdIcon",
                  "HideAdIcon", "ShowNativeAd", "HideNativeAd", "LoadRewardedVideo",
                  "ShowRewardedVideo", "IsRewardedVideoAvailable", "HideBanner"}));
}

TEST_F(QuenzarAdsTest, AFailingSdkCallWritesOneErrorLineAndTheCallerGoesOn) {
    QuenzarAds* ads = loadFacadeScene();
    // 3 is the placement of this scene, so what follows the scene fails while the fixed banners at
    // 1 and 0 still work. The setting lasts to the end of the test, where the readiness check
    // meets it too.
    sdk().setPlacementFails(3, true);
    EXPECT_NO_THROW(ads->ShowInterstitial());
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(Log::containsSince(0, "ShowInterstitial"));
    EXPECT_EQ(sdk().interstitialPlacement(), -1);

    // The steps before the failure keep their effect: the banner stays hidden.
    ads->ShowBigBannerTopLeft();
    ASSERT_EQ(sdk().bannerPlacement(), 1);
    // Hiding the banner at 1 succeeds, then showing the one at 3 fails, which leaves no banner at
    // all. The log was not cleared, so this is the second error line.
    ads->ShowSmartBanner();
    EXPECT_EQ(errorLines(), 2u);
    EXPECT_EQ(sdk().bannerPlacement(), -1);

    sdk().setRequestFails("hide-banner", true);
    Log::clear();
    ads->ShowBigBannerTopRight();  // fails at its first step: nothing is shown
    EXPECT_EQ(errorLines(), 1u);
    // The banner is hidden before the method logs its name, so a failure in that step leaves the
    // name out of the log.
    EXPECT_FALSE(Log::containsSince(0, "ShowBigBannerTopRight"));
    EXPECT_EQ(sdk().bannerPlacement(), -1);

    // Readiness has no guard: its failure reaches the caller.
    EXPECT_THROW(ads->IsRewardedVideoAvailable(), AdSdkError);
    // The frame loop still runs.
    frames(3);
}

TEST_F(QuenzarAdsTest, ASecondFacadeInANewSceneRemovesItselfAndRequestsGoToTheFirst) {
    QuenzarAds* first = loadFacadeScene();
    // Kept for comparison with the SDK's listener: had the second facade registered itself before
    // it went, notifications would go to a destroyed object.
    GameObject* firstObject = &first->gameObject();
    ASSERT_TRUE(World::get().loadNow("s3"));  // the same scene again, with its own facade
    // Gives the second facade time to start, find the first one and be removed before the count.
    frames(2);
    EXPECT_EQ(QuenzarAds::Instance(), first);
    EXPECT_EQ(sdk().listener(), firstObject);
    // Goes through every loaded scene, since the kept facade need not be in the active one, and
    // passes over objects that are already destroyed.
    int facades = 0;
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->getComponent<QuenzarAds>()) ++facades;
    EXPECT_EQ(facades, 1);
    // The second facade never initialised the SDK a second time.
    int initialisations = 0;
    for (const auto& r : sdk().requests())
        initialisations += r.name == "initialise";
    EXPECT_EQ(initialisations, 1);
    // In a scene without a facade the kept one still answers, with that scene's placement.
    ASSERT_TRUE(World::get().loadNow("s1"));
    frames(1);
    ASSERT_EQ(QuenzarAds::Instance(), first);
    first->ShowSmartBanner();
    // s1 is at position 1. A facade that had held on to the position of its first scene would show
    // the banner at 3.
    EXPECT_EQ(sdk().bannerPlacement(), 1);
}

// Also depends on a clean start: an instance left over from an earlier test would show up here.
TEST_F(QuenzarAdsTest, WithoutAnyFacadeInstanceIsNone) {
    ASSERT_TRUE(World::get().loadNow("s1"));
    frames(1);
    EXPECT_EQ(QuenzarAds::Instance(), nullptr);
}

TEST_F(QuenzarAdsTest, NotificationsReachTheHandlersByName) {
    QuenzarAds* ads = loadFacadeScene();
    // The video that start-up asked for takes half a second to load.
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    // 40 frames are about 0.67 s, past the 0.5 s of loading.
    frames(40);
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    ads->ShowRewardedVideo();
    frames(1);
    EXPECT_TRUE(Log::containsSince(0, "Native Callabcks onRewardedVideoAdShown"));
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());  // watched once; load the next one
    // With the frame above, 101 of the video's 120 frames have passed, so it must not count as
    // completed yet; the 30 that follow bring it to 131.
    frames(100);
    EXPECT_FALSE(Log::containsSince(0, "Native Callabcks onRewardedVideoAdCompleted"));
    frames(30);  // two seconds long: watched to the end
    EXPECT_TRUE(Log::containsSince(0, "Native Callabcks onRewardedVideoAdCompleted"));

    ads->ShowInterstitial();
    frames(1);
    EXPECT_TRUE(Log::containsSince(0, "Native Callabcks onInterstitialAdShown"));
    EXPECT_EQ(sdk().interstitialPlacement(), 3);
    frames(3 * 60 + 5);  // it closes by itself after its time on screen
    EXPECT_EQ(sdk().interstitialPlacement(), -1);
}

TEST_F(QuenzarAdsTest, StoreLinksOpenAsHttpsAddresses) {
    QuenzarAds* ads = loadFacadeScene();
    // Links opened earlier may still be in the record, so the test counts and indexes from its
    // present size.
    size_t before = LinkOpener::opened().size();
    ads->RateUs();
    ads->MoreApps();
    ASSERT_EQ(LinkOpener::opened().size(), before + 2);
    EXPECT_EQ(LinkOpener::opened()[before],
              "https://play.google.com/store/apps/details?id=com.digsite.game");
    EXPECT_EQ(LinkOpener::opened()[before + 1],
              "https://play.google.com/store/search?q=pub:Digsite");
    // Both links also pass through the SDK's journal, as requests without a placement.
    EXPECT_EQ(since(), (std::vector<AdRequest>{{"rate-link", -1}, {"more-link", -1}}));
}

}  // namespace
}  // namespace dig::test
