/*
 * Works out how many pixels one canvas unit covers and whether a canvas is the top of its tree.
 * Both answers are computed afresh on each call from the current screen, fields and parents, so no
 * cached value needs refreshing.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"

namespace dig {

float Canvas::effectiveScale() const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    // At least 1 pixel, because the logarithm of a zero size would be minus infinity.
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Interpolating the logarithms keeps the result symmetric: twice as wide and half as
    // high averages to a scale of 1.
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    // For a reference of 800x480 on a 1600x480 screen, lw is 1 and lh is 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return false;
    return true;
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.property<bool>(
         "enabled", [](Canvas& c) { return c.enabled(); },
         [](Canvas& c, const bool& on) { c.setEnabled(on); })
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor);
}

}  // namespace dig
