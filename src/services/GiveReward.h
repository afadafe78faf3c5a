// A panel that pays a handful of wheel coins each time it is shown.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class GiveReward : public Component {
  public:
    void onEnable() override;

    static void describe(TypeBuilder<GiveReward>& t);
};

}  // namespace dig
