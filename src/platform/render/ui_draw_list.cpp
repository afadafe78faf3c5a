/*
 * Turns rectangles, pictures, fills and text into one vertex list, one index list and a run of
 * draw commands. Each shape first picks the command for its texture, then appends vertices and
 * indices and raises that command's index count. Later shapes are drawn over earlier ones, so the
 * order of calls is the order of layers. Shapes with no visible alpha add nothing.
 */
#include "platform/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"

namespace dig {

// The three lists go together: commands hold positions in the indices, and indices hold positions
// in the vertices.
void UiDrawList::clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

// Joins only with the last command, never an earlier one, as that would change what covers what.
// Pictures A, A, B, A give three commands. The reference is good only until the next command is
// added.
UiCommand& UiDrawList::commandFor(const TextureSource* tex) {
    if (commands.empty() || commands.back().texture != tex)
        commands.push_back({tex, static_cast<uint32_t>(indices.size()), 0});
    return commands.back();
}

// Needs commandFor called just before, since it counts its indices on the last command. Two
// triangles share the diagonal from the first to the third corner.
void UiDrawList::addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, Color c) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({x0, y0, u0, v0, c});
    vertices.push_back({x1, y0, u1, v0, c});
    vertices.push_back({x1, y1, u1, v1, c});
    vertices.push_back({x0, y1, u0, v1, c});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
    commands.back().indexCount += 6;
}

void UiDrawList::rect(UiRect r, Color c) {
    image(r, nullptr, c);
}

void UiDrawList::frame(UiRect r, float t, Color c) {
    rect({r.x, r.y, r.w, t}, c);
    rect({r.x, r.y + r.h - t, r.w, t}, c);
    // The sides are shortened by the thickness at both ends, so a see-through outline does not
    // blend twice at its corners.
    rect({r.x, r.y + t, t, r.h - 2 * t}, c);
    rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void UiDrawList::image(UiRect r, const TextureSource* tex, Color c, float u0, float v0, float u1,
                       float v1) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    commandFor(tex);
    addQuad(r.x, r.y, r.x + r.w, r.y + r.h, u0, v0, u1, v1, c);
}

void UiDrawList::sliced(UiRect r, const TextureSource* tex, Color c, float border, float corner) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    // Corners shrink to half the shorter side so that they never overlap. A 40 x 10 panel with
    // corner 12 gets k = 5: the columns are cut at 0, 5, 35, 40 and the rows at 0, 5, 5, 10, which
    // leaves the middle row empty.
    float k = std::min({corner, r.w * 0.5f, r.h * 0.5f});
    if (k <= 0.5f) {
        image(r, tex, c);
        return;
    }
    const float xs[4] = {r.x, r.x + k, r.x + r.w - k, r.x + r.w};
    const float ys[4] = {r.y, r.y + k, r.y + r.h - k, r.y + r.h};
    const float us[4] = {0, border, 1 - border, 1};
    // A middle of one colour (a rounded panel's) is a plain rectangle: most of a panel's
    // pixels then need no lookup in the picture.
    uint8_t mid[4];
    bool plain = tex && tex->plainMiddle(border, mid);
    if (plain && xs[2] > xs[1] && ys[2] > ys[1]) {
        // The tint is multiplied by the picture's colour, as sampling it would do: alpha 1 over a
        // texel alpha of 128 gives about 0.5. `mid` holds a value only when `plain` is true.
        commandFor(nullptr);
        addQuad(xs[1], ys[1], xs[2], ys[2], 0, 0, 0, 0,
                {c.r * mid[0] / 255.0f, c.g * mid[1] / 255.0f, c.b * mid[2] / 255.0f,
                 c.a * mid[3] / 255.0f});
    }
    commandFor(tex);
    // Pieces without width or height are skipped, and so is the middle when it was drawn above.
    // Without a texture all nine pieces come out in plain colour.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j] && !(plain && i == 1 && j == 1))
                addQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], us[j], us[i + 1], us[j + 1], c);
}

void UiDrawList::fillHorizontal(UiRect r, const TextureSource* tex, Color c, float amount) {
    float a = std::clamp(amount, 0.0f, 1.0f);
    // The picture is cut off along with the rectangle, not squeezed: at 0.25 the left quarter
    // shows at its normal scale. An amount of 0 gives no width, and image drops it.
    image({r.x, r.y, r.w * a, r.h}, tex, c, 0, 0, a, 1);
}

void UiDrawList::fillVertical(UiRect r, const TextureSource* tex, Color c, float amount,
                              bool fromTop) {
    float a = std::clamp(amount, 0.0f, 1.0f);
    // From the top at 0.25, a rectangle 100 high starts 75 up and shows v from 0.75 to 1.
    if (fromTop)
        image({r.x, r.y + r.h * (1 - a), r.w, r.h * a}, tex, c, 0, 1 - a, 1, 1);
    else
        image({r.x, r.y, r.w, r.h * a}, tex, c, 0, 0, 1, a);
}

void UiDrawList::quad(const Vec2 p[4], const TextureSource* tex, Color c) {
    if (c.a <= 0) return;
    commandFor(tex);
    uint32_t base = static_cast<uint32_t>(vertices.size());
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        vertices.push_back({p[i].x, p[i].y, uv[i][0], uv[i][1], c});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
    commands.back().indexCount += 6;
}

// Builds a fan of triangles from the centre to points on the rectangle's edge. A clockwise fill
// winds its triangles the opposite way to addQuad's, so drawing must not cull by winding.
void UiDrawList::fillRadial(UiRect r, const TextureSource* tex, Color c, float amount,
                            float startTurn, bool clockwise) {
    float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0 || r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    if (a >= 1) {
        image(r, tex, c);
        return;
    }
    commandFor(tex);
    float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    // The point on the rectangle's edge along a ray from the centre at turn t (0 = up,
    // growing clockwise).
    auto edge = [&](float t) {
        float ang = t * 2 * kPi;
        float dx = std::sin(ang), dy = std::cos(ang);
        // A ray parallel to a pair of edges never meets them; the huge value avoids a division by
        // zero and lets the other pair decide. At t = 0 that gives the middle of the top edge.
        float sx = std::fabs(dx) > 1e-6f ? (r.w * 0.5f) / std::fabs(dx) : 1e9f;
        float sy = std::fabs(dy) > 1e-6f ? (r.h * 0.5f) / std::fabs(dy) : 1e9f;
        float s = std::min(sx, sy);
        return Vec2{cx + dx * s, cy + dy * s};
    };
    auto vert = [&](Vec2 p) {
        vertices.push_back({p.x, p.y, (p.x - r.x) / r.w, (p.y - r.y) / r.h, c});
        return static_cast<uint32_t>(vertices.size() - 1);
    };
    uint32_t center = vert({cx, cy});
    // Fine steps, and always the corners, so that the straight edges stay straight.
    std::vector<float> stops{0, a};
    const int fine = 32;
    // With an amount of 0.1 these are 1/32, 2/32 and 3/32, between the stops 0 and 0.1.
    for (int i = 1; i < fine; ++i)
        if (static_cast<float>(i) / fine < a) stops.push_back(static_cast<float>(i) / fine);
    for (float k : {0.125f, 0.375f, 0.625f, 0.875f}) {
        // Corner k (clockwise from the top) in the fill's own turns.
        float rel = clockwise ? k - startTurn : startTurn - k;
        // Wraps into 0..1: clockwise from startTurn 0.25, k = 0.125 gives -0.125, which becomes
        // 0.875, late in the fill.
        rel -= std::floor(rel);
        if (rel < a) stops.push_back(rel);
    }
    // The fan joins neighbouring stops, so they must be in order.
    std::sort(stops.begin(), stops.end());
    auto at = [&](float rel) { return edge(clockwise ? startTurn + rel : startTurn - rel); };
    uint32_t prev = vert(at(stops[0]));
    for (size_t i = 1; i < stops.size(); ++i) {
        // The same stop can come from both loops, such as 4/32 and 0.125; it would only add a
        // triangle without area.
        if (stops[i] - stops[i - 1] < 1e-6f) continue;
        uint32_t cur = vert(at(stops[i]));
        indices.push_back(center);
        indices.push_back(prev);
        indices.push_back(cur);
        commands.back().indexCount += 3;
        prev = cur;
    }
}

// Wraps at the box's width but does not clip at its height, so a long text runs past the box.
UiRect UiDrawList::text(UiRect box, const std::string& s, float size, Color c, TextAlign align,
                        TextVAlign valign, bool bold) {
    if (s.empty() || size <= 0 || c.a <= 0) return {};
    Font* f = Font::get(size, bold);
    if (!f) return {};
    std::vector<std::string> lines = f->wrap(s, box.w);
    float lh = f->lineHeight();
    float total = lh * static_cast<float>(lines.size());
    // The top of the whole block of lines. Two lines of 20 in a box 100 high, centred, start at 70
    // and end at 30.
    float top = valign == TextVAlign::Top      ? box.y + box.h
                : valign == TextVAlign::Middle ? box.y + (box.h + total) * 0.5f
                                               : box.y + total;
    std::vector<GlyphQuad> quads;
    UiRect bounds{1e9f, 1e9f, 0, 0};
    float maxX = -1e9f, maxY = -1e9f;
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = f->measure(lines[i]);
        float x = align == TextAlign::Left     ? box.x
                  : align == TextAlign::Center ? box.x + (box.w - w) * 0.5f
                                               : box.x + box.w - w;
        // Whole pixels for the baseline and the line's start keep glyphs aligned with the screen's
        // pixels.
        float baseline = std::round(top - f->ascent() - lh * static_cast<float>(i));
        quads.clear();
        f->layoutLine(lines[i], std::round(x), baseline, quads);
        // A line without glyphs still takes its height, but must not open a command with nothing
        // to draw.
        if (quads.empty()) continue;
        commandFor(&f->atlas());
        for (const GlyphQuad& q : quads) {
            addQuad(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, c);
            bounds.x = std::min(bounds.x, q.x0);
            bounds.y = std::min(bounds.y, q.y0);
            maxX = std::max(maxX, q.x1);
            maxY = std::max(maxY, q.y1);
        }
    }
    // Still at the starting values, so no glyph was added.
    if (maxX < bounds.x) return {};
    bounds.w = maxX - bounds.x;
    bounds.h = maxY - bounds.y;
    return bounds;
}

}  // namespace dig
