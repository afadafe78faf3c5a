/*
 * Compares, late in each frame, whether the line has text with the panel's own active flag, and
 * switches the panel only when they differ.
 */
#include "level/InstructionPanel.h"

#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace dig {

void InstructionPanel::lateUpdate() {
    if (!line || !panel) return;
    const bool wanted = !line->text.empty();
    if (panel->activeSelf() != wanted) panel->setActive(wanted);
}

void InstructionPanel::describe(TypeBuilder<InstructionPanel>& t) {
    t.field("line", &InstructionPanel::line).field("panel", &InstructionPanel::panel);
}

}  // namespace dig
