/*
 * Flattens the elements listed by the router into draw items that carry their own copies of
 * colours, names and sizes, so whoever draws them needs no widget pointers. An object with both an
 * enabled picture and a non-empty text gives two items, the picture first so that the text lands
 * on it. The gamepad's focus frame goes in last, as four plain strips. The list is built afresh on
 * each call.
 */
#include "platform/ui/ui_draw.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_router.h"

namespace dig {

std::vector<UiDrawItem> collectUiDrawList() {
    std::vector<UiDrawItem> out;
    for (const UiElement& e : UiRouter::elementsInDrawOrder()) {
        if (e.rect.width <= 0 || e.rect.height <= 0) continue;
        int order = e.canvas ? e.canvas->sortingOrder : 0;
        if (const Image* img = e.image; img && img->enabled()) {
            UiDrawItem it;
            it.kind = UiDrawItem::Kind::Image;
            it.rect = e.rect;
            it.color = img->color;
            it.sortingOrder = order;
            it.sprite = img->sprite;
            it.type = img->type;
            it.fillMethod = img->fillMethod;
            it.fillAmount = img->fillAmount();
            it.fillOrigin = img->fillOrigin;
            it.fillClockwise = img->fillClockwise;
            it.preserveAspect = img->preserveAspect;
            out.push_back(std::move(it));
        }
        if (const Text* t = e.text; t && t->enabled() && !t->text.empty()) {
            UiDrawItem it;
            it.kind = UiDrawItem::Kind::Text;
            it.rect = e.rect;
            it.color = t->color;
            it.sortingOrder = order;
            it.text = t->text;
            // Font sizes are set in canvas units: size 20 at 1.5 pixels per unit gives 30 pixels.
            it.fontPixels = static_cast<float>(t->fontSize) * e.scale;
            it.alignment = t->alignment;
            it.bold = t->bold;
            out.push_back(std::move(it));
        }
    }
    // The pad's focus: a yellow frame round the focused widget, over everything.
    Rect f;
    if (UiFocus::frame(f)) {
        const float t = 3, pad = 3;
        // Bottom, top, left, right, as y grows upwards. The upright strips also cover the corners:
        // a 100 by 40 widget gets level strips 106 long and upright ones 52 high.
        const Rect sides[] = {{f.x - pad, f.y - pad - t, f.width + 2 * pad, t},
                              {f.x - pad, f.yMax() + pad, f.width + 2 * pad, t},
                              {f.x - pad - t, f.y - pad - t, t, f.height + 2 * (pad + t)},
                              {f.xMax() + pad, f.y - pad - t, t, f.height + 2 * (pad + t)}};
        for (const Rect& r : sides) {
            UiDrawItem it;
            it.rect = r;
            it.color = {1.0f, 0.76f, 0.12f, 1};
            // 1 << 20 is 1048576, which keeps the frame above any canvas of a lower order even if
            // the items are sorted again.
            it.sortingOrder = 1 << 20;
            out.push_back(std::move(it));
        }
    }
    return out;
}

}  // namespace dig
