// Scenario commands for the pointer, touches, keys, widgets and links:
//   click PATH | press PATH | release PATH | hold PATH SECONDS | key down|up NAME
//   pointer X Y [down|up]
//   touch begin|move|end ID X Y | expect text PATH TEXT | expect link URL | expect no-link URL
// Input goes through the same feed as the window's, so it is seen from the next frame on
// and reaches widgets through the UI router (the topmost shown widget under the point).
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "scenario_runner.h"

namespace dig {

namespace {

// Fingers that press and release use in touch mode, one per widget path.
std::map<std::string, int>& pressFingers() {
    static std::map<std::string, int> m;
    return m;
}
constexpr int kFirstPressFinger = 100;
constexpr int kClickFinger = 99;

// A screen coordinate or a duration: "nan" and "inf" read as numbers, but as a place or a
// time they mean nothing.
float number(const ScenarioContext& ctx, const std::string& s, const std::string& what) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end) ctx.error(what + ": expected a number, got " + s);
    return v;
}
float finiteNumber(const ScenarioContext& ctx, const std::string& s, const std::string& what) {
    float v = number(ctx, s, what);
    if (!std::isfinite(v)) ctx.error(what + ": expected a finite number, got " + s);
    return v;
}

Selectable& widget(const ScenarioContext& ctx, const std::string& path) {
    GameObject* o = ctx.object(path);
    Selectable* s = o->getComponent<Selectable>();
    if (!s) ctx.error(path + " has no Button or Slider");
    return *s;
}

Vec2 centreOf(const ScenarioContext& ctx, Selectable& s, const std::string& path) {
    Rect r = s.screenRect();
    if (r.width <= 0 || r.height <= 0) ctx.error(path + " is not laid out on a shown canvas");
    return r.center();
}

void click(ScenarioContext& ctx, const std::vector<std::string>& a) {
    if (a.size() != 2) ctx.error("click needs PATH");
    Selectable& s = widget(ctx, a[1]);
    if (!s.isInteractableNow()) return;  // a hidden or switched-off button takes no click
    Vec2 p = centreOf(ctx, s, a[1]);
    if (Input::touchSupported()) {
        Input::feedTouch(kClickFinger, TouchPhase::Began, p);
        Input::feedTouch(kClickFinger, TouchPhase::Ended, p);
    } else {
        Input::feedPointerPosition(p);
        Input::feedPointerButton(0, true);
        Input::feedPointerButton(0, false);
    }
}

void press(ScenarioContext& ctx, const std::vector<std::string>& a) {
    if (a.size() != 2) ctx.error("press needs PATH");
    Selectable& s = widget(ctx, a[1]);
    Vec2 p = centreOf(ctx, s, a[1]);
    if (Input::touchSupported()) {
        auto& fingers = pressFingers();
        if (fingers.count(a[1])) ctx.error(a[1] + " is pressed already");
        int id = kFirstPressFinger + static_cast<int>(fingers.size());
        while (true) {
            bool used = false;
            for (auto& [path, f] : fingers)
                used |= f == id;
            if (!used) break;
            ++id;
        }
        fingers[a[1]] = id;
        Input::feedTouch(id, TouchPhase::Began, p);
    } else {
        Input::feedPointerPosition(p);
        Input::feedPointerButton(0, true);
    }
}

void release(ScenarioContext& ctx, const std::vector<std::string>& a) {
    if (a.size() != 2) ctx.error("release needs PATH");
    GameObject* o = ctx.object(a[1]);
    Selectable* s = o->getComponent<Selectable>();
    if (!s) ctx.error(a[1] + " has no Button or Slider");
    Rect r = s->screenRect();
    Vec2 p = r.width > 0 ? r.center() : Input::mousePosition();
    if (Input::touchSupported()) {
        auto& fingers = pressFingers();
        auto it = fingers.find(a[1]);
        if (it == fingers.end()) ctx.error(a[1] + " was not pressed");
        Input::feedTouch(it->second, TouchPhase::Ended, p);
        fingers.erase(it);
    } else {
        Input::feedPointerPosition(p);
        Input::feedPointerButton(0, false);
    }
}

// A button held for SECONDS of real time: press, run, release, and one frame more, so that the
// release is seen before the next line and a press right after it is a press of its own.
void hold(ScenarioContext& ctx, const std::vector<std::string>& a) {
    if (a.size() != 3) ctx.error("hold needs PATH SECONDS");
    Selectable& s = widget(ctx, a[1]);
    if (!s.gameObject().activeInHierarchy()) ctx.error(a[1] + " is not shown");
    centreOf(ctx, s, a[1]);
    float seconds = number(ctx, a[2], "hold SECONDS");
    if (!std::isfinite(seconds) || seconds < 0)
        ctx.error("hold SECONDS: expected 0 or more, got " + a[2]);
    long frames = ctx.framesFor(seconds, "hold");
    press(ctx, {"press", a[1]});
    ctx.steps(frames);
    release(ctx, {"release", a[1]});
    ctx.steps(1);
}

void key(ScenarioContext& ctx, const std::vector<std::string>& a) {
    if (a.size() != 3 || (a[1] != "down" && a[1] != "up")) ctx.error("key needs down|up NAME");
    KeyCode k = keyFromName(a[2]);
    if (k == KeyCode::None) ctx.error("unknown key " + a[2]);
    Input::feedKey(k, a[1] == "down");
}

void pointer(ScenarioContext& ctx, const std::vector<std::string>& a) {
    if (a.size() != 3 && a.size() != 4) ctx.error("pointer needs X Y [down|up]");
    Vec2 p{finiteNumber(ctx, a[1], "pointer X"), finiteNumber(ctx, a[2], "pointer Y")};
    Input::feedPointerPosition(p);
    if (a.size() == 4) {
        if (a[3] != "down" && a[3] != "up") ctx.error("pointer: expected down or up, got " + a[3]);
        Input::feedPointerButton(0, a[3] == "down");
    }
}

void touch(ScenarioContext& ctx, const std::vector<std::string>& a) {
    if (a.size() != 5) ctx.error("touch needs begin|move|end ID X Y");
    TouchPhase phase;
    if (a[1] == "begin")
        phase = TouchPhase::Began;
    else if (a[1] == "move")
        phase = TouchPhase::Moved;
    else if (a[1] == "end")
        phase = TouchPhase::Ended;
    else
        ctx.error("touch: expected begin, move or end, got " + a[1]);
    char* end = nullptr;
    errno = 0;
    long id = std::strtol(a[2].c_str(), &end, 10);
    if (a[2].empty() || *end || errno == ERANGE || id < INT_MIN || id > INT_MAX)
        ctx.error("touch: expected a finger id, got " + a[2]);
    Vec2 p{finiteNumber(ctx, a[3], "touch X"), finiteNumber(ctx, a[4], "touch Y")};
    Input::setTouchSupported(true);
    Input::feedTouch(static_cast<int>(id), phase, p);
}

void expectText(ScenarioContext& ctx, const std::vector<std::string>& a) {
    if (a.size() != 4) ctx.error("expect text needs PATH TEXT (quote it when it has blanks)");
    GameObject* o = ctx.object(a[2]);
    std::string got;
    if (Text* t = o->getComponent<Text>())
        got = t->text;
    else if (Text3D* t3 = o->getComponent<Text3D>())
        got = t3->text;
    else
        ctx.error(a[2] + " has no Text or Text3D");
    ctx.expect(got == a[3], "text \"" + a[3] + "\" on " + a[2], "\"" + got + "\"");
}

bool linkSince(const ScenarioContext& ctx, const std::string& url) {
    auto it = ctx.marks.find("link");
    size_t from = it == ctx.marks.end() ? 0 : it->second;
    const auto& opened = LinkOpener::opened();
    for (size_t i = from; i < opened.size(); ++i)
        if (opened[i] == url) return true;
    return false;
}

}  // namespace

// The fingers of buttons a scenario still holds belong to that scenario alone.
void clearHeldScenarioInput() {
    pressFingers().clear();
}

void registerInputScenarioCommands(ScenarioRunner& runner) {
    runner.addCommand("click", click);
    runner.addCommand("press", press);
    runner.addCommand("release", release);
    runner.addCommand("hold", hold);
    runner.addCommand("key", key);
    runner.addCommand("pointer", pointer);
    runner.addCommand("touch", touch);
    runner.addExpectation("text", expectText);
    runner.addExpectation("link", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 3) ctx.error("expect link needs URL");
        ctx.expect(linkSince(ctx, a[2]), "link " + a[2] + " opened", "not opened since the mark");
    });
    runner.addExpectation("no-link", [](ScenarioContext& ctx, const std::vector<std::string>& a) {
        if (a.size() != 3) ctx.error("expect no-link needs URL");
        ctx.expect(!linkSince(ctx, a[2]), "link " + a[2] + " not opened", "opened since the mark");
    });
    runner.addMarkHook(
        [](ScenarioContext& ctx) { ctx.marks["link"] = LinkOpener::opened().size(); });
}

}  // namespace dig
