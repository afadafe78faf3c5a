// The medals and best times on a level picker's buttons: entry i of `levels` names the level
// (level/LevelRecords.h: "level0_3", "level6") of button i of `buttons`. An open button shows
// the best medal won there (its "Medal" child) and the best time (its "Best" child); a locked
// one, or one never finished, shows neither. It follows the saved progress every frame, after
// the picker has opened its buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class LevelMedals : public Component {
  public:
    std::vector<std::string> levels;
    std::vector<Ref<GameObject>> buttons;

    void lateUpdate() override;

    static void describe(TypeBuilder<LevelMedals>& t);
};

}  // namespace dig
