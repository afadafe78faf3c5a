// Sections: drawing order | hit tests | routing
#include "platform/ui/ui_router.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/internal/ui_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_focus.h"

namespace dig {

namespace {
// A pointer held down on a widget. down() lets go of an older press with the same id first, which
// keeps one entry per pointer. The widget is tested before each use because it may go away while
// held.
struct Press {
    int pointerId;
    Ref<Selectable> widget;
};
std::vector<Press>& presses() {
    static std::vector<Press> p;
    return p;
}
bool blockedNow = false;
}  // namespace

UiRouter& UiRouter::get() {
    static UiRouter r;
    return r;
}

// ---------------------------------------------------------------- drawing order

namespace {

// The elements that sort together under one canvas. A nested canvas opens a group of its own, so
// its elements are not among its parent's items.
struct Group {
    Canvas* canvas;
    int order;
    size_t seq;
    std::vector<UiElement> items;
};

struct Collector {
    std::vector<Group> groups;

    // Pre-order walk: a parent draws under its children, earlier siblings under later ones.
    // Each object is laid out once, from its parent's layout.
    void walk(GameObject& obj, int group, const UiLayout& parent) {
        // An inactive object ends the walk here, so its whole subtree is left out.
        if (!obj.activeInHierarchy()) return;
        UiParts parts = partsOf(obj);
        UiLayout here = layoutUnder(obj, parts, parent);
        if (Canvas* c = parts.canvas) {
            if (!c->enabled()) return;  // a switched-off canvas shows nothing
            // A nested canvas is sorted by its own sortingOrder against all the others, not within
            // its parent. The group is passed down as an index because this vector may reallocate
            // while deeper canvases are added.
            groups.push_back({c, c->sortingOrder, groups.size(), {}});
            group = static_cast<int>(groups.size()) - 1;
        }
        // A group of -1 means that no canvas has been met above. Such an object is not listed, but
        // its children are still walked, since one of them may hold a canvas.
        if (group >= 0)
            groups[static_cast<size_t>(group)].items.push_back(
                {&obj, groups[static_cast<size_t>(group)].canvas, here.rect, parts.image,
                 parts.text, parts.selectable, here.scale});
        for (GameObject* child : obj.childObjects())
            walk(*child, group, here);
    }
};

// Pictures and texts count only as raycast targets, while an enabled widget counts even when it is
// not interactable. A button that cannot be used therefore still stops the pointer from reaching
// what lies behind it.
bool takesPointer(const UiElement& e) {
    if (e.image && e.image->enabled() && e.image->raycastTarget) return true;
    if (e.text && e.text->enabled() && e.text->raycastTarget) return true;
    return e.selectable && e.selectable->enabled();
}

}  // namespace

std::vector<UiElement> UiRouter::elementsInDrawOrder() {
    Collector c;
    for (Scene* s : World::get().loadedScenes())
        for (GameObject* root : s->rootObjects())
            c.walk(*root, -1, UiLayout{});
    // The sort must be stable so that canvases of equal order keep their place in the walk: orders
    // 0, 5, 0 come out as first, third, second.
    std::stable_sort(c.groups.begin(), c.groups.end(),
                     [](const Group& a, const Group& b) { return a.order < b.order; });
    std::vector<UiElement> out;
    for (auto& g : c.groups)
        out.insert(out.end(), g.items.begin(), g.items.end());
    return out;
}

// ---------------------------------------------------------------- hit tests

GameObject* UiRouter::topmostAt(Vec2 p) {
    // Searched from the back, as the last element drawn is on top. The list is rebuilt for each
    // test, so every call costs a walk through the loaded scenes.
    auto all = elementsInDrawOrder();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->rect.contains(p) && it->rect.width > 0 && it->rect.height > 0 && takesPointer(*it))
            return it->object;
    return nullptr;
}

Selectable* UiRouter::widgetAt(Vec2 p) {
    GameObject* hit = topmostAt(p);
    // The event goes to the first widget at or above the hit element.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (Selectable* s : t->gameObject().getComponents<Selectable>())
            if (s->enabled()) return s->isInteractableNow() ? s : nullptr;
        // The root canvas ends the climb, after its own widgets have been tried, so objects above
        // it never receive the event.
        if (Canvas* c = t->gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return nullptr;
}

bool UiRouter::pointerOverUi() {
    if (Input::touchSupported()) {
        for (const Touch& t : Input::touches())
            if (topmostAt(t.position)) return true;
        return false;
    }
    return topmostAt(Input::mousePosition()) != nullptr;
}

// ---------------------------------------------------------------- routing

void UiRouter::down(int id, Vec2 p) {
    up(id, p, true);  // a pointer that never came up lets go first
    Selectable* w = widgetAt(p);
    if (!w) return;
    // Recorded before the widget is told, so a releaseAll() made during pointerDown already finds
    // this press.
    presses().push_back({id, w});
    w->pointerDown(id, p);
}

void UiRouter::drag(int id, Vec2 p) {
    for (auto& pr : presses())
        if (pr.pointerId == id && pr.widget) pr.widget->pointerDrag(id, p);
}

void UiRouter::up(int id, Vec2 p, bool cancelled) {
    auto& ps = presses();
    auto it = std::find_if(ps.begin(), ps.end(), [&](const Press& x) { return x.pointerId == id; });
    if (it == ps.end()) return;
    // Copied out and erased before the widget is told, so a handler that starts or releases
    // presses finds this one gone and cannot upset the iterator.
    Ref<Selectable> w = it->widget;
    ps.erase(it);
    if (!w) return;
    // The hit test is made again at release: if a dialog has opened over the widget meanwhile,
    // this is false and the widget sees a release outside it.
    bool inside = !cancelled && widgetAt(p) == w.get();
    w->pointerUp(id, p, inside);
}

void UiRouter::releaseAll() {
    // Works on a copy with the shared list already emptied, so a handler that calls back here does
    // not release the same widgets twice.
    auto ps = presses();
    presses().clear();
    for (auto& pr : ps)
        if (pr.widget) pr.widget->pointerUp(pr.pointerId, Vec2{}, false);
}

void UiRouter::setBlocked(bool b) {
    // Only the change from open to blocked lets the widgets go; blocking again does nothing more.
    if (b && !blockedNow) get().releaseAll();
    blockedNow = b;
}
bool UiRouter::blocked() {
    return blockedNow;
}

void UiRouter::beforeUpdate() {
    // This also skips the gamepad's step, so the focus neither moves nor clicks while blocked.
    if (blockedNow) return;
    if (Input::touchSupported()) {
        // The pointer made up from the primary touch is not routed: each touch is, once.
        auto touches = Input::touches();
        for (const Touch& t : touches) {
            switch (t.phase) {
                case TouchPhase::Began:
                    down(t.fingerId, t.position);
                    break;
                case TouchPhase::Moved:
                    drag(t.fingerId, t.position);
                    break;
                // A resting finger keeps its press, and the widget is sent nothing until it moves
                // or lifts.
                case TouchPhase::Stationary:
                    break;
                case TouchPhase::Ended:
                    up(t.fingerId, t.position, false);
                    break;
                case TouchPhase::Canceled:
                    up(t.fingerId, t.position, true);
                    break;
            }
        }
        UiFocus::step();  // the pad's focus, after the pointers
        return;
    }
    constexpr int kMouse = -1;
    Vec2 p = Input::mousePosition();
    // The frame of the press sends no drag. The release is tested separately below, so a button
    // that goes down and up within one frame still gives both events, in that order.
    if (Input::getMouseButtonDown(0))
        down(kMouse, p);
    else if (Input::getMouseButton(0))
        drag(kMouse, p);
    if (Input::getMouseButtonUp(0)) up(kMouse, p, false);
    UiFocus::step();
}

void UiRouter::resetWorld() {
    // Unlike releaseAll(), this forgets the presses without calling pointerUp, so no widget of the
    // old world runs its release.
    presses().clear();
    UiFocus::clear();
    blockedNow = false;
}

void UiRouter::sceneUnloading(Scene&) {
    auto& ps = presses();
    // Drops only the presses whose widget is already gone; a finger held on a surviving widget
    // keeps its press.
    ps.erase(std::remove_if(ps.begin(), ps.end(), [](const Press& x) { return !x.widget; }),
             ps.end());
}

}  // namespace dig
