// The maker's other games as an icon ad on its own object, at a placement of its own
// (sceneIndex) rather than the screen's; shown and removed with the object. Without a live
// facade nothing is asked.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class MoreAppsAdIcon : public Component {
  public:
    int sceneIndex = 0;  // the placement of the icon

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<MoreAppsAdIcon>& t);
};

}  // namespace dig
