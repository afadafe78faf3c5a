// The reward scene on its real scene: the angle wheel pays the sector that stands under its
// pointer when it stops, whatever the draw (several seeds); the prize table by stop angle;
// the count-up of a balance; the interstitial after the first, third and fifth award.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "services/Coins_manager.h"
#include "services/FortuneWheelManager.h"
#include "services/TryManager.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class RewardWheelTest : public WorldTest {
  protected:
    FortuneWheelManager* loadWheel(int coins) {
        SettingsStore::setInt("first_time", 1);
        SettingsStore::setInt("Coins", coins);
        Coins_manager::MiniGamesIndex = 0;
        EXPECT_TRUE(World::get().loadNow("SpinWheel"));
        frames(2);
        GameObject* d = GameObject::find("Display");
        return d ? d->getComponent<FortuneWheelManager>() : nullptr;
    }
    // The label of the sector nearest the pointer, by where the labels stand in the world.
    static std::string sectorUnderPointer() {
        GameObject* pointer = GameObject::find("LuckyWheel/Wheel/Pointer");
        GameObject* circle = GameObject::find("LuckyWheel/Wheel/Circle");
        if (!pointer || !circle) return "";
        std::string best;
        float bestDist = 1e9f;
        for (GameObject* sector : circle->childObjects())
            for (GameObject* label : sector->childObjects()) {
                Vec3 d = label->transform().position() - pointer->transform().position();
                float dist = d.x * d.x + d.y * d.y;
                if (dist < bestDist) {
                    bestDist = dist;
                    best = label->getComponent<Text3D>()->text;
                }
            }
        return best;
    }
};

TEST_F(RewardWheelTest, TheWheelPaysTheSectorUnderItsPointerForEverySeed) {
    std::set<int> prizes;
    for (uint64_t seed : {1u, 2u, 3u, 7u, 11u, 42u}) {
        FortuneWheelManager* wheel = loadWheel(500);
        ASSERT_TRUE(wheel);
        Random::seed(seed);
        wheel->TurnWheel();
        ASSERT_TRUE(wheel->_isStarted);
        frames(60 * 4 + 10);
        ASSERT_FALSE(wheel->_isStarted);
        const int prize = SettingsStore::getInt("Coins") - 450;
        EXPECT_EQ(prize, FortuneWheelManager::prizeAt(wheel->_startAngle)) << "seed " << seed;
        EXPECT_EQ(std::to_string(prize), sectorUnderPointer()) << "seed " << seed;
        EXPECT_EQ(wheel->CurrentCoinsAmount, 450 + prize);
        prizes.insert(prize);
    }
    EXPECT_GE(prizes.size(), 3u);  // the seeds stop it on different sectors
}

TEST_F(RewardWheelTest, PrizesByStopAngle) {
    const struct {
        float angle;
        int prize;
    } cases[] = {{0, 1000},   {-30, 100},  {-60, 300},  {-90, 700},  {-120, 100},
                 {-150, 200}, {-180, 900}, {-210, 100}, {-240, 300}, {-270, 500},
                 {-300, 100}, {-330, 200}, {-15, 0},    {30, 0},     {-360, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FortuneWheelManager::prizeAt(c.angle), c.prize) << c.angle;
}

// Half a second of numbers between the two balances, the new one from then on.
TEST_F(RewardWheelTest, ABalanceCountsUpToItsNewValue) {
    FortuneWheelManager* wheel = loadWheel(1000);
    ASSERT_TRUE(wheel);
    Text* label = GameObject::find("Hud/Coins/Value")->getComponent<Text>();
    Coins_manager::instance->setCoins(2000);
    frames(15);  // a quarter of a second
    const int halfway = std::stoi(label->text);
    EXPECT_GT(halfway, 1000);
    EXPECT_LT(halfway, 2000);
    frames(20);
    EXPECT_EQ(label->text, "2000");
    EXPECT_EQ(wheel->PreviousCoinsAmount, 2000);
}

// The first, third and fifth award of a visit come with an interstitial behind the loading
// panel; the second and fourth without.
TEST_F(RewardWheelTest, InterstitialsAfterTheOddAwards) {
    FortuneWheelManager* wheel = loadWheel(5000);
    ASSERT_TRUE(wheel);
    GameObject* overlay = GameObject::find("AdsOverlay");
    ASSERT_TRUE(overlay);
    GameObject* loading = overlay->childObjects().at(0);  // hidden: find() does not see it
    for (int award = 1; award <= 5; ++award) {
        GameObject::find("Tries")->getComponent<TryManager>()->Tries = 3;
        size_t mark = AdMediation::instance().requestCount();
        wheel->TurnWheel();
        frames(60 * 4 + 5);
        EXPECT_EQ(loading->activeSelf(), award % 2 == 1) << "award " << award;
        frames(60 * 4);
        EXPECT_EQ(AdMediation::instance().requestedSince(mark, "show-interstitial", -1),
                  award % 2 == 1)
            << "award " << award;
        EXPECT_FALSE(loading->activeSelf());
        AdMediation::instance().closeInterstitial();
    }
    EXPECT_EQ(wheel->SpinCount, 5);
}

}  // namespace
}  // namespace dig::test
