/*
 * Turns a preset name and a render scale into drawing settings, keeps one copy for the whole
 * process, and parses window sizes such as "1280x720".
 */
#include "platform/render/graphics_quality.h"

#include <algorithm>
#include <cstdlib>

namespace dig {

namespace {
GraphicsQuality& cur() {
    static GraphicsQuality q;
    return q;
}
}  // namespace

GraphicsQuality GraphicsQuality::forPreset(const std::string& preset, float renderScale) {
    GraphicsQuality q;
    // A name other than low or medium, even an empty one, keeps the struct's defaults, which are
    // the high preset.
    if (preset == "low") {
        q.shadows = false;
        q.shadowMapSize = 512;
        q.particleFraction = 0.25f;
    } else if (preset == "medium") {
        q.shadows = true;
        q.shadowMapSize = 512;
        q.particleFraction = 0.6f;
    }
    q.renderScale = std::clamp(renderScale, 0.5f, 1.0f);
    return q;
}

const GraphicsQuality& GraphicsQuality::current() {
    return cur();
}
void GraphicsQuality::setCurrent(const GraphicsQuality& q) {
    cur() = q;
}

// Use width and height only after a true result: "32x600" writes both and is then refused.
bool WindowSettings::parseResolution(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return false;
    // Five digits a side keep atoi within int: 99999 is the largest value.
    if (x > 5 || text.size() - x - 1 > 5) return false;
    width = std::atoi(text.substr(0, x).c_str());
    height = std::atoi(text.substr(x + 1).c_str());
    return width >= 64 && height >= 64;
}

}  // namespace dig
