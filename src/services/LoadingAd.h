// A loading screen's big banner: asked for as the screen is shown, with the icon ad taken
// away; the banner goes when the screen's object is destroyed (with its scene), so it stays
// up through the scene load it covers.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "services/BannerPostion.h"

namespace dig {

class LoadingAd : public Component {
  public:
    BannerPostion BigBannerPostion = BannerPostion::TopLeft;

    void onEnable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<LoadingAd>& t);
};

}  // namespace dig
