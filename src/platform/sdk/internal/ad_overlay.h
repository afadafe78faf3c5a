// What the ad simulation shows in the window: a persistent overlay canvas above every game
// canvas with a banner strip (at its placement's position) and an interstitial panel that
// closes on a click or after its time on screen. The SDK's subsystem keeps it in step with
// the simulation once a frame; it is made on first need, so scenes without ads carry none.
#pragma once

namespace dig {

class AdOverlay {
  public:
    static void sync();
    static constexpr int kSortingOrder = 1000;
};

}  // namespace dig
