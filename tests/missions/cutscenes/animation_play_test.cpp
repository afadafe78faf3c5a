// The intro player on a small intro scene: which mission's intro shows, and when the level
// loads by itself.
#include <gtest/gtest.h>

#include <string>

#include "missions/cutscenes/AnimationPlay.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "state/menu_flags.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class AnimationPlayTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        writeContent("scenes/build.json", R"({"scenes": ["intro", "level3", "LevelSelection"]})");
        writeContent("scenes/level3.json", R"({"objects": []})");
        writeContent("scenes/LevelSelection.json", R"({"objects": []})");
        writeContent("scenes/intro.json", R"({"objects": [
          {"name": "UICamera", "components": [{"type": "AnimationPlay", "AnimationObjects": "Ready",
             "levelAnimations": ["M1", "M2", "M3", "M4"]}]},
          {"name": "Ready", "active": false},
          {"name": "M1", "active": false}, {"name": "M2"}, {"name": "M3"}, {"name": "M4"}]})");
        LevelSelectionState::LevelSelect = 3;
    }
    static bool shown(const char* name) {
        return World::get().activeScene()->findByPath(name, true)->activeSelf();
    }
};

// With no machine to end it, an intro loads the level 0.5 s after the start: mission 4's, and
// one for a mission that has no intro (none chosen in this run, or past the list).
TEST_F(AnimationPlayTest, ShowsTheChosenMissionsIntroAndLoadsByItselfWhereNothingEndsIt) {
    struct Case {
        int mission;
        const char* shownIntro;  // nullptr: none
        bool selfLoading;
        bool active;  // "Active" in the log
    };
    const Case cases[] = {{1, "M1", false, false},
                          {2, "M2", false, false},
                          {4, "M4", true, true},
                          {0, nullptr, true, false},
                          {5, nullptr, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        Log::clear();
        MissionSelectionState::MissionSelect = c.mission;
        ASSERT_TRUE(World::get().loadNow("intro"));
        frames(1);
        for (const char* m : {"M1", "M2", "M3", "M4"})
            EXPECT_EQ(shown(m), c.shownIntro && std::string(m) == c.shownIntro) << m;
        EXPECT_EQ(logged("Active"), c.active);
        frames(27);  // 0.47 s
        EXPECT_EQ(SceneManager::activeSceneName(), "intro");
        EXPECT_FALSE(shown("Ready"));
        frames(3);
        if (c.selfLoading) {
            EXPECT_EQ(SceneManager::activeSceneName(), "level3");
        } else {
            frames(60 * 5);
            EXPECT_EQ(SceneManager::activeSceneName(), "intro") << "the machine's route ends it";
        }
    }
}

}  // namespace
}  // namespace dig::test
