// Gamepads, as SDL's game-controller API lays them out (A at the bottom of the four face
// buttons, two sticks, two triggers, a D-pad). Backends (the SDL window, tests) feed what the
// pads do; the game reads it here, once per frame, like the keys. Every connected pad feeds the
// same state (a second pad plugged in is not a second player).
//
//   pad              in a level                         in menus and dialogs
//   left stick       steer (the arm's joints while an   -
//                    arm has the sticks)
//   right stick      the arm's joints (ISO or SAE); a   -
//                    parked crane's turn, boom, hook
//   RT / LT          drive forward / brake and reverse  -
//   A                handbrake                          press the focused button
//   B                the back key (pauses a level)      the back key
//   X / LB           tool on and off / drop the load    -
//   Y                reset the vehicle                  -
//   RB               switch camera                      -
//   Start            pause                              -
//   D-pad            -                                  move the focus between buttons
//
// `lastDevice` says whether the pad or the keyboard (and mouse or touch) was used last, so the
// on-screen prompts show the right pictures.
#pragma once

#include <functional>
#include <string>

#include "platform/input/arm_sticks.h"

namespace dig {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
// Sticks: -1..1, x positive to the right, y positive pushed away from the player (up).
// Triggers: 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class InputDevice { Keyboard, Touch, Pad };

class Gamepad {
  public:
    static bool connected();  // at least one pad
    static int count();
    static const std::string& name();  // the last pad plugged in

    static bool button(PadButton b);
    static bool buttonDown(PadButton b);  // went down this frame
    static bool buttonUp(PadButton b);
    // With the dead zone taken out (a stick at rest reads exactly 0).
    static float axis(PadAxis a);

    // The four arm joints from both sticks in the player's pattern ("controls.armPattern"),
    // shaped by the arm sensitivity; all 0 while no arm has the sticks.
    static ArmInputs armInputs();
    // An arm (the excavator's panel, a crane's, a turret) takes the sticks while it is worked:
    // the left stick no longer steers. Counted, so two users do not clash.
    static void takeSticksForArm(bool take);
    static bool sticksForArm();
    // A stick value shaped by a sensitivity (0.5..2): |x|^(1/s) with its sign, so full
    // deflection stays full and a higher sensitivity answers more near the middle.
    static float shaped(float value, float sensitivity);

    // Grows each time the last pad is pulled out while it was in use (a level pauses then).
    static long padsLost();

    static InputDevice lastDevice();
    static void noteDevice(InputDevice d);  // the keyboard, mouse and touch feeds call it

    // A short vibration (0..1 each motor, milliseconds), when the player has vibration on.
    static void rumble(float low, float high, int milliseconds);
    using RumbleHandler = std::function<void(float, float, int)>;
    static void setRumbleHandler(RumbleHandler h);  // the SDL backend
    static int rumblesAsked();                      // tests

    // ---- feeding (backends)
    static void feedConnected(int id, bool connected, const std::string& name);
    static void feedButton(PadButton b, bool down);
    static void feedAxis(PadAxis a, float value);  // raw: sticks -1..1 (y up), triggers 0..1

    // ---- frame loop (the input subsystem)
    static void endFrame();
    static void reset();  // fresh process state; the pads plugged in stay plugged in
};

}  // namespace dig
