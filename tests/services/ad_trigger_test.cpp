// The ad triggers of the screens: what each asks of the ad facade as its object is shown and
// hidden, with and without an icon ad in the scene, and without any facade.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/sdk/ad_mediation.h"
#include "services/QuenzarAds.h"
#include "support/world_fixture.h"

namespace dig {
// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// AdRequest; failed comparisons then show the name and placement of each request.
inline void PrintTo(const AdRequest& r, std::ostream* os) {
    *os << r.name << " " << r.placement;
}
}  // namespace dig

namespace dig::test {
namespace {

// The three scenes differ in what sits beside the Privacy object: nothing in s0, the facade in s1,
// the facade and an icon ad in s2. Privacy starts inactive, so the first setActive(true) in a test
// is its first showing.
class AdTriggerTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        writeContent("scenes/build.json", R"({"scenes": ["s0", "s1", "s2"]})");
        writeContent("scenes/s0.json", R"({"objects": [
            {"name": "Privacy", "active": false, "components": [{"type": "PrivacyPolicyAd"}]}]})");
        writeContent("scenes/s1.json", R"({"objects": [
            {"name": "Ads", "components": [{"type": "QuenzarAds"}]},
            {"name": "Privacy", "active": false, "components": [{"type": "PrivacyPolicyAd"}]}]})");
        writeContent("scenes/s2.json", R"({"objects": [
            {"name": "Ads", "components": [{"type": "QuenzarAds"}]},
            {"name": "Icon", "components": [{"type": "QuenzarIconAd"}]},
            {"name": "Privacy", "active": false, "components": [{"type": "PrivacyPolicyAd"}]}]})");
        writeContent("ads/placements.json", R"({"placements": []})");
    }
    // Loads the scene and runs one frame before setting the mark, so requests made while the scene
    // starts are not counted. The result can be null, hence the ASSERT_NE in the tests.
    GameObject* open(const std::string& scene) {
        EXPECT_TRUE(World::get().loadNow(scene));
        frames(1);
        mark = sdk().requestCount();
        return SceneManager::activeScene()->findByPath("Privacy", true);
    }
    static AdMediation& sdk() { return AdMediation::instance(); }
    // Returns the requests made after the mark and moves the mark to the end, so a second call
    // sees only newer ones. The SDK's list must only grow between calls, or the start iterator
    // would lie past its end.
    std::vector<AdRequest> since() {
        const auto& r = sdk().requests();
        std::vector<AdRequest> out(r.begin() + static_cast<long>(mark), r.end());
        mark = r.size();
        return out;
    }
    size_t mark = 0;
};

TEST_F(AdTriggerTest, APrivacyScreenHidesTheBannerAndBringsTheSmartBannerBack) {
    GameObject* privacy = open("s1");
    ASSERT_NE(privacy, nullptr);
    privacy->setActive(true);
    EXPECT_EQ(since(), (std::vector<AdRequest>{{"hide-banner", -1}}));
    privacy->setActive(false);
    // Hiding the screen asks for hide-banner once more before show-banner; the first hide-banner
    // was already consumed by the call above.
    EXPECT_EQ(since(), (std::vector<AdRequest>{{"hide-banner", -1}, {"show-banner", 1}}));
}

TEST_F(AdTriggerTest, APrivacyScreenAlsoHidesTheIconAdAndShowsItAgain) {
    GameObject* privacy = open("s2");
    ASSERT_NE(privacy, nullptr);
    privacy->setActive(true);
    EXPECT_EQ(since(), (std::vector<AdRequest>{{"hide-banner", -1}, {"hide-icon", 2}}));
    privacy->setActive(false);
    // With the icon ad present the banner comes back with placement 2, not the 1 of scene s1, and
    // the icon request follows last.
    EXPECT_EQ(since(),
              (std::vector<AdRequest>{{"hide-banner", -1}, {"show-banner", 2}, {"show-icon", 2}}));
}

TEST_F(AdTriggerTest, WithoutAFacadeAPrivacyScreenAsksNothing) {
    GameObject* privacy = open("s0");
    ASSERT_NE(privacy, nullptr);
    privacy->setActive(true);
    privacy->setActive(false);
    EXPECT_TRUE(since().empty());
}

}  // namespace
}  // namespace dig::test
