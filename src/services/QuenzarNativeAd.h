// A native ad drawn in its own panel while the panel is shown; hidden with it. A screen that
// holds one asks for no big banner (the native panel takes its place). Without a live facade
// nothing is asked.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class QuenzarNativeAd : public Component {
  public:
    int sceneIndex = 0;  // kept for the scene; the facade uses the active scene's placement

    void onEnable() override;
    void onDisable() override;

    // Whether one lives among the loaded scenes' objects, shown or hidden.
    static bool exists();

    static void describe(TypeBuilder<QuenzarNativeAd>& t);
};

}  // namespace dig
