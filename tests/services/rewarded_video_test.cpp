// The watch-a-video buttons: which of the two placements a press shows and loads, what it
// remembers in RewardNo, and that only a video watched to the end unlocks a reward button,
// once.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/button.h"
#include "services/RewardedVideo.h"
#include "support/world_fixture.h"

namespace dig {
inline void PrintTo(const AdRequest& r, std::ostream* os) {
    *os << r.name << " " << r.placement;
}
}  // namespace dig

namespace dig::test {
namespace {

class RewardedVideoTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        writeContent("scenes/build.json", R"({"scenes": ["s0", "s1", "s2"]})");
        writeContent("scenes/s0.json", R"({"objects": [{"name": "Nothing"}]})");
        writeContent("scenes/s2.json", R"({"objects": [
            {"name": "Ads", "components": [{"type": "QuenzarAds"}]},
            {"name": "Exchange", "components": [{"type": "Button", "interactable": false}]},
            {"name": "FreeTurn", "components": [{"type": "Button", "interactable": false}]},
            {"name": "Video", "active": false, "components": [{"type": "RewardedVideo",
               "ExchnageCoinsButton": "Exchange", "FreeTurnButton": "FreeTurn"}]}]})");
        writeContent("ads/placements.json",
                     R"({"rewardedSeconds": 2, "rewardedLoadSeconds": 0.5, "placements": []})");
        // At build position 2, so that the facade's own first video is not one of the two.
        ASSERT_TRUE(World::get().loadNow("s2"));
        frames(1);
        scene = SceneManager::activeScene();
    }
    static AdMediation& sdk() { return AdMediation::instance(); }
    GameObject* find(const char* path) { return scene->findByPath(path, true); }
    RewardedVideo* video() { return find("Video")->getComponent<RewardedVideo>(); }
    Button* button(const char* path) { return find(path)->getComponent<Button>(); }
    std::vector<AdRequest> since(size_t mark) const {
        const auto& r = sdk().requests();
        return {r.begin() + static_cast<long>(mark), r.end()};
    }
    Scene* scene = nullptr;
};

TEST_F(RewardedVideoTest, ShownItStartsFromPlacementZeroAndLoadsPlacementOne) {
    RewardedVideoState::RewardNo = 1;
    size_t mark = sdk().requestCount();
    find("Video")->setActive(true);
    EXPECT_EQ(RewardedVideoState::RewardNo, 0);
    EXPECT_EQ(since(mark), (std::vector<AdRequest>{{"load-rewarded", 1}}));
}

struct PressCase {
    const char* what;
    bool oneReady, zeroReady;
    std::vector<AdRequest> requests;
    int shown;     // placement being watched after the press, -1 for none
    int rewardNo;  // RewardNo after the press (it is 1 before it)
};

TEST_F(RewardedVideoTest, APressShowsPlacementOneFirstAndLoadsWhatIsMissing) {
    const PressCase cases[] = {
        {"both ready",
         true,
         true,
         {{"is-rewarded-ready", 1},
          {"is-rewarded-ready", 0},
          {"is-rewarded-ready", 1},
          {"show-rewarded", 1}},
         1,
         1},
        {"only placement 1 ready",
         true,
         false,
         {{"is-rewarded-ready", 1},
          {"is-rewarded-ready", 0},
          {"load-rewarded", 0},
          {"is-rewarded-ready", 1},
          {"show-rewarded", 1}},
         1,
         1},
        {"only placement 0 ready",
         false,
         true,
         {{"is-rewarded-ready", 1},
          {"load-rewarded", 1},
          {"is-rewarded-ready", 1},
          {"is-rewarded-ready", 0},
          {"show-rewarded", 0}},
         0,
         0},
        {"none ready",
         false,
         false,
         {{"is-rewarded-ready", 1},
          {"load-rewarded", 1},
          {"is-rewarded-ready", 1},
          {"is-rewarded-ready", 0}},
         -1,
         1},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Placement 1 is asked for as the button's object is shown; it is ready half a
        // second later.
        if (c.zeroReady) sdk().loadRewardedVideo(0);
        if (c.oneReady) sdk().loadRewardedVideo(1);
        frames(40);
        find("Video")->setActive(true);
        RewardedVideoState::RewardNo = 1;
        size_t mark = sdk().requestCount();
        video()->OnShowRewardedVideo();
        EXPECT_EQ(since(mark), c.requests);
        EXPECT_EQ(sdk().rewardedPlaying(), c.shown);
        EXPECT_EQ(RewardedVideoState::RewardNo, c.rewardNo);
        TearDown();
    }
}

struct EndCase {
    const char* what;
    bool watchedToTheEnd;
    bool unlocked;
};

// The exchange screen is open: a watched video unlocks its button once, and a later frame
// unlocks nothing more; a video closed early unlocks nothing at all.
TEST_F(RewardedVideoTest, OnlyAVideoWatchedToTheEndUnlocksTheRewardButtonOnce) {
    const EndCase cases[] = {{"watched to the end", true, true}, {"closed early", false, false}};
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        find("Video")->setActive(true);
        ExchangeCoinsState::IsExchangeCoins = true;
        frames(40);
        video()->OnShowRewardedVideo();
        ASSERT_EQ(sdk().rewardedPlaying(), 1);
        frames(60);
        if (!c.watchedToTheEnd) sdk().closeRewardedVideo();
        frames(90);  // past the video's two seconds
        EXPECT_EQ(sdk().rewardedPlaying(), -1);
        EXPECT_EQ(button("Exchange")->interactable, c.unlocked);
        EXPECT_FALSE(button("FreeTurn")->interactable);  // its screen is not open
        int unlocks = 0;
        for (const std::string& l : logLines())
            unlocks +=
                l == "Native Callabcks onRewardedVideoAdCompleted ExchnageCoinsButton Active";
        EXPECT_EQ(unlocks, c.unlocked ? 1 : 0);
        // The screen pays and locks its button again; nothing unlocks it without a new video.
        button("Exchange")->interactable = false;
        frames(200);
        EXPECT_FALSE(button("Exchange")->interactable);
        TearDown();
    }
}

}  // namespace
}  // namespace dig::test
