// Immediate-mode drawing during the GUI pass (components' onGUI): textures and labels into
// screen rectangles in GUI pixels (origin top-left, y down), tinted by the GUI colour and
// placed through the GUI matrix (rotateAroundPivot). The draw list is cleared before each
// GUI pass and handed to the renderer afterwards, in call order.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/texture.h"
#include "platform/ui/ui_enums.h"

namespace dig {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct GuiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    GuiMatrix operator*(const GuiMatrix& o) const;  // this after o
    static GuiMatrix rotationAbout(float degrees, Vec2 pivot);
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

struct GuiDrawItem {
    enum class Kind { Texture, Label, Box } kind = Kind::Texture;
    Rect rect;            // GUI pixels, before the matrix
    GuiMatrix matrix;     // maps rect corners to GUI pixels
    Color color;          // the GUI colour times the texture
    std::string texture;  // Texture name (Kind::Texture)
    std::string text;     // Kind::Label / Box
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class GUI {
  public:
    static Color color();
    static void setColor(Color c);
    static const GuiMatrix& matrix();
    static void setMatrix(const GuiMatrix& m);

    static void drawTexture(const Rect& r, const Texture& t);
    static void label(const Rect& r, const std::string& text, int fontSize = 14,
                      TextAnchor alignment = TextAnchor::UpperLeft);
    static void box(const Rect& r, const std::string& text = "");

    // The draw list of the last GUI pass.
    static const std::vector<GuiDrawItem>& drawList();
    // Called by the UI subsystem before the components' onGUI: empty list, white, identity.
    static void beginPass();
};

class GUIUtility {
  public:
    // Turns everything drawn after it about the pivot (GUI pixels), clockwise on screen for a
    // positive angle.
    static void rotateAroundPivot(float degrees, Vec2 pivot);
};

}  // namespace dig
