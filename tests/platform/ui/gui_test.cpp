// The immediate-mode GUI list: what onGUI draws, with the colour and the turn in force.
#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/gui.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

// Draws like a radar: tinted, turned about its centre, then turned back.
class RadarLike : public Component {
  public:
    float heading = 90;
    void onGUI() override {
        GUI::setColor({1, 0.5f, 0.5f, 0.5f});
        GUIUtility::rotateAroundPivot(-heading, {100, 100});
        GUI::drawTexture({190, 95, 20, 10}, Texture::named("gen:blip"));
        GUIUtility::rotateAroundPivot(heading, {100, 100});
        GUI::drawTexture({0, 0, 200, 200}, Texture::named("gen:radar"));
        GUI::drawTexture({0, 0, 10, 10}, Texture());  // nothing to draw
    }
};

class GuiTest : public test::WorldTest {};

TEST_F(GuiTest, DrawListKeepsColourAndTurnPerItemAndIsRebuiltEachPass) {
    auto* r = createObject("Radar")->addComponent<RadarLike>();
    frames(1);
    const auto& list = GUI::drawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].texture, "gen:blip");
    EXPECT_EQ(list[0].color, Color(1, 0.5f, 0.5f, 0.5f));
    // -90 degrees about (100, 100) in GUI space (y down) turns a point right of the pivot
    // to above it.
    Vec2 p = list[0].matrix.apply({200, 100});
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    Vec2 pivot = list[0].matrix.apply({100, 100});
    EXPECT_NEAR(pivot.x, 100, 1e-3);
    EXPECT_NEAR(pivot.y, 100, 1e-3);
    // Turning back undoes the turn.
    const GuiMatrix& m = list[1].matrix;
    float want[6] = {1, 0, 0, 1, 0, 0}, got[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3) << "matrix entry " << i;
    r->setEnabled(false);
    frames(1);
    EXPECT_TRUE(GUI::drawList().empty());
    EXPECT_EQ(GUI::color(), Color(1, 1, 1, 1)) << "each pass starts white";
}

TEST(GuiMatrixMath, PositiveAnglesTurnClockwiseOnScreen) {
    struct Case {
        float degrees;
        Vec2 in, out;
    } cases[] = {{90, {10, 0}, {0, 10}},  // right -> down (y grows downwards)
                 {180, {10, 0}, {-10, 0}},
                 {-90, {0, 10}, {10, 0}},
                 {45, {0, 0}, {0, 0}}};
    for (auto c : cases) {
        Vec2 got = GuiMatrix::rotationAbout(c.degrees, {0, 0}).apply(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-4) << c.degrees;
        EXPECT_NEAR(got.y, c.out.y, 1e-4) << c.degrees;
    }
}

}  // namespace
}  // namespace dig
