/*
 * Activates one picker object and deactivates the others once, in awake, from the shared
 * MissionSelect.
 */
#include "menus/MissionPickerSwitch.h"

#include "platform/engine/game_object.h"
#include "state/menu_flags.h"

namespace dig {

int MissionPickerSwitch::pickerFor(int mission) const {
    // With 5 pickers, mission 3 gives index 2, while 0 or 6 falls back to index 0.
    return mission >= 1 && mission <= static_cast<int>(pickers.size()) ? mission - 1 : 0;
}

void MissionPickerSwitch::awake() {
    const int chosen = pickerFor(MissionSelectionState::MissionSelect);
    for (int i = 0; i < static_cast<int>(pickers.size()); ++i)
        if (GameObject* p = pickers[static_cast<size_t>(i)].get()) p->setActive(i == chosen);
}

void MissionPickerSwitch::describe(TypeBuilder<MissionPickerSwitch>& t) {
    t.field("pickers", &MissionPickerSwitch::pickers);
}

}  // namespace dig
