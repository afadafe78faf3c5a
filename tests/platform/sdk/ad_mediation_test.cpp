// The ad simulation on its own: its configuration file, requests that fail after they were
// recorded, and handlers that are delivered only to the listener.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/reset_registry.h"
#include "platform/sdk/ad_mediation.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class AdMediationTest : public WorldTest {
  protected:
    static AdMediation& sdk() { return AdMediation::instance(); }
};

TEST_F(AdMediationTest, ReadsThePlacementsAndMapsStoreLinksToHttps) {
    // The raw string needs its own delimiter j, because alert(1)" contains the )" that would end a
    // plain one.
    writeContent("ads/placements.json", R"j({"rewardedSeconds": 7,
        "rateLink": "market://details?id=com.example.dig", "moreLink": "javascript:alert(1)",
        "placements": [{"index": 4, "format": "interstitial", "position": "bottom-left", "fail": true}]})j");
    ASSERT_NE(sdk().placement(4), nullptr);
    EXPECT_EQ(sdk().placement(4)->format, "interstitial");
    EXPECT_EQ(sdk().placement(4)->position, "bottom-left");
    EXPECT_TRUE(sdk().placement(4)->fail);
    EXPECT_EQ(sdk().placement(5), nullptr);
    EXPECT_EQ(sdk().rewardedSeconds(), 7.0f);
    // Only the scheme and host change; the query with the package id is carried over as it is.
    EXPECT_EQ(sdk().rateLink(), "https://play.google.com/store/apps/details?id=com.example.dig");
    EXPECT_EQ(sdk().moreGamesLink(), "");  // not a store or web address: nothing to open
}

TEST_F(AdMediationTest, ABrokenConfigurationIsOneLineAndDefaults) {
    writeContent("ads/placements.json", R"({"placements": [{"index": "two"}]})");
    // The index is text where a number belongs. The banner must still show, at the default
    // position, as placement 2 has no usable entry.
    EXPECT_NO_THROW(sdk().showBanner(2));
    EXPECT_EQ(sdk().bannerPlacement(), 2);
    EXPECT_EQ(sdk().bannerPosition(), "bottom");
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find("ads/placements.json"), std::string::npos);
}

// Nested past the limit, or ads lasting past what a float holds (1e39 s read as infinity:
// an ad that never ends): one line, and the default durations.
TEST_F(AdMediationTest, ConfigurationsPastTheLimitsKeepTheDefaults) {
    writeContent("ads/placements.json", R"({"placements": []})");
    // This file sets neither duration, so these are the defaults that each case below is compared
    // with.
    const float rewarded = sdk().rewardedSeconds(), interstitial = sdk().interstitialSeconds();
    struct Case {
        std::string json;
        // A null line means that only the start of the message is checked. 1e39 and -1e300 are
        // valid doubles, but a float ends near 3.4e38.
        const char* line;
    } cases[] = {
        {R"({"rewardedSeconds": 1e39, "placements": []})",
         "ads/placements.json: /rewardedSeconds: past what a float holds"},
        {R"({"interstitialSeconds": -1e300, "placements": []})",
         "ads/placements.json: /interstitialSeconds: past what a float holds"},
        {R"({"placements": )" + std::string(100000, '[') + std::string(100000, ']') + "}", nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset SDK and an empty log, so the durations and the single line
        // below come from its own file.
        ResetRegistry::resetAll();
        Log::clear();
        writeContent("ads/placements.json", c.json);
        EXPECT_EQ(sdk().rewardedSeconds(), rewarded);
        EXPECT_EQ(sdk().interstitialSeconds(), interstitial);
        // The nested case is over 200,000 characters long, so a failure prints only its start.
        ASSERT_EQ(Log::lines().size(), 1u) << c.json.substr(0, 60);
        if (c.line) {
            EXPECT_EQ(Log::lines()[0].text, c.line);
        } else {
            // rfind from position 0 tests for a prefix: the path goes on for as many levels as the
            // parser went down.
            EXPECT_EQ(Log::lines()[0].text.rfind("ads/placements.json: /placements/0/0/0", 0), 0u);
        }
    }
}

TEST_F(AdMediationTest, FailingRequestsAreRecordedThenThrow) {
    writeContent("ads/placements.json", R"({"placements": [{"index": 2, "fail": true}]})");
    EXPECT_THROW(sdk().showBanner(2), AdSdkError);
    // The request threw, so no banner counts as shown: -1 means none.
    EXPECT_EQ(sdk().bannerPlacement(), -1);
    EXPECT_NO_THROW(sdk().showBanner(3));
    sdk().setRequestFails("hide-banner", true);
    EXPECT_THROW(sdk().hideBanner(), AdSdkError);
    // A hide that fails leaves the banner up.
    EXPECT_EQ(sdk().bannerPlacement(), 3);
    sdk().setPlacementFails(3, true);
    EXPECT_THROW(sdk().showInterstitial(3), AdSdkError);
    // All four calls are listed in order, including the three that threw. Hiding names no
    // placement and is recorded with -1.
    EXPECT_EQ(sdk().requests(), (std::vector<AdRequest>{{"show-banner", 2},
                                                        {"show-banner", 3},
                                                        {"hide-banner", -1},
                                                        {"show-interstitial", 3}}));
    // The first argument is a position in that list. From 1 on, the banner for 3 is found, while
    // the one for 2 sits at 0 and is left out. A placement of -1 matches any, since no show-banner
    // was recorded with -1.
    EXPECT_TRUE(sdk().requestedSince(1, "show-banner", 3));
    EXPECT_FALSE(sdk().requestedSince(1, "show-banner", 2));
    EXPECT_TRUE(sdk().requestedSince(0, "show-banner", -1));
}

TEST_F(AdMediationTest, NotificationsWithoutAListenerAreDropped) {
    writeContent("ads/placements.json", R"({"placements": []})");
    sdk().initialise(true);
    EXPECT_TRUE(sdk().initialised());
    EXPECT_TRUE(sdk().consentGiven());
    // This test sets no listener, so the tick has nobody to deliver to and must neither throw nor
    // log.
    sdk().tick(0.1f);
    EXPECT_TRUE(Log::lines().empty());
}

}  // namespace
}  // namespace dig::test
