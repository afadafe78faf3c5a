// The physics-driven wheels of the reward scene on the real scene: flicked, they turn on their
// hinge, stop, and pay the sector that stands under their pin, for several seeds; the
// matching wheel judges its two pins a second later; the interstitial rule of each game.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/minigames/PrizeWheelGame.h"
#include "platform/physics/hinge_joint.h"
#include "platform/store/settings_store.h"
#include "services/Coins_manager.h"
#include "services/Spin_wheel_1.h"
#include "services/TryManager.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class PhysicsWheelTest : public WorldTest {
  protected:
    PrizeWheelGame* load(int game, const char* name) {
        SettingsStore::setInt("first_time", 1);
        SettingsStore::setInt("Coins", 5000);
        Coins_manager::MiniGamesIndex = game;
        EXPECT_TRUE(World::get().loadNow("SpinWheel"));
        frames(2);
        GameObject* g = GameObject::find(name);
        return g ? g->getComponent<PrizeWheelGame>() : nullptr;
    }
    // Spins and runs until the wheel stands and its pins have reported.
    void spinToRest(PrizeWheelGame& g) {
        GameObject::find("Tries")->getComponent<TryManager>()->Tries = 3;
        g.Spin();
        ASSERT_TRUE(g.spinning);
        for (int i = 0; i < 60 * 20 && g.spinning; ++i)
            frames(1);
        ASSERT_FALSE(g.spinning);
        frames(3);
    }
    // The tag of the sector under a pin by geometry alone: the sector whose middle points
    // nearest the pin from the wheel's centre.
    static std::string sectorUnder(const std::string& pinPath, const std::string& discPath) {
        GameObject* pin = GameObject::find(pinPath);
        GameObject* disc = GameObject::find(discPath);
        const Vec3 c = disc->transform().position(), p = pin->transform().position();
        const float dx = p.x - c.x, dy = p.y - c.y, len = std::sqrt(dx * dx + dy * dy);
        std::string best;
        float bestDot = -2;
        for (GameObject* s : disc->childObjects()) {
            const Vec3 up = s->transform().up();
            const float dot = (up.x * dx + up.y * dy) / len;
            if (dot > bestDot) {
                bestDot = dot;
                best = s->tag;
            }
        }
        return best;
    }
    // The tag that the pin reported after the line "Spin Count  N" (the next line).
    static std::string reportedAfter(const std::string& line) {
        auto lines = Log::lines();
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].text == line) return lines[i + 1].text;
        return "";
    }
};

TEST_F(PhysicsWheelTest, ThePinPaysTheSectorUnderItForEverySeed) {
    const struct {
        int game;
        const char* name;
    } wheels[] = {{1, "CoinWheel"}, {2, "DiamondWheel"}, {5, "StarWheel"}, {7, "GemWheel"}};
    for (const auto& w : wheels) {
        std::set<std::string> seen;
        for (uint64_t seed : {1u, 2u, 3u, 5u, 8u, 13u}) {
            PrizeWheelGame* g = load(w.game, w.name);
            ASSERT_TRUE(g) << w.name;
            Random::seed(seed);
            Log::clear();
            spinToRest(*g);
            HingeJoint* hinge =
                GameObject::find(std::string(w.name) + "/Wheel/Disc")->getComponent<HingeJoint>();
            EXPECT_GT(std::fabs(hinge->angle()), 720) << w.name << " turned twice at least";
            const std::string under = sectorUnder(std::string(w.name) + "/Wheel/Pin",
                                                  std::string(w.name) + "/Wheel/Disc");
            EXPECT_EQ(reportedAfter("Spin Count  0"), under) << w.name << " seed " << seed;
            seen.insert(under);
        }
        EXPECT_GE(seen.size(), 2u) << w.name << ": the seeds stop it on different sectors";
    }
}

// The coin wheel pays only its coin sectors; the diamond wheel pays by its table.
TEST_F(PhysicsWheelTest, APrizeFollowsTheSectorsTag) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        PrizeWheelGame* g = load(2, "DiamondWheel");
        ASSERT_TRUE(g);
        Random::seed(seed);
        spinToRest(*g);
        const std::string tag = sectorUnder("DiamondWheel/Wheel/Pin", "DiamondWheel/Wheel/Disc");
        const int coins = SettingsStore::getInt("Coins") - 4950;  // after the price of 50
        const int diamonds = SettingsStore::getInt("Diamonds");
        const int gems = SettingsStore::getInt("Gems");
        if (tag == "10") EXPECT_EQ(diamonds, 10);
        if (tag == "Diamonds") EXPECT_EQ(diamonds, 1);
        if (tag == "Jewels") EXPECT_EQ(gems, 10);
        if (tag == "Coins") EXPECT_TRUE(coins >= 100 && coins < 1500) << coins;
        if (tag != "Coins") EXPECT_EQ(coins, 0) << tag;
        if (tag == "Empty") EXPECT_EQ(diamonds + gems, 0);
    }
}

// Both pins of the matching wheel report; a second later the pair is judged once.
TEST_F(PhysicsWheelTest, TheMatchingWheelJudgesItsTwoPins) {
    std::set<bool> outcomes;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        PrizeWheelGame* g = load(4, "MatchingWheel");
        ASSERT_TRUE(g);
        Random::seed(seed);
        Log::clear();
        spinToRest(*g);
        Coins_manager* purse = Coins_manager::instance.get();
        const std::string top =
            sectorUnder("MatchingWheel/Wheel/PinTop", "MatchingWheel/Wheel/Disc");
        const std::string bottom =
            sectorUnder("MatchingWheel/Wheel/PinBottom", "MatchingWheel/Wheel/Disc");
        EXPECT_EQ(purse->string1, top);
        EXPECT_EQ(purse->string2, bottom);
        EXPECT_TRUE(logged("else  False"));
        EXPECT_FALSE(logged("Count 0"));  // not judged yet
        frames(65);
        EXPECT_TRUE(logged("Count 0"));
        const bool match = top == bottom;
        EXPECT_EQ(logged("Better Luck Next Time"), !match) << top << " / " << bottom;
        const bool paid =
            SettingsStore::getInt("Coins") > 4950 || SettingsStore::getInt("Gems") > 0;
        EXPECT_EQ(paid, match) << top << " / " << bottom;
        EXPECT_EQ(SettingsStore::getInt("Diamonds"), 0)
            << "a pair of gifts or coins never pays diamonds";
        outcomes.insert(match);
    }
    EXPECT_EQ(outcomes.size(), 2u) << "some seeds match and some do not";
}

// Game 2 shows an interstitial after every third spin, games 5 and 7 after every other one
// (the first, the third, ...), the others after none.
TEST_F(PhysicsWheelTest, InterstitialsByTheGameShown) {
    const struct {
        int game;
        const char* name;
        const char* adAfter;  // per spin 1..6: 'x' an interstitial, '.' none
    } cases[] = {{1, "CoinWheel", "......"},
                 {2, "DiamondWheel", "..x..x"},
                 {5, "StarWheel", "x.x.x."},
                 {7, "GemWheel", "x.x.x."}};
    for (const auto& c : cases) {
        ASSERT_TRUE(load(c.game, c.name));
        Spin_wheel_1* pin =
            GameObject::find(std::string(c.name) + "/Wheel/Pin")->getComponent<Spin_wheel_1>();
        GameObject* loading = GameObject::find("AdsOverlay")->childObjects().at(0);
        for (int spin = 1; spin <= 6; ++spin) {
            Log::clear();
            pin->Award("Empty");
            frames(1);
            const bool ad = c.adAfter[spin - 1] == 'x';
            EXPECT_EQ(loading->activeSelf(), ad) << c.name << " spin " << spin;
            if (c.game == 2 || c.game == 7)
                EXPECT_EQ(logged("Count " + std::to_string(c.game)), ad) << c.name;
            frames(200);  // the overlay goes again
        }
    }
}

}  // namespace
}  // namespace dig::test
