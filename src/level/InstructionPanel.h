// Keeps the level's instruction panel in step with its line: shown while the line has text,
// hidden while it is empty. The level frame clears the line (and hides the panel) a few
// seconds after PLAY; a mission script that writes a new line later ("Drill the big rock")
// brings the panel back with it, and clearing the line takes it away again. Put it on an
// object that stays shown (the frame's canvas), not on the panel itself.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Text;

class InstructionPanel : public Component {
  public:
    Ref<Text> line;         // the instruction line
    Ref<GameObject> panel;  // what shows it

    void lateUpdate() override;

    static void describe(TypeBuilder<InstructionPanel>& t);
};

}  // namespace dig
