// The renderer behind the window: it draws a gathered RenderFrame. The GL renderer needs a
// current GL 3.3 (or GLES 3.0) context; the null renderer draws nothing and serves headless
// runs, which gather the same frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_frame.h"

namespace dig {

struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;
    int meshesDrawn = 0;
    int meshesOnGpu = 0;  // meshes whose buffers the renderer keeps after the picture
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    virtual void render(const RenderFrame& frame) = 0;
    // The last picture as RGBA rows from top to bottom; false when there are no pixels.
    virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
    virtual RenderStats stats() const = 0;
    // Waits until the picture is finished (measuring).
    virtual void finish() {}
};

class NullRenderer : public Renderer {
  public:
    const char* name() const override { return "null"; }
    void render(const RenderFrame& frame) override;
    bool readPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
    RenderStats stats() const override { return stats_; }

  private:
    RenderStats stats_;
};

// The GL renderer on the current context; null with a reason when the context lacks what it
// needs (GL 3.3 core or GLES 3.0).
std::unique_ptr<Renderer> createGlRenderer(std::string& error);

// Writes RGBA rows (top to bottom) as a PNG; false with one log line on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace dig
