// The main menu on its real scene (which buttons click, the back key) and on small scenes of
// its own (a menu without sound, the store buttons without an ad facade, the first scene
// button); quitting through the game itself keeps the progress on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "menus/MainMenu.h"
#include "menus/MiniGameIndex.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/player_notice.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/link_opener.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

namespace fs = std::filesystem;

class MainMenuTest : public WorldTest {
  protected:
    MainMenu* loadMenu() {
        EXPECT_TRUE(World::get().loadNow("MainMenu"));
        frames(2);
        GameObject* o = GameObject::find("Menu");
        return o ? o->getComponent<MainMenu>() : nullptr;
    }
};

// "Click" is the menu's sound on its own source; the table says which operations click.
TEST_F(MainMenuTest, EachOperationClicksOrNotAsItsButtonShould) {
    struct Case {
        void (MainMenu::*op)();
        const char* name;
        bool clicks;
    };
    const Case cases[] = {
        {&MainMenu::btn_play, "btn_play", true},
        {&MainMenu::Mode_Selection, "Mode_Selection", false},
        {&MainMenu::begin, "begin", true},
        {&MainMenu::BackToMode, "BackToMode", false},
        {&MainMenu::Exit, "Exit", false},
        {&MainMenu::btn_no, "btn_no", true},
        {&MainMenu::btn_yes, "btn_yes", true},
        {&MainMenu::feedback, "feedback", true},
        {&MainMenu::more_apps, "more_apps", true},
        {&MainMenu::removeAds, "removeAds", true},
        {&MainMenu::RemoveAdYes, "RemoveAdYes", true},
        {&MainMenu::RemoveAdNo, "RemoveAdNo", true},
    };
    for (const Case& c : cases) {
        MainMenu* menu = loadMenu();
        ASSERT_TRUE(menu);
        AudioSource* sound = menu->gameObject().getComponent<AudioSource>();
        ASSERT_TRUE(sound);
        EXPECT_EQ(menu->audioSource.get(), sound);  // taken on start
        const int before = sound->oneShotsPlaying();
        (menu->*c.op)();
        EXPECT_EQ(sound->oneShotsPlaying() - before, c.clicks ? 1 : 0) << c.name;
        frames(1);  // the scene that an operation asked for comes now
    }
}

// The menu runs at normal speed whatever a level left behind.
TEST_F(MainMenuTest, ALevelLeftFrozenRunsAgainOnTheMenu) {
    Time::setTimeScale(0);
    loadMenu();
    EXPECT_EQ(Time::timeScale(), 1);
}

// A menu without a sound source has no clicks; every other step still runs.
TEST_F(MainMenuTest, WithoutASoundSourceTheButtonsStillWork) {
    writeContent("scenes/build.json", R"({"scenes": ["quiet"]})");
    writeContent("scenes/quiet.json", R"({"objects": [
        {"name": "Main", "children": [{"name": "Play"}, {"name": "Rate"}, {"name": "More"},
                                      {"name": "NoAds"}, {"name": "ExitButton"}]},
        {"name": "Mode", "active": false}, {"name": "Question", "active": false},
        {"name": "Menu", "components": [{"type": "MainMenu", "MainMenuDialogue": "Main",
            "ModeSelection": "Mode", "exitDialogue": "Question", "play": "Main/Play",
            "feedback_btn": "Main/Rate", "moreapps": "Main/More", "removeAdsBtn": "Main/NoAds",
            "exitBtn": "Main/ExitButton"}]}]})");
    ASSERT_TRUE(World::get().loadNow("quiet"));
    frames(1);
    auto* menu = GameObject::find("Menu")->getComponent<MainMenu>();
    EXPECT_FALSE(menu->audioSource);
    menu->btn_play();
    EXPECT_FALSE(GameObject::find("Main"));
    EXPECT_TRUE(GameObject::find("Mode"));
    menu->BackToMode();
    menu->Exit();
    EXPECT_TRUE(GameObject::find("Question"));
    EXPECT_FALSE(GameObject::find("Main/Play"));
    menu->btn_no();
    EXPECT_TRUE(GameObject::find("Main/Play"));
    EXPECT_TRUE(GameObject::find("Main/ExitButton"));
    EXPECT_TRUE(errorLines().empty());
}

// The store buttons bind to the facade registered when they start; with none they do nothing.
TEST_F(MainMenuTest, StoreButtonsWithoutAnAdFacadeStayWithoutAction) {
    writeContent("scenes/build.json", R"({"scenes": ["links", "linksWithAds"]})");
    writeContent("ads/placements.json", R"({"rateLink": "market://details?id=com.digsite.game",
                                            "moreLink": "market://search?q=pub:Digsite", "placements": []})");
    const std::string buttons = R"(
        {"name": "Rate", "components": [{"type": "Button"}, {"type": "RateUS"}]},
        {"name": "More", "components": [{"type": "Button"}, {"type": "MoreGames"}]})";
    writeContent("scenes/links.json", R"({"objects": [)" + buttons + "]}");
    writeContent("scenes/linksWithAds.json",
                 R"({"objects": [{"name": "Ads", "components": [{"type": "QuenzarAds"}]},)" +
                     buttons + "]}");
    for (const char* scene : {"links", "linksWithAds"}) {
        const bool withAds = std::string(scene) == "linksWithAds";
        LinkOpener::reset();
        ASSERT_TRUE(World::get().loadNow(scene));
        frames(2);
        EXPECT_TRUE(GameObject::find("Rate")->getComponent<Button>()->click());
        EXPECT_TRUE(GameObject::find("More")->getComponent<Button>()->click());
        if (withAds)
            EXPECT_EQ(LinkOpener::opened(),
                      (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=com.digsite.game",
                          "https://play.google.com/store/search?q=pub:Digsite"}));
        else
            EXPECT_TRUE(LinkOpener::opened().empty());
    }
}

TEST_F(MainMenuTest, TheFirstSceneButtonLoadsBuildPositionZero) {
    writeContent("scenes/build.json", R"({"scenes": ["first", "wheel"]})");
    writeContent("scenes/first.json", R"({"objects": []})");
    writeContent("scenes/wheel.json",
                 R"({"objects": [{"name": "Home", "components": [{"type": "MiniGameIndex"}]}]})");
    ASSERT_TRUE(World::get().loadNow("wheel"));
    frames(1);
    GameObject::find("Home")->getComponent<MiniGameIndex>()->LoadScene();
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "first");
}

// A notice about the saved progress, posted as the game opens, stays in view over the first
// scene for its whole time on screen (the splash waits as long as the notice lasts): the first
// screen draws nothing of its own over it.
TEST_F(MainMenuTest, TheProgressNoticeStaysInViewOverTheSplash) {
    PlayerNotice::post("Your saved progress was damaged and has been put aside.", "");
    auto shown = [] {
        for (const GuiDrawItem& i : GUI::drawList())
            if (i.kind == GuiDrawItem::Kind::Label &&
                i.text == "Your saved progress was damaged and has been put aside.")
                return true;
        return false;
    };
    SettingsStore::setInt("ConsentAd", 1);  // a later launch: the splash, then the menu
    ASSERT_TRUE(World::get().loadNow(SceneManager::buildList()[0]));
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Splash");
    EXPECT_TRUE(shown());
    frames(60 * 5 + 30);
    EXPECT_EQ(SceneManager::activeSceneName(), "Splash");
    EXPECT_TRUE(shown());
    frames(60);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

// YES on the exit question ends the game as a normal exit, and what the menu wrote before is
// on disk for the next launch.
TEST(MainMenuQuit, QuittingKeepsTheProgressForTheNextLaunch) {
    const fs::path dir = fs::temp_directory_path() / ("digsite-quit-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto play = [&](const std::string& name, const std::string& lines) {
        std::ofstream(dir / name) << lines;
        const std::string cmd = std::string(DIGSITE_BINARY) + " --headless --data-dir '" +
                                (dir / "data").string() + "' --autoplay '" + (dir / name).string() +
                                "' >'" + (dir / (name + ".out")).string() + "' 2>&1";
        const int st = std::system(cmd.c_str());
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    };
    EXPECT_EQ(
        play("quit.scn",
             "load MainMenu\nstep 2\nstore set Diamonds 120\n"
             "click Canvas/MainMenuDialogue/ExitButton\nstep\n"
             "click Canvas/ExitDialog/Panel/YesButton\nstep\nexpect log \"Quit requested\"\n"),
        0);
    EXPECT_EQ(play("again.scn",
                   "store expect InitialState 1\nstore expect CashPref 200\n"
                   "store expect Diamonds 120\nload MainMenu\nstep 2\nstore expect CashPref 200\n"),
              0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace dig::test
