// A selection screen's ads: an interstitial as the screen opens, then the smart banner.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class SelectionSceneAds : public Component {
  public:
    void onEnable() override;

    static void describe(TypeBuilder<SelectionSceneAds>& t);
};

}  // namespace dig
