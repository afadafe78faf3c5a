// The 2D overlay of one picture in screen pixels (origin bottom-left, y up): coloured and
// textured rectangles, fills, and text, batched by texture in the order they were added.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/texture_source.h"

namespace dig {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

struct UiVertex {
    float x, y, u, v;
    Color color;
};

struct UiCommand {
    const TextureSource* texture = nullptr;  // null: plain colour
    uint32_t firstIndex = 0, indexCount = 0;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class UiDrawList {
  public:
    void rect(UiRect r, Color c);
    void frame(UiRect r, float thickness, Color c);  // an outline
    void image(UiRect r, const TextureSource* tex, Color c, float u0 = 0, float v0 = 0,
               float u1 = 1, float v1 = 1);
    // A picture stretched by its middle only: the corners keep `corner` pixels on screen,
    // cut at `border` (a fraction of the picture) from each edge (rounded panels, buttons).
    void sliced(UiRect r, const TextureSource* tex, Color c, float border, float corner);
    // Filled from the left (horizontal) by `amount` in 0..1.
    void fillHorizontal(UiRect r, const TextureSource* tex, Color c, float amount);
    // Filled from the bottom by `amount` in 0..1 (fromTop: from the top instead).
    void fillVertical(UiRect r, const TextureSource* tex, Color c, float amount,
                      bool fromTop = false);
    // Filled round the centre by `amount` in 0..1, starting at `startTurn` (0 top, 0.25 right,
    // 0.5 bottom, 0.75 left), clockwise or not (round timers, cool-downs).
    void fillRadial(UiRect r, const TextureSource* tex, Color c, float amount, float startTurn = 0,
                    bool clockwise = true);
    // Any four corners (counter-clockwise from the bottom-left of the picture): turned pictures.
    void quad(const Vec2 corners[4], const TextureSource* tex, Color c);
    // Text in a box, wrapped at its width, aligned in it; size in pixels. Returns the lines'
    // bounding box (empty when nothing was drawn).
    UiRect text(UiRect box, const std::string& utf8, float size, Color c,
                TextAlign align = TextAlign::Left, TextVAlign valign = TextVAlign::Top,
                bool bold = false);

    void clear();
    bool empty() const { return commands.empty(); }

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiCommand> commands;

  private:
    UiCommand& commandFor(const TextureSource* tex);
    void addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 Color c);
};

}  // namespace dig
