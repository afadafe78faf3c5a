// The mission selection screen. The chosen mission (`MissionSelect`, state/menu_flags.h)
// outlives the screen: the level frame unlocks the next mission from it and the cutscenes
// pick their story with it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "state/menu_flags.h"

namespace dig {

class MissionSelection : public Component, public MissionSelectionState {};

}  // namespace dig
