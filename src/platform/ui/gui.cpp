/*
 * Records drawing calls as items in one shared list instead of drawing them. Each item copies the
 * colour and matrix in force when it is added, so later changes touch only later items.
 * beginPass() must come before a pass: it drops the old items and resets colour and matrix, which
 * otherwise carry over from one caller to the next.
 */
#include "platform/ui/gui.h"

#include <cmath>

namespace dig {

namespace {
struct GuiState {
    Color color{1, 1, 1, 1};
    GuiMatrix matrix;
    std::vector<GuiDrawItem> list;
};
GuiState& gs() {
    static GuiState s;
    return s;
}
Color mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

GuiMatrix GuiMatrix::operator*(const GuiMatrix& o) const {
    GuiMatrix r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

GuiMatrix GuiMatrix::rotationAbout(float degrees, Vec2 pivot) {
    // GUI y points down, so a positive angle turns clockwise on the screen.
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    GuiMatrix m;
    m.a = cs;
    m.b = sn;
    m.c = -sn;
    m.d = cs;
    // The shift that keeps the pivot in place. For 90 degrees about (10, 0) it is (10, -10): the
    // pivot maps to itself and (20, 0) goes to (10, 10), below it.
    m.tx = pivot.x - (cs * pivot.x - sn * pivot.y);
    m.ty = pivot.y - (sn * pivot.x + cs * pivot.y);
    return m;
}

Color GUI::color() {
    return gs().color;
}
void GUI::setColor(Color c) {
    gs().color = c;
}
const GuiMatrix& GUI::matrix() {
    return gs().matrix;
}
void GUI::setMatrix(const GuiMatrix& m) {
    gs().matrix = m;
}

void GUI::drawTexture(const Rect& r, const Texture& t) {
    if (t.empty()) return;
    GuiDrawItem it;
    it.kind = GuiDrawItem::Kind::Texture;
    it.rect = r;
    it.matrix = gs().matrix;
    it.color = gs().color;
    it.texture = t.name();
    gs().list.push_back(std::move(it));
}

void GUI::label(const Rect& r, const std::string& text, int fontSize, TextAnchor alignment) {
    GuiDrawItem it;
    it.kind = GuiDrawItem::Kind::Label;
    it.rect = r;
    it.matrix = gs().matrix;
    it.color = gs().color;
    it.text = text;
    it.fontSize = fontSize;
    it.alignment = alignment;
    gs().list.push_back(std::move(it));
}

void GUI::box(const Rect& r, const std::string& text) {
    GuiDrawItem it;
    it.kind = GuiDrawItem::Kind::Box;
    it.rect = r;
    it.matrix = gs().matrix;
    // The dark tint is multiplied by the GUI colour, so a GUI alpha of 0.5 gives a box alpha of
    // 0.35.
    it.color = mul(gs().color, Color{0.1f, 0.1f, 0.1f, 0.7f});
    it.text = text;
    it.alignment = TextAnchor::UpperCenter;
    gs().list.push_back(std::move(it));
}

const std::vector<GuiDrawItem>& GUI::drawList() {
    return gs().list;
}

void GUI::beginPass() {
    gs().list.clear();
    gs().color = Color{1, 1, 1, 1};
    gs().matrix = GuiMatrix{};
}

void GUIUtility::rotateAroundPivot(float degrees, Vec2 pivot) {
    // The new turn goes on the left and so applies last: the pivot is in final GUI pixels, not in
    // the space of the earlier matrix.
    GUI::setMatrix(GuiMatrix::rotationAbout(degrees, pivot) * GUI::matrix());
}

}  // namespace dig
