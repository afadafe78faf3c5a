// The demo scene's counter: each Advance adds one and shows "Count: N" in its label; a hold
// button drives `held` through Hold(true/false) and the label below shows it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/ui/text.h"

namespace dig {

class ClickCounter : public Component {
public:
    int count = 0;
    bool held = false;
    int holdPresses = 0;
    Ref<Text> label;
    Ref<Text> holdLabel;

    void Advance();
    void AddAmount(int n);
    void Hold(bool down);
    void start() override;

    static void describe(TypeBuilder<ClickCounter>& t);

private:
    void show();
};

}  // namespace dig
