// A screen's big banner: asked for as the screen is shown (top left or top right), hidden
// with it. A screen that holds a native ad asks for no banner.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "services/BannerPostion.h"

namespace dig {

class Ads : public Component {
  public:
    BannerPostion BigBannerPostion = BannerPostion::TopLeft;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Ads>& t);
};

}  // namespace dig
