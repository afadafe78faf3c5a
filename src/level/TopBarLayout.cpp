/*
 * Moves the coin box between two places by testing whether it would touch a centred banner.
 * start() stores the box's original position, and lateUpdate() tests that stored place against the
 * current screen width and writes the result to the box.
 */
#include "level/TopBarLayout.h"

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace dig {

bool TopBarLayout::fitsBesideBanner(float canvasWidth, float leftFromRight, float bannerWidth,
                                    float gap) {
    // Both sides are measured from the left edge. With a 320 banner, a gap of 8 and a box reaching
    // 200 from the right, a width of 800 fits (600 >= 568) and 640 does not (440 < 488).
    return canvasWidth - leftFromRight >= (canvasWidth + bannerWidth) / 2 + gap;
}

void TopBarLayout::start() {
    if (auto* r = coins ? coins->getComponent<RectTransform>() : nullptr) {
        // Must be read before the first lateUpdate(), which overwrites the box's position.
        firstRow_ = r->anchoredPosition;
        placed_ = true;
    }
    lateUpdate();
}

void TopBarLayout::lateUpdate() {
    if (!placed_ || !coins) return;
    auto* r = coins->getComponent<RectTransform>();
    Canvas* canvas = canvasOf(gameObject());
    if (!r || !canvas) return;
    const float scale = canvas->effectiveScale();
    const float width = static_cast<float>(Screen::width()) / (scale > 0 ? scale : 1.0f);
    // The box's left edge, from the right edge of the canvas, in the first row.
    const float leftFromRight = r->pivot.x * r->sizeDelta.x - firstRow_.x;
    // Tested with firstRow_ rather than the current position, so a box in the second row can
    // return when the window widens.
    inFirstRow_ = fitsBesideBanner(width, leftFromRight, bannerWidth, gap);
    r->anchoredPosition = inFirstRow_ ? firstRow_ : secondRow;
}

void TopBarLayout::describe(TypeBuilder<TopBarLayout>& t) {
    t.field("coins", &TopBarLayout::coins)
        .field("bannerWidth", &TopBarLayout::bannerWidth)
        .field("gap", &TopBarLayout::gap)
        .field("secondRow", &TopBarLayout::secondRow)
        .property<bool>("coinsInFirstRow", [](TopBarLayout& l) { return l.coinsInFirstRow(); });
}

}  // namespace dig
