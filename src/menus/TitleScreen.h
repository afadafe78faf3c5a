// The title screen that stands in front of the levels until the main menu and the mission
// and level selections exist: its play button loads a level scene by name.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class TitleScreen : public Component {
  public:
    void start() override;
    void LoadScene(std::string sceneName);

    static void describe(TypeBuilder<TitleScreen>& t);
};

}  // namespace dig
