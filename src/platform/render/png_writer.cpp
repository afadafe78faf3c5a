/*
 * Writes RGBA pixels to a PNG file through stb_image_write, whose implementation is compiled here;
 * a failure is logged and returned as false.
 */
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace dig {

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    // A buffer longer than needed passes; only the first w * h * 4 bytes are used.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        Log::error("screenshot " + path + ": no picture to write");
        return false;
    }
    // Rows must follow one another without padding, as the stride of w * 4 bytes tells stb.
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::error("screenshot " + path + ": cannot write the file");
        return false;
    }
    return true;
}

}  // namespace dig
