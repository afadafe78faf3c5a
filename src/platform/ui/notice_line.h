// The notices for the player (PlayerNotice) as lines at the top of the screen, drawn last in
// the GUI pass so that they sit over whatever scene is shown.
#pragma once

#include "platform/engine/subsystem.h"

namespace dig {

class NoticeLine : public Subsystem {
  public:
    static constexpr int kFontSize = 14;
    const char* subsystemName() const override { return "notices"; }
    void guiPass() override;
};

}  // namespace dig
