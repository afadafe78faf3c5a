// The mission and level selections on small scenes: a picker whose first levels are built opens
// them and loads them by name, the mission number read from a button's text, the loading movie.
#include <gtest/gtest.h>

#include <string>

#include "menus/LevelSelection.h"
#include "menus/MissionSelection.h"
#include "menus/MissionTwoSelection.h"
#include "platform/anim/movie_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class SelectionTest : public WorldTest {
  protected:
    static bool open(const std::string& button) {
        GameObject* b = World::get().activeScene()->findByPath(button, true);
        return b && b->getComponent<Button>()->interactable &&
               !b->transform().getChild(0)->gameObject().activeSelf();
    }
    static bool soon(const std::string& button) {
        GameObject* s = World::get().activeScene()->findByPath(button + "/ComingSoon", true);
        return s && s->activeSelf();
    }
};

// Levels 6 and 7 are built, 8 to 10 not: with "mission2" at 4 the first two open, the third
// and fourth stay locked as "coming soon", the fifth stays locked as the scene gave it.
TEST_F(SelectionTest, APickerOpensOnlyTheLevelsThatAreBuiltAndLoadsThemByName) {
    writeContent(
        "scenes/build.json",
        R"({"scenes": ["first", "menu", "missions", "LevelSelection", "level6", "level7"]})");
    std::string buttons;
    for (int i = 1; i <= 5; ++i)
        buttons += std::string(i > 1 ? ", " : "") + R"({"name": "L)" + std::to_string(i) +
                   R"(", "components": [{"type": "Button", "interactable": false}], "children": [
                        {"name": "Lock"}, {"name": "ComingSoon", "active": false}]})";
    writeContent("scenes/LevelSelection.json", R"({"objects": [)" + buttons + R"(,
        {"name": "Loading", "active": false},
        {"name": "Picker", "components": [{"type": "MissionTwoSelection", "loading": "Loading",
            "levelsContent": ["L1", "L2", "L3", "L4", "L5"]}]}]})");
    for (const char* s : {"first", "menu", "missions", "level6", "level7"})
        writeContent(std::string("scenes/") + s + ".json", R"({"objects": []})");
    SettingsStore::setInt("mission2", 4);
    ASSERT_TRUE(World::get().loadNow("LevelSelection"));
    frames(1);
    auto* picker = GameObject::find("Picker")->getComponent<MissionTwoSelection>();
    EXPECT_EQ(picker->levelOpen, 4);
    EXPECT_TRUE(open("L1"));
    EXPECT_TRUE(open("L2"));
    EXPECT_FALSE(open("L3"));
    EXPECT_TRUE(soon("L3"));
    EXPECT_FALSE(open("L4"));
    EXPECT_FALSE(open("L5"));
    EXPECT_FALSE(soon("L1"));
    EXPECT_TRUE(picker->levelBuilt(1));
    EXPECT_FALSE(picker->levelBuilt(2));
    EXPECT_FALSE(picker->levelBuilt(5));  // past its levels

    picker->OnBtnLevel3();  // not built: nothing loads, no loading panel
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "LevelSelection");
    EXPECT_FALSE(GameObject::find("Loading"));
    picker->OnBtnLevel2();
    EXPECT_TRUE(GameObject::find("Loading"));
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "level7");
    EXPECT_EQ(SettingsStore::getInt("mission2"), 4);
}

TEST_F(SelectionTest, TheMissionNumberIsTheWholeNumberAfterSevenLetters) {
    struct Case {
        const char* text;
        bool ok;
        int number;
    };
    const Case cases[] = {
        {"Mission1", true, 1},   {"Mission5", true, 5},   {"Mission12", true, 12},
        {"Mission007", true, 7}, {"Mission", false, 0},   {"Missions", false, 0},
        {"Mission3a", false, 0}, {"Mission-1", false, 0}, {"Mission 5", false, 0},
        {"Mission+5", false, 0}, {"", false, 0},          {"Mission99999999999", false, 0}};
    for (const Case& c : cases) {
        int n = -1;
        EXPECT_EQ(MissionSelection::missionNumber(c.text, n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.number) << c.text;
        }
    }
}

// CONTINUE: the packaged loading movie plays on black until a touch ends it; the level
// selection comes after the delay whether or not the movie was cut short.
TEST_F(SelectionTest, TheLoadingMovieEndsOnATouchAndTheSceneStillComes) {
    ASSERT_TRUE(World::get().loadNow("MissionSelection"));
    frames(1);
    auto* missions = GameObject::find("Menu")->getComponent<MissionSelection>();
    ASSERT_TRUE(missions);
    startRoutineOn(*missions, missions->Loading(2));
    EXPECT_TRUE(MoviePlayer::isPlaying());
    EXPECT_EQ(MoviePlayer::movieName(), "loading.mp4");
    EXPECT_EQ(MoviePlayer::mode(), MovieControlMode::CancelOnInput);
    frames(10);
    EXPECT_TRUE(MoviePlayer::isPlaying());
    Input::feedPointerButton(0, true);
    frames(1);
    Input::feedPointerButton(0, false);
    frames(1);
    EXPECT_FALSE(MoviePlayer::isPlaying());
    EXPECT_EQ(SceneManager::activeSceneName(), "MissionSelection");
    frames(120);
    EXPECT_EQ(SceneManager::activeSceneName(), "LevelSelection");
}

// A first-mission level: the loading movie plays over the loading panel (a tap ends it, the
// panel stays), and the vehicle shop comes after the panel's 10 s all the same.
TEST_F(SelectionTest, ALevelChoicePlaysTheLoadingMovieOverThePanel) {
    MissionSelection::MissionSelect = 1;
    ASSERT_TRUE(World::get().loadNow("LevelSelection"));
    frames(1);
    auto* levels = World::get().activeScene()->findByPath("Canvas/Pickers/Mission1", true);
    ASSERT_NE(levels, nullptr);
    levels->getComponent<LevelSelection>()->LoadScene(2);
    EXPECT_TRUE(MoviePlayer::isPlaying());
    EXPECT_EQ(MoviePlayer::movieName(), "loading.mp4");
    EXPECT_EQ(MoviePlayer::mode(), MovieControlMode::CancelOnInput);
    EXPECT_TRUE(GameObject::find("Canvas/Loading")) << "the panel under it";
    EXPECT_EQ(LevelSelection::LevelSelect, 0) << "the intro loads level0";
    frames(60);
    Input::feedPointerButton(0, true);
    frames(1);
    Input::feedPointerButton(0, false);
    frames(1);
    EXPECT_FALSE(MoviePlayer::isPlaying());
    EXPECT_TRUE(GameObject::find("Canvas/Loading"));
    frames(60 * 8);
    EXPECT_EQ(SceneManager::activeSceneName(), "LevelSelection") << "9 s in";
    frames(60);
    EXPECT_EQ(SceneManager::activeSceneName(), "VehicleSelection");
}

}  // namespace
}  // namespace dig::test
