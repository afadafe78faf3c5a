// The player excavator at a drill or rock site: from the drill point, its arm brings the
// cutter drum into the stones and the hammer chisel into the rock, and the tools finish the
// task. The arm's joints are set the way its hold buttons drive them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "level/GameSetup.h"
#include "level/VehicleStandardInput.h"
#include "missions/drill/Slicer.h"
#include "missions/excavator/GamePlay.h"
#include "missions/rock/Pingpong.h"
#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/vehicle/excavator_arm.h"
#include "support/drill_fixture.h"

namespace dig::test {
namespace {

class ExcavatorTools : public DrillSite {
  protected:
    void SetUp() override {
        DrillSite::SetUp();
        ground(80, "ground");
        createObject("MainCamera");
        bar = progressBar("Bar");
    }
    GameObject* placeExcavator(const std::string& tool) {
        GameObject* ex = instantiate(TemplateRef{"player/excavator"}, {0, 0, 0}, Quat{});
        EXPECT_NE(ex, nullptr);
        part(ex, "Swing/Boom/Stick/Bucket")->setActive(false);
        part(ex, "Swing/Boom/Stick/" + tool)->setActive(true);
        ex->getComponent<GamePlay>()->pickUpImg = bar;
        arm = ex->getComponent<ExcavatorArm>();
        arm->keyboardControl = false;
        return ex;
    }
    static GameObject* part(GameObject* root, const std::string& path) {
        Transform* t = root->transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    // Tries the arm's boom and stick angles (as their buttons would leave them) until `inside`
    // holds for the tool; true when a pose was found.
    bool reach(const std::function<bool()>& inside) {
        for (float boom = arm->boomMin; boom <= arm->boomMax; boom += 5)
            for (float stick = arm->stickMin; stick <= arm->stickMax; stick += 5) {
                arm->boomAngle = boom;
                arm->stickAngle = stick;
                frames(1, 0.02f);
                if (inside()) return true;
            }
        return false;
    }
    static bool within(Vec3 p, GameObject* volume, float margin) {
        Vec3 local = volume->transform().inverseTransformPoint(p);
        Vec3 size = volume->getComponent<BoxCollider>()->size;
        Vec3 c = volume->getComponent<BoxCollider>()->center;
        return std::fabs(local.x - c.x) < size.x / 2 - margin &&
               std::fabs(local.y - c.y) < size.y / 2 - margin &&
               std::fabs(local.z - c.z) < size.z / 2 - margin;
    }
    Image* bar;
    ExcavatorArm* arm = nullptr;
};

TEST_F(ExcavatorTools, FromTheDrillPointTheCutterCutsTheFirstStone) {
    GameObject* site = instantiate(TemplateRef{"tasks/drill_site"}, {0, 0, 0}, Quat{});
    ASSERT_NE(site, nullptr);
    GameObject* ex = placeExcavator("Cutter");
    GameObject* drum = part(ex, "Swing/Boom/Stick/Cutter/Drum");
    // The template fits the cutter: the drum's box and the drill sequence.
    auto* drumBox = drum->getComponent<BoxCollider>();
    ASSERT_NE(drumBox, nullptr);
    EXPECT_NEAR(drumBox->size.x, 0.9f, 0.2f);
    EXPECT_NEAR(drumBox->size.z, 1.2f, 0.2f);
    auto* slicer = drum->getComponent<Slicer>();
    ASSERT_NE(slicer, nullptr);
    slicer->pickUpImg = bar;
    slicer->maxReachCount = 1;
    stepsUntil([] { return GamePlay::pickedUp; }, 400);
    ASSERT_TRUE(GamePlay::pickedUp) << "the excavator stands in the drill point";

    GameObject* stone1 = part(site, "DrillStones/Stone1");
    ASSERT_TRUE(reach([&] { return within(drum->transform().position(), stone1, 0.3f); }))
        << "the drum reaches the first stone from the drill point";
    ex->getComponent<VehicleStandardInput>()->CutterBlow();
    ASSERT_TRUE(VehicleStandardInput::Cutter);
    Quat q0 = drum->transform().localRotation();
    bar->setFillAmount(0);
    long steps = stepsUntil([] { return Slicer::pickedUp; }, 1200);
    EXPECT_EQ(steps, 1001);
    EXPECT_GT(angleBetween(q0, drum->transform().localRotation()), 1.0f) << "the drum spins";
    seconds(0.6f);
    EXPECT_EQ(Slicer::reachCount, 1);
    EXPECT_NE(stone1->getComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(GamePlay::pickedUp) << "the cut hands back to the drill point";
    stepsUntil([] { return false; }, 260);
    EXPECT_TRUE(GameSetup::isLevelFinish);
}

TEST_F(ExcavatorTools, FromTheDrillPointTheHammerBreaksTheRock) {
    GameObject* site = instantiate(TemplateRef{"tasks/rock_site"}, {0, 0, 0}, Quat{});
    ASSERT_NE(site, nullptr);
    GameObject* ex = placeExcavator("Hammer");
    GameObject* hammer = part(ex, "Swing/Boom/Stick/Hammer");
    GameObject* chisel = part(hammer, "Chisel");
    // The template fits the hammer: the chisel's box, the hammer sequence and its stroke, from
    // where the chisel hangs to 0.35 m further down.
    GameObject* a = part(hammer, "StrokeTop");
    GameObject* b = part(hammer, "StrokeEnd");
    Pingpong* pp = fittedHammer(chisel, a, b);
    ASSERT_NE(pp, nullptr);
    pp->pickUpImg = bar;
    pp->maxReachCount = 1;
    stepsUntil([] { return GamePlay::pickedUp; }, 400);
    ASSERT_TRUE(GamePlay::pickedUp);

    GameObject* rock = part(site, "RockTarget/Rock");
    ASSERT_TRUE(reach([&] {
        return within(a->transform().position(), rock, 0.2f) &&
               within(b->transform().position(), rock, 0.2f);
    })) << "the whole stroke is inside the rock's volume";
    ex->getComponent<VehicleStandardInput>()->DrillBlow();
    bar->setFillAmount(0);
    long steps = stepsUntil([] { return Pingpong::pickedUp; }, 1200);
    EXPECT_EQ(steps, 1001);
    seconds(0.6f);
    EXPECT_FALSE(rock->activeSelf());
    EXPECT_TRUE(part(site, "RockTarget/DummyStone")->activeSelf());
    EXPECT_EQ(Pingpong::reachCount, 1);
    EXPECT_FALSE(VehicleStandardInput::Drilling);
    stepsUntil([] { return false; }, 260);
    EXPECT_TRUE(GameSetup::isLevelFinish);
}

}  // namespace
}  // namespace dig::test
