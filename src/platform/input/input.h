// Touches, pointer, keys and the named axes, read by game code once per frame.
//
// Backends (the SDL window, the scenario runner, tests) push raw events through the feed
// functions at any time between frames; what they push is seen from the next frame on.
// Edges ("went down this frame") last exactly one frame: the world's endFrame clears them.
//
// Touch mode: a device with touch input (a phone, or the desktop with --touch, where the
// mouse acts as one finger with id 0). The primary touch also drives the pointer, so that
// code reading the pointer works on phones; pointer events that a backend marks as made up
// from a touch are dropped, so a touch is never seen twice.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/key_code.h"

namespace dig {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Where a pointer event came from, so that the touch-made copies can be dropped.
enum class PointerSource { Mouse, FromTouch };

class Input {
  public:
    // ---- reading (game code)
    static bool getKey(KeyCode k);      // held
    static bool getKeyDown(KeyCode k);  // went down this frame
    static bool getKeyUp(KeyCode k);    // went up this frame
    static bool anyKey();
    static bool anyKeyDown();
    // Takes the rest of a key press for the caller (a shown ad that the back key closes): this
    // frame's edges go, and the key reads as up until it is released, with no edge for that
    // release, so nothing under the caller acts on the same press.
    static void consumeKey(KeyCode k);

    // "Horizontal" (Left/Right, A/D), "Vertical" (Up/Down, W/S), "Jump" (Space), in -1..1,
    // eased the way players expect (sensitivity towards a held direction, gravity back to 0,
    // snapping through 0 when the direction flips). Unknown names read 0 and log once.
    static float getAxis(const std::string& name);
    static float getAxisRaw(const std::string& name);  // -1, 0 or 1 from the keys held
    // Also "Mouse X" / "Mouse Y" (pointer movement this frame x 0.1 per pixel) and
    // "Mouse ScrollWheel" (wheel x 0.1), unsmoothed.

    static Vec2 mousePosition();             // screen pixels, origin bottom-left
    static bool getMouseButton(int button);  // 0 primary, 1 secondary, 2 middle
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static bool mousePresent();
    static Vec2 mouseDelta();        // pointer movement since the previous frame, pixels
    static Vec2 mouseScrollDelta();  // wheel this frame (y up = away from the player)

    static int touchCount();
    static Touch getTouch(int index);  // 0 <= index < touchCount()
    static const std::vector<Touch>& touches();
    static bool touchSupported();  // the device has touch input

    // ---- feeding (backends)
    static void feedKey(KeyCode k, bool down);
    static void feedPointerPosition(Vec2 pixel, PointerSource src = PointerSource::Mouse);
    static void feedPointerButton(int button, bool down, PointerSource src = PointerSource::Mouse);
    static void feedScroll(Vec2 delta);
    // began / moved / ended / canceled; Stationary is made by the frame loop.
    static void feedTouch(int fingerId, TouchPhase phase, Vec2 pixel);
    // Whether the device has touch input; with it on, mouse button 0 acts as finger 0.
    static void setTouchSupported(bool on);
    // What setTouchSupported goes back to on a fresh process state (the app's --touch).
    static void setDeviceDefaultTouch(bool on);
    // Forget everything held (focus loss: keys released while away do not stick).
    static void releaseAll();

    // ---- frame loop (the input subsystem)
    static void beginFrame(float unscaledDelta);  // applies the events pushed since last frame
    static void endFrame();                       // clears the edges
    static void reset();                          // fresh process state
};

}  // namespace dig
