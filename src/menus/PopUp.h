// A message panel: whenever its object is shown, the panel comes up with the scene's text.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Text;

class PopUp : public Component {
  public:
    Ref<GameObject> pop_up_panel;
    std::string text_to_show;
    Ref<Text> pop_up_text;

    void onEnable() override;

    static void describe(TypeBuilder<PopUp>& t);
};

}  // namespace dig
