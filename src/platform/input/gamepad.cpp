#include "platform/input/gamepad.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/log.h"
#include "platform/engine/player_settings.h"
#include "platform/input/input.h"

namespace dig {

namespace {

constexpr int kButtons = static_cast<int>(PadButton::Count);
constexpr int kAxes = static_cast<int>(PadAxis::Count);
constexpr float kDeadZone = 0.15f;

struct State {
    std::map<int, std::string> pads;
    std::string lastName;
    bool held[kButtons] = {};
    bool down[kButtons] = {};
    bool up[kButtons] = {};
    float axis[kAxes] = {};
    int armUsers = 0;
    InputDevice last = InputDevice::Keyboard;
    Gamepad::RumbleHandler rumble;
    int rumbles = 0;
    long lost = 0;
};
State& st() {
    static State s;
    return s;
}

float setting(const char* key, float fallback) {
    return PlayerSettings::find(key) ? PlayerSettings::number(key) : fallback;
}

// Rest inside the dead zone reads 0; beyond it the range is stretched back to 0..1.
float dead(float v) {
    float a = std::fabs(v);
    if (a <= kDeadZone) return 0;
    return std::copysign(std::min(1.0f, (a - kDeadZone) / (1 - kDeadZone)), v);
}

}  // namespace

bool Gamepad::connected() {
    return !st().pads.empty();
}
int Gamepad::count() {
    return static_cast<int>(st().pads.size());
}
const std::string& Gamepad::name() {
    return st().lastName;
}

bool Gamepad::button(PadButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < kButtons && st().held[i];
}
bool Gamepad::buttonDown(PadButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < kButtons && st().down[i];
}
bool Gamepad::buttonUp(PadButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < kButtons && st().up[i];
}
float Gamepad::axis(PadAxis a) {
    int i = static_cast<int>(a);
    return i >= 0 && i < kAxes ? st().axis[i] : 0.0f;
}

float Gamepad::shaped(float value, float sensitivity) {
    float s = std::clamp(sensitivity, 0.5f, 2.0f);
    return std::copysign(std::pow(std::clamp(std::fabs(value), 0.0f, 1.0f), 1.0f / s), value);
}

ArmInputs Gamepad::armInputs() {
    if (!sticksForArm()) return {};
    float s = setting("controls.armSensitivity", 1);
    std::string pattern = PlayerSettings::find("controls.armPattern")
                              ? PlayerSettings::text("controls.armPattern")
                              : "ISO";
    return ArmSticks::inputs(pattern, shaped(axis(PadAxis::LeftX), s),
                             shaped(axis(PadAxis::LeftY), s), shaped(axis(PadAxis::RightX), s),
                             shaped(axis(PadAxis::RightY), s));
}

void Gamepad::takeSticksForArm(bool take) {
    st().armUsers = std::max(0, st().armUsers + (take ? 1 : -1));
}
bool Gamepad::sticksForArm() {
    return st().armUsers > 0;
}

long Gamepad::padsLost() {
    return st().lost;
}

InputDevice Gamepad::lastDevice() {
    return st().last;
}
void Gamepad::noteDevice(InputDevice d) {
    st().last = d;
}

void Gamepad::rumble(float low, float high, int ms) {
    if (!connected() || ms <= 0) return;
    if (PlayerSettings::find("controls.vibration") && !PlayerSettings::toggle("controls.vibration"))
        return;
    ++st().rumbles;
    if (st().rumble) st().rumble(std::clamp(low, 0.0f, 1.0f), std::clamp(high, 0.0f, 1.0f), ms);
}
void Gamepad::setRumbleHandler(RumbleHandler h) {
    st().rumble = std::move(h);
}
int Gamepad::rumblesAsked() {
    return st().rumbles;
}

void Gamepad::feedConnected(int id, bool on, const std::string& name) {
    State& s = st();
    if (on) {
        s.pads[id] = name;
        s.lastName = name;
        Log::debug("gamepad connected: " + name);
        return;
    }
    auto it = s.pads.find(id);
    if (it == s.pads.end()) return;
    Log::debug("gamepad disconnected: " + it->second);
    s.pads.erase(it);
    if (s.pads.empty()) {
        if (s.last == InputDevice::Pad) ++s.lost;
        // Nothing stays held by a pad that is gone; the prompts go back to the keyboard.
        for (int b = 0; b < kButtons; ++b)
            if (s.held[b]) feedButton(static_cast<PadButton>(b), false);
        std::fill(std::begin(s.axis), std::end(s.axis), 0.0f);
        s.last = InputDevice::Keyboard;
    }
}

void Gamepad::feedButton(PadButton b, bool isDown) {
    State& s = st();
    int i = static_cast<int>(b);
    if (i < 0 || i >= kButtons) return;
    if (isDown && !s.held[i]) s.down[i] = true;
    if (!isDown && s.held[i]) s.up[i] = true;
    s.held[i] = isDown;
    // B is the back key, as a phone's back button is Escape.
    if (b == PadButton::B) Input::feedKey(KeyCode::Escape, isDown);
    if (isDown) s.last = InputDevice::Pad;
}

void Gamepad::feedAxis(PadAxis a, float value) {
    int i = static_cast<int>(a);
    if (i < 0 || i >= kAxes || !std::isfinite(value)) return;
    bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    float v = trigger ? std::clamp(value, 0.0f, 1.0f) : std::clamp(value, -1.0f, 1.0f);
    st().axis[i] = dead(v);
    if (std::fabs(v) > 0.5f) st().last = InputDevice::Pad;
}

void Gamepad::endFrame() {
    State& s = st();
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
}

void Gamepad::reset() {
    State& s = st();
    auto pads = s.pads;
    auto name = s.lastName;
    auto rumble = s.rumble;
    s = State{};
    s.pads = pads;
    s.lastName = name;
    s.rumble = rumble;
}

}  // namespace dig
