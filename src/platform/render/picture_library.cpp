/*
 * Supplies overlay pictures by name, either computed pixel by pixel or decoded from a package
 * file. A lookup tries the pictures already made, then the names known to fail, then the built-in
 * drawings, and last the files. Both sources end as four-channel pixels with the bottom row first,
 * so users need not know where a picture came from. One process-wide store owns the results, and
 * the pointers handed out stay good until it is cleared.
 */
#include "platform/render/internal/picture_library.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "platform/engine/content_files.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace dig {
namespace {

// Writes RGBA pixels into a picture whose size and buffer are already set; coordinates are not
// checked, so callers stay within width and height.
struct Canvas {
    TextureSource& t;
    void set(int x, int y, float r, float g, float b, float a) {
        size_t o =
            (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
        // Clamping comes first, so gen:blip's alpha of nearly 1.5 at the centre becomes 255
        // instead of overflowing the byte. Adding 0.5 rounds to nearest: 0.5 gives 128.
        auto c = [](float v) {
            return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        t.pixels[o] = c(r);
        t.pixels[o + 1] = c(g);
        t.pixels[o + 2] = c(b);
        t.pixels[o + 3] = c(a);
    }
};

// Coverage of a pixel by a shape given as a signed distance (negative inside), one pixel soft.
float cover(float d) {
    // Half a pixel inside gives 1, the edge itself 0.5, and half a pixel outside 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Signed distance to a box with half sizes hw and hh: it measures to a box shrunk by r, then
// subtracts r, which rounds the corners. With hw = hh = 31 and r = 12, the point (31, 0) gives 12
// + 0 - 12 = 0, on the edge, and the centre gives -31.
float roundedBoxDistance(float x, float y, float hw, float hh, float r) {
    float qx = std::fabs(x) - (hw - r), qy = std::fabs(y) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Fills every pixel of a picture that drawPicture has sized. Shapes are built from signed
// distances: max keeps what lies inside both parts, min joins them, and cover turns the result
// into alpha.
void draw(TextureSource& t, const std::string& name) {
    Canvas cv{t};
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const float cx = w * 0.5f, cy = h * 0.5f, R = std::min(w, h) * 0.5f;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // Pixel centre relative to the middle; y up (rows are stored bottom to top).
            float px = static_cast<float>(x) + 0.5f - cx, py = static_cast<float>(y) + 0.5f - cy;
            float dist = std::sqrt(px * px + py * py);
            // Starts as transparent white, so a branch that sets only alpha gives a white shape
            // with soft edges.
            float r = 1, g = 1, b = 1, a = 0;
            if (name == "gen:white") {
                a = 1;
            } else if (name == "gen:circle") {
                // The inset of one pixel lets the soft edge reach 0 at R - 0.5, before the
                // picture's border cuts it off.
                a = cover(dist - (R - 1));
            } else if (name == "gen:ring") {
                // A band 3.5 pixels to either side of radius R - 5: at 64 pixels, R is 32 and the
                // ring covers radii 23.5 to 30.5.
                a = cover(std::fabs(dist - (R - 5)) - 3.5f);
            } else if (name == "gen:rounded") {
                a = cover(roundedBoxDistance(px, py, R - 1, R - 1, R * 0.38f));
            } else if (name == "gen:knob") {
                a = cover(dist - (R - 1));
                // Lit from the top-left, with a darker rim.
                float shadeAmt = 0.82f + 0.18f * ((py - px) / (2 * R));
                float rim = dist > R - 7 ? 0.72f : 1.0f;
                r = g = b = shadeAmt * rim;
            } else if (name == "gen:arrow") {
                // Points up: a triangle head over a shaft.
                float head = std::max(std::fabs(px) * 1.15f + (py - R * 0.9f), -(py - R * 0.05f));
                float shaft =
                    std::max(std::fabs(px) - R * 0.22f, std::max(py - R * 0.1f, -(py + R * 0.85f)));
                a = cover(std::min(head, shaft));
            } else if (name.rfind("gen:triangle_", 0) == 0) {
                // A solid triangle filling the square: the base along one side, the tip in
                // the middle of the opposite side. Drawn pointing up in (u, v), then turned.
                float u = px, v = py;
                if (name == "gen:triangle_down") {
                    v = -py;
                } else if (name == "gen:triangle_left") {
                    // Swapping the axes moves the tip: here v grows towards the left, so the tip
                    // lands on the left side.
                    u = py;
                    v = -px;
                } else if (name == "gen:triangle_right") {
                    u = py;
                    v = px;
                }
                const float e = R - 1, s5 = std::sqrt(5.0f);
                float base = -(v + e);
                // The sides run from the tip (0, e) to the base corners (e, -e) and (-e, -e),
                // where 2|u| + v - e is 0. That expression grows by the square root of 5 per
                // pixel, so dividing by it gives true pixels and an edge as soft as the base's.
                float sides = std::max(2 * u + v - e, -2 * u + v - e) / s5;
                a = cover(std::max(base, sides));
            } else if (name == "gen:blip") {
                // The factor 1.5 makes a solid core: alpha stays at 1 or above out to a third of
                // R, then fades to 0 at the rim.
                a = std::clamp(1.0f - dist / R, 0.0f, 1.0f) * 1.5f;
            } else if (name == "gen:dot") {
                // A firm map marker: a white disc (tinted by the drawing colour) in a dark
                // rim, so it reads on light and dark ground alike.
                a = cover(dist - (R - 1));
                if (dist > R - 3.5f) r = g = b = 0.12f;
            } else if (name == "gen:radar") {
                float disc = cover(dist - (R - 1));
                r = 0.05f;
                g = 0.25f;
                b = 0.1f;
                a = disc * 0.65f;
                bool line = std::fabs(dist - R * 0.33f) < 1 || std::fabs(dist - R * 0.66f) < 1 ||
                            std::fabs(dist - (R - 2)) < 1.5f || std::fabs(px) < 0.7f ||
                            std::fabs(py) < 0.7f;
                // The cross lines span the whole square; testing disc keeps them inside the
                // circle.
                if (line && disc > 0) r = 0.35f, g = 0.95f, b = 0.45f, a = disc * 0.9f;
            } else if (name == "gen:compass") {
                float ring = cover(std::fabs(dist - (R - 6)) - 2.5f);
                a = ring;
                float ang = std::atan2(px, py);  // 0 = north (up), clockwise
                for (int k = 0; k < 4; ++k) {
                    // The remainder wraps the difference into -pi to pi, so the west tick (k = 3,
                    // at 270 degrees) matches atan2's -90 degrees.
                    float tick = std::fabs(
                        std::remainder(ang - static_cast<float>(k) * kPi * 0.5f, 2 * kPi));
                    // Angle times radius is an arc length in pixels, which keeps a tick about 5
                    // pixels wide along its whole length instead of widening outwards.
                    if (tick * dist < 2.5f && dist > R - 22 && dist < R - 2) a = 1;
                }
                // North's red pointer.
                float n = std::max(std::fabs(px) * 2.2f - (R * 0.45f - (py - R * 0.3f)),
                                   -(py - R * 0.3f));
                // The pointer has its base at 0.3 R and its tip at 0.75 R. Taking the larger alpha
                // keeps the ring or tick already drawn from being thinned by the pointer's soft
                // edge.
                if (cover(n) > 0 && py < R * 0.78f)
                    r = 0.9f, g = 0.15f, b = 0.1f, a = std::max(a, cover(n));
            } else if (name == "gen:keyboard") {
                // A keyboard seen from above: a wide body, three rows of keys, a space bar.
                float body = roundedBoxDistance(px, py, R - 2, R * 0.56f, R * 0.14f);
                a = cover(body);
                float kx = px + R - 6, ky = py + R * 0.56f - 5;  // from the body's corner
                const float pitch = (2 * R - 12) / 7;
                // Rounds with floor because a plain cast goes towards zero: a pixel just left of
                // the keys would land in column 0 instead of -1 and pass the range test.
                int col = static_cast<int>(std::floor(kx / pitch)),
                    row = static_cast<int>(std::floor(ky / (R * 0.27f)));
                // Offset from the centre of the key's cell, so one size test serves all the keys.
                float fx = kx - (static_cast<float>(col) + 0.5f) * pitch,
                      fy = ky - (static_cast<float>(row) + 0.5f) * R * 0.27f;
                // Rows count from the bottom because y points up: row 0 holds the space bar, rows
                // 1 to 3 the keys.
                bool key = row >= 1 && row <= 3 && col >= 0 && col < 7 &&
                           std::fabs(fx) < pitch * 0.34f && std::fabs(fy) < R * 0.09f;
                bool space = row == 0 && std::fabs(px) < R * 0.5f && std::fabs(fy) < R * 0.09f;
                if (a > 0 && (key || space)) r = g = b = 0.3f;
            } else if (name == "gen:gamepad") {
                // A pad seen from the front: a body with two grips, two sticks, four buttons.
                float band = roundedBoxDistance(px, py - R * 0.12f, R * 0.8f, R * 0.34f, R * 0.3f);
                float lg = std::sqrt((px + R * 0.56f) * (px + R * 0.56f) +
                                     (py + R * 0.2f) * (py + R * 0.2f)) -
                           R * 0.38f;
                float rg = std::sqrt((px - R * 0.56f) * (px - R * 0.56f) +
                                     (py + R * 0.2f) * (py + R * 0.2f)) -
                           R * 0.38f;
                // The smallest of the three distances joins the body and both grips into one
                // outline without seams.
                a = cover(std::min(band, std::min(lg, rg)));
                auto at = [&](float x0, float y0, float rad) {
                    return std::sqrt((px - x0) * (px - x0) + (py - y0) * (py - y0)) < rad;
                };
                bool stick =
                    at(-R * 0.45f, R * 0.05f, R * 0.17f) || at(R * 0.2f, -R * 0.22f, R * 0.15f);
                bool buttons =
                    at(R * 0.52f, R * 0.3f, R * 0.08f) || at(R * 0.52f, -R * 0.02f, R * 0.08f) ||
                    at(R * 0.36f, R * 0.14f, R * 0.08f) || at(R * 0.68f, R * 0.14f, R * 0.08f);
                if (a > 0 && (stick || buttons)) r = g = b = 0.3f;
            } else if (name == "gen:heading") {
                // The machine on a map, pointing up: an arrowhead with a notched tail, white
                // with a dark rim so that it reads over any ground.
                float head = std::max(std::fabs(px) * 1.6f + py - R * 0.85f,
                                      -(py + R * 0.8f) + std::fabs(px) * 0.9f);
                a = cover(head);
                // The rim is the strip where head lies above -2.5; it also darkens the soft edge,
                // so no white fringe shows.
                if (head > -2.5f) r = g = b = 0.1f;
            } else if (name == "gen:mapframe") {
                // A square frame for a map: transparent inside, a dark edge with a light line.
                float edge = roundedBoxDistance(px, py, R - 1, R - 1, R * 0.12f);
                // Alpha drops to 0 further than 6 pixels inside the edge, which leaves the hole
                // for the map.
                a = cover(edge) * (edge > -6 ? 1.0f : 0.0f);
                r = g = b = (edge > -4 && edge < -2.5f) ? 0.92f : 0.1f;
            } else if (name == "gen:gradient") {
                // Row 0 is the bottom, so the shade rises from 0.55 there to 1 at the top; the max
                // avoids dividing by zero for a picture one row high.
                float tv = static_cast<float>(y) / std::max(1.0f, h - 1);
                r = g = b = 0.55f + 0.45f * tv;
                a = 1;
            }
            cv.set(x, y, r, g, b, a);
        }
}

// Owns the finished pictures and remembers the names that failed; until clear, a name is in at
// most one of the two.
struct Store {
    std::map<std::string, std::unique_ptr<TextureSource>> made;
    std::set<std::string> missing;
};
Store& store() {
    static Store s;
    return s;
}

}  // namespace

bool drawPicture(const std::string& name, TextureSource& out) {
    // This table decides which names exist and how large they are. A name added here also needs a
    // branch in draw, or the picture comes out fully transparent; a branch without an entry here
    // is not reached.
    static const std::map<std::string, int> sizes = {
        {"gen:white", 8},          {"gen:circle", 64},         {"gen:ring", 64},
        {"gen:rounded", 64},       {"gen:knob", 64},           {"gen:arrow", 64},
        {"gen:blip", 16},          {"gen:radar", 256},         {"gen:compass", 256},
        {"gen:gradient", 64},      {"gen:triangle_up", 64},    {"gen:triangle_down", 64},
        {"gen:triangle_left", 64}, {"gen:triangle_right", 64}, {"gen:keyboard", 64},
        {"gen:gamepad", 64},       {"gen:heading", 32},        {"gen:mapframe", 128},
        {"gen:dot", 20},
    };
    auto it = sizes.find(name);
    // Returns before touching out, so get can go on to fill the same object from a file.
    if (it == sizes.end()) return false;
    out.width = out.height = it->second;
    out.channels = 4;
    out.pixels.assign(static_cast<size_t>(out.width * out.height * 4), 0);
    draw(out, name);
    ++out.version;
    return true;
}

const TextureSource* PictureLibrary::get(const std::string& name) {
    Store& s = store();
    if (auto it = s.made.find(name); it != s.made.end()) return it->second.get();
    if (s.missing.count(name)) return nullptr;
    auto t = std::make_unique<TextureSource>();
    if (!drawPicture(name, *t)) {
        // Named with an extension: a file of the package root, PNG or JPEG whatever the
        // extension says (stb reads the content); otherwise content/pictures/NAME.png.
        const bool own = name.size() > 4 && (name.compare(name.size() - 4, 4, ".jpg") == 0 ||
                                             name.compare(name.size() - 4, 4, ".png") == 0);
        std::string file = own ? name : "pictures/" + name + ".png";
        // An unsafe name is not read at all and then takes the same path as a missing or
        // undecodable file.
        auto bytes = ContentFiles::isSafeName(file) ? ContentFiles::read(file) : std::nullopt;
        int w = 0, h = 0, n = 0;
        // The final 4 makes stb convert to RGBA whatever the file holds; n only receives the
        // file's own channel count.
        unsigned char* px =
            bytes ? stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                          static_cast<int>(bytes->size()), &w, &h, &n, 4)
                  : nullptr;
        if (!px) {
            // Remembering the failure keeps a picture asked for every frame from being read and
            // logged each time.
            s.missing.insert(name);
            Log::error("picture \"" + name + "\" cannot be read; drawn as a plain rectangle");
            return nullptr;
        }
        t->width = w;
        t->height = h;
        t->channels = 4;
        t->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        const size_t stride = static_cast<size_t>(w) * 4;
        // stb puts the top row first, but pictures here start at the bottom, so rows are copied in
        // reverse: with h = 3, row 0 takes decoded row 2.
        for (int y = 0; y < h; ++y)
            std::copy_n(px + static_cast<size_t>(h - 1 - y) * stride, stride,
                        &t->pixels[static_cast<size_t>(y) * stride]);
        stbi_image_free(px);
    }
    // Taken before the move, which leaves t empty; the picture itself stays at the same address.
    const TextureSource* raw = t.get();
    s.made[name] = std::move(t);
    return raw;
}

// Destroys the pictures, so pointers from get must not be used afterwards. Failed names are
// forgotten too, and their files are tried again at the next request.
void PictureLibrary::clear() {
    store().made.clear();
    store().missing.clear();
}

}  // namespace dig
