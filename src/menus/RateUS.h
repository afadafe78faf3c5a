// A button that opens the store's rating page: on start it adds the rating link of the ad
// facade registered at that moment to its own click. Without a facade it stays without action.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Button;

class RateUS : public Component {
  public:
    void start() override;

    static void describe(TypeBuilder<RateUS>& t);

  private:
    Ref<Button> RateUSButton;
};

}  // namespace dig
