// Anchored rectangles on a canvas designed at 800x480, laid out on two screens.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

class LayoutTest : public test::WorldTest {
  protected:
    void TearDown() override {
        Screen::setSize(1280, 720);
        WorldTest::TearDown();
    }
    GameObject* widget(GameObject* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        GameObject* o = createObject("W");
        o->transform().setParent(&parent->transform(), false);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }
};

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST_F(LayoutTest, AnchorsPlaceRectanglesOnBothScreens) {
    GameObject* canvasObj = createObject("Canvas");
    canvasObj->addComponent<Canvas>();  // 800x480 reference, matching width and height evenly
    struct Case {
        const char* name;
        Vec2 aMin, aMax, pivot, pos, size;
        // Expected rectangle for a screen of W x H at s pixels per canvas unit.
        std::function<Rect(float W, float H, float s)> want;
    } cases[] = {
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         [](float, float, float s) {
             return Rect{10 * s, 20 * s, 100 * s, 50 * s};
         }},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         [](float W, float H, float s) {
             return Rect{10 * s, 20 * s, W - 20 * s, H - 40 * s};
         }},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {80, 40},
         [](float W, float H, float s) {
             return Rect{W - 90 * s, H - 50 * s, 80 * s, 40 * s};
         }},
        {"bar along the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {0, 40},
         [](float W, float, float s) {
             return Rect{0, 0, W, 40 * s};
         }},
        {"centred, moved up",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 30},
         {200, 60},
         [](float W, float H, float s) {
             return Rect{W / 2 - 100 * s, H / 2 + 30 * s - 30 * s, 200 * s, 60 * s};
         }},
    };
    std::vector<GameObject*> objs;
    for (auto& c : cases)
        objs.push_back(widget(canvasObj, c.aMin, c.aMax, c.pivot, c.pos, c.size));

    struct ScreenCase {
        int w, h;
        float scale;
    } screens[] = {{800, 480, 1.0f}, {1920, 1080, std::sqrt(1920.0f / 800 * 1080.0f / 480)}};
    for (auto sc : screens) {
        Screen::setSize(sc.w, sc.h);
        EXPECT_NEAR(canvasObj->getComponent<Canvas>()->effectiveScale(), sc.scale, 1e-4);
        for (size_t i = 0; i < std::size(cases); ++i)
            expectRect(screenRectOf(*objs[i]),
                       cases[i].want(static_cast<float>(sc.w), static_cast<float>(sc.h), sc.scale),
                       std::string(cases[i].name) + " at " + std::to_string(sc.w));
    }
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentAndScaleAboutThePivot) {
    GameObject* canvasObj = createObject("Canvas");
    canvasObj->addComponent<Canvas>();
    Screen::setSize(800, 480);
    GameObject* panel =
        widget(canvasObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    GameObject* knob = widget(panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {50, 20});
    GameObject* fill = createObject("Fill");  // no RectTransform: fills its parent
    fill->transform().setParent(&panel->transform(), false);
    expectRect(screenRectOf(*panel), {300, 190, 200, 100}, "panel");
    expectRect(screenRectOf(*knob), {375, 200, 50, 20}, "knob");
    expectRect(screenRectOf(*fill), {300, 190, 200, 100}, "fill");
    panel->transform().setLocalScale({2, 2, 1});  // about the panel's centre
    expectRect(screenRectOf(*panel), {200, 140, 400, 200}, "scaled panel");
    expectRect(screenRectOf(*knob), {350, 160, 100, 40}, "knob of the scaled panel");
    // Outside any canvas nothing is laid out.
    GameObject* loose = widget(createObject("World"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    expectRect(screenRectOf(*loose), {0, 0, 0, 0}, "outside a canvas");
}

TEST_F(LayoutTest, ConstantPixelSizeIgnoresTheScreen) {
    GameObject* canvasObj = createObject("Canvas");
    auto* c = canvasObj->addComponent<Canvas>();
    c->scaleWithScreenSize = false;
    c->scaleFactor = 1.5f;
    Screen::setSize(1920, 1080);
    GameObject* w = widget(canvasObj, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100});
    expectRect(screenRectOf(*w), {15, 15, 150, 150}, "constant");
}

}  // namespace
}  // namespace dig
