// Sections: state | keys and axes | pointer | touches | frame loop
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/log.h"
#include "platform/engine/player_settings.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_actions.h"

namespace dig {

// ---------------------------------------------------------------- state

namespace {

// Sizes the key arrays in State, so a KeyCode value serves directly as an index once validKey has
// passed it.
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;

// Keeps a touch visible for whole frames however fast its events arrive. A tap that begins and
// ends between two frames is shown as Began in the next frame, as pendingPhase in the one after,
// and is dropped at the end of that one.
struct TouchRecord {
    Touch touch;
    Vec2 framePosition;  // where it was at the start of this frame (for the delta)
    bool seen = false;   // a frame has seen its current phase
    bool endPending = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
};

struct AxisDef {
    const char* name;
    const char* pos;  // the input actions whose keys push the axis each way
    const char* neg;
    float gravity, sensitivity;
    bool snap;
};

// Keyboard axes: the keys of an action each way (docs/input.md: the player's bindings);
// gravity (fall back to 0) and sensitivity (move towards the end) in units per second; snap
// jumps to 0 when the opposite key is pressed.
const AxisDef kAxes[] = {
    {"Horizontal", "SteerRight", "SteerLeft", 3, 3, true},
    {"Vertical", "Accelerate", "Reverse", 3, 3, true},
    {"Jump", "Handbrake", nullptr, 1000, 1000, false},
};
// A row's index ties together State::axis, padAxis and beginFrame: row 0 must stay steering and
// row 1 driving. A row added at the end would fall into padAxis's default case and read pad button
// A.
constexpr int kAxisCount = sizeof(kAxes) / sizeof(kAxes[0]);

// The held arrays last until a release is fed; the Down and Up arrays are edges that endFrame
// wipes. A press and release fed between the same two frames therefore leaves held false but both
// edges set, so the press is not lost.
struct State {
    bool keyHeld[kKeys] = {};
    bool keyDown[kKeys] = {};
    bool keyUp[kKeys] = {};
    bool keyConsumed[kKeys] = {};  // held, but taken by consumeKey until it is released
    Vec2 mouse;
    Vec2 mouseAtFrameStart;
    Vec2 mouseDelta;
    Vec2 scroll;
    bool mouseSeen = false;
    bool buttonHeld[kButtons] = {};
    bool buttonDown[kButtons] = {};
    bool buttonUp[kButtons] = {};
    std::vector<TouchRecord> records;
    std::vector<Touch> touches;  // the view handed out, rebuilt when records change
    // -1 means no such touch, so fed finger ids must not be negative.
    int primaryFinger = -1;      // the touch that drives the pointer
    float axis[kAxisCount] = {};
    bool touchSupported = false;
    bool deviceDefaultTouch = false;
    std::set<std::string> unknownAxesLogged;
};

// Built on the first call, so a feed may arrive before any other input call. Nothing here locks:
// feeds, reads and the frame loop must not run at the same time.
State& st() {
    static State s;
    return s;
}

// Index 0 is refused along with anything from Count up, so the accessors that call this can take
// any KeyCode and treat a bad one as a key that is up.
bool validKey(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeys;
}
bool validButton(int b) {
    return b >= 0 && b < kButtons;
}

// Refills the very vector that touches() returns by reference, so iterators into it do not outlive
// the next touch event, beginFrame or endFrame. A change to records without this call would leave
// game code reading old phases.
void rebuildTouchView() {
    State& s = st();
    s.touches.clear();
    for (auto& r : s.records)
        s.touches.push_back(r.touch);
}

const AxisDef* findAxis(const std::string& name, int* index) {
    for (int i = 0; i < kAxisCount; ++i)
        if (name == kAxes[i].name) {
            if (index) *index = i;
            return &kAxes[i];
        }
    return nullptr;
}

// Opposite directions held together cancel to 0, which beginFrame then treats as nothing held. An
// axis without a neg action, such as Jump, only gives 0 or 1.
float rawAxis(const AxisDef& a) {
    float v = 0;
    if (a.pos && InputActions::held(a.pos)) v += 1;
    if (a.neg && InputActions::held(a.neg)) v -= 1;
    return v;
}

// Lands exactly on the target when the rest is no longer than one step, so it cannot overshoot and
// jitter: from 0.96 to 1 with a step of 0.06 gives 1.
float moveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

// Raises an edge only when the state really changes, so feeding the same state twice is harmless.
// That lets releaseAll call it for buttons that are already up.
void mouseButton(int b, bool down) {
    State& s = st();
    if (!validButton(b)) return;
    if (down && !s.buttonHeld[b]) s.buttonDown[b] = true;
    if (!down && s.buttonHeld[b]) s.buttonUp[b] = true;
    s.buttonHeld[b] = down;
}

// Declared ahead because the pointer functions feed the mouse through it as finger 0 in touch
// mode.
void touchEvent(int id, TouchPhase phase, Vec2 p);

}  // namespace

// ---------------------------------------------------------------- keys and axes

bool Input::getKey(KeyCode k) {
    return validKey(k) && st().keyHeld[static_cast<int>(k)] &&
           !st().keyConsumed[static_cast<int>(k)];
}
bool Input::getKeyDown(KeyCode k) {
    return validKey(k) && st().keyDown[static_cast<int>(k)];
}
bool Input::getKeyUp(KeyCode k) {
    return validKey(k) && st().keyUp[static_cast<int>(k)];
}

void Input::consumeKey(KeyCode k) {
    State& s = st();
    if (!validKey(k)) return;
    int i = static_cast<int>(k);
    // keyHeld is left as it is: if it were cleared, a repeated down event for the still pressed
    // key would look like a new press in feedKey.
    s.keyDown[i] = s.keyUp[i] = false;
    // A key that is already up is not marked, since no release would follow to remove the mark and
    // the next press would be swallowed.
    s.keyConsumed[i] = s.keyHeld[i];
}

bool Input::anyKey() {
    State& s = st();
    for (int i = 0; i < kKeys; ++i)
        if (s.keyHeld[i] && !s.keyConsumed[i]) return true;
    return std::any_of(std::begin(s.buttonHeld), std::end(s.buttonHeld), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    State& s = st();
    return std::any_of(std::begin(s.keyDown), std::end(s.keyDown), [](bool b) { return b; }) ||
           std::any_of(std::begin(s.buttonDown), std::end(s.buttonDown), [](bool b) { return b; });
}

namespace {
// The pad's share of a keyboard axis: the left stick steers (unless an arm has the sticks),
// the triggers drive, A is the handbrake.
float padAxis(int i) {
    if (!Gamepad::connected()) return 0;
    switch (i) {
        case 0: {
            if (Gamepad::sticksForArm()) return 0;
            // Keys get the same setting in another way, as a faster ramp in beginFrame; here it
            // goes into the shaping of the stick. Without the setting defined, 1 is used.
            float s = PlayerSettings::find("controls.steerSensitivity")
                          ? PlayerSettings::number("controls.steerSensitivity")
                          : 1.0f;
            return Gamepad::shaped(Gamepad::axis(PadAxis::LeftX), s);
        }
        case 1:
            // The triggers work against each other: right at 0.8 with left at 0.3 gives 0.5, and
            // equal pulls give 0.
            return Gamepad::axis(PadAxis::RightTrigger) - Gamepad::axis(PadAxis::LeftTrigger);
        default:
            return Gamepad::button(PadButton::A) ? 1.0f : 0.0f;
    }
}
}  // namespace

float Input::getAxis(const std::string& name) {
    int i = 0;
    constexpr float kMouseSensitivity = 0.1f;
    if (name == "Mouse X") return st().mouseDelta.x * kMouseSensitivity;
    if (name == "Mouse Y") return st().mouseDelta.y * kMouseSensitivity;
    if (name == "Mouse ScrollWheel") return st().scroll.y * kMouseSensitivity;
    if (!findAxis(name, &i)) {
        // insert reports true only for a name not in the set yet, so a caller asking every frame
        // logs one error until reset empties the set.
        if (st().unknownAxesLogged.insert(name).second)
            Log::error("Input axis " + name + " is not set up");
        return 0;
    }
    // Keys and pad together: the one pushed further counts (the pad is not eased).
    float keys = st().axis[i], pad = padAxis(i);
    // Compares sizes but returns the signed value: keys at 0.4 with the pad at -0.6 give -0.6. On
    // a tie the keys win.
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

float Input::getAxisRaw(const std::string& name) {
    const AxisDef* a = findAxis(name, nullptr);
    // The mouse axes are not in kAxes either, so they take this way too and return their normal
    // unsmoothed values.
    if (!a) return getAxis(name);  // logs once
    return rawAxis(*a);
}

void Input::feedKey(KeyCode k, bool down) {
    State& s = st();
    if (!validKey(k)) return;
    int i = static_cast<int>(k);
    // Escape is also a phone's back button, so pressing it does not show that a keyboard is in
    // use.
    if (down && k != KeyCode::Escape) Gamepad::noteDevice(InputDevice::Keyboard);
    if (down && !s.keyHeld[i]) s.keyDown[i] = true;
    // A consumed key is released without an up edge, so this test has to come before the next line
    // removes the mark.
    if (!down && s.keyHeld[i] && !s.keyConsumed[i]) s.keyUp[i] = true;
    if (!down) s.keyConsumed[i] = false;
    // Written last because both edge tests above compare with the previous state. A repeated down
    // event finds the key held and raises no second edge.
    s.keyHeld[i] = down;
}

// ---------------------------------------------------------------- pointer

Vec2 Input::mousePosition() {
    return st().mouse;
}
Vec2 Input::mouseDelta() {
    return st().mouseDelta;
}
Vec2 Input::mouseScrollDelta() {
    return st().scroll;
}
void Input::feedScroll(Vec2 d) {
    // Adds up, since several wheel events can arrive before one frame; endFrame sets the sum back
    // to zero.
    st().scroll = st().scroll + d;
}
bool Input::getMouseButton(int b) {
    return validButton(b) && st().buttonHeld[b];
}
bool Input::getMouseButtonDown(int b) {
    return validButton(b) && st().buttonDown[b];
}
bool Input::getMouseButtonUp(int b) {
    return validButton(b) && st().buttonUp[b];
}
bool Input::mousePresent() {
    // On a touch device this turns true only after a real mouse event, as the copies made from
    // touches return before mouseSeen is set.
    return st().mouseSeen || !st().touchSupported;
}

void Input::feedPointerPosition(Vec2 p, PointerSource src) {
    State& s = st();
    if (src == PointerSource::FromTouch) return;  // the touch itself is fed too
    // The first position and repeats of the same one do not count as use of the mouse, so a
    // resting pointer does not take over from the pad or touch.
    if (s.mouseSeen && !(p == s.mouse)) Gamepad::noteDevice(InputDevice::Keyboard);
    if (!s.mouseSeen) s.mouseAtFrameStart = p;  // no jump from the corner on first sight
    s.mouseSeen = true;
    if (s.touchSupported) {
        // The mouse is finger 0: moving with the button held drags it.
        bool moved = !(p == s.mouse);
        s.mouse = p;
        if (moved && s.buttonHeld[0]) touchEvent(0, TouchPhase::Moved, p);
        return;
    }
    s.mouse = p;
}

void Input::feedPointerButton(int b, bool down, PointerSource src) {
    State& s = st();
    if (src == PointerSource::FromTouch) return;
    if (down) Gamepad::noteDevice(InputDevice::Keyboard);
    s.mouseSeen = true;
    if (s.touchSupported && b == 0) {
        // Button 0 is not set here: touchEvent presses and releases it through the primary finger,
        // which keeps the button and the touch in step. Other buttons go straight to mouseButton.
        if (down == s.buttonHeld[0]) return;
        touchEvent(0, down ? TouchPhase::Began : TouchPhase::Ended, s.mouse);
        return;
    }
    mouseButton(b, down);
}

// ---------------------------------------------------------------- touches

namespace {
// Handles fed fingers and the mouse acting as finger 0 alike. Began adds a record, other phases
// change the one with the same id, and the primary finger also moves the pointer and works button
// 0.
void touchEvent(int id, TouchPhase phase, Vec2 p) {
    State& s = st();
    auto it = std::find_if(s.records.begin(), s.records.end(),
                           [&](const TouchRecord& r) { return r.touch.fingerId == id; });
    if (phase == TouchPhase::Began) {
        if (it != s.records.end()) {
            // A finger id reused before its end was seen: end the old touch first.
            if (!it->endPending && it->touch.phase != TouchPhase::Ended &&
                it->touch.phase != TouchPhase::Canceled)
                touchEvent(id, TouchPhase::Ended, it->touch.position);
            return;
        }
        TouchRecord r;
        r.touch.fingerId = id;
        r.touch.position = p;
        r.touch.phase = TouchPhase::Began;
        r.framePosition = p;
        s.records.push_back(r);
        // The first finger down while there is no primary takes the pointer. Later fingers leave
        // the pointer alone, and when the primary lifts, a finger still down is not promoted; the
        // next one to begin is.
        if (s.primaryFinger < 0) {
            s.primaryFinger = id;
            s.mouse = p;
            mouseButton(0, true);
        }
    } else {
        if (it == s.records.end()) return;  // an end or move of a touch never begun
        // The end is already stored, so nothing may move the touch or replace its final phase
        // while it waits to be shown.
        if (it->endPending) return;
        it->touch.position = p;
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
            // Until a frame has seen the touch, only its position changes and the phase stays
            // Began. An ended touch is not brought back by a late move.
            if (it->seen && it->touch.phase != TouchPhase::Ended &&
                it->touch.phase != TouchPhase::Canceled)
                it->touch.phase = TouchPhase::Moved;
        } else if (it->seen) {
            it->touch.phase = phase;
        } else {
            // Began and ended between two frames: the frame sees it begin, the next one end.
            it->endPending = true;
            it->pendingPhase = phase;
        }
        if (id == s.primaryFinger) {
            s.mouse = p;
            if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
                // With a stored end the button stays down as well, so the coming frame sees it
                // held; endFrame releases it together with the touch.
                if (!it->endPending) {
                    mouseButton(0, false);
                    s.primaryFinger = -1;
                }
            }
        }
    }
    rebuildTouchView();
}
}  // namespace

void Input::feedTouch(int id, TouchPhase phase, Vec2 p) {
    if (phase == TouchPhase::Began) Gamepad::noteDevice(InputDevice::Touch);
    touchEvent(id, phase, p);
}

int Input::touchCount() {
    return static_cast<int>(st().touches.size());
}
Touch Input::getTouch(int i) {
    const auto& t = st().touches;
    // A bad index gives a default Touch, which looks like finger 0 just beginning, so check
    // against touchCount first.
    if (i < 0 || i >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(i)];
}
const std::vector<Touch>& Input::touches() {
    return st().touches;
}
bool Input::touchSupported() {
    return st().touchSupported;
}
void Input::setTouchSupported(bool on) {
    st().touchSupported = on;
}
// Sets the current mode as well as the value that reset returns to; setTouchSupported changes only
// the current one.
void Input::setDeviceDefaultTouch(bool on) {
    st().deviceDefaultTouch = on;
    st().touchSupported = on;
}

void Input::releaseAll() {
    State& s = st();
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
        if (Gamepad::button(static_cast<PadButton>(b)))
            Gamepad::feedButton(static_cast<PadButton>(b), false);
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a)
        Gamepad::feedAxis(static_cast<PadAxis>(a), 0);
    // Goes through feedKey rather than clearing the arrays, so game code gets its up edges and
    // consumed marks are removed.
    for (int i = 0; i < kKeys; ++i)
        if (s.keyHeld[i]) feedKey(static_cast<KeyCode>(i), false);
    for (int b = 0; b < kButtons; ++b)
        mouseButton(b, false);
    for (auto& r : s.records)
        if (r.seen)
            r.touch.phase = TouchPhase::Canceled;
        else {
            // A touch no frame has seen still shows as Began for one frame and as Canceled in the
            // next, so readers always get a begin before its cancel.
            r.endPending = true;
            r.pendingPhase = TouchPhase::Canceled;
        }
    // The buttons were released above, so endFrame must not find a primary finger and release
    // button 0 again for a stored cancel.
    s.primaryFinger = -1;
    rebuildTouchView();
}

// ---------------------------------------------------------------- frame loop

void Input::beginFrame(float dt) {
    State& s = st();
    // Measured from the previous beginFrame, so all pointer events since then are summed: fed
    // positions 10, 14 and 19 after a start at 10 give 9.
    s.mouseDelta = s.mouse - s.mouseAtFrameStart;
    s.mouseAtFrameStart = s.mouse;
    for (auto& r : s.records) {
        r.touch.deltaPosition = r.touch.position - r.framePosition;
        // From here on touchEvent may replace Began, and endFrame may age or drop the touch.
        r.seen = true;
    }
    rebuildTouchView();
    // The player's steering sensitivity scales how fast the steering keys turn the wheel.
    const float steer = PlayerSettings::find("controls.steerSensitivity")
                            ? PlayerSettings::number("controls.steerSensitivity")
                            : 1.0f;
    for (int i = 0; i < kAxisCount; ++i) {
        const AxisDef& a = kAxes[i];
        float target = rawAxis(a);
        float& v = s.axis[i];
        if (target != 0) {
            // With right at 1 and left now pressed, a dt of 0.02 gives 0 and then -0.06 in the
            // same frame, instead of first easing back down from 1.
            if (a.snap && v != 0 && (v > 0) != (target > 0)) v = 0;
            // At sensitivity 3 and dt 0.02 the step is 0.06, so a full push takes 17 frames; a
            // steering setting of 2 doubles the step on the steering axis only. Jump's step of 20
            // arrives at once.
            v = moveTowards(v, target, a.sensitivity * (i == 0 ? steer : 1.0f) * dt);
        } else {
            v = moveTowards(v, 0, a.gravity * dt);
        }
    }
}

void Input::endFrame() {
    Gamepad::endFrame();
    State& s = st();
    // The edges must be wiped before the touch loop below: its delayed release of button 0 raises
    // an up edge meant for the next frame.
    std::fill(std::begin(s.keyDown), std::end(s.keyDown), false);
    std::fill(std::begin(s.keyUp), std::end(s.keyUp), false);
    std::fill(std::begin(s.buttonDown), std::end(s.buttonDown), false);
    std::fill(std::begin(s.buttonUp), std::end(s.buttonUp), false);
    s.scroll = {};
    std::vector<TouchRecord> kept;
    for (auto& r : s.records) {
        // Began after this frame's beginFrame, so it is kept untouched for the next frame to see
        // as Began.
        if (!r.seen) {
            kept.push_back(r);
            continue;
        }
        // The frame has seen the end, so the record goes and its finger id is free for a new
        // touch.
        if (r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled) continue;
        if (r.endPending) {
            r.touch.phase = r.pendingPhase;
            r.endPending = false;
            if (r.touch.fingerId == s.primaryFinger) {
                mouseButton(0, false);
                s.primaryFinger = -1;
            }
        } else {
            // Holds unless a move fed before the next frame turns it back to Moved.
            r.touch.phase = TouchPhase::Stationary;
        }
        r.framePosition = r.touch.position;
        kept.push_back(r);
    }
    s.records = std::move(kept);
    rebuildTouchView();
}

void Input::reset() {
    Gamepad::reset();
    bool dev = st().deviceDefaultTouch;
    // Also drops the set of logged axis names and any setTouchSupported override; the device
    // default is saved around it because it describes the device, not the session.
    st() = State{};
    st().deviceDefaultTouch = dev;
    st().touchSupported = dev;
}

}  // namespace dig
