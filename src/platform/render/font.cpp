/*
 * Turns font files into glyph atlases and lays out text with them. `get` finds or bakes a font for
 * a whole pixel size and weight, reading each file's bytes once and sharing them between sizes.
 * Measuring and layout decode UTF-8 and step a pen by the same glyph advances, so a measured width
 * matches where the pen ends up. Wrapping builds on that measure.
 */
#include "platform/render/font.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/engine/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace dig {
namespace {
constexpr unsigned kFirst = 32, kLast = 255;

// The environment is read on first use; an empty variable counts as unset. After that,
// `setDirectory` is what changes the value.
std::string& dirSetting() {
    static std::string d = [] {
        const char* env = std::getenv("DIGSITE_FONT_DIR");
        return std::string(env && *env ? env : "/usr/share/fonts/truetype/dejavu");
    }();
    return d;
}
std::map<std::pair<int, bool>, std::unique_ptr<Font>>& cache() {
    static std::map<std::pair<int, bool>, std::unique_ptr<Font>> c;
    return c;
}
}  // namespace

std::vector<unsigned> decodeUtf8(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // `n` is the number of continuation bytes the lead byte announces, or -1 when it can't
        // start a character.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The mask keeps the lead byte's payload bits. For the bytes C3 A9, `n` is 1 and the lead
        // gives 3; the next byte makes it 3 * 64 + 41 = 233.
        unsigned cp = n <= 0 ? c : (c & (0x3fu >> n));
        // The last continuation byte must still lie inside the string, or a cut-off character
        // would read past its end.
        bool ok = n >= 0 && i + static_cast<size_t>(n) < s.size();
        for (int k = 1; ok && k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d >> 6) != 2)
                ok = false;
            else
                cp = (cp << 6) | (d & 0x3fu);
        }
        if (!ok) {
            out.push_back('?');
            // Moves on by one byte only, so that a valid character right after a broken one isn't
            // swallowed.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(n) + 1;
    }
    return out;
}

void Font::setDirectory(const std::string& dir) {
    dirSetting() = dir;
    // Cached fonts came from the old directory and are keyed by size and weight alone, so they
    // would otherwise still be returned.
    clearCache();
}
const std::string& Font::directory() {
    return dirSetting();
}
// Destroys the fonts the cache owns, so pointers obtained earlier from `get` must not be used
// afterwards.
void Font::clearCache() {
    cache().clear();
}

Font* Font::get(float px, bool bold) {
    // Sizes round to whole pixels so that near ones share an atlas: 12.6 and 13.4 both give 13,
    // and anything small ends up at 6.
    int size = std::max(6, static_cast<int>(std::lround(px)));
    auto key = std::make_pair(size, bold);
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return it->second.get();
    std::string path = dirSetting() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    // Held apart from the font cache, so file bytes outlive `clearCache`.
    static std::map<std::string, std::vector<unsigned char>> files;
    auto fit = files.find(path);
    if (fit == files.end()) {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        if (data.empty()) {
            static std::map<std::string, bool> told;
            // A failed read isn't remembered, so each later call tries the file again; the map
            // just keeps the message to one per path.
            if (!told[path]) Log::error("font " + path + " cannot be read; text is not drawn");
            told[path] = true;
            return nullptr;
        }
        fit = files.emplace(path, std::move(data)).first;
    }
    auto f = std::make_unique<Font>();
    if (!f->bake(fit->second, static_cast<float>(size))) return nullptr;
    Font* raw = f.get();
    c[key] = std::move(f);
    return raw;
}

bool Font::bake(const std::vector<unsigned char>& ttf, float px) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return false;
    float scale = stbtt_ScaleForPixelHeight(&info, px);
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    pixelHeight_ = px;
    ascent_ = static_cast<float>(asc) * scale;
    descent_ = static_cast<float>(desc) * scale;
    lineGap_ = static_cast<float>(gap) * scale;
    int side = px <= 24 ? 256 : px <= 48 ? 512 : px <= 96 ? 1024 : 2048;
    std::vector<stbtt_bakedchar> baked(kLast - kFirst + 1);
    std::vector<unsigned char> bitmap(static_cast<size_t>(side * side));
    for (;;) {
        int r = stbtt_BakeFontBitmap(ttf.data(), 0, px, bitmap.data(), side, side,
                                     static_cast<int>(kFirst), static_cast<int>(baked.size()),
                                     baked.data());
        // The result is positive once every glyph fits. Until then the side doubles, and at 4096
        // the loop stops whatever the result.
        if (r > 0 || side >= 4096) break;
        side *= 2;
        bitmap.assign(static_cast<size_t>(side * side), 0);
    }
    glyphs_.clear();
    for (auto& b : baked)
        glyphs_.push_back({b.xoff, b.yoff, b.xoff + static_cast<float>(b.x1 - b.x0),
                           b.yoff + static_cast<float>(b.y1 - b.y0), b.xadvance, b.x0, b.y0, b.x1,
                           b.y1});
    // Store rows bottom-up like every other overlay texture.
    atlas_.width = atlas_.height = side;
    atlas_.channels = 1;
    atlas_.pixels.resize(bitmap.size());
    // The last bitmap row becomes the first atlas row. The glyph boxes keep their top-down rows,
    // which is why `layoutLine` subtracts v from 1.
    for (int y = 0; y < side; ++y)
        std::copy_n(&bitmap[static_cast<size_t>((side - 1 - y) * side)], side,
                    &atlas_.pixels[static_cast<size_t>(y * side)]);
    ++atlas_.version;
    return true;
}

const Font::Glyph* Font::glyph(unsigned cp) const {
    // Characters outside the baked range show as a question mark, so the result is never null; the
    // font must have been baked first.
    if (cp < kFirst || cp > kLast) cp = '?';
    return &glyphs_[cp - kFirst];
}

float Font::measure(const std::string& s) const {
    float w = 0;
    for (unsigned cp : decodeUtf8(s))
        w += glyph(cp)->advance;
    return w;
}

void Font::layoutLine(const std::string& s, float x, float baseline,
                      std::vector<GlyphQuad>& out) const {
    const float side = static_cast<float>(atlas_.width);
    for (unsigned cp : decodeUtf8(s)) {
        const Glyph* g = glyph(cp);
        // A blank such as a space may have an empty box: it adds no quad but still moves the pen.
        if (g->ax1 > g->ax0) {
            // Glyph boxes count y downwards from the baseline while quads count upwards: a top of
            // -10 on baseline 100 lands at 110. Only the quad's x is rounded, not the pen, so
            // rounding errors don't add up along the line.
            float px0 = std::round(x + g->x0), py1 = baseline - g->y0, py0 = baseline - g->y1;
            // Atlas rows were flipped: v grows upwards.
            out.push_back({px0, py0, px0 + (g->x1 - g->x0), py1, static_cast<float>(g->ax0) / side,
                           1.0f - static_cast<float>(g->ay1) / side,
                           static_cast<float>(g->ax1) / side,
                           1.0f - static_cast<float>(g->ay0) / side});
        }
        x += g->advance;
    }
}

std::vector<std::string> Font::wrap(const std::string& text, float maxWidth) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // The `<=` gives empty text one empty line, and text ending in a newline a last empty one.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        size_t p = 0;
        while (p <= para.size()) {
            size_t sp = para.find(' ', p);
            std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
            std::string trial = line.empty() ? word : line + " " + word;
            // A word too wide by itself stays whole on its own line, since an empty line is never
            // broken. With `maxWidth` at 0 or below, only newlines break.
            if (!line.empty() && maxWidth > 0 && measure(trial) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = trial;
            }
            if (sp == std::string::npos) break;
            p = sp + 1;
        }
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace dig
