// A slider: value between minValue and maxValue, set by dragging along its rectangle.
// Drag-begin and drag-end actions run when a pointer goes down on it and up again.
#pragma once

#include "platform/engine/reflection.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_enums.h"
#include "platform/ui/ui_event.h"

namespace dig {

class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;

    UiEvent<float> onValueChanged;
    UiEvent<> onDragBegin;
    UiEvent<> onDragEnd;

    float value() const;
    void setValue(float v);  // held in the range; the value-changed actions run on a change
    float normalizedValue() const;
    void setNormalizedValue(float t);
    bool isDragging() const { return dragPointer_ != kNoPointer; }

    void pointerDown(int pointerId, Vec2 p) override;
    void pointerDrag(int pointerId, Vec2 p) override;
    void pointerUp(int pointerId, Vec2 p, bool inside) override;
    void onDisable() override;
    void start() override { ready_ = true; }

    static void describe(TypeBuilder<Slider>& t);

  private:
    static constexpr int kNoPointer = -1000;
    void setFromPoint(Vec2 p);
    float clampValue(float v) const;
    float value_ = 0;
    int dragPointer_ = kNoPointer;
    bool ready_ = false;  // no value-changed actions while the scene is still being built
};

}  // namespace dig
