// The level selection scene holds the level pickers of all missions; this shows the one of
// the mission chosen last (`MissionSelection.MissionSelect`, 1-based) and hides the others.
// With no mission chosen in this run, or one without a picker, the first mission's shows.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class MissionPickerSwitch : public Component {
  public:
    std::vector<Ref<GameObject>> pickers;  // one per mission, in mission order

    void awake() override;

    // The entry of `pickers` that MISSION (1-based) shows.
    int pickerFor(int mission) const;

    static void describe(TypeBuilder<MissionPickerSwitch>& t);
};

}  // namespace dig
