// The 2D overlay of a picture: canvas widgets in drawing order (images with their fills,
// text, the pressed and disabled looks of buttons, sliders without pictures of their own),
// world-space text, the immediate-mode GUI list, a full-screen movie over all of them, and the
// frame-time overlay on top.
#include <algorithm>
#include <cmath>

#include "platform/anim/movie_player.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/internal/picture_library.h"
#include "platform/render/overlay_sources.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_router.h"

namespace dig {
namespace {

UiRect toUi(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Colour and alpha scale apart: with alphaK left out, a darkened colour stays as opaque as it was.
Color times(Color c, float k, float alphaK = 1) {
    return {c.r * k, c.g * k, c.b * k, c.a * alphaK};
}

// How a button shows its state on its own picture.
Color buttonTint(const GameObject& obj, Color c) {
    // Only a Selectable on the picture's own object tints it; a label or icon further down in a
    // button keeps its plain colour.
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        if (Selectable* s = t->gameObject().getComponent<Selectable>()) {
            if (t != &obj.transform()) return c;  // only the widget's own picture changes
            // Tested before the press, so a disabled widget looks disabled even while it counts as
            // pressed. White at full alpha becomes 0.6 grey at alpha 0.55.
            if (!s->interactable || !s->enabled()) return times(c, 0.6f, 0.55f);
            if (s->isPressed()) return times(c, 0.72f);
            return c;
        }
        break;
    }
    return c;
}

// Both helpers rely on TextAnchor being numbered row by row from the top, three to a row. Value 5
// gives column 5 % 3 = 2 (right) and row 5 / 3 = 1 (middle). Reordering the enum would break them
// without a compile error.
TextAlign hAlign(TextAnchor a) {
    int col = static_cast<int>(a) % 3;
    return col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
}
TextVAlign vAlign(TextAnchor a) {
    int row = static_cast<int>(a) / 3;
    return row == 0 ? TextVAlign::Top : row == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
}

// r is a copy: preserveAspect may shrink it here while the caller's rectangle, used afterwards for
// the slider and text of the same object, stays whole.
void drawImage(UiDrawList& out, const Image& img, UiRect r) {
    const GameObject& obj = img.gameObject();
    const TextureSource* tex = img.sprite.empty() ? nullptr : PictureLibrary::get(img.sprite);
    Color c = buttonTint(obj, img.color);
    // Without a texture, or with one of zero size, there is no shape to keep and the division
    // below must not run, so the picture takes the full rectangle.
    if (img.preserveAspect && tex && tex->width > 0 && tex->height > 0) {
        float aspect = static_cast<float>(tex->width) / static_cast<float>(tex->height);
        // The largest rectangle of the picture's shape that fits, then centred. A 200x100 picture
        // (aspect 2) in a 300x100 area gets w = min(300, 200) = 200, h = 100 and moves 50 to the
        // right; in a 100x100 area it gets 100x50 and moves up 25.
        float w = std::min(r.w, r.h * aspect), h = w / aspect;
        r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    }
    // A Filled image skips this branch even when it is "gen:rounded", so it is cut by its fill
    // method and not sliced.
    if (img.type != ImageType::Filled) {
        // Rounded pictures keep their corners at any size.
        if (img.type == ImageType::Sliced || img.sprite == "gen:rounded")
            out.sliced(r, tex, c, 0.25f, 16.0f * pixelScaleOf(obj));
        else
            out.image(r, tex, c);
        return;
    }
    float a = img.fillAmount();
    switch (img.fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the right. With a = 0.25 and a width of 200 the strip starts at
            // x + 150, is 50 wide and takes the picture from 0.75 to 1, so the visible part is cut
            // off and not squeezed.
            if (img.fillOrigin == 1)
                out.image({r.x + r.w * (1 - a), r.y, r.w * a, r.h}, tex, c, 1 - a, 0, 1, 1);
            else
                out.fillHorizontal(r, tex, c, a);
            break;
        case FillMethod::Vertical:
            out.fillVertical(r, tex, c, a, img.fillOrigin == 1);
            break;
        default: {
            // Radial fills start at their origin side: 0 bottom, 1 right, 2 top, 3 left.
            static const float starts[4] = {0.5f, 0.25f, 0.0f, 0.75f};
            // The clamp keeps an origin outside 0 to 3 from reading past the table; a value of 7
            // starts at the left like 3.
            float start = starts[std::clamp(img.fillOrigin, 0, 3)];
            out.fillRadial(r, tex, c, a, start, img.fillClockwise);
        }
    }
}

// Searches the object itself and then its children depth first. Disabled images count too, so a
// slider whose pictures are switched off does not get the drawn look in their place.
bool hasPictureBelow(const GameObject& obj) {
    if (obj.getComponent<Image>()) return true;
    for (GameObject* c : obj.childObjects())
        if (hasPictureBelow(*c)) return true;
    return false;
}

// A slider made without pictures of its own: a track, the filled part and a knob.
void drawSlider(UiDrawList& out, const Slider& s, UiRect r) {
    bool vertical =
        s.direction == SliderDirection::BottomToTop || s.direction == SliderDirection::TopToBottom;
    bool reversed =
        s.direction == SliderDirection::RightToLeft || s.direction == SliderDirection::TopToBottom;
    // Keeps the filled part inside the track and the knob within reach of its ends, whatever value
    // the slider reports.
    float t = std::clamp(s.normalizedValue(), 0.0f, 1.0f);
    float dim = s.interactable ? 1.0f : 0.55f;
    const TextureSource* round = PictureLibrary::get("gen:rounded");
    // The track takes 35% of the short side and is centred across it: a 200x20 slider gets a track
    // 7 thick, 6.5 above its lower edge.
    float thick = (vertical ? r.w : r.h) * 0.35f;
    UiRect track = vertical ? UiRect{r.x + (r.w - thick) * 0.5f, r.y, thick, r.h}
                            : UiRect{r.x, r.y + (r.h - thick) * 0.5f, r.w, thick};
    // Half the thickness as corner size gives the bar round ends.
    float corner = thick * 0.5f;
    out.sliced(track, round, times({0.15f, 0.15f, 0.17f, 0.85f}, dim), 0.25f, corner);
    UiRect fill = track;
    if (vertical) {
        fill.h = track.h * t;
        // The y axis points up, so a top-to-bottom fill has to be moved to hang from the upper
        // end. With t = 0.25 and a height of 200 it is 50 high and starts 150 above the bottom.
        if (reversed) fill.y = track.y + track.h - fill.h;
    } else {
        fill.w = track.w * t;
        if (reversed) fill.x = track.x + track.w - fill.w;
    }
    out.sliced(fill, round, times({0.98f, 0.72f, 0.1f, 1}, dim), 0.25f, corner);
    float knob = (vertical ? r.w : r.h) * 0.95f;
    // Mirrors the position for reversed directions, so the knob's centre stays on the moving edge
    // of the fill.
    float along = reversed ? 1 - t : t;
    // The knob is centred on the value, so at either end half of it reaches past the rectangle:
    // for a 200x20 slider at 0 it is 19 wide and starts 9.5 left of r.x.
    float kx = vertical ? r.x + (r.w - knob) * 0.5f : r.x + along * r.w - knob * 0.5f;
    float ky = vertical ? r.y + along * r.h - knob * 0.5f : r.y + (r.h - knob) * 0.5f;
    Color kc = s.isPressed() ? Color{0.8f, 0.8f, 0.8f, 1} : Color{1, 1, 1, 1};
    out.image({kx, ky, knob, knob}, PictureLibrary::get("gen:knob"), times(kc, dim));
}

void drawCanvases(UiDrawList& out) {
    // The router's order is the painting order: later elements cover earlier ones. Within one
    // object the image comes first, then the slider, then the text, so a caption stays readable on
    // its own background.
    for (const UiElement& e : UiRouter::elementsInDrawOrder()) {
        const GameObject& obj = *e.object;
        UiRect r = toUi(e.rect);
        if (r.w <= 0 || r.h <= 0) continue;
        if (Image* img = obj.getComponent<Image>(); img && img->enabled()) drawImage(out, *img, r);
        // A slider with any Image on it or below it is drawn through those images as separate
        // elements; drawing the built-in look as well would double it.
        if (Slider* s = obj.getComponent<Slider>(); s && s->enabled() && !hasPictureBelow(obj))
            drawSlider(out, *s, r);
        if (Text* t = obj.getComponent<Text>(); t && t->enabled() && !t->text.empty()) {
            // Font sizes are in canvas units: size 20 at a pixel scale of 1.5 is laid out 30
            // pixels high.
            float px = static_cast<float>(t->fontSize) * pixelScaleOf(obj);
            out.text(r, t->text, px, t->color, hAlign(t->alignment), vAlign(t->alignment), t->bold);
        }
    }
}

// The GUI list is written top-left down; the screen is bottom-left up.
void drawGui(UiDrawList& out, int screenH) {
    const float H = static_cast<float>(screenH);
    for (const GuiDrawItem& g : GUI::drawList()) {
        // Listed from the lower left counter-clockwise as seen on screen. In GUI space the lower
        // edge is yMax, because y grows downwards there.
        Vec2 corners[4] = {{g.rect.x, g.rect.yMax()},
                           {g.rect.xMax(), g.rect.yMax()},
                           {g.rect.xMax(), g.rect.y},
                           {g.rect.x, g.rect.y}};
        for (Vec2& c : corners) {
            // The matrix belongs to GUI space, so it must be applied before the flip; the other
            // way round, rotations would turn the wrong way and offsets would move against y.
            c = g.matrix.apply(c);
            c.y = H - c.y;
        }
        // The flipped rectangle starts at its lower edge: on a screen 600 high, y = 10 with height
        // 40 gives 600 - 50 = 550, and its top lies at 590, 10 below the screen's top.
        UiRect r{g.rect.x, H - g.rect.yMax(), g.rect.width, g.rect.height};
        switch (g.kind) {
            case GuiDrawItem::Kind::Texture:
                if (g.matrix.isIdentity())
                    out.image(r, PictureLibrary::get(g.texture), g.color);
                else
                    out.quad(corners, PictureLibrary::get(g.texture), g.color);
                break;
            case GuiDrawItem::Kind::Box:
                // The box has a fixed dark colour and takes only its alpha from the item, so it
                // fades together with its text, which uses the item's whole colour.
                out.sliced(r, PictureLibrary::get("gen:rounded"),
                           {0.1f, 0.1f, 0.12f, 0.75f * g.color.a}, 0.25f, 10);
                out.text(r, g.text, static_cast<float>(g.fontSize), g.color, TextAlign::Center,
                         TextVAlign::Middle);
                break;
            case GuiDrawItem::Kind::Label:
                out.text(r, g.text, static_cast<float>(g.fontSize), g.color, hAlign(g.alignment),
                         vAlign(g.alignment));
                break;
        }
    }
}

// Glyphs are laid out at this many pixels per line and scaled down into the world.
constexpr float kWorldTextPixels = 48;

}  // namespace

// Rebuilds the list from nothing on each call; glyphs are laid out anew for each active, enabled,
// non-empty text in the loaded scenes.
void gatherWorldText(std::vector<WorldText>& out) {
    out.clear();
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects()) {
            if (!o->activeInHierarchy()) continue;
            Text3D* t = o->getComponent<Text3D>();
            if (!t || !t->enabled() || t->text.empty()) continue;
            WorldText w;
            // The anchor point of the text sits at the object's origin.
            w.glyphs.text({-5000, -5000, 10000, 10000}, t->text, kWorldTextPixels, t->color,
                          hAlign(t->anchor), vAlign(t->anchor));
            if (w.glyphs.empty()) continue;
            float units = static_cast<float>(t->fontSize > 0 ? t->fontSize : 14) * t->characterSize;
            float k = units / kWorldTextPixels;
            // Seen looking along the forward axis (from behind the text) it reads left to right.
            w.model = o->transform().localToWorldMatrix() * Mat4::trs({}, Quat{}, {k, k, k});
            out.push_back(std::move(w));
        }
}

void gatherWorldSprites(std::vector<WorldSprite>& out, Vec3 cameraPosition) {
    out.clear();
    // Sprites are collected with their distance first, because the drawing order is known only
    // once those of all loaded scenes are in.
    std::vector<std::pair<float, WorldSprite>> found;
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects()) {
            if (!o->activeInHierarchy()) continue;
            // One object may carry several sprite renderers; each gives its own entry with the
            // same model matrix and distance.
            for (SpriteRenderer* r : o->getComponents<SpriteRenderer>()) {
                if (!r->enabled()) continue;
                Vec2 size = r->size();
                if (size.x <= 0 || size.y <= 0) continue;
                WorldSprite w;
                w.model = o->transform().localToWorldMatrix();
                w.texture = PictureLibrary::get(r->sprite.name());
                w.color = r->color;
                w.w = size.x;
                w.h = size.y;
                w.flipX = r->flipX;
                w.flipY = r->flipY;
                w.order = r->sortingOrder;
                found.push_back({distance(o->transform().position(), cameraPosition), w});
            }
        }
    // Lower sorting orders come first, and within one order the farther sprite, so nearer ones
    // blend over it. Order 0 at distances 5 and 9 and order 1 at 20 give 9, 5, 20. The stable sort
    // keeps equal sprites in scene order, so they do not swap places between frames.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.order != b.second.order ? a.second.order < b.second.order
                                                : a.first > b.first;
    });
    for (auto& f : found)
        out.push_back(f.second);
}

// A playing movie covers the screen in its background colour. A picture of the game (a
// packaged one, wide) fills the screen above the caption, keeping its shape; a small drawn one
// (the "gen:" ring) turns in the middle. The caption sits under it.
void drawMovie(UiDrawList& out, int w, int h) {
    if (!MoviePlayer::isPlaying()) return;
    const float sw = static_cast<float>(w), sh = static_cast<float>(h);
    out.rect({0, 0, sw, sh}, MoviePlayer::background());
    // Sizes are meant for 800x480 and follow the tighter side: 1600x960 gives 2, while 1600x480
    // stays at 1.
    const float unit = std::min(sw / 800.0f, sh / 480.0f);
    const float band = MoviePlayer::caption().empty() ? 0 : 56 * unit;
    const std::string& name = MoviePlayer::currentPicture();
    if (const TextureSource* tex = name.empty() ? nullptr : PictureLibrary::get(name)) {
        const float aspect = tex->height > 0 ? static_cast<float>(tex->width) / tex->height : 1;
        // The texture's own width decides between the two looks, not its name: from 256 pixels up
        // it is fitted to the screen, below that it spins.
        if (tex->width >= 256) {
            float pw = sw, ph = pw / aspect;
            // Fitted to the width first, and to the height only if that is too tall. At 800x480
            // with a caption the room is 480 - 56 = 424: a 2:1 picture becomes 800x400, a square
            // one 424x424.
            if (ph > sh - band) {
                ph = sh - band;
                pw = ph * aspect;
            }
            out.image({(sw - pw) * 0.5f, band + (sh - band - ph) * 0.5f, pw, ph}, tex, {});
        } else {
            const float half = 48 * unit;
            // A positive angle turns counter-clockwise while y points up, hence the minus sign.
            const float a = -MoviePlayer::currentSpinDegrees() * kDeg2Rad;  // clockwise
            const float c = std::cos(a), s = std::sin(a);
            // The middle of the room above the caption: at 800x480 with a band of 56 it lies at y
            // = 240 + 28 = 268.
            const Vec2 mid{sw * 0.5f, sh * 0.5f + band * 0.5f};
            const Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
            Vec2 corners[4];
            for (int i = 0; i < 4; ++i)
                corners[i] = {mid.x + local[i].x * c - local[i].y * s,
                              mid.y + local[i].x * s + local[i].y * c};
            out.quad(corners, tex, {});
        }
    }
    if (band > 0)
        out.text({0, 0, sw, band}, MoviePlayer::caption(), 24 * unit, {1, 1, 1, 0.9f},
                 TextAlign::Center, TextVAlign::Middle, true);
}

// The order of the calls is the stacking order. The focus frame goes in before the GUI list and
// the movie, so both can cover it, and the frame statistics come last to stay visible over a
// movie.
void gatherOverlay(UiDrawList& out, int w, int h) {
    out.clear();
    drawCanvases(out);
    // The pad's focus: a yellow frame round the focused widget, over the canvases.
    if (Rect f; UiFocus::frame(f))
        out.frame(toUi(Rect{f.x - 5, f.y - 5, f.width + 10, f.height + 10}), 5,
                  {1.0f, 0.76f, 0.12f, 1});
    drawGui(out, h);
    drawMovie(out, w, h);
    FrameStats::draw(out, w, h);
}

}  // namespace dig
