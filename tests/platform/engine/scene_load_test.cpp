// Scene loads: deferred to the end of the asking frame, failures that leave the scene running,
// other names for scenes of the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/content_files.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "probe.h"

namespace dig::test {
namespace {

using Hooks = std::vector<std::string>;

class SceneLoadTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixtureContent("content");
        ASSERT_TRUE(World::get().loadNow("site"));
        frames(1);
        Journal::clear();
    }
    static Probe* at(const std::string& path) {
        GameObject* o = World::get().activeScene()->findByPath(path, true);
        return o ? o->getComponent<Probe>() : nullptr;
    }
};

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheAskingFrame) {
    at("Crane")->act["update"] = [](Probe&) { SceneManager::loadScene("next"); };
    frames(1);
    // The old scene finished its frame, then went; the new one woke but starts next frame.
    EXPECT_EQ(Journal::of("Crane"),
              (Hooks{"fixedUpdate", "update", "lateUpdate", "onGUI", "onDisable", "onDestroy"}));
    EXPECT_EQ(Journal::of("Office"), (Hooks{"awake", "onEnable"}));
    EXPECT_EQ(SceneManager::activeSceneName(), "next");
    EXPECT_EQ(SceneManager::activeBuildIndex(), 1);
    Journal::clear();
    frames(1);
    EXPECT_EQ(Journal::of("Office"),
              (Hooks{"start", "fixedUpdate", "update", "lateUpdate", "onGUI"}));
    // By build position.
    SceneManager::loadScene(0);
    EXPECT_EQ(SceneManager::activeSceneName(), "next");
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "site");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

TEST_F(SceneLoadTest, LastRequestOfAFrameWins) {
    SceneManager::loadScene("next");
    SceneManager::loadScene("site");
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "site");
    EXPECT_EQ(Journal::count("Office.awake"), 0);
    EXPECT_EQ(Journal::count("Crane.onDestroy"), 1);  // reloaded
}

TEST_F(SceneLoadTest, FailedLoadLeavesTheSceneRunningWithOneErrorLine) {
    struct Case {
        std::function<void()> ask;
        std::string error;
    };
    const Case cases[] = {
        {[] { SceneManager::loadScene("missing"); },
         "LoadScene missing: no scene named \"missing\" (scenes/missing.json is missing)"},
        {[] { SceneManager::loadScene("broken"); },
         "LoadScene broken: scenes/broken.json: /objects/1/components/0/other: dangling reference "
         "\"Nowhere\" (no object Nowhere in the scene)"},
        {[] { SceneManager::loadScene("../scenes/site"); },
         "LoadScene ../scenes/site: no scene named \"../scenes/site\" (scenes/../scenes/site.json "
         "is "
         "missing)"},
        {[] { SceneManager::loadScene(3); },
         "LoadScene: build position 3 is not in the scene list (it has 3 scenes)"},
        {[] { SceneManager::loadScene(-1); },
         "LoadScene: build position -1 is not in the scene list (it has 3 scenes)"},
    };
    size_t objects = World::get().objectCount();
    size_t components = World::get().componentCount();
    for (const Case& c : cases) {
        Log::clear();
        Journal::clear();
        c.ask();
        frames(1);
        EXPECT_EQ(errorLines(), std::vector<std::string>{c.error});
        EXPECT_EQ(SceneManager::activeSceneName(), "site");
        EXPECT_EQ(World::get().objectCount(), objects);
        EXPECT_EQ(World::get().componentCount(), components);
        EXPECT_EQ(Journal::count("Half.awake"), 0);
        EXPECT_EQ(Journal::count("Crane.onDisable"), 0);
        frames(1);
        EXPECT_EQ(Journal::count("Crane.update"), 2);
    }
}

TEST_F(SceneLoadTest, LoadAskedDuringAWalkWaitsForTheEndOfTheFrame) {
    // An update asks for another scene, once through the scene manager and once directly;
    // neither may pull the scene out from under the walk that is running it.
    for (bool direct : {false, true}) {
        World::get().loadNow("site");
        frames(1);
        static bool useDirect;
        useDirect = direct;
        at("Crane")->act["update"] = [](Probe&) { SceneManager::loadScene("next"); };
        frames(1);
        ASSERT_EQ(SceneManager::activeSceneName(), "next");
        at("Office")->act["update"] = [](Probe& self) {
            self.act.erase("update");
            if (useDirect)
                World::get().loadNow("site");
            else
                SceneManager::loadScene("site");
            self.count = 5;  // the object is still alive here
        };
        frames(1);
        EXPECT_EQ(SceneManager::activeSceneName(), "site") << direct;
        frames(2);
        EXPECT_EQ(SceneManager::activeSceneName(), "site") << direct;
    }
}

TEST_F(SceneLoadTest, LoadInsideALoadIsDeferred) {
    // A component that asks for a scene in its awake, while its own scene is being woken.
    writeContent("scenes/a.json",
                 R"({"objects": [{"name": "First", "components": [{"type": "Probe"}]},
                                                    {"name": "Second", "components": [{"type": "Probe"}]}]})");
    writeContent("scenes/b.json",
                 R"({"objects": [{"name": "Other", "components": [{"type": "Probe"}]}]})");
    static int mode;
    for (mode = 0; mode < 2; ++mode) {
        World::get().unloadAll();
        Journal::clear();
        ASSERT_TRUE(World::get().loadNow("a"));
        frames(1);
        Probe* first = World::get().activeScene()->findByPath("First", true)->getComponent<Probe>();
        first->act["onDisable"] = [](Probe&) {
            if (mode == 0)
                World::get().loadNow("b");
            else
                SceneManager::loadScene("b");
        };
        World::get().loadNow("a");  // tears First down, which asks for b
        EXPECT_EQ(SceneManager::activeSceneName(), "a") << mode;
        frames(1);
        EXPECT_EQ(SceneManager::activeSceneName(), "b") << mode;
        frames(1);
        EXPECT_EQ(Journal::count("Other.start"), 1) << mode;
    }
}

// Another name for a scene of the list ("aliases" in scenes/build.json) loads that scene, under
// its own name and build position, whichever way it is asked for.
TEST_F(SceneLoadTest, AnAliasOfTheSceneListLoadsItsScene) {
    writeContent("scenes/build.json",
                 R"({"scenes": ["menu", "picker"], "aliases": {"choosePicker": "picker"}})");
    writeContent("scenes/menu.json", R"({"objects": []})");
    writeContent("scenes/picker.json", R"({"objects": [{"name": "Cards"}]})");
    EXPECT_EQ(SceneManager::sceneNameFor("choosePicker"), "picker");
    EXPECT_EQ(SceneManager::sceneNameFor("menu"), "menu");
    EXPECT_EQ(SceneManager::sceneNameFor("ChoosePicker"), "ChoosePicker");  // names keep their case
    ASSERT_TRUE(World::get().loadNow("menu"));
    SceneManager::loadScene("choosePicker");
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "picker");
    EXPECT_EQ(SceneManager::activeBuildIndex(), 1);
    ASSERT_TRUE(World::get().loadNow("menu"));
    ASSERT_TRUE(World::get().loadNow("choosePicker"));
    EXPECT_EQ(SceneManager::activeSceneName(), "picker");
    EXPECT_TRUE(errorLines().empty());
}

// An alias that would make a name mean two scenes, or none, is left out with one line.
TEST_F(SceneLoadTest, AnAliasThatNamesNoSceneOfTheListOrIsOneIsLeftOut) {
    struct Case {
        const char* aliases;
        const char* line;
    };
    const Case cases[] = {
        {R"({"gone": "nowhere"})",
         "scenes/build.json: /aliases/gone: expected the name of a scene of the list"},
        {R"({"gone": 3})",
         "scenes/build.json: /aliases/gone: expected the name of a scene of the list"},
        {R"({"menu": "picker"})",
         "scenes/build.json: /aliases/menu: is a scene of the list itself"},
        {R"(["menu"])", "scenes/build.json: /aliases: expected {\"name\": \"scene\", ...}"},
    };
    writeContent("scenes/menu.json", R"({"objects": []})");
    int n = 0;
    for (const Case& c : cases) {
        // Each list in a folder of its own: the list is read again when the folder changes.
        const std::filesystem::path root = std::filesystem::path(contentDir_) / std::to_string(++n);
        std::filesystem::create_directories(root / "scenes");
        for (const char* scene : {"menu", "picker"})
            std::ofstream(root / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
        std::ofstream(root / "scenes/build.json")
            << R"({"scenes": ["menu", "picker"], "aliases": )" << c.aliases << "}";
        ContentFiles::setRoot(root.string());
        Log::clear();
        EXPECT_EQ(SceneManager::buildList().size(), 2u) << c.aliases;
        EXPECT_EQ(errorLines(), std::vector<std::string>{c.line}) << c.aliases;
        EXPECT_EQ(SceneManager::sceneNameFor("gone"), "gone");
        ASSERT_TRUE(World::get().loadNow("menu"));
        EXPECT_EQ(SceneManager::activeSceneName(), "menu") << c.aliases;
    }
}

}  // namespace
}  // namespace dig::test
