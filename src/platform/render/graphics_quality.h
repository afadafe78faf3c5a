// How much the picture costs: the player's graphics preset and render scale (the settings
// "graphics.preset" and "graphics.renderScale"), read when a frame is collected.
//
//   preset   shadows   shadow map   particles
//   low      off       -            25 %
//   medium   on        512          60 %
//   high     on        1024         100 %   (the default: the picture as it always was)
//
// The render scale (50-100 %) draws the world into a smaller picture that is stretched to the
// window; the buttons and texts are always drawn at the window's own size.
#pragma once

#include <string>

namespace dig {

struct GraphicsQuality {
    bool shadows = true;
    int shadowMapSize = 1024;    // texels a side
    float particleFraction = 1;  // of each system's particles that are drawn
    float renderScale = 1;       // 0.5..1 of the window's pixels for the world

    static GraphicsQuality forPreset(const std::string& preset, float renderScale);
    static const GraphicsQuality& current();
    static void setCurrent(const GraphicsQuality& q);
};

// What the window does with the window settings ("video.fullscreen", "video.resolution"):
// the game window registers itself; headless runs have none.
struct WindowSettings {
    static bool parseResolution(const std::string& text, int& width, int& height);
};

}  // namespace dig
