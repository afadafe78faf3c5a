// The settings screen's canvas widgets made in code: its colours and its buttons, beside the
// object, picture and text builders of platform/ui/widgets.h (the settings screen and its key
// list build their rows from the settings the game defines, so a new setting needs no scene
// edit).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/math.h"
#include "platform/ui/ui_enums.h"
#include "platform/ui/widgets.h"

namespace dig {

class GameObject;
class Text;
class Image;
class Button;
class RectTransform;

namespace ui {

inline const Color kPanel{0.09f, 0.11f, 0.15f, 0.97f};
inline const Color kRow{1, 1, 1, 0.05f};
inline const Color kAccent{1.0f, 0.76f, 0.12f, 1};
inline const Color kInk{0.9f, 0.92f, 0.95f, 1};
inline const Color kDim{0.62f, 0.66f, 0.72f, 1};
inline const Color kBlue{0.2f, 0.42f, 0.78f, 1};
inline const Color kGreen{0.18f, 0.62f, 0.27f, 1};
inline const Color kRed{0.78f, 0.22f, 0.2f, 1};
inline const Color kGrey{0.28f, 0.31f, 0.36f, 1};

// A rounded button with a centred label (its child "Label").
Button* button(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& label, Color color, int fontSize, std::function<void()> onClick);
Text* labelOf(GameObject* buttonObject);

}  // namespace ui
}  // namespace dig
