// The ad triggers of screens and dialogs: what each asks the ad facade for as its object is
// shown, hidden and destroyed, at which placement, with an icon ad and a native ad on the
// screen or not, and without any facade. The screen is at build position 3, so the screen's
// own placement (3) differs from the big banners' (1 and 0) and the more-apps icon's (7).
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/button.h"
#include "platform/ui/link_opener.h"
#include "services/QuenzarAds.h"
#include "state/service_flags.h"
#include "support/world_fixture.h"

namespace dig {
// Must stand in dig, the namespace of AdRequest, for GoogleTest to find it and print readable
// request lists.
inline void PrintTo(const AdRequest& r, std::ostream* os) {
    *os << r.name << " " << r.placement;
}
}  // namespace dig

namespace dig::test {
namespace {

using Requests = std::vector<AdRequest>;

// The objects start inactive, so a trigger asks for nothing until a test shows it. AdsLeft names
// no banner position and so covers the default, top left.
const char* kTriggers = R"(
    {"name": "AdsLeft", "active": false, "components": [{"type": "Ads"}]},
    {"name": "AdsRight", "active": false, "components": [{"type": "Ads", "BigBannerPostion": "TopRight"}]},
    {"name": "Loading", "active": false, "components": [{"type": "LoadingAd", "BigBannerPostion": "TopRight"}]},
    {"name": "Panel", "active": false, "components": [{"type": "PanelAds"}]},
    {"name": "Back", "active": false, "components": [{"type": "BackToMainMenuAd"}]},
    {"name": "Selection", "active": false, "components": [{"type": "SelectionSceneAds"}]},
    {"name": "Smart", "active": false, "components": [{"type": "ShowSmartBanner"}]},
    {"name": "MoreApps", "active": false, "components": [{"type": "MoreAppsAdIcon", "sceneIndex": 7}]})";

// Puts the same triggers into three scenes: one with no facade, one with a facade and an icon ad,
// one with a facade and a native ad. A difference in the requests then comes from the scene around
// the trigger.
class ScreenAdTriggersTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::string triggers = kTriggers;
        // Position gives the placement: "icon" is 3 and "native" is 4. s1 and s2 only fill the
        // places between, so moving a name changes the expected numbers.
        writeContent("scenes/build.json", R"({"scenes": ["none", "s1", "s2", "icon", "native"]})");
        // substr(1) drops the line break that opens the raw string.
        writeContent("scenes/none.json", R"({"objects": [)" + triggers.substr(1) + "]}");
        writeContent("scenes/native.json", R"({"objects": [
            {"name": "Facade", "components": [{"type": "QuenzarAds"}]},
            {"name": "Native", "active": false, "components": [{"type": "QuenzarNativeAd"}]},)" +
                                               triggers + "]}");
        writeContent("scenes/icon.json", R"({"objects": [
            {"name": "Facade", "components": [{"type": "QuenzarAds"}]},
            {"name": "Icon", "components": [{"type": "QuenzarIconAd"}]},)" +
                                             triggers + "]}");
        writeContent("ads/placements.json", R"({"moreLink": "market://search?q=pub:Digsite",
                                                 "placements": []})");
    }
    // The frame lets a facade make its start-up requests before mark is taken, so they don't
    // appear in the first since().
    void open(const std::string& scene) {
        ASSERT_TRUE(World::get().loadNow(scene));
        frames(1);
        mark = sdk().requestCount();
    }
    static AdMediation& sdk() { return AdMediation::instance(); }
    GameObject* find(const std::string& path) {
        return SceneManager::activeScene()->findByPath(path, true);
    }
    // Returns the requests made since the last call and moves mark past them, so each step is
    // checked alone. The copy has to be made before mark moves.
    Requests since() {
        const auto& r = sdk().requests();
        Requests out(r.begin() + static_cast<long>(mark), r.end());
        mark = r.size();
        return out;
    }
    size_t mark = 0;
};

// Both lists are exact and in order; an empty one means that the step must ask for nothing.
struct TriggerCase {
    const char* object;
    Requests shown, hidden;
};

// Each case loads the scene anew, so that no trigger shown by an earlier case is still there.
// "Back" has its own test, because what it asks for depends on whether it was shown before in the
// same run.
TEST_F(ScreenAdTriggersTest, EachTriggerAsksForItsAdsAsItsObjectIsShownAndHidden) {
    const TriggerCase cases[] = {
        {"AdsLeft", {{"hide-banner", -1}, {"show-banner", 1}}, {{"hide-banner", -1}}},
        {"AdsRight", {{"hide-banner", -1}, {"show-banner", 0}}, {{"hide-banner", -1}}},
        {"Loading", {{"hide-banner", -1}, {"show-banner", 0}, {"hide-icon", 3}}, {}},
        {"Panel",
         {{"hide-icon", 3}, {"hide-banner", -1}, {"show-banner", 1}, {"show-interstitial", 3}},
         {{"hide-banner", -1}, {"show-banner", 3}, {"show-icon", 3}}},
        {"Selection", {{"show-interstitial", 3}, {"hide-banner", -1}, {"show-banner", 3}}, {}},
        {"Smart", {{"hide-banner", -1}, {"show-banner", 3}}, {}},
        {"MoreApps", {{"show-icon", 7}}, {{"hide-icon", 7}}},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.object);
        open("icon");
        GameObject* o = find(c.object);
        ASSERT_NE(o, nullptr);
        o->setActive(true);
        EXPECT_EQ(since(), c.shown);
        o->setActive(false);
        EXPECT_EQ(since(), c.hidden);
    }
}

// The table above shows that hiding this object asks for nothing, so the request seen here comes
// from its destruction.
TEST_F(ScreenAdTriggersTest, ALoadingScreenTakesItsBannerAwayOnlyWhenDestroyed) {
    open("icon");
    GameObject* loading = find("Loading");
    loading->setActive(true);
    // The result is dropped on purpose: the call only moves mark past the requests made on
    // showing.
    since();
    destroy(loading);
    frames(1);
    EXPECT_EQ(since(), (Requests{{"hide-banner", -1}}));
}

// The first showing sets isBack and asks for a banner alone; the second finds it set and puts an
// interstitial before the banner. The flag must be false when the test begins, or the first
// expectation fails.
TEST_F(ScreenAdTriggersTest, TheReturnToTheMenuShowsAnInterstitialFromTheSecondTimeOn) {
    open("icon");
    GameObject* back = find("Back");
    back->setActive(true);
    EXPECT_EQ(since(), (Requests{{"hide-banner", -1}, {"show-banner", 3}}));
    EXPECT_TRUE(BackToMainMenuAdState::isBack);
    back->setActive(false);
    EXPECT_EQ(since(), Requests{});
    // A later scene's menu, the same run: the flag lasts.
    open("icon");
    find("Back")->setActive(true);
    EXPECT_EQ(since(),
              (Requests{{"show-interstitial", 3}, {"hide-banner", -1}, {"show-banner", 3}}));
}

// The Native object is never activated here: its presence in the scene is enough to hold the big
// banner back. The panel still asks for its interstitial, at 4, the position of this scene.
TEST_F(ScreenAdTriggersTest, AScreenWithANativeAdAsksForNoBigBanner) {
    open("native");
    find("AdsLeft")->setActive(true);
    EXPECT_EQ(since(), Requests{});
    find("Panel")->setActive(true);
    EXPECT_EQ(since(), (Requests{{"show-interstitial", 4}}));
    // The loading screen asks for its banner all the same.
    find("Loading")->setActive(true);
    EXPECT_EQ(since(), (Requests{{"hide-banner", -1}, {"show-banner", 0}}));
}

TEST_F(ScreenAdTriggersTest, NativeAndIconAdsAreDrawnInTheirObjectsWhileShown) {
    open("native");
    GameObject* native = find("Native");
    native->setActive(true);
    EXPECT_EQ(since(), (Requests{{"show-native", 4}}));
    // The view is looked up one frame after the request, and its removal is likewise checked a
    // frame after hiding.
    frames(1);
    ASSERT_NE(find("Native/NativeAd"), nullptr);
    EXPECT_EQ(sdk().nativeAdsShown(), 1);
    native->setActive(false);
    EXPECT_EQ(since(), (Requests{{"hide-native", 4}}));
    frames(1);
    EXPECT_EQ(find("Native/NativeAd"), nullptr);

    GameObject* icon = find("MoreApps");
    icon->setActive(true);
    frames(1);
    GameObject* view = find("MoreApps/IconAd");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(sdk().iconAdsShown(), 1);
    // Taken just before the click, so the check holds whatever links were opened earlier.
    size_t links = LinkOpener::opened().size();
    ASSERT_TRUE(view->getComponent<Button>()->click());
    ASSERT_EQ(LinkOpener::opened().size(), links + 1);
    EXPECT_EQ(LinkOpener::opened().back(), "https://play.google.com/store/search?q=pub:Digsite");
    // Shown twice, drawn once; removed, gone.
    icon->setActive(false);
    icon->setActive(true);
    // The object is already active, so this repeated call must not add a second icon.
    icon->setActive(true);
    frames(1);
    EXPECT_EQ(sdk().iconAdsShown(), 1);
    icon->setActive(false);
    frames(1);
    EXPECT_EQ(find("MoreApps/IconAd"), nullptr);
    EXPECT_EQ(sdk().iconAdsShown(), 0);
}

// Only "none" is opened: a facade from another scene would outlive the load and answer these
// triggers. Each object is shown and hidden in turn, and the check after it names the one that
// asked.
TEST_F(ScreenAdTriggersTest, WithoutAFacadeNoTriggerAsksAnything) {
    open("none");
    for (const char* o :
         {"AdsLeft", "AdsRight", "Loading", "Panel", "Back", "Selection", "Smart", "MoreApps"}) {
        SCOPED_TRACE(o);
        find(o)->setActive(true);
        find(o)->setActive(false);
        EXPECT_EQ(since(), Requests{});
    }
}

}  // namespace
}  // namespace dig::test
