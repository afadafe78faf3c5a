// The on-screen debug log: while a ScreenLog component is enabled it draws the latest log
// lines (debug and error) in a corner during the GUI pass. ScreenLog::write adds a line
// for it (the line goes to the debug log like any other).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class ScreenLog : public Component {
  public:
    int maxLines = 10;
    int fontSize = 14;
    bool showErrorsOnly = false;

    static void write(const std::string& text);
    // The lines it shows now, oldest first.
    std::vector<std::string> visibleLines() const;

    void onGUI() override;
    static void describe(TypeBuilder<ScreenLog>& t);
};

}  // namespace dig
