// Keeps the two clusters of the on-screen driving controls apart on narrow screens: the
// steering at the bottom left and the pedals at the bottom right are laid out for 16:9 and
// the 800x480 design, and on a 4:3 or 5:4 screen they would run into each other (BRAKE over
// RIGHT). When the canvas is narrower than the two clusters and `gap` between them, both are
// scaled down by the same factor about their outer corners until they fit; on wider screens
// they keep their size. Worked out each frame, so a resized window follows. Put it on the
// controls' canvas.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class ControlsFit : public Component {
  public:
    Ref<GameObject> steering;  // anchored and pivoted at the bottom left
    Ref<GameObject> pedals;    // anchored and pivoted at the bottom right
    float gap = 24;            // at least this much between them, canvas units

    void lateUpdate() override;

    // The scale that fits a left and a right cluster (each with its margin from its edge)
    // and the gap between them into `canvasWidth`: 1 when they fit as they are.
    static float fitScale(float canvasWidth, float leftMargin, float leftWidth, float rightMargin,
                          float rightWidth, float gap);

    static void describe(TypeBuilder<ControlsFit>& t);
};

}  // namespace dig
