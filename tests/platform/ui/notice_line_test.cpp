// The notices for the player are drawn over whatever onGUI drew, in the plain GUI state, and
// leave the scripts' GUI state as it was.
#include "platform/ui/notice_line.h"

#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/player_notice.h"
#include "platform/engine/screen.h"
#include "platform/ui/gui.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

// Leaves a tint and a turn behind, as the radar of a level does.
class TurnedPainter : public Component {
  public:
    void onGUI() override {
        GUI::setColor({1, 0, 0, 0.5f});
        GUIUtility::rotateAroundPivot(45, {10, 10});
        GUI::drawTexture({0, 0, 20, 20}, Texture::named("gen:radar"));
    }
};

class NoticeLineTest : public test::WorldTest {};

TEST_F(NoticeLineTest, NoticeSitsOnTopUnturnedAcrossTheScreen) {
    createObject("Radar")->addComponent<TurnedPainter>();
    PlayerNotice::post("saved progress could not be read", "");
    frames(1);
    const auto& list = GUI::drawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].texture, "gen:radar");
    EXPECT_EQ(list[1].kind, GuiDrawItem::Kind::Box);
    const GuiDrawItem& label = list[2];
    EXPECT_EQ(label.kind, GuiDrawItem::Kind::Label);
    EXPECT_EQ(label.text, "saved progress could not be read");
    EXPECT_TRUE(label.matrix.isIdentity());
    EXPECT_EQ(label.color.a, 1);
    EXPECT_LT(label.rect.y, 40);  // at the top
    EXPECT_GT(list[1].rect.width, static_cast<float>(Screen::width()) * 0.9f);
    // What the scripts left is theirs again after the notice.
    EXPECT_EQ(GUI::color(), Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(GUI::matrix().isIdentity());
}

TEST_F(NoticeLineTest, ShownForItsRealSecondsWhateverTheGameTimeFactor) {
    Time::setTimeScale(0);  // a paused level
    PlayerNotice::post("progress will not be kept", "");
    int shown = 0;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        shown += !GUI::drawList().empty();
    }
    EXPECT_NEAR(shown, 60 * PlayerNotice::kShownSeconds, 2);
}

}  // namespace
}  // namespace dig
