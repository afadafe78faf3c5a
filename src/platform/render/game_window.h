// The desktop window: SDL2 with an OpenGL 3.3 core context (GLES 3.0 where that is what
// the device has), vsync, and the event pump: keys, mouse and fingers go to the input module
// (mouse events SDL makes up from touches are marked so they are not seen twice), resizes
// follow into Screen, and while the window is in the background (focus lost or minimised) the
// sound holds. The pads come through SDL's game-controller API (SdlGamepads).
// F3 shows and hides the frame-time overlay.
#pragma once

#include <memory>
#include <string>

#include "platform/render/renderer.h"

namespace dig {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool touch = false;  // the mouse acts as finger 0
    // A scenario plays the game: the keys, pointer and pad of the display and its focus
    // changes stay out of the game (a window opening beside it must not let go of its keys).
    bool scripted = false;
    std::string title = "Digsite";
};

class GameWindow {
  public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Whether a window can be opened here; when not, why (one line).
    static bool displayAvailable(std::string& why);

    // Opens the window, the GL context and the renderer; false with one line on failure.
    bool open(const WindowOptions& options, std::string& error);
    // Handles the events that arrived since the last call; false once the player closed the
    // window.
    bool pumpEvents();
    void present();
    Renderer& renderer();
    int drawableWidth() const;
    int drawableHeight() const;
    // In front of the player: focused and not minimised.
    bool focused() const;
    void setFullscreen(bool on);
    void setSize(int width, int height);  // windowed only
    // The window settings ("video.fullscreen", "video.resolution") changed on the settings
    // screen are applied to the open window at once.
    static void followSettings();
    static GameWindow*& current();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dig
