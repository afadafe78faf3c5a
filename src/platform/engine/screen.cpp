/*
 * Keeps one screen size for the whole program; setSize ignores a zero or negative value.
 */
#include "platform/engine/screen.h"

namespace dig {
namespace {
int g_w = 1280, g_h = 720;
}
int Screen::width() {
    return g_w;
}
int Screen::height() {
    return g_h;
}
float Screen::dpi() {
    return 96.0f;
}
void Screen::setSize(int w, int h) {
    if (w > 0) g_w = w;
    if (h > 0) g_h = h;
}
}  // namespace dig
