/*
 * Reads both clusters' unscaled layout each frame, converts the screen width to canvas units and
 * writes one shared scale back; a missing cluster, rect or canvas leaves the scales as they are.
 */
#include "level/ControlsFit.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace dig {

float ControlsFit::fitScale(float canvasWidth, float leftMargin, float leftWidth, float rightMargin,
                            float rightWidth, float gap) {
    const float widths = leftWidth + rightWidth;
    // Guards the division below; with no width there is nothing to shrink.
    if (widths <= 0) return 1;
    // A canvas of 640, margins of 20 and 20 and a gap of 24 leave 576; clusters of 240 and 400
    // then get 576 / 640 = 0.9.
    const float room = canvasWidth - leftMargin - rightMargin - gap;
    return std::clamp(room / widths, 0.5f, 1.0f);  // never below half: still a finger's size
}

void ControlsFit::lateUpdate() {
    auto* left = steering ? steering->getComponent<RectTransform>() : nullptr;
    auto* right = pedals ? pedals->getComponent<RectTransform>() : nullptr;
    Canvas* canvas = canvasOf(gameObject());
    if (!left || !right || !canvas) return;
    const float scale = canvas->effectiveScale();
    const float width = static_cast<float>(Screen::width()) / (scale > 0 ? scale : 1.0f);
    // The pedals sit left of the right edge, so their x is negative and its negation is the
    // margin.
    const float k = fitScale(width, left->anchoredPosition.x, left->sizeDelta.x,
                             -right->anchoredPosition.x, right->sizeDelta.x, gap);
    for (GameObject* o : {steering.get(), pedals.get()}) {
        Transform& t = o->transform();
        if (t.localScale().x != k) t.setLocalScale({k, k, 1});
    }
}

void ControlsFit::describe(TypeBuilder<ControlsFit>& t) {
    t.field("steering", &ControlsFit::steering)
        .field("pedals", &ControlsFit::pedals)
        .field("gap", &ControlsFit::gap);
}

}  // namespace dig
