// Where the overlay and the particles of a picture come from: the UI canvases and the
// immediate-mode GUI list, the frame-time overlay (F3), and the particle systems.
#pragma once

#include <vector>

#include "platform/render/render_frame.h"

namespace dig {

void gatherOverlay(UiDrawList& out, int screenWidth, int screenHeight);
void gatherParticles(std::vector<ParticleQuad>& out);
void gatherWorldText(std::vector<WorldText>& out);
void gatherWorldSprites(std::vector<WorldSprite>& out, Vec3 cameraPosition);

// The frame-time overlay: the window records each frame's real duration and the renderer's
// counts; F3 shows and hides it.
class FrameStats {
  public:
    static void record(float seconds, int drawCalls, long triangles);
    static void setVisible(bool on);
    static bool visible();
    static float averageMs();  // over the last second or so
    static void draw(UiDrawList& out, int screenWidth, int screenHeight);
    static void reset();  // hidden, nothing recorded
};

}  // namespace dig
