// Canvas widgets driven through the real router: pointer and touch edges fed to Input, then
// frames run, as the window and the scenario runner do.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_counter.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

// Two counters; "Front" overlaps "Back" and comes later in the hierarchy; "Hold" is a hold
// button; "Arm" a slider from -10 to 10 whose drag begin and end advance counters.
const char* kScene = R"({"objects": [
  {"name": "Logic", "components": [{"type": "ClickCounter"}],
   "children": [{"name": "Second", "components": [{"type": "ClickCounter"}]},
                {"name": "Drag", "components": [{"type": "ClickCounter"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [
       {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [200, 100]},
       {"type": "Image"}, {"type": "Button"},
       {"type": "EventBinding", "target": "Logic/Second", "component": "ClickCounter", "operation": "Advance"}]},
    {"name": "Front", "components": [
       {"type": "RectTransform", "anchoredPosition": [50, 0], "sizeDelta": [200, 100]},
       {"type": "Image"}, {"type": "Button"},
       {"type": "EventBinding", "target": "Logic", "component": "ClickCounter", "operation": "Advance"}]},
    {"name": "Hold", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [10, 10], "sizeDelta": [80, 80]},
       {"type": "Image"}, {"type": "Button"},
       {"type": "EventBinding", "event": "hold", "target": "Logic", "component": "ClickCounter", "operation": "Hold"}]},
    {"name": "Arm", "components": [
       {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
        "anchoredPosition": [-10, 10], "sizeDelta": [200, 40]},
       {"type": "Image"}, {"type": "Slider", "minValue": -10, "maxValue": 10},
       {"type": "EventBinding", "event": "dragBegin", "target": "Logic/Drag", "component": "ClickCounter", "operation": "Advance"},
       {"type": "EventBinding", "event": "dragEnd", "target": "Logic/Drag", "component": "ClickCounter", "operation": "AddAmount", "argument": "10"}]}
  ]}
]})";

class WidgetsTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::setSize(800, 480);
        writeContent("scenes/widgets.json", kScene);
        ASSERT_TRUE(World::get().loadNow("widgets"));
        frames(1);
    }
    void TearDown() override {
        Screen::setSize(1280, 720);
        WorldTest::TearDown();
    }
    GameObject* obj(const std::string& path) { return GameObject::find(path); }
    int count(const std::string& path) { return obj(path)->getComponent<ClickCounter>()->count; }
    Vec2 centre(const std::string& path) { return screenRectOf(*obj(path)).center(); }
    void clickAt(Vec2 p) {
        Input::feedPointerPosition(p);
        Input::feedPointerButton(0, true);
        frames(1);
        Input::feedPointerButton(0, false);
        frames(1);
    }
};

TEST_F(WidgetsTest, TopmostOfOverlappingButtonsTakesTheClick) {
    // The overlap (x from 350 to 500 at 800x480) belongs to Front, the later sibling.
    Rect back = screenRectOf(*obj("Canvas/Back")), front = screenRectOf(*obj("Canvas/Front"));
    Vec2 overlap{(front.x + back.xMax()) / 2, back.center().y};
    ASSERT_TRUE(back.contains(overlap) && front.contains(overlap));
    clickAt(overlap);
    EXPECT_EQ(count("Logic"), 1);
    EXPECT_EQ(count("Logic/Second"), 0);
    // Left part of Back is only Back.
    clickAt({back.x + 5, back.center().y});
    EXPECT_EQ(count("Logic/Second"), 1);
    EXPECT_EQ(count("Logic"), 1);
}

TEST_F(WidgetsTest, HiddenOrNotInteractableButtonsReceiveNothing) {
    Vec2 p = centre("Canvas/Front");
    GameObject* front = obj("Canvas/Front");
    GameObject* canvas = obj("Canvas");
    front->getComponent<Button>()->interactable = false;
    clickAt(p);
    EXPECT_EQ(count("Logic"), 0);
    // It still covers Back: the click does not fall through to the button behind.
    EXPECT_EQ(count("Logic/Second"), 0);

    front->getComponent<Button>()->interactable = true;
    front->setActive(false);
    clickAt(p);
    EXPECT_EQ(count("Logic"), 0);
    EXPECT_EQ(count("Logic/Second"), 1) << "with Front hidden, Back is the topmost there";

    front->setActive(true);
    canvas->setActive(false);  // a hidden parent hides its widgets
    clickAt(p);
    EXPECT_EQ(count("Logic"), 0);
    EXPECT_EQ(count("Logic/Second"), 1);
    canvas->setActive(true);
    clickAt(p);
    EXPECT_EQ(count("Logic"), 1) << "shown again, it takes clicks again";
}

TEST_F(WidgetsTest, PressAndReleaseElsewhereIsNoClick) {
    Input::feedPointerPosition(centre("Canvas/Front"));
    Input::feedPointerButton(0, true);
    frames(1);
    Input::feedPointerPosition({5, 470});
    Input::feedPointerButton(0, false);
    frames(1);
    EXPECT_EQ(count("Logic"), 0);
}

TEST_F(WidgetsTest, HoldButtonCallsTrueOnPressAndFalseOnRelease) {
    auto* c = obj("Logic")->getComponent<ClickCounter>();
    Input::feedPointerPosition(centre("Canvas/Hold"));
    Input::feedPointerButton(0, true);
    frames(1);
    EXPECT_TRUE(c->held);
    frames(5);
    EXPECT_TRUE(c->held) << "held while the pointer stays down";
    Input::feedPointerPosition({400, 470});  // released away from the button still lets go
    Input::feedPointerButton(0, false);
    frames(1);
    EXPECT_FALSE(c->held);
    EXPECT_EQ(c->holdPresses, 1);
    EXPECT_EQ(c->count, 0) << "a hold button has no click binding here";
}

TEST_F(WidgetsTest, HoldButtonHiddenWhileHeldLetsGo) {
    auto* c = obj("Logic")->getComponent<ClickCounter>();
    Input::feedPointerPosition(centre("Canvas/Hold"));
    Input::feedPointerButton(0, true);
    frames(1);
    ASSERT_TRUE(c->held);
    GameObject* hold = obj("Canvas/Hold");
    hold->setActive(false);
    EXPECT_FALSE(c->held);
    Input::feedPointerButton(0, false);
    frames(1);
    EXPECT_EQ(c->holdPresses, 1);
}

TEST_F(WidgetsTest, TwoFingersHoldTwoWidgetsAtOnce) {
    Input::setTouchSupported(true);
    auto* c = obj("Logic")->getComponent<ClickCounter>();
    auto* slider = obj("Canvas/Arm")->getComponent<Slider>();
    Rect arm = screenRectOf(*obj("Canvas/Arm"));
    Input::feedTouch(1, TouchPhase::Began, centre("Canvas/Hold"));
    Input::feedTouch(2, TouchPhase::Began, {arm.x + arm.width * 0.25f, arm.center().y});
    frames(1);
    EXPECT_TRUE(c->held);
    EXPECT_TRUE(slider->isDragging());
    EXPECT_NEAR(slider->value(), -5, 1e-3);
    Input::feedTouch(2, TouchPhase::Moved, {arm.xMax() + 50, arm.center().y});
    frames(1);
    EXPECT_NEAR(slider->value(), 10, 1e-3) << "dragging past the end holds the maximum";
    Input::feedTouch(1, TouchPhase::Ended, centre("Canvas/Hold"));
    frames(1);
    EXPECT_FALSE(c->held);
    EXPECT_TRUE(slider->isDragging());
    Input::feedTouch(2, TouchPhase::Ended, {arm.xMax(), arm.center().y});
    frames(1);
    EXPECT_FALSE(slider->isDragging());
}

TEST_F(WidgetsTest, SliderReportsDragBeginAndEnd) {
    auto* slider = obj("Canvas/Arm")->getComponent<Slider>();
    Rect arm = screenRectOf(*obj("Canvas/Arm"));
    Input::feedPointerPosition({arm.center().x, arm.center().y});
    Input::feedPointerButton(0, true);
    frames(1);
    EXPECT_EQ(count("Logic/Drag"), 1);  // drag began
    EXPECT_NEAR(slider->value(), 0, 1e-3);
    Input::feedPointerPosition({arm.x + arm.width * 0.75f, arm.center().y});
    frames(1);
    EXPECT_NEAR(slider->value(), 5, 1e-3);
    EXPECT_EQ(count("Logic/Drag"), 1);  // moving is no new begin
    Input::feedPointerButton(0, false);
    frames(1);
    EXPECT_EQ(count("Logic/Drag"), 11);  // drag ended: AddAmount(10)
}

TEST_F(WidgetsTest, TouchMadePointerIsRoutedOnce) {
    // A phone backend sends both the touch and a pointer copy; only the touch counts.
    Input::setTouchSupported(true);
    Vec2 p = centre("Canvas/Front");
    Input::feedTouch(0, TouchPhase::Began, p);
    Input::feedPointerPosition(p, PointerSource::FromTouch);
    Input::feedPointerButton(0, true, PointerSource::FromTouch);
    frames(1);
    Input::feedTouch(0, TouchPhase::Ended, p);
    Input::feedPointerButton(0, false, PointerSource::FromTouch);
    frames(1);
    EXPECT_EQ(count("Logic"), 1);
}

TEST_F(WidgetsTest, DesktopTouchModeMouseIsOneFinger) {
    Input::setTouchSupported(true);
    Vec2 p = centre("Canvas/Front");
    Input::feedPointerPosition(p);
    Input::feedPointerButton(0, true);
    frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary)
        << "the began edge was last frame's";
    Input::feedPointerButton(0, false);
    frames(1);
    EXPECT_EQ(count("Logic"), 1);
}

TEST_F(WidgetsTest, DrawListIsBackToFrontByCanvasOrderThenHierarchy) {
    // A second canvas created first but sorted above draws last.
    GameObject* top = createObject("Top");
    top->addComponent<Canvas>()->sortingOrder = 3;
    GameObject* label = createObject("Label");
    label->transform().setParent(&top->transform(), false);
    label->addComponent<Text>()->text = "on top";
    obj("Canvas/Hold")->setActive(false);
    auto items = collectUiDrawList();
    ASSERT_EQ(items.size(), 4u);  // Back, Front, Arm images, then the label; Hold is hidden
    EXPECT_EQ(items[0].rect, screenRectOf(*obj("Canvas/Back")));
    EXPECT_EQ(items[1].rect, screenRectOf(*obj("Canvas/Front")));
    EXPECT_EQ(items[3].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[3].sortingOrder, 3);
    EXPECT_FLOAT_EQ(items[3].fontPixels, 14.0f);  // 800x480 is the reference: scale 1
    obj("Canvas/Front")->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(collectUiDrawList().size(), 3u);
}

TEST(ImageFill, FillAmountIsHeldBetweenZeroAndOne) {
    Image img;
    struct Case {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}};
    for (auto c : cases) {
        img.setFillAmount(c.in);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.out) << "set " << c.in;
    }
}

}  // namespace
}  // namespace dig

namespace dig {
namespace {

// A binding that cannot run says which and why, in one line, and nothing else happens.
TEST_F(WidgetsTest, BrokenBindingsSayWhy) {
    GameObject* btn = obj("Canvas/Front");
    auto* b = btn->getComponent<EventBinding>();
    GameObject* logic = obj("Logic");
    struct Case {
        GameObject* target;
        const char* component;
        const char* operation;
        const char* argument;
        const char* line;
    } cases[] = {
        {nullptr, "ClickCounter", "Advance", "",
         "Canvas/Front: click binding ClickCounter.Advance: no target object"},
        {logic, "Slider", "Advance", "",
         "Canvas/Front: click binding Slider.Advance: Logic has no Slider"},
        {logic, "ClickCounter", "Jump", "",
         "Canvas/Front: click binding ClickCounter.Jump: ClickCounter has no operation Jump"},
        {logic, "ClickCounter", "AddAmount", "lots",
         "Canvas/Front: click binding ClickCounter.AddAmount: expected a whole number, got "
         "\"lots\""},
    };
    for (const Case& c : cases) {
        b->target = c.target;
        b->component = c.component;
        b->operation = c.operation;
        b->argument = c.argument;
        Log::clear();
        EXPECT_TRUE(btn->getComponent<Button>()->click());
        EXPECT_TRUE(Log::containsSince(0, c.line)) << c.line;
    }
    EXPECT_EQ(count("Logic"), 0);
    b->target = logic;
    b->component = "ClickCounter";
    b->operation = "AddAmount";
    b->argument = "4";
    b->setEnabled(false);
    btn->getComponent<Button>()->click();
    EXPECT_EQ(count("Logic"), 0) << "a disabled binding does nothing";
    b->setEnabled(true);
    btn->getComponent<Button>()->click();
    EXPECT_EQ(count("Logic"), 4);
}

TEST_F(WidgetsTest, SliderValueIsHeldInItsRangeAndReportsChanges) {
    auto* s = obj("Canvas/Arm")->getComponent<Slider>();
    std::vector<float> seen;
    s->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    s->setValue(3);
    s->setValue(3);   // no change, no report
    s->setValue(25);  // held at the maximum
    s->setValue(-40);
    EXPECT_EQ(seen, (std::vector<float>{3, 10, -10}));
    s->wholeNumbers = true;
    s->setValue(2.6f);
    EXPECT_FLOAT_EQ(s->value(), 3);
    s->maxValue = 1;  // a narrower range holds the value too
    EXPECT_FLOAT_EQ(s->value(), 1);
}

}  // namespace
}  // namespace dig
