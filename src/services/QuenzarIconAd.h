// An icon ad on its scene object: shown through the ad facade while the object is shown,
// removed when it is hidden. Without a live facade nothing is asked. Other ad triggers call
// its show and hide steps directly while a screen covers the icon.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class QuenzarIconAd : public Component {
  public:
    int sceneIndex = 0;  // kept for the scene; the facade uses the active scene's placement

    void onEnable() override { ShowStep(); }
    void onDisable() override { HideStep(); }

    void ShowStep();
    void HideStep();

    // The first icon ad among the loaded scenes' objects, shown or hidden; null when none.
    static QuenzarIconAd* findAny();

    static void describe(TypeBuilder<QuenzarIconAd>& t);
};

}  // namespace dig
