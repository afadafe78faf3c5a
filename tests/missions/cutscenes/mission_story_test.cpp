// The picture story on a small level: pages with their narration clips (silent WAVs of known
// lengths) and subtitles, the level's camera and an object held back until the story ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "missions/cutscenes/MissionStory.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// A silent 16-bit mono WAV at 1000 Hz, `seconds` long.
std::string wav(float seconds) {
    const uint32_t n = static_cast<uint32_t>(seconds * 1000);
    std::string s;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        s += static_cast<char>(v & 0xff);
        s += static_cast<char>(v >> 8);
    };
    s += "RIFF";
    u32(36 + n * 2);
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(1000);
    u32(2000);
    u16(2);
    u16(16);
    s += "data";
    u32(n * 2);
    s += std::string(n * 2, '\0');
    return s;
}

class MissionStoryTest : public WorldTest {
  protected:
    // Pages: "Page1".."PageN" under Story, each with its subtitles "Line1".. for its clips.
    // `clips[p]` lists the clip names of page p; a clip "cN" lasts N tenths of a second.
    void load(const std::vector<std::vector<std::string>>& clips, int levelOpen = -1,
              bool fromIntro = true) {
        std::string pages, fields, images;
        for (size_t p = 0; p < clips.size(); ++p) {
            std::string lines, clipList, textList;
            for (size_t j = 0; j < clips[p].size(); ++j) {
                const std::string& c = clips[p][j];
                writeContent("sounds/" + c + ".wav", wav(std::stoi(c.substr(1)) / 10.0f));
                std::string line = "Line" + std::to_string(j + 1);
                lines +=
                    std::string(j ? ", " : "") + R"({"name": ")" + line + R"(", "active": false})";
                clipList += std::string(j ? ", " : "") + "\"" + c + "\"";
                textList += std::string(j ? ", " : "") + "\"Story/Page" + std::to_string(p + 1) +
                            "/" + line + "\"";
            }
            const std::string page = "Page" + std::to_string(p + 1);
            pages += std::string(p ? ", " : "") + R"({"name": ")" + page +
                     R"(", "active": false, "children": [)" + lines + "]}";
            fields += ", \"audioClip" + std::to_string(p + 1) + "\": [" + clipList + "], \"text" +
                      std::to_string(p + 1) + "\": [" + textList + "]";
            images += std::string(p ? ", " : "") + "\"Story/" + page + "\"";
        }
        writeContent("scenes/level.json", R"({"objects": [
          {"name": "Story", "components": [{"type": "AudioSource"}, {"type": "MissionStory",
             "MainCamera": "MainCamera", "holdBack": ["Player"], "levelOpen": )" +
                                              std::to_string(levelOpen) + R"(, "Images": [)" +
                                              images + "]" + fields + R"(}], "children": [)" +
                                              pages + R"(]},
          {"name": "MainCamera"}, {"name": "Player"}]})");
        MissionStory::fromIntro = fromIntro;
        ASSERT_TRUE(World::get().loadNow("level"));
        story = GameObject::find("Story");
        ASSERT_NE(story, nullptr);
        frames(1);
    }
    static bool shown(const std::string& path) {
        GameObject* o = World::get().activeScene()->findByPath(path, true);
        return o && o->activeInHierarchy();
    }
    // What shows: "Page2/Line1", or "" once the story has ended.
    static std::string showing() {
        if (!shown("Story")) return "";
        std::string out;
        for (int p = 1; p <= 4; ++p)
            for (int j = 0; j <= 4; ++j) {
                std::string path = "Story/Page" + std::to_string(p) +
                                   (j ? "/Line" + std::to_string(j) : std::string());
                if (shown(path) && (j || !shown(path + "/Line1")))
                    out = "Page" + std::to_string(p) + (j ? "/Line" + std::to_string(j) : "");
            }
        return out;
    }
    GameObject* story = nullptr;
};

// Two pages of two clips: the four clips back to back, each with its own subtitle (the one
// before it hidden), then the camera and the held-back player, in the frame after the fourth
// clip's length has passed.
TEST_F(MissionStoryTest, PagesAndClipsPlayInOrderEachWithItsSubtitle) {
    load({{"c5", "c3"}, {"c4", "c2"}});
    EXPECT_FALSE(shown("MainCamera"));
    EXPECT_FALSE(shown("Player"));
    std::vector<std::string> seen{showing()};
    std::vector<int> at{0};
    int frame = 0;
    while (shown("Story") && frame < 600) {
        World::get().frame(0.01f);
        ++frame;
        if (showing() != seen.back()) {
            seen.push_back(showing());
            at.push_back(frame);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Page1/Line1", "Page1/Line2", "Page2/Line1",
                                              "Page2/Line2", ""}));
    // Clip lengths 0.5, 0.3, 0.4, 0.2 s at 0.01 s frames; a page turn takes a frame.
    ASSERT_EQ(at.size(), 5u);
    EXPECT_NEAR(at[1], 50, 2);
    EXPECT_NEAR(at[2], 80, 3);
    EXPECT_NEAR(at[3], 120, 4);
    EXPECT_NEAR(at[4], 140, 5);
    EXPECT_TRUE(shown("MainCamera"));
    EXPECT_TRUE(shown("Player"));
    EXPECT_TRUE(MissionStory::GameStarted);
    EXPECT_TRUE(logged("Complete"));
}

TEST_F(MissionStoryTest, SkipEndsTheStoryAtOnceAndStopsTheNarration) {
    load({{"c50"}, {"c50"}});
    frames(30);
    auto* source = story->getComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    story->getComponent<MissionStory>()->SkipBtn();
    EXPECT_FALSE(shown("Story"));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(shown("MainCamera"));
    EXPECT_TRUE(shown("Player"));
    EXPECT_TRUE(MissionStory::GameStarted);
}

// A page with no clips shows for `silentPageSeconds` (3 s) and the story moves on, in the
// middle and at the end.
TEST_F(MissionStoryTest, APageWithNoClipsShowsForAWhileAndTheStoryMovesOn) {
    load({{"c10"}, {}, {"c10"}, {}});  // 1 s, 3 s silent, 1 s, 3 s silent
    frames(90);
    EXPECT_EQ(showing(), "Page2");
    frames(180);
    EXPECT_EQ(showing(), "Page3/Line1");
    frames(60);
    EXPECT_EQ(showing(), "Page4");
    frames(140);
    EXPECT_EQ(showing(), "Page4");
    frames(20);
    EXPECT_EQ(showing(), "");
    EXPECT_TRUE(shown("MainCamera"));
}

// A frozen game holds the clip's timer.
TEST_F(MissionStoryTest, AFrozenGameHoldsTheStory) {
    load({{"c5"}, {"c5"}});
    Time::setTimeScale(0);
    frames(120);
    EXPECT_EQ(showing(), "Page1/Line1");
    Time::setTimeScale(1);
    frames(40);
    EXPECT_EQ(showing(), "Page2/Line1");
}

// The story belongs to the arrival from the intro: a restart (or a level loaded directly),
// and in level0 a level other than its own, start the level as it is.
TEST_F(MissionStoryTest, NoStoryOnARestartOrForAnotherLevel) {
    struct Case {
        const char* what;
        bool fromIntro;
        int levelOpen;  // the saved "LevelOpen"
    };
    for (const Case& c : {Case{"a restart", false, 0}, Case{"another level", true, 3}}) {
        SCOPED_TRACE(c.what);
        SettingsStore::setInt("LevelOpen", c.levelOpen);
        load({{"c5"}}, 0, c.fromIntro);
        EXPECT_FALSE(shown("Story"));
        EXPECT_TRUE(shown("MainCamera"));
        EXPECT_TRUE(shown("Player"));
        EXPECT_FALSE(MissionStory::fromIntro) << "used up by the level it led to";
    }
}

}  // namespace
}  // namespace dig::test
