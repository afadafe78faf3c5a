// A text label on a canvas: font size in canvas units, colour, alignment in its rectangle.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/ui/ui_enums.h"

namespace dig {

class Text : public Component {
  public:
    std::string text;
    int fontSize = 14;
    Color color{0.196f, 0.196f, 0.196f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool raycastTarget = false;

    static void describe(TypeBuilder<Text>& t);
};

// Text in the world on a scene object (signs, captions on 3D buttons): drawn at the object's
// pose, facing along its forward axis, characterSize world units per font unit.
class Text3D : public Component {
  public:
    std::string text;
    int fontSize = 0;  // 0: the default size
    float characterSize = 0.1f;
    Color color{1, 1, 1, 1};
    TextAnchor anchor = TextAnchor::MiddleCenter;

    static void describe(TypeBuilder<Text3D>& t);
};

}  // namespace dig
