// What the canvases show this frame, flattened for the renderer, back to front: one item per
// enabled Image or Text on a shown object under an enabled canvas. Rectangles are screen
// pixels with the origin at the bottom-left; font sizes are in pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_enums.h"

namespace dig {

struct UiDrawItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    Rect rect;
    Color color;
    int sortingOrder = 0;  // of the canvas it sorts in
    // Image
    std::string sprite;  // "" plain colour; "gen:NAME" generated; else content/pictures/NAME.png
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Text
    std::string text;
    float fontPixels = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
};

std::vector<UiDrawItem> collectUiDrawList();

}  // namespace dig
