// The level selection screen. Its shared flag `LevelSelect`: state/menu_flags.h.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "state/menu_flags.h"

namespace dig {

class LevelSelection : public Component, public LevelSelectionState {};

}  // namespace dig
