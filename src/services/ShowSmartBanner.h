// The screen's smart banner (at the screen's own placement), asked for as it is shown.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class ShowSmartBanner : public Component {
  public:
    void onEnable() override;

    static void describe(TypeBuilder<ShowSmartBanner>& t);
};

}  // namespace dig
