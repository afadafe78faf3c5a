/*
 * Finds pictures by name and learns their size without decoding them. A name is looked up first
 * among the generated pictures, whose sizes are fixed in a table, and then as a PNG file whose
 * header holds the size. A Texture gets its name and size only once both are known, so a failed
 * lookup leaves it empty.
 */
#include "platform/ui/texture.h"

#include "platform/engine/content_files.h"
#include "platform/engine/log.h"

namespace dig {

namespace {
struct Generated {
    const char* name;
    int w, h;
};
// The pictures the renderer draws itself (docs/ui.md).
const Generated kGenerated[] = {
    {"gen:white", 8, 8},           {"gen:circle", 64, 64},         {"gen:ring", 64, 64},
    {"gen:rounded", 64, 64},       {"gen:knob", 64, 64},           {"gen:arrow", 64, 64},
    {"gen:blip", 16, 16},          {"gen:radar", 256, 256},        {"gen:compass", 256, 256},
    {"gen:gradient", 64, 64},      {"gen:triangle_up", 64, 64},    {"gen:triangle_down", 64, 64},
    {"gen:triangle_left", 64, 64}, {"gen:triangle_right", 64, 64}, {"gen:keyboard", 64, 64},
    {"gen:gamepad", 64, 64},       {"gen:heading", 32, 32},        {"gen:mapframe", 128, 128},
    {"gen:dot", 20, 20},
};

// A name with its own extension is a file of the package root (the branded pictures,
// "DigsiteUserSplash.jpg"); any other name is a picture of content/pictures/.
std::string fileOf(const std::string& name) {
    // The match is case-sensitive and needs at least one character before the extension.
    auto ends = [&](const char* ext) {
        return name.size() > 4 && name.compare(name.size() - 4, 4, ext) == 0;
    };
    if (ends(".jpg") || ends(".png")) return name;
    return "pictures/" + name + ".png";
}

bool pngSize(const std::string& bytes, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 8 signature bytes, the chunk's length and type at 4 bytes each, then width and height at
    // 4 each make 24.
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[static_cast<size_t>(i)]) != sig[i]) return false;
    if (bytes.compare(12, 4, "IHDR") != 0) return false;
    // PNG stores numbers with the highest byte first: 0, 0, 1, 0 is 256. The unsigned casts keep
    // bytes from 0x80 up from turning negative and spoiling the others.
    auto be = [&](size_t at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at]) << 24 |
                                static_cast<unsigned char>(bytes[at + 1]) << 16 |
                                static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                static_cast<unsigned char>(bytes[at + 3]));
    };
    w = be(16);
    h = be(20);
    // A size with its top bit set comes out negative and is refused here along with zero.
    return w > 0 && h > 0;
}
}  // namespace

// Leaves w and h untouched when the name is not in the table.
bool Texture::generatedSize(const std::string& name, int& w, int& h) {
    for (const Generated& g : kGenerated)
        if (name == g.name) {
            w = g.w;
            h = g.h;
            return true;
        }
    return false;
}

// Checks only that the file is there, not its header, so named() can still return an empty texture
// for a name accepted here.
bool Texture::exists(const std::string& name) {
    int w, h;
    if (generatedSize(name, w, h)) return true;
    return !name.empty() && ContentFiles::isSafeName(fileOf(name)) &&
           ContentFiles::exists(fileOf(name));
}

Texture Texture::named(const std::string& name) {
    Texture t;
    int w = 0, h = 0;
    if (generatedSize(name, w, h)) {
        t.name_ = name;
        t.width_ = w;
        t.height_ = h;
        return t;
    }
    // The name is checked before the read, so an unsafe one ends in the same log line as a missing
    // file.
    auto bytes =
        ContentFiles::isSafeName(fileOf(name)) ? ContentFiles::read(fileOf(name)) : std::nullopt;
    if (!bytes || !pngSize(*bytes, w, h)) {
        Log::error("picture \"" + name + "\": no PNG at " + fileOf(name));
        return t;
    }
    t.name_ = name;
    t.width_ = w;
    t.height_ = h;
    return t;
}

}  // namespace dig
