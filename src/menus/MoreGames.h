// A button that opens the maker's other games in the store: on start it adds the more-games
// link of the ad facade registered at that moment to its own click. Without a facade it stays
// without action.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Button;

class MoreGames : public Component {
  public:
    void start() override;

    static void describe(TypeBuilder<MoreGames>& t);

  private:
    Ref<Button> MoreAppsButton;
};

}  // namespace dig
