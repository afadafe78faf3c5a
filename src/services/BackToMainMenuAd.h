// The menu's welcome back: each time its screen is shown it asks for the smart banner, and
// from the second showing of the run on an interstitial before it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "state/service_flags.h"

namespace dig {

// Its shared flag `isBack`: state/service_flags.h.
class BackToMainMenuAd : public Component, public BackToMainMenuAdState {
  public:
    void onEnable() override;

    static void describe(TypeBuilder<BackToMainMenuAd>& t);
};

}  // namespace dig
