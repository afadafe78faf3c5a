/*
 * Carries game controllers from SDL to Gamepad and rumble back the other way. Events come in
 * through pump, which takes them off SDL's queue, or through handleEvent, one at a time; both end
 * in the same handler. The open pads sit in one static state, keyed by SDL's instance id, which is
 * also the id Gamepad is told. Nothing is handled before start succeeds or after stop.
 */
#include "platform/render/sdl_gamepads.h"

#include <SDL.h>

#include <map>

#include "platform/input/gamepad.h"

namespace dig {

namespace {

struct State {
    bool started = false;
    // Owns the handles: each entry is one successful open and needs one close.
    std::map<SDL_JoystickID, SDL_GameController*> open;
};
State& st() {
    static State s;
    return s;
}

void openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (st().open.count(id)) {
        SDL_GameControllerClose(c);  // opened twice: SDL counts, so give the second back
        return;
    }
    st().open[id] = c;
    const char* name = SDL_GameControllerName(c);
    Gamepad::feedConnected(static_cast<int>(id), true, name ? name : "gamepad");
}

// An id that was never opened, or is already closed, is ignored, so Gamepad hears of a
// disconnection once per pad.
void closePad(SDL_JoystickID id) {
    auto it = st().open.find(id);
    if (it == st().open.end()) return;
    SDL_GameControllerClose(it->second);
    st().open.erase(it);
    Gamepad::feedConnected(static_cast<int>(id), false, "");
}

// Scales the raw value so that 32767 becomes 1. For a stick's y axis a raw -32767, pushed away,
// also ends as 1 after the sign change.
float axisValue(int axis, Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    // SDL's sticks grow downwards; the game's grow pushed away from the player.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    return v;
}

void handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removed event below it is the instance
            // id; the two are not interchangeable.
            openPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL's button order is the game's (A, B, X, Y, back, guide, start, ..., D-pad).
            if (e.cbutton.button < static_cast<int>(PadButton::Count))
                Gamepad::feedButton(static_cast<PadButton>(e.cbutton.button),
                                    e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis < static_cast<int>(PadAxis::Count))
                Gamepad::feedAxis(static_cast<PadAxis>(e.caxis.axis),
                                  axisValue(e.caxis.axis, e.caxis.value));
            break;
        default:
            break;
    }
}

}  // namespace

bool SdlGamepads::start(std::string& why) {
    if (st().started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        why = std::string("the game-controller system does not start: ") + SDL_GetError();
        return false;
    }
    st().started = true;
    // Expects strengths in 0..1: 0.5 becomes 32767 of 65535. The open pads are looked up at each
    // call, so pads plugged in later rumble too, all of them alike.
    Gamepad::setRumbleHandler([](float low, float high, int ms) {
        for (auto& [id, c] : st().open)
            SDL_GameControllerRumble(c, static_cast<Uint16>(low * 0xFFFF),
                                     static_cast<Uint16>(high * 0xFFFF), static_cast<Uint32>(ms));
    });
    return true;
}

void SdlGamepads::pump() {
    if (!st().started) return;
    SDL_PumpEvents();
    SDL_Event events[32];
    int n;
    // Takes up to 32 events a round until none are left or SDL reports an error. The type range
    // leaves keyboard, mouse and window events queued for the window's own loop.
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                               SDL_CONTROLLERSENSORUPDATE)) > 0)
        for (int i = 0; i < n; ++i)
            handle(events[i]);
    // The same pads' plain joystick events are not used.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

void SdlGamepads::handleEvent(const void* e) {
    if (st().started && e) handle(*static_cast<const SDL_Event*>(e));
}

void SdlGamepads::stop() {
    if (!st().started) return;
    // Does not call closePad, which would erase from the map while this loop walks it. The handles
    // must be closed before the subsystem quits.
    for (auto& [id, c] : st().open) {
        SDL_GameControllerClose(c);
        Gamepad::feedConnected(static_cast<int>(id), false, "");
    }
    st().open.clear();
    Gamepad::setRumbleHandler(nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    st().started = false;
}

bool SdlGamepads::started() {
    return st().started;
}

}  // namespace dig
