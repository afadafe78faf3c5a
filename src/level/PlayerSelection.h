// The vehicle selection screen. The chosen vehicle (`SelectCount`, state/level_flags.h) is
// read by the level's cameras.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "state/level_flags.h"

namespace dig {

class PlayerSelection : public Component, public PlayerSelectionState {};

}  // namespace dig
