// The game identifier of this build ("Digsite"): written to the saved progress under "GameId"
// when its object is created, so every loader of the branded packaged files finds its names.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class GameId : public Component {
  public:
    std::string gameid;

    void awake() override;

    static void describe(TypeBuilder<GameId>& t);
};

}  // namespace dig
