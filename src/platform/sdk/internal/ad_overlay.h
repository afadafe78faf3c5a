// What the ad simulation shows in the window: a persistent overlay canvas above every game
// canvas with a banner strip (at its placement's position), an interstitial panel that
// closes on a click or after its time on screen, and a playing rewarded video. The SDK's
// subsystem keeps it in step with the simulation once a frame; it is made on first need, so
// scenes without ads carry none. Native and icon ads are drawn inside the scene object the
// game gives them, as an outside SDK fills the view it is handed.
#pragma once

#include <string>

namespace dig {

class GameObject;

class AdOverlay {
  public:
    static void sync();
    static constexpr int kSortingOrder = 1000;

    // A native ad filling `panel` (child "NativeAd"); an icon button filling `icon` (child
    // "IconAd") that opens `link` when clicked. Both name their placement for testers.
    static GameObject* buildNativeView(GameObject* panel, int placement);
    static GameObject* buildIconView(GameObject* icon, int placement, const std::string& link);
};

}  // namespace dig
