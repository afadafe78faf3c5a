/*
 * Builds canvas objects in code. One function creates the object with its rectangle, two
 * shorthands call it with common anchors, and two more put a picture or a text on an object that
 * already exists. Each returns what it made, so the caller can set further fields. The picture and
 * text functions need a non-null object and add a component on each call without looking for an
 * earlier one.
 */
#include "platform/ui/widgets.h"

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace dig::ui {

GameObject* node(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                 Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* o = createObject(name);
    if (parent) o->transform().setParent(&parent->transform(), false);
    auto* r = o->addComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return o;
}

GameObject* at(GameObject* parent, const std::string& name, Vec2 a, Vec2 pos, Vec2 size) {
    // With the pivot equal to the anchor, {1, 1} pins the object's top-right corner to the
    // parent's, and negative positions move it inwards.
    return node(parent, name, a, a, a, pos, size);
}

GameObject* fill(GameObject* parent, const std::string& name) {
    return node(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

Image* image(GameObject* o, Color color, const std::string& sprite) {
    auto* i = o->addComponent<Image>();
    i->color = color;
    i->sprite = sprite;
    return i;
}

Text* text(GameObject* o, const std::string& s, int size, Color color, TextAnchor align,
           bool bold) {
    auto* t = o->addComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    return t;
}

}  // namespace dig::ui
