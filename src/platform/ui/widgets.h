// Canvas widgets made in code: an object with its rectangle, a picture and a text on it. The
// settings screen and the ad overlay build their panels with these.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/ui/ui_enums.h"

namespace dig {

class GameObject;
class Image;
class Text;

namespace ui {

// A child object with a RectTransform: anchors, pivot, position and size in canvas units.
GameObject* node(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                 Vec2 pivot, Vec2 pos, Vec2 size);
// The same anchored at one point (anchorMin = anchorMax = pivot = at).
GameObject* at(GameObject* parent, const std::string& name, Vec2 at, Vec2 pos, Vec2 size);
// Fills the parent.
GameObject* fill(GameObject* parent, const std::string& name);
Image* image(GameObject* o, Color color, const std::string& sprite = "");
Text* text(GameObject* o, const std::string& s, int size, Color color,
           TextAnchor align = TextAnchor::MiddleLeft, bool bold = false);

}  // namespace ui
}  // namespace dig
