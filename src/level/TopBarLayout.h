// Keeps the top row of a level's screen clear of the ad banner in its middle. The row holds
// the clock at the left, and the coins and the pause button at the right; the banner (320
// canvas units, as the ad networks draw it) stands between them. On a wide screen (16:9, or
// the 800x480 design) everything fits in the one row. On a narrower one (16:10, 4:3, 5:4) the
// coins would run under the banner, so they step down to a second row, right under the pause
// button. The layout is worked out again each frame, so a window that is resized follows.
// Put it on the level's canvas (it stays shown), not on the coin box.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class TopBarLayout : public Component {
  public:
    Ref<GameObject> coins;     // the coin box, anchored at the top right of the canvas
    float bannerWidth = 320;   // kept free in the middle of the row, canvas units
    float gap = 8;             // at least this much between the banner and the coin box
    Vec2 secondRow{-12, -66};  // the coin box's place when the row is too narrow

    bool coinsInFirstRow() const { return inFirstRow_; }  // where the coins are now

    void start() override;
    void lateUpdate() override;

    // Whether a coin box whose left edge is `leftFromRight` canvas units from the right edge
    // of a `canvasWidth` wide canvas stays clear of the banner in the middle.
    static bool fitsBesideBanner(float canvasWidth, float leftFromRight, float bannerWidth,
                                 float gap);

    static void describe(TypeBuilder<TopBarLayout>& t);

  private:
    Vec2 firstRow_{};
    bool placed_ = false;
    bool inFirstRow_ = true;
};

}  // namespace dig
