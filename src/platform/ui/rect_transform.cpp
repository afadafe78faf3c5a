#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"

namespace dig {

namespace {

struct Layout {
    Rect rect;    // screen pixels
    float scale;  // pixels per canvas unit for children
    bool inCanvas;
};

Layout layoutOf(const GameObject& obj) {
    const Transform* parent = obj.transform().parent();
    Canvas* canvas = obj.getComponent<Canvas>();
    Vec3 ls = obj.transform().localScale();
    if (canvas && canvas->isRootCanvas()) {
        // The root canvas covers the screen; its scale is the canvas scale.
        Rect screen{0, 0, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height())};
        return {screen, canvas->effectiveScale(), true};
    }
    if (!parent) return {Rect{}, 1, false};
    Layout p = layoutOf(parent->gameObject());
    if (!p.inCanvas) return {Rect{}, 1, false};
    const RectTransform* rt = obj.getComponent<RectTransform>();
    Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, pos{0, 0}, sizeDelta{0, 0};
    if (rt) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        pos = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
    }
    float ax0 = p.rect.x + p.rect.width * aMin.x, ax1 = p.rect.x + p.rect.width * aMax.x;
    float ay0 = p.rect.y + p.rect.height * aMin.y, ay1 = p.rect.y + p.rect.height * aMax.y;
    float w = (ax1 - ax0) + sizeDelta.x * p.scale;
    float h = (ay1 - ay0) + sizeDelta.y * p.scale;
    // The pivot sits at its fraction of the anchor box, moved by the anchored position.
    float px = ax0 + (ax1 - ax0) * pivot.x + pos.x * p.scale;
    float py = ay0 + (ay1 - ay0) * pivot.y + pos.y * p.scale;
    w *= ls.x;
    h *= ls.y;
    Rect r{px - w * pivot.x, py - h * pivot.y, w, h};
    float childScale = p.scale * ls.x;  // uniform enough for widgets
    return {r, childScale, true};
}

}  // namespace

Rect screenRectOf(const GameObject& obj) {
    return layoutOf(obj).rect;
}
float pixelScaleOf(const GameObject& obj) {
    Layout l = layoutOf(obj);
    return l.inCanvas ? l.scale : 1.0f;
}

Canvas* canvasOf(const GameObject& obj) {
    Canvas* found = nullptr;
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::screenRect() const {
    return screenRectOf(gameObject());
}

Vec2 RectTransform::size() const {
    Rect r = screenRect();
    const Transform* parent = transform().parent();
    float s = parent ? pixelScaleOf(parent->gameObject()) : 1.0f;
    if (s <= 0) s = 1;
    return {r.width / s, r.height / s};
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace dig
