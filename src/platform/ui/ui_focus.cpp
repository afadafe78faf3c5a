/*
 * Keeps one focused widget for the gamepad and acts on it in the frame a direction or A goes down.
 * Such a press gathers the widgets a click could reach at that moment and forgets a focus that is
 * not among them. It then moves the focus, nudges a slider or clicks a button. The focus is held
 * as a Ref and checked on each read, because the widget may vanish or stop being interactable
 * between frames.
 */
#include "platform/ui/ui_focus.h"

#include <cmath>
#include <vector>

#include "platform/engine/object.h"
#include "platform/input/gamepad.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_router.h"

namespace dig {

namespace {

Ref<Selectable>& current() {
    static Ref<Selectable> s;
    return s;
}

// What a click could reach now: shown and interactable, and the topmost thing at its middle.
std::vector<Selectable*> reachable() {
    std::vector<Selectable*> out;
    for (const UiElement& e : UiRouter::elementsInDrawOrder()) {
        Selectable* s = e.selectable;
        if (!s || e.object != &s->gameObject() || !s->isInteractableNow()) continue;
        if (e.rect.width <= 0 || e.rect.height <= 0) continue;
        // Only the centre is tested: a widget with its middle covered is left out even when its
        // edges show, and one covered just at an edge stays in.
        if (UiRouter::widgetAt(e.rect.center()) != s) continue;
        out.push_back(s);
    }
    return out;
}

bool contains(const std::vector<Selectable*>& v, Selectable* s) {
    for (Selectable* x : v)
        if (x == s) return true;
    return false;
}

Selectable* biggest(const std::vector<Selectable*>& v) {
    Selectable* best = nullptr;
    // Starts below zero so that even an empty rectangle can win. On equal areas the one drawn
    // earlier is kept.
    float area = -1;
    for (Selectable* s : v) {
        Rect r = s->screenRect();
        if (r.width * r.height > area) {
            area = r.width * r.height;
            best = s;
        }
    }
    return best;
}

// The nearest widget in a direction: distance along it plus twice the distance across.
Selectable* toward(const std::vector<Selectable*>& v, Selectable* from, Vec2 dir) {
    Vec2 a = from->screenRect().center();
    Selectable* best = nullptr;
    float bestScore = 1e30f;
    for (Selectable* s : v) {
        if (s == from) continue;
        Vec2 d = s->screenRect().center() - a;
        float along = d.x * dir.x + d.y * dir.y;
        // The candidate must lie more than a pixel ahead, which rules out widgets level with this
        // one or behind it.
        if (along <= 1) continue;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Going right, a widget 100 ahead and 10 aside scores 120 and beats one 60 ahead and 40
        // aside, which scores 140.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace

Selectable* UiFocus::focused() {
    Selectable* s = current().get();
    return s && s->isInteractableNow() ? s : nullptr;
}

void UiFocus::setFocused(Selectable* s) {
    current() = s;
}

void UiFocus::clear() {
    current() = nullptr;
}

void UiFocus::step() {
    struct Move {
        PadButton button;
        Vec2 dir;
    };
    const Move moves[] = {{PadButton::DpadUp, {0, 1}},
                          {PadButton::DpadDown, {0, -1}},
                          {PadButton::DpadLeft, {-1, 0}},
                          {PadButton::DpadRight, {1, 0}}};
    const Move* move = nullptr;
    // When several directions go down in one frame the last in the table wins, so right beats up.
    for (const Move& m : moves)
        if (Gamepad::buttonDown(m.button)) move = &m;
    const bool press = Gamepad::buttonDown(PadButton::A);
    if (!move && !press) return;

    std::vector<Selectable*> v = reachable();
    Selectable* f = focused();
    if (f && !contains(v, f)) f = nullptr;  // covered by a dialog since
    if (move) {
        if (!f) {
            f = biggest(v);
        } else if (auto* slider = dynamic_cast<Slider*>(f); slider && move->dir.y == 0) {
            // A range of 0 to 1 moves by 0.05 a press. Up and down do not enter this branch, so
            // they can still leave the slider.
            float step = (slider->maxValue - slider->minValue) / 20;
            slider->setValue(slider->value() + move->dir.x * step);
        } else if (Selectable* next = toward(v, f, move->dir)) {
            f = next;
        }
        // With nothing further that way the focus stays where it was. The return below means that
        // A is ignored in a frame that also has a direction.
        current() = f;
        return;
    }
    // The cast gives null for no focus as well as for a slider, so A does nothing in either case.
    if (auto* button = dynamic_cast<Button*>(f)) button->click();
}

bool UiFocus::frame(Rect& rect) {
    Selectable* s = focused();
    if (!s) return false;
    rect = s->screenRect();
    return rect.width > 0 && rect.height > 0;
}

}  // namespace dig
