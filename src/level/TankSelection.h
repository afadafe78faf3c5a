// The tank selection screen. The chosen tank: `TankSelectCount` (state/level_flags.h).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "state/level_flags.h"

namespace dig {

class TankSelection : public Component, public TankSelectionState {};

}  // namespace dig
