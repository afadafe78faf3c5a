// Layout steps shared by RectTransform and the routing walk (module-internal): one object's
// rectangle from its parent's, so a walk down the tree lays out each object once.
#pragma once

#include "platform/ui/rect.h"

namespace dig {

class GameObject;
class Canvas;
class RectTransform;
class Image;
class Text;
class Selectable;

// The canvas components of one object, found in one pass over its components.
struct UiParts {
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Selectable* selectable = nullptr;
};
UiParts partsOf(const GameObject& obj);

struct UiLayout {
    Rect rect;        // screen pixels
    float scale = 1;  // pixels per canvas unit for the children
    bool inCanvas = false;
};

// The object's layout given its parent's (a root canvas ignores the parent).
UiLayout layoutUnder(const GameObject& obj, const UiLayout& parent);
UiLayout layoutUnder(const GameObject& obj, const UiParts& parts, const UiLayout& parent);

}  // namespace dig
