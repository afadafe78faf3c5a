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
#include "platform/store/settings_store.h"
#include "platform/ui/event_binding.h"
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
