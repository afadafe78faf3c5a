// Released stones: where they land decides the level. Ground landings freeze the stone and
// count towards game over; landings in the truck or on the excavator's back towards success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GameSetup.h"
#include "missions/stones/StoneColloision.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class StoneLanding : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        ground(200, "ground");
        solidBox("LoadSpace", "InsdeTruck", {20, 1, 0}, {4, 0.4f, 6});
        solidBox("Back", "ExcavatorBack", {-20, 1, 0}, {3, 0.4f, 3});
        frames(1, 0.02f);
    }
    // Drops a released stone above the place and lets it land.
    GameObject* drop(const std::string& where) {
        float x = where == "truck" ? 20.0f : where == "back" ? -20.0f : 0.0f;
        GameObject* s = createObject("Stone" + std::to_string(++dropped_));
        // Each drop on its own spot, clear of the stones that already lie there.
        int k = dropped_ % 4;
        s->transform().setPosition({x + (k % 2 ? 0.7f : -0.7f), 4, k / 2 ? 0.7f : -0.7f});
        s->addComponent<SphereCollider>()->radius = 0.3f;
        s->addComponent<Rigidbody>();
        s->addComponent<StoneColloision>();
        frames(90, 0.02f);
        return s;
    }
    int dropped_ = 0;
};

struct LandingCase {
    std::vector<std::string> drops;
    bool won, lost;
};

class LandingSequences : public StoneLanding, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingSequences, ThirdLoadWinsSecondGroundLandingLoses) {
    const LandingCase& c = GetParam();
    int loads = 0, grounds = 0;
    for (size_t k = 0; k < c.drops.size(); ++k) {
        drop(c.drops[k]);
        (c.drops[k] == "ground" ? grounds : loads) += 1;
        EXPECT_EQ(StoneColloision::Successlevel, loads) << "after drop " << k;
        EXPECT_EQ(StoneColloision::faillevel, grounds) << "after drop " << k;
        bool last = k + 1 == c.drops.size();
        EXPECT_EQ(GameSetup::isLevelFinish, last && c.won) << "after drop " << k;
        EXPECT_EQ(GameSetup::gameOver, last && c.lost) << "after drop " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, LandingSequences,
    ::testing::Values(LandingCase{{"truck", "truck", "truck"}, true, false},
                      LandingCase{{"ground", "truck", "truck", "truck"}, true, false},
                      LandingCase{{"back", "truck", "back"}, true, false},
                      LandingCase{{"ground", "ground"}, false, true},
                      LandingCase{{"truck", "ground", "truck", "ground"}, false, true}));

TEST_F(StoneLanding, AStoneOnTheGroundIsFrozenThereAndNeverCountsInTheTruck) {
    GameObject* s = drop("ground");
    auto* rb = s->getComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic);
    Vec3 at = s->transform().position();
    frames(50, 0.02f);
    EXPECT_EQ(s->transform().position(), at) << "it stays where it landed";
    s->transform().setPosition({20, 1.5f, 0});  // pushed into the load space
    frames(50, 0.02f);
    EXPECT_EQ(StoneColloision::Successlevel, 0);
    EXPECT_EQ(StoneColloision::faillevel, 1);
    // A truck that backs into the frozen stone does not make it a load either.
    GameObject* truck = solidBox("Bed", "InsdeTruck", {20, 1.5f, -6}, {3, 1, 3});
    truck->addComponent<Rigidbody>()->useGravity = false;
    truck->getComponent<Rigidbody>()->setVelocity({0, 0, 8});
    frames(60, 0.02f);
    EXPECT_EQ(StoneColloision::Successlevel, 0);
}

TEST_F(StoneLanding, AStoneOnTwoGroundPiecesAtOnceCountsOnce) {
    solidBox("Gravel", "ground", {40, 0.02f, 0}, {6, 0.04f, 6});  // a pad over the ground
    GameObject* s = createObject("Pebble");
    s->transform().setPosition({40, 0.35f, 0});
    s->addComponent<SphereCollider>()->radius = 0.3f;
    s->addComponent<Rigidbody>();
    s->addComponent<StoneColloision>();
    frames(60, 0.02f);
    EXPECT_EQ(StoneColloision::faillevel, 1);
    EXPECT_FALSE(GameSetup::gameOver);
}

TEST_F(StoneLanding, StonesShownLaterKeepTheCountOfThePlay) {
    drop("ground");
    // The next copy is hidden until the bucket loads it, so it starts only now.
    GameObject* next = createObject("Late");
    next->setActive(false);
    next->transform().setPosition({5, 4, 0});
    next->addComponent<SphereCollider>()->radius = 0.3f;
    next->addComponent<Rigidbody>();
    next->addComponent<StoneColloision>();
    frames(2, 0.02f);
    next->setActive(true);
    frames(90, 0.02f);
    EXPECT_EQ(StoneColloision::faillevel, 2);
    EXPECT_TRUE(GameSetup::gameOver) << "two stones on the ground";
}

}  // namespace
}  // namespace dig::test
