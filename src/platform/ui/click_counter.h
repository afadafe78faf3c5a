// The demo scene's counter: each Advance adds one and shows "Count: N" in its label; a hold
// button drives `held` through Hold(true/false) and the label below shows it; a link button
// opens its address.
#pragma once

#include <string>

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
    Ref<GameObject> cover;  // a panel over everything, shown by ShowCover

    void Advance();
    void AddAmount(int n);
    void Hold(bool down);
    void ShowCover(bool shown);
    void OpenLink(const std::string& url);  // through the link opener (refused links log)
    void start() override;

    static void describe(TypeBuilder<ClickCounter>& t);

  private:
    void show();
};

}  // namespace dig
