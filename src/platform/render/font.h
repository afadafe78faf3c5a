// Text for the overlay: DejaVu Sans (regular and bold) baked with stb_truetype into one atlas
// per pixel size, Latin-1 characters. The font folder is a setting (default the system's
// DejaVu folder, or DIGSITE_FONT_DIR); nothing is packaged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/texture_source.h"

namespace dig {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y up, relative to the pen's baseline start
    float u0, v0, u1, v1;
};

class Font {
  public:
    // The font at a pixel height (rounded; cached). Null when the font file cannot be read
    // (one log line).
    static Font* get(float pixelHeight, bool bold = false);
    static void setDirectory(const std::string& dir);
    static const std::string& directory();
    static void clearCache();

    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    const TextureSource& atlas() const { return atlas_; }

    // Width of one line of UTF-8 text in pixels.
    float measure(const std::string& utf8) const;
    // Quads for one line starting at the pen (x, baseline y), y up.
    void layoutLine(const std::string& utf8, float x, float baseline,
                    std::vector<GlyphQuad>& out) const;
    // Splits text into lines no wider than maxWidth (at spaces; explicit newlines kept).
    std::vector<std::string> wrap(const std::string& utf8, float maxWidth) const;

  private:
    struct Glyph {
        float x0, y0, x1, y1, advance;  // baked box relative to the pen, y down
        int ax0, ay0, ax1, ay1;         // atlas pixels
    };
    bool bake(const std::vector<unsigned char>& ttf, float px);
    const Glyph* glyph(unsigned cp) const;

    float pixelHeight_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<Glyph> glyphs_;  // code points 32..255
    TextureSource atlas_;
};

// Decodes UTF-8 into code points (malformed bytes become '?').
std::vector<unsigned> decodeUtf8(const std::string& s);

}  // namespace dig
