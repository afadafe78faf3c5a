// The privacy text in the labels of a privacy screen. The text is read and deciphered at most
// once per run: the first privacy screen loads it, later ones only fill their labels. In the
// first scene it is loaded only while the player has not given consent. A text that cannot
// be read leaves the labels as the scene wrote them (a plain message saying so).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "state/menu_flags.h"

namespace dig {

class Text;

// Its shared flags `result` and `check`: state/menu_flags.h.
class Privacy_PolicyUIText : public Component, public Privacy_PolicyUITextState {
  public:
    std::vector<Ref<Text>> privacyUI;
    std::string filePath;

    void start() override;

    void onloadprivacycontent();
    void loadtext_to_ui();
    void PrivacyEnd();
    void OnPrivacyClick();

    static void describe(TypeBuilder<Privacy_PolicyUIText>& t);
};

}  // namespace dig
