// The player excavator carries the tool of the level it plays: the tool set reads the level on
// start, shows one tool, and wires the DRILL button and the arm panel's TOOL button to the
// switch that tool works with.
#include <gtest/gtest.h>

#include "level/VehicleStandardInput.h"
#include "missions/drill/Slicer.h"
#include "missions/excavator/ExcavatorControls.h"
#include "missions/excavator/ExcavatorToolSet.h"
#include "missions/excavator/GamePlay.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "platform/ui/event_binding.h"
#include "platform/vehicle/excavator_arm.h"
#include "support/world_fixture.h"

#include <ostream>
#include <string>

namespace dig::test {
namespace {

struct LevelTool {
    int level;
    const char* shown;      // the one tool shown
    const char* operation;  // what the DRILL button calls
    bool cutterTool;        // the panel's TOOL button throws the cutter switch
    int cuts;               // the cutter's cuts (drill levels)
    bool switchShown;       // the DRILL and TOOL buttons are there (not with the bucket)
};

void PrintTo(const LevelTool& c, std::ostream* os) {
    *os << "level " << c.level;
}

class ToolSet : public WorldTest, public ::testing::WithParamInterface<LevelTool> {};

TEST_P(ToolSet, ShowsTheLevelsToolAndWiresItsSwitch) {
    const LevelTool& c = GetParam();
    SettingsStore::setInt("LevelOpen", c.level);
    GameObject* drill = createObject("Drill");
    auto* binding = drill->addComponent<EventBinding>();
    binding->component = "VehicleStandardInput";
    binding->operation = "DrillBlow";
    auto* other = drill->addComponent<EventBinding>();  // an unrelated action stays as it is
    other->component = "AudioSource";
    other->operation = "Play";
    GameObject* panel = createObject("Panel");
    auto* controls = panel->addComponent<ExcavatorControls>();
    controls->cutterTool = !c.cutterTool;
    GameObject* toolButton = createObject("Tool");
    toolButton->transform().setParent(&panel->transform(), false);

    GameObject* ex = instantiate(TemplateRef{"player/excavator"}, {0, 0.05f, 0}, Quat{});
    ASSERT_NE(ex, nullptr);
    ex->getComponent<VehicleStandardInput>()->drillBtn = drill;
    ex->getComponent<GamePlay>()->ExcavatorControls = panel;
    ex->addComponent<ExcavatorToolSet>();
    frames(2, 0.02f);

    for (const char* tool : {"Cutter", "Hammer", "Bucket"}) {
        Transform* t = ex->transform().find(std::string("Swing/Boom/Stick/") + tool);
        ASSERT_NE(t, nullptr) << tool;
        EXPECT_EQ(t->gameObject().activeSelf(), std::string(tool) == c.shown)
            << tool << " in level " << c.level;
    }
    EXPECT_EQ(binding->operation, c.operation);
    EXPECT_EQ(other->operation, "Play");
    EXPECT_EQ(controls->cutterTool, c.cutterTool);
    EXPECT_EQ(drill->activeSelf(), c.switchShown);
    EXPECT_EQ(toolButton->activeSelf(), c.switchShown);
    EXPECT_EQ(controls->keyboardControl, c.switchShown) << "the V key goes with the TOOL button";
    if (c.cuts > 0) {
        auto* slicer = ex->getComponentInChildren<Slicer>(true);
        ASSERT_NE(slicer, nullptr);
        EXPECT_EQ(slicer->maxReachCount, c.cuts);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ToolSet,
                         ::testing::Values(LevelTool{0, "Cutter", "CutterBlow", true, 1, true},
                                           LevelTool{1, "Hammer", "DrillBlow", false, 0, true},
                                           LevelTool{2, "Bucket", "DrillBlow", false, 0, false},
                                           LevelTool{3, "Cutter", "CutterBlow", true, 1, true},
                                           LevelTool{5, "Bucket", "DrillBlow", false, 0, false},
                                           LevelTool{6, "Cutter", "CutterBlow", true, 2, true},
                                           LevelTool{8, "Bucket", "DrillBlow", false, 0, false},
                                           LevelTool{9, "Cutter", "CutterBlow", true, 2, true},
                                           LevelTool{10, "Hammer", "DrillBlow", false, 0, true},
                                           LevelTool{11, "Bucket", "DrillBlow", false, 0, false}),
                         [](const ::testing::TestParamInfo<LevelTool>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The tool input turns the tool fitted, whichever it is; the tools taken off keep their pose.
class ToolSetJoint : public WorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(ToolSetJoint, TheToolInputTurnsTheFittedToolAndNoOther) {
    const int level = GetParam();
    SettingsStore::setInt("LevelOpen", level);
    GameObject* ex = instantiate(TemplateRef{"player/excavator"}, {0, 0.05f, 0}, Quat{});
    ASSERT_NE(ex, nullptr);
    ex->addComponent<ExcavatorToolSet>();
    const char* names[] = {"Cutter", "Hammer", "Bucket"};
    Transform* tools[3];
    Quat rest[3];
    for (int i = 0; i < 3; ++i) {
        tools[i] = ex->transform().find(std::string("Swing/Boom/Stick/") + names[i]);
        ASSERT_NE(tools[i], nullptr) << names[i];
        rest[i] = tools[i]->localRotation();
    }
    frames(2, 0.02f);
    auto* arm = ex->getComponent<ExcavatorArm>();
    ASSERT_NE(arm, nullptr);
    const int fitted = static_cast<int>(ExcavatorToolSet::toolForLevel(level));
    EXPECT_EQ(arm->toolJoint.get(), tools[fitted]);
    arm->keyboardControl = false;
    arm->toolInput = 1;
    frames(25, 0.02f);  // half a second: 20 degrees at the tool's speed
    EXPECT_GT(arm->toolAngle, 15.0f);
    for (int i = 0; i < 3; ++i) {
        const float turned = angleBetween(rest[i], tools[i]->localRotation());
        if (i == fitted) {
            EXPECT_NEAR(turned, arm->toolAngle, 0.5f) << names[i] << " is fitted";
            // Its colliders go with it: a kinematic body of its own.
            auto* rb = tools[i]->gameObject().getComponent<Rigidbody>();
            ASSERT_NE(rb, nullptr) << names[i];
            EXPECT_TRUE(rb->isKinematic);
        } else {
            EXPECT_NEAR(turned, 0.0f, 0.01f) << names[i] << " is off in level " << level;
            EXPECT_FALSE(tools[i]->gameObject().activeInHierarchy()) << names[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ToolSetJoint, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// A DRILL button already bound to the cutter goes back to the drill in a rock level.
class ToolSetRebind : public WorldTest {};

TEST_F(ToolSetRebind, ACutterButtonGoesBackToTheDrillInARockLevel) {
    SettingsStore::setInt("LevelOpen", 4);
    GameObject* drill = createObject("Drill");
    auto* binding = drill->addComponent<EventBinding>();
    binding->component = "VehicleStandardInput";
    binding->operation = "CutterBlow";
    GameObject* ex = instantiate(TemplateRef{"player/excavator"}, {0, 0.05f, 0}, Quat{});
    ASSERT_NE(ex, nullptr);
    auto* set = ex->addComponent<ExcavatorToolSet>();
    set->drillButton = drill;
    frames(2, 0.02f);
    EXPECT_EQ(binding->operation, "DrillBlow");
    EXPECT_TRUE(ex->transform().find("Swing/Boom/Stick/Hammer")->gameObject().activeSelf());
}

}  // namespace
}  // namespace dig::test
