/*
 * Slides a row of panels by setting the x of `content`. start() records the x the row rests at,
 * SlideTo() only picks the new index and restarts the clock, and update() moves the row from where
 * it was to where the index puts it. The arrows are switched by that same index, so they change as
 * soon as a slide begins.
 */
#include "level/SliderMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/ui/rect_transform.h"

namespace dig {

int SliderMenu::lastIndex() const {
    // Five panels with three in view give 2; when all of them fit the result is 0.
    return std::max(0, panelCount - std::max(1, visibleCount));
}

void SliderMenu::start() {
    if (RectTransform* c = content.get()) {
        startX_ = c->anchoredPosition.x;
        fromX_ = startX_;
        ready_ = true;
    }
    index = std::clamp(index, 0, lastIndex());
    elapsed_ = slideTime;  // no slide to start with: the row is placed at once
    if (RectTransform* c = content.get())
        c->anchoredPosition.x = startX_ - panelWidth * static_cast<float>(index);
}

void SliderMenu::SlideTo(int panel) {
    panel = std::clamp(panel, 0, lastIndex());
    if (panel == index) return;
    // Starting from the present x lets a new slide take over in the middle of another without a
    // jump.
    if (RectTransform* c = content.get()) fromX_ = c->anchoredPosition.x;
    index = panel;
    elapsed_ = 0;
}

void SliderMenu::SlideLeft() {
    SlideTo(index - 1);
}

void SliderMenu::SlideRight() {
    SlideTo(index + 1);
}

void SliderMenu::update() {
    RectTransform* c = content.get();
    if (ready_ && c) {
        // Panels of 200 put index 2 at startX_ - 400.
        const float to = startX_ - panelWidth * static_cast<float>(index);
        elapsed_ += Time::unscaledDeltaTime();
        const float t = slideTime > 0 ? std::clamp(elapsed_ / slideTime, 0.0f, 1.0f) : 1.0f;
        const float eased = t * t * (3 - 2 * t);  // starts and ends gently
        c->anchoredPosition.x = fromX_ + (to - fromX_) * eased;
    }
    // setActive() is called only when the state really changes.
    if (GameObject* l = leftButton.get())
        if (l->activeSelf() != (index > 0)) l->setActive(index > 0);
    if (GameObject* r = rightButton.get())
        if (r->activeSelf() != (index < lastIndex())) r->setActive(index < lastIndex());
}

void SliderMenu::describe(TypeBuilder<SliderMenu>& t) {
    t.field("content", &SliderMenu::content)
        .field("panelWidth", &SliderMenu::panelWidth)
        .field("panelCount", &SliderMenu::panelCount)
        .field("visibleCount", &SliderMenu::visibleCount)
        .field("index", &SliderMenu::index)
        .field("slideTime", &SliderMenu::slideTime)
        .field("leftButton", &SliderMenu::leftButton)
        .field("rightButton", &SliderMenu::rightButton);
    t.op("SlideLeft", &SliderMenu::SlideLeft)
        .op("SlideRight", &SliderMenu::SlideRight)
        .op("SlideTo", &SliderMenu::SlideTo);
}

}  // namespace dig
