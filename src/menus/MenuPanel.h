// A panel that a button shows or hides (a second action beside the screen's own, such as
// closing the mode panel as the main panel comes back).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class MenuPanel : public Component {
  public:
    void Show();
    void Hide();

    static void describe(TypeBuilder<MenuPanel>& t);
};

}  // namespace dig
