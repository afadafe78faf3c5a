// A sliding panel menu for a list longer than the screen: the panels sit side by side in
// `content`, `visibleCount` of them fit the view, and LEFT / RIGHT (`SlideLeft`, `SlideRight`)
// slide the row by one panel, easing over `slideTime` seconds of real time. The arrows are
// shown only where there is more to see. `SlideTo` jumps to a panel (kept within the row).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class GameObject;
class RectTransform;

class SliderMenu : public Component {
  public:
    Ref<RectTransform> content;  // the row of panels; its x is slid
    float panelWidth = 200;      // canvas units from one panel to the next
    int panelCount = 1;
    int visibleCount = 1;
    int index = 0;  // the first panel in view
    float slideTime = 0.3f;
    Ref<GameObject> leftButton, rightButton;

    void start() override;
    void update() override;
    void SlideLeft();
    void SlideRight();
    void SlideTo(int panel);
    int lastIndex() const;  // the furthest the row slides

    static void describe(TypeBuilder<SliderMenu>& t);

  private:
    float startX_ = 0;  // the row's x with the first panel in view
    float fromX_ = 0, elapsed_ = 0;
    bool ready_ = false;
};

}  // namespace dig
