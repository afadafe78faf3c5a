/*
 * Works out where canvas objects sit on the screen, in pixels from the bottom left. A query for
 * one object climbs to the top of its hierarchy and comes back down, each step turning the
 * parent's rectangle and scale into the child's. No layout is stored, so a changed anchor, scale
 * or screen size shows in the next query. Code that already walks the tree can call layoutUnder
 * for a single step and pass the parent's layout on.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/internal/ui_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace dig {

// The first live component of each kind wins, so a second Image on the same object is ignored.
UiParts partsOf(const GameObject& obj) {
    // Exact registered types compare by pointer; anything else falls back to a cast.
    static const TypeInfo* canvasT = typeInfoOf<Canvas>();
    static const TypeInfo* rectT = typeInfoOf<RectTransform>();
    static const TypeInfo* imageT = typeInfoOf<Image>();
    static const TypeInfo* textT = typeInfoOf<Text>();
    static const TypeInfo* buttonT = typeInfoOf<Button>();
    static const TypeInfo* sliderT = typeInfoOf<Slider>();
    static const TypeInfo* transformT = typeInfoOf<Transform>();
    UiParts parts;
    for (const auto& up : obj.components()) {
        Component* c = up.get();
        if (c->isDestroyed()) continue;
        const TypeInfo* t = c->type();
        if (t && t == transformT) continue;
        if (t && t == canvasT) {
            if (!parts.canvas) parts.canvas = static_cast<Canvas*>(c);
        } else if (t && t == rectT) {
            if (!parts.rect) parts.rect = static_cast<RectTransform*>(c);
        } else if (t && t == imageT) {
            if (!parts.image) parts.image = static_cast<Image*>(c);
        } else if (t && t == textT) {
            if (!parts.text) parts.text = static_cast<Text*>(c);
        } else if (t && (t == buttonT || t == sliderT)) {
            if (!parts.selectable) parts.selectable = static_cast<Selectable*>(c);
        } else if (!t || !t->create) {
            // An unregistered type, or one without a create function, may still derive from a UI
            // class, which the pointer comparisons above cannot tell.
            if (!parts.canvas) parts.canvas = dynamic_cast<Canvas*>(c);
            if (!parts.rect) parts.rect = dynamic_cast<RectTransform*>(c);
            if (!parts.image) parts.image = dynamic_cast<Image*>(c);
            if (!parts.text) parts.text = dynamic_cast<Text*>(c);
            if (!parts.selectable) parts.selectable = dynamic_cast<Selectable*>(c);
        }
    }
    return parts;
}

UiLayout layoutUnder(const GameObject& obj, const UiLayout& p) {
    return layoutUnder(obj, partsOf(obj), p);
}

UiLayout layoutUnder(const GameObject& obj, const UiParts& parts, const UiLayout& p) {
    Canvas* canvas = parts.canvas;
    // A root canvas ignores both the layout passed in and its own local scale.
    if (canvas && canvas->isRootCanvas()) {
        // The root canvas covers the screen; its scale is the canvas scale.
        Rect screen{0, 0, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height())};
        return {screen, canvas->effectiveScale(), true};
    }
    if (!p.inCanvas) return {Rect{}, 1, false};
    Vec3 ls = obj.transform().localScale();
    const RectTransform* rt = parts.rect;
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
    // With a 1600x960 parent at scale 2, anchors and pivot at 0.5 and a sizeDelta of 100, both
    // anchor edges fall at x 800, w is 200 and px is 800. A local scale of 1.5 then makes w 300
    // and puts the left edge at 650.
    float w = (ax1 - ax0) + sizeDelta.x * p.scale;
    float h = (ay1 - ay0) + sizeDelta.y * p.scale;
    // The pivot sits at its fraction of the anchor box, moved by the anchored position.
    float px = ax0 + (ax1 - ax0) * pivot.x + pos.x * p.scale;
    float py = ay0 + (ay1 - ay0) * pivot.y + pos.y * p.scale;
    // Scaled only after the pivot's place is fixed, so the pivot stays put and the edges move
    // around it.
    w *= ls.x;
    h *= ls.y;
    Rect r{px - w * pivot.x, py - h * pivot.y, w, h};
    // Children inherit the x scale alone, for their vertical offsets and sizes too.
    return {r, p.scale * ls.x, true};  // uniform enough for widgets
}

namespace {
UiLayout layoutOf(const GameObject& obj) {
    const Transform* parent = obj.transform().parent();
    UiLayout p = parent ? layoutOf(parent->gameObject()) : UiLayout{};
    return layoutUnder(obj, p);
}
}  // namespace

Rect screenRectOf(const GameObject& obj) {
    return layoutOf(obj).rect;
}
float pixelScaleOf(const GameObject& obj) {
    UiLayout l = layoutOf(obj);
    return l.inCanvas ? l.scale : 1.0f;
}

Canvas* canvasOf(const GameObject& obj) {
    Canvas* found = nullptr;
    // The climb goes on past the first canvas found, so of nested canvases the outermost is
    // returned.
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
    // Dividing by the parent's scale keeps the object's own local scale in the result: 300 pixels
    // under a scale of 2 give 150. A scale of zero or below counts as 1, so the division stays
    // defined.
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
