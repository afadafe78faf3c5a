// The KEYS page of the settings screen: every input action with its two keys. Clicking a
// key starts a capture ("PRESS A KEY"): the next key pressed is bound to that slot; Escape
// cancels, Backspace clears the slot. A key that another action holds is swapped (that
// action gets this slot's old key) and the line under the list says what moved, so no key is
// ever bound twice unnoticed. RESET KEYS puts every default back. The screen builds it on
// its page (SettingsScreen).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Text;
class Image;

class KeyBindingList : public Component {
  public:
    // Starts the capture for an action's slot ("BoomUp", 0); the next key decides.
    void Capture(const std::string& action, int slot);
    void CancelCapture();
    void ResetKeys();
    bool capturing() const { return !captureAction_.empty(); }
    // True once for the back key's release that ended a capture (the screen must not close).
    bool takeSwallowedBack();
    // The line under the list ("R was on Boom up: Boom up now has F").
    std::string notice() const;

    void awake() override;
    void update() override;
    void onDisable() override;

    static void describe(TypeBuilder<KeyBindingList>& t);

  private:
    struct Cell {
        std::string action;
        int slot = 0;
        Ref<Text> label;
        Ref<Image> image;
    };
    void build();
    void refresh();
    void finish(const std::string& line);

    std::vector<Cell> cells_;
    Ref<Text> notice_;
    std::string captureAction_;
    int captureSlot_ = 0;
    long shownVersion_ = -1;
    bool swallowBack_ = false;
    bool built_ = false;
};

}  // namespace dig
