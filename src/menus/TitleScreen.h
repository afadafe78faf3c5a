// The title screen that stands in front of the levels until the main menu and the mission
// and level selections exist: its play button loads a level scene by name, and it says which
// level that will be ("LevelOpen", raised by each win's NEXT). After the last level it starts
// the player on the first one again, since there is no level beyond it to open.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Text;

class TitleScreen : public Component {
  public:
    Ref<Text> levelText;  // optional: "Level 4 of 12"
    int levelCount = 12;  // the levels the play button's scene has
    void start() override;
    void LoadScene(std::string sceneName);

    static void describe(TypeBuilder<TitleScreen>& t);
};

}  // namespace dig
