// The level content manager, the reset points and the scene navigation buttons on tiny scenes.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelChange.h"
#include "level/My_LevelManager.h"
#include "level/ResetpointScript.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/store/settings_store.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Each test here first writes its content files, then loads the scene "site" through the world and
// runs frames so that the components act. The scene is built afresh by each load, so pointers into
// it are looked up again after a reload.
class LevelContent : public WorldTest {
  protected:
    // Twelve tiny level templates, a spawn transform and a skip button.
    void writeLevels() {
        std::string prefabs;
        for (int i = 0; i < 12; ++i) {
            // The text is glued from two raw strings around the number: for 3 it starts with
            // {"name": "Area3", and that name is what placed() searches for.
            writeContent(
                "templates/levels/area_" + std::to_string(i) + ".json",
                R"({"name": "Area)" + std::to_string(i) + R"(", "children": [{"name": "Task"}]})");
            // Builds the inside of a JSON array, with a comma before each entry but the first:
            // "levels/area_0", "levels/area_1" and so on. These paths leave out the templates/
            // folder and the .json ending of the files written above.
            prefabs += (i ? ", " : "") + std::string("\"levels/area_") + std::to_string(i) + "\"";
        }
        // The order matters to the navigation test: "site" lies in the middle, so a step forward
        // must end in "next" and a step back in "menu".
        writeContent("scenes/build.json", R"({"scenes": ["menu", "site", "next"]})");
        writeContent("scenes/menu.json", R"({"objects": []})");
        writeContent("scenes/next.json", R"({"objects": []})");
        // Spawn stands away from the origin and is turned by 90 degrees, so a template left at its
        // default pose would not match. Confirm starts inactive, which lets the quit test see it
        // being opened.
        writeContent("scenes/site.json", R"({"objects": [
            {"name": "Spawn", "position": [5, 1, -3], "rotation": [0, 90, 0]},
            {"name": "SkipButton"},
            {"name": "Confirm", "active": false},
            {"name": "Levels", "components": [
                {"type": "My_LevelManager", "SpawnPositin": "Spawn", "skipbtn": "SkipButton",
                 "LevelPrefa": [)" + prefabs +
                                             R"(]},
                {"type": "LevelChange", "Confirm": "Confirm"}]}]})");
    }
    // Gives the lowest-numbered area present in the scene, or null when there is none, which is
    // the expected result for the level numbers out of range.
    static GameObject* placed() {
        for (int i = 0; i < 12; ++i)
            if (GameObject* g = GameObject::find("Area" + std::to_string(i))) return g;
        return nullptr;
    }
};

TEST_F(LevelContent, EachLevelIndexPlacesItsOwnTemplateAndSetsTheSkipButton) {
    struct Case {
        int levelOpen;
        const char* placed;  // nullptr: nothing
        bool skipShown;
    };
    // Indices 0 to 11 have a template. Of those tried, 4, 5, 10 and 11 hide the skip button. 12
    // and -1 lie just outside the list on either side: nothing is placed, and the button stays
    // shown.
    const Case cases[] = {{0, "Area0", true},    {3, "Area3", true},    {4, "Area4", false},
                          {5, "Area5", false},   {6, "Area6", true},    {9, "Area9", true},
                          {10, "Area10", false}, {11, "Area11", false}, {12, nullptr, true},
                          {-1, nullptr, true}};
    writeLevels();
    for (const Case& c : cases) {
        // The level number is stored before the load, so it is already there when the components
        // of the new scene start.
        SettingsStore::setInt("LevelOpen", c.levelOpen);
        ASSERT_TRUE(World::get().loadNow("site"));
        frames(2);
        GameObject* area = placed();
        if (c.placed) {
            ASSERT_NE(area, nullptr) << "LevelOpen " << c.levelOpen;
            EXPECT_EQ(area->name, c.placed);
            EXPECT_LT(distance(area->transform().position(), {5, 1, -3}), 1e-4f);
            EXPECT_NEAR(area->transform().eulerAngles().y, 90, 1e-3);
            auto* manager = GameObject::find("Levels")->getComponent<My_LevelManager>();
            // Each pass loads the scene again, so both the placed content and the static instance
            // must belong to this pass's manager and not to that of an earlier pass.
            EXPECT_EQ(manager->levelContent.get(), area);
            EXPECT_EQ(My_LevelManager::instance.get(), manager);
        } else {
            EXPECT_EQ(area, nullptr) << "LevelOpen " << c.levelOpen;
        }
        // The true argument makes the search include inactive objects. Without it a hidden button
        // would not be found, and the next line would read through null.
        GameObject* skip = World::get().activeScene()->findByPath("SkipButton", true);
        EXPECT_EQ(skip->activeSelf(), c.skipShown) << "LevelOpen " << c.levelOpen;
    }
}

TEST_F(LevelContent, SkipHidesTheSkipButtonWithoutAMissionScript) {
    writeLevels();
    ASSERT_TRUE(World::get().loadNow("site"));
    frames(1);
    // The scene holds no GamePlay component here, so SkipMe has to manage without a mission and
    // still hide the button.
    My_LevelManager::instance->SkipMe();
    EXPECT_FALSE(World::get().activeScene()->findByPath("SkipButton", true)->activeSelf());
}

TEST_F(LevelContent, SkipEndsTheIntroOfTheMissionScript) {
    writeLevels();
    SettingsStore::setInt("LevelOpen", 5);  // an intro without camera changes
    ASSERT_TRUE(World::get().loadNow("site"));
    GameObject* excavator = createObject("Excavator");
    // The mission script is added by its type name through the registry, and its field is read by
    // reflection below, so this test needs no header of that script.
    Component* mission = excavator->addComponent(*Registry::find("GamePlay"));
    frames(2);
    const FieldInfo* nowStart = mission->type()->findField("NowStart");
    // NowStart must still be false after two frames; otherwise the true value below could not be
    // put down to SkipMe.
    ASSERT_FALSE(nowStart->get(*mission).as<bool>());
    My_LevelManager::instance->SkipMe();
    EXPECT_TRUE(nowStart->get(*mission).as<bool>());
    EXPECT_FALSE(World::get().activeScene()->findByPath("SkipButton", true)->activeSelf());
}

TEST_F(LevelContent, NavigationButtonsStepThroughTheSceneListAndConfirmTheQuit) {
    writeLevels();
    ASSERT_TRUE(World::get().loadNow("site"));
    frames(1);
    auto* nav = GameObject::find("Levels")->getComponent<LevelChange>();
    // Confirm is inactive at this point, so it is searched for by path with inactive objects
    // included. The pointer is valid until the scene changes.
    GameObject* confirm = World::get().activeScene()->findByPath("Confirm", true);
    nav->Exitbtn();
    EXPECT_TRUE(confirm->activeSelf());
    nav->Nobtn();
    EXPECT_FALSE(confirm->activeSelf());
    nav->Morebtn();
    nav->Ratebtn();
    // A frame runs before the scene name is read, so a scene change requested by either button
    // would have taken effect by then.
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "site");

    // The argument is not a scene index: 7 is stored as "currentlevel", while the scene moves one
    // place on in the build list, from "site" to "next".
    nav->LoadScene(7);
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "next");
    EXPECT_EQ(SettingsStore::getInt("currentlevel"), 7);

    ASSERT_TRUE(World::get().loadNow("site"));
    frames(1);
    // The component is looked up anew because nav belonged to the scene that was left. Going back
    // leads to "menu", and the argument 3 is not stored: "currentlevel" keeps its 7.
    GameObject::find("Levels")->getComponent<LevelChange>()->Backbtn(3);
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "menu");
    EXPECT_EQ(SettingsStore::getInt("currentlevel"), 7);

    // Checked before Yesbtn, so that the request seen at the end comes from that button and from
    // none of the earlier steps.
    EXPECT_FALSE(SceneManager::quitRequested());
    ASSERT_TRUE(World::get().loadNow("site"));
    frames(1);
    GameObject::find("Levels")->getComponent<LevelChange>()->Yesbtn();
    EXPECT_TRUE(SceneManager::quitRequested());
}

class ResetPoints : public WorldTest {
  protected:
    // A vehicle at the origin facing +z and three reset points under one parent.
    ResetpointScript* vehicleWithPoints(bool wireParent = true, const char* parentName = "Points") {
        GameObject* parent = createObject(parentName);
        const Vec3 at[] = {{0, 0, 30}, {40, 0, 60}, {-30, 0, -40}};
        const float heading[] = {0, 90, 180};
        // The points are named P1 to P3, and their headings of 0, 90 and 180 degrees face +z, +x
        // and -z. Different headings let a test tell whose direction a vehicle took over.
        for (int i = 0; i < 3; ++i) {
            GameObject* p = createObject("P" + std::to_string(i + 1));
            p->transform().setParent(&parent->transform());
            p->transform().setPosition(at[i]);
            p->transform().setEulerAngles({0, heading[i], 0});
        }
        GameObject* v = createObject("Player");
        v->transform().setPosition({0, 0.5f, 0});
        auto* r = v->addComponent<ResetpointScript>();
        // The parent is wired before the first frame, in which the script builds its list. Left
        // unwired, the script has to look for a parent by name.
        if (wireParent) r->resetPointsParent = &parent->transform();
        frames(1);
        return r;
    }
};

TEST_F(ResetPoints, TheListHoldsTheSpawnPointFirstThenTheChildrenInOrder) {
    ResetpointScript* r = vehicleWithPoints();
    ASSERT_EQ(r->resetPoints.size(), 4u);
    ASSERT_TRUE(r->carSpawnPoint);
    EXPECT_EQ(r->carSpawnPoint->name, "CarSpawnPoint");
    EXPECT_EQ(r->resetPoints[0].get(), &r->carSpawnPoint->transform());
    EXPECT_LT(distance(r->resetPoints[0]->position(), {0, 0.5f, 0}), 1e-5f);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(r->resetPoints[static_cast<size_t>(i)]->gameObject().name,
                  "P" + std::to_string(i));
    // One "check" line is expected for each child of the parent, so three for a list of four: the
    // spawn point adds none.
    int checks = 0;
    for (auto& line : logLines())
        checks += line == "check";
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(logged("sATART Least Distance0"));
    EXPECT_EQ(r->checkPointNo, 0);
}

TEST_F(ResetPoints, WithoutAWiredParentThePointsNamedResetPointsAreUsed) {
    ResetpointScript* r = vehicleWithPoints(false, ResetpointScript::kDefaultParentName);
    EXPECT_EQ(r->resetPoints.size(), 4u);
    // Clears the first set of points, which would otherwise still be there under the default name
    // for the second vehicle to find.
    World::get().unloadAll();
    ResetpointScript* alone = vehicleWithPoints(false, "Elsewhere");
    ASSERT_EQ(alone->resetPoints.size(), 1u);
    // This is 2 units from P2 at (40, 0, 60), so had the points under "Elsewhere" been picked up,
    // entry 2 would win.
    alone->transform().setPosition({40, 0, 58});
    frames(1);
    EXPECT_EQ(alone->checkPointNo, 0) << "without reset points the start pose is the only choice";
}

TEST_F(ResetPoints, TheChoiceFollowsTheVehicleToTheNearestPoint) {
    struct Case {
        Vec3 vehicle;
        int chosen;
    };
    // In the tie, start and first point differ from the vehicle by 0.25 in height and 15 along z,
    // so an equally near later entry must not replace an earlier one.
    const Case cases[] = {
        {{0, 0, 2}, 0},       // near the start pose
        {{1, 0, 26}, 1},      // towards the first point
        {{38, 0, 55}, 2},     // at the second
        {{0, 0.25f, 15}, 0},  // halfway between start and first point: the earlier entry stays
        {{-29, 0, -38}, 3},   // behind the start
        {{2, 0, 3}, 0},       // and back again: the choice starts afresh every frame
    };
    // One vehicle goes through the cases in turn, so a least distance carried over from the frame
    // before would spoil the later choices.
    ResetpointScript* r = vehicleWithPoints();
    for (const Case& c : cases) {
        r->transform().setPosition(c.vehicle);
        frames(1);
        EXPECT_EQ(r->checkPointNo, c.chosen) << toString(c.vehicle);
        Vec3 p = r->resetPoints[static_cast<size_t>(c.chosen)]->position();
        EXPECT_NEAR(r->leastDistance, distance(c.vehicle, p), 1e-4f);
    }
}

TEST_F(ResetPoints, AResetPutsTheVehicleUprightOnTheChosenPointAlongItsHeading) {
    ResetpointScript* r = vehicleWithPoints();
    r->transform().setPosition({37, 3, 57});
    r->transform().setEulerAngles({20, 10, 110});  // tipped over
    // The frame makes the script choose a point for the new position, here P2 at about 5.2 units.
    // VehicleReset then uses that choice.
    frames(1);
    ASSERT_EQ(r->checkPointNo, 2);
    r->VehicleReset();
    EXPECT_TRUE(logged("hi"));
    EXPECT_LT(distance(r->transform().position(), {40, 0, 60}), 1e-4f);
    EXPECT_GT(r->transform().up().y, 0.9999f);
    // P2 has a heading of 90 degrees, so forward becomes +x; the vehicle's own heading of 10
    // degrees is dropped along with the tilt.
    EXPECT_LT(distance(r->transform().forward(), {1, 0, 0}), 1e-4f);
    // The spawn point kept the start pose.
    EXPECT_LT(distance(r->resetPoints[0]->position(), {0, 0.5f, 0}), 1e-5f);
}

}  // namespace
}  // namespace dig::test
