// A dialog panel's ads: opened, the icon ad goes, the smart banner gives way to a big banner
// (unless a native ad is on the screen) and an interstitial is shown; closed, the smart
// banner and the icon ad come back.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "services/BannerPostion.h"

namespace dig {

class PanelAds : public Component {
  public:
    BannerPostion BigBannerPostion = BannerPostion::TopLeft;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<PanelAds>& t);
};

}  // namespace dig
