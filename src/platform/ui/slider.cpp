/*
 * Turns a pointer's place along the widget's rectangle into a value and tells listeners about it.
 * A press claims the slider for one pointer, moves set the value through the normalized position,
 * and release or disabling frees it again. Each event goes first to the slider's own UiEvent, then
 * to the bindings on its object.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/event_binding.h"

namespace dig {

float Slider::clampValue(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN fails every comparison and would pass through the clamp unchanged, so it becomes the
    // lower bound.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const {
    // Clamped on reading as well, because minValue and maxValue can change without a call to
    // setValue.
    return clampValue(value_);
}

void Slider::setValue(float v) {
    // Compares with the value as readers saw it: if 5 is stored and maxValue drops to 3, setting 3
    // fires nothing.
    float before = value();
    value_ = clampValue(v);
    if (value_ != before && ready_) {
        onValueChanged.invoke(value_);
        EventBinding::fireAllFloat(gameObject(), "valueChanged", value_);
    }
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for a reversed range: with minValue 10 and maxValue 0, a value of 8 gives 0.2.
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::setFromPoint(Vec2 p) {
    Rect r = screenRect();
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight:
            // A rectangle starting at 100 and 200 wide turns a pointer at 150 into 0.25. One
            // without width gives 0, which means minValue.
            t = r.width > 0 ? (p.x - r.x) / r.width : 0;
            break;
        case SliderDirection::RightToLeft:
            t = r.width > 0 ? (r.xMax() - p.x) / r.width : 0;
            break;
        case SliderDirection::BottomToTop:
            t = r.height > 0 ? (p.y - r.y) / r.height : 0;
            break;
        case SliderDirection::TopToBottom:
            t = r.height > 0 ? (r.yMax() - p.y) / r.height : 0;
            break;
    }
    setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::pointerDown(int pointerId, Vec2 p) {
    if (isDragging()) return;  // one finger drags a slider
    // Claimed before the events run, so their handlers already see isDragging() as true. The value
    // still is the old one until setFromPoint.
    dragPointer_ = pointerId;
    pressCount_ = 1;
    onDragBegin.invoke();
    EventBinding::fireAll(gameObject(), "dragBegin");
    EventBinding::fireAll(gameObject(), "press");
    setFromPoint(p);
}

void Slider::pointerDrag(int pointerId, Vec2 p) {
    if (pointerId != dragPointer_) return;
    setFromPoint(p);
}

void Slider::pointerUp(int pointerId, Vec2 p, bool) {
    if (pointerId != dragPointer_) return;
    // The last value change is reported before the drag ends, wherever the pointer was let go.
    setFromPoint(p);
    dragPointer_ = kNoPointer;
    pressCount_ = 0;
    onDragEnd.invoke();
    EventBinding::fireAll(gameObject(), "dragEnd");
    EventBinding::fireAll(gameObject(), "release");
}

// A disabled widget gets no more pointer calls, so the drag is closed here. The value stays where
// the last move left it.
void Slider::onDisable() {
    if (!isDragging()) return;
    dragPointer_ = kNoPointer;
    pressCount_ = 0;
    onDragEnd.invoke();
    EventBinding::fireAll(gameObject(), "dragEnd");
    EventBinding::fireAll(gameObject(), "release");
}

// Writing "value" clamps to the range of that moment: with the default range of 0 to 1, writing 50
// before raising maxValue stores 1.
void Slider::describe(TypeBuilder<Slider>& t) {
    t.property<bool>(
         "enabled", [](Slider& s) { return s.enabled(); },
         [](Slider& s, const bool& on) { s.setEnabled(on); })
        .property<bool>(
            "interactable", [](Slider& b) { return b.interactable; },
            [](Slider& b, const bool& on) { b.interactable = on; })
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .property<float>(
            "value", [](Slider& s) { return s.value(); },
            [](Slider& s, const float& v) { s.setValue(v); })
        .property<bool>("isDragging", [](Slider& s) { return s.isDragging(); });
}

}  // namespace dig
