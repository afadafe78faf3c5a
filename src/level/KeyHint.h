// A key hint line that follows the player's bindings and the device used last. Its text is
// `keyboard` with every {Action} replaced by that action's first key ("{Accelerate}" reads
// "Up", or the key the player bound), or `pad` while a pad was the last thing touched
// ({pattern} reads the arm's stick pattern, ISO or SAE; {boomStick} and {armStick} read "left"
// or "right", the stick that works the boom or the arm's stick in that pattern). The picture `icon`
// beside it shows a keyboard or a pad to match.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Image;

class KeyHint : public Component {
  public:
    std::string keyboard;  // "Keys: {Accelerate}/{Reverse} drive"
    std::string pad;       // "Pad: RT drive, LT brake"; empty: the keyboard line always
    Ref<Image> icon;

    // The template with its {Action} and {pattern} filled in.
    static std::string fill(const std::string& templ);

    void start() override;
    void onEnable() override;
    void update() override;

    static void describe(TypeBuilder<KeyHint>& t);

  private:
    void refresh();
    long shownVersion_ = -1;
    long shownSettings_ = -1;
    int shownDevice_ = -1;
};

}  // namespace dig
