/*
 * Places a square radar on the screen and draws blips for tagged objects round a centre object.
 * `start` must run first: it converts the design sizes to screen pixels and fixes the corner that
 * all later position arithmetic builds on. In each GUI pass `onGUI` asks `blipObjects` what to
 * show and `blipPosition` where, which in turn uses `radarPosition`. The tag lookup is cached
 * between calls, while visibility and range are tested on every call.
 */
#include "level/RadarSystem.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/gui.h"

namespace dig {

namespace {
constexpr float kDesignW = 800, kDesignH = 480;
}

Vec2 RadarSystem::corner(AlignmentRadar a, float size, Vec2 offset, int w, int h, Vec2 keep) {
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // Integer division: a width of 801 gives 400, so the middle falls on a whole pixel before the
    // size is taken off.
    const float halfW = static_cast<float>(w / 2);
    switch (a) {
        case AlignmentRadar::None:
        case AlignmentRadar::LeftTop:
            return offset;
        case AlignmentRadar::RightTop:
            return Vec2{W - size, 0} + offset;
        case AlignmentRadar::LeftBot:
            return Vec2{0, H - size} + offset;
        case AlignmentRadar::RightBot:
            return Vec2{W - size, H - size} + offset;
        case AlignmentRadar::MiddleTop:
            return Vec2{halfW - size / 2, size} + offset;
        case AlignmentRadar::MiddleBot:
            return Vec2{halfW - size / 2, H - size} + offset;
    }
    // A position written in the scene for the 800x480 screen.
    return {keep.x * W / kDesignW, keep.y * H / kDesignH};
}

void RadarSystem::start() {
    if (!Navtexture.empty()) {
        ringGUIWidth = static_cast<float>(Navtexture[0].width());
        ringGUIHeight = static_cast<float>(Navtexture[0].height());
    } else {
        Log::error("RadarSystem: no blip picture (Navtexture entry 0)");
    }
    const int W = Screen::width(), H = Screen::height();
    // Scaled by width alone so that the radar stays square: on a 1600 wide screen 400 becomes 800.
    // The offset scales per axis. Both are overwritten in place, so a second run would scale them
    // again.
    Size = Size * static_cast<float>(W) / kDesignW;
    PositionOffset = {PositionOffset.x * static_cast<float>(W) / kDesignW,
                      PositionOffset.y * static_cast<float>(H) / kDesignH};
    if (!Player) Player = &gameObject();
    // `Scale` divides in `radarPosition`, so zero or a negative value is replaced before any
    // drawing.
    if (Scale <= 0) Scale = 1;
    // The corner is in screen pixels already: it is not scaled a second time, which would push
    // a right or bottom radar off any screen wider than the design.
    inposition = corner(PositionAlignment, Size, PositionOffset, W, H, inposition);
    placed_ = true;
}

std::vector<GameObject*> RadarSystem::blipObjects() const {
    std::vector<GameObject*> out;
    GameObject* pl = Player.get();
    if (!pl) return out;
    const long frame = Time::frameCount();
    // The cached list is rebuilt on first use, when the frame counter has gone back, after ten
    // frames, or at once when `EnemyTag` has been changed.
    if (taggedFrame_ < 0 || frame < taggedFrame_ || frame - taggedFrame_ >= 10 ||
        taggedWith_ != EnemyTag) {
        tagged_.clear();
        // Tags form the outer loop, so the result is grouped in the order of `EnemyTag`, and a tag
        // listed twice would give its objects two blips. Hidden objects are kept too, because they
        // may be shown before the next lookup.
        for (const std::string& tag : EnemyTag)
            for (Scene* sc : World::get().loadedScenes())
                for (auto& o : sc->objects())
                    if (o->tag == tag && !o->isDestroyed()) tagged_.emplace_back(o.get());
        taggedWith_ = EnemyTag;
        taggedFrame_ = frame;
    }
    const Vec3 c = pl->transform().position();
    for (const Ref<GameObject>& ref : tagged_) {
        GameObject* o = ref.get();
        if (!o || o->isDestroyed() || !o->activeInHierarchy()) continue;
        // The tag is checked again because it may have changed since the lookup.
        if (std::find(EnemyTag.begin(), EnemyTag.end(), o->tag) == EnemyTag.end()) continue;
        // The reach in world units is `Distance` times `Scale`: 100 at a scale of 2 covers 200
        // units, which is 100 pixels on the radar. Height counts in the distance.
        if (!EdgeBlips && distance(o->transform().position(), c) > Distance * Scale) continue;
        if (!ShownChild.empty()) {
            // A tagged object without that child has nothing to show either.
            const Transform* part = o->transform().find(ShownChild);
            if (!part || !part->gameObject().activeInHierarchy()) continue;
        }
        out.push_back(o);
    }
    return out;
}

Vec2 RadarSystem::radarPosition(Vec3 p) const {
    GameObject* pl = Player.get();
    if (!pl) return {0, 0};
    const Vec3 c = pl->transform().position();
    // Half the square's side in world units, so the centre object lands in the middle. With `Size`
    // 400, `Scale` 2 and the corner at (0, 0), half is 400, and a point 100 along x and 50 along z
    // from the centre falls at (250, 175). The z term is subtracted because GUI y runs downwards.
    const float half = Size * Scale * 0.5f;
    return {inposition.x + ((p.x - c.x) + half) / Scale,
            inposition.y + (half - (p.z - c.z)) / Scale};
}

Vec2 RadarSystem::blipPosition(Vec3 p) const {
    GameObject* pl = Player.get();
    if (!pl) return {0, 0};
    const Vec3 c = pl->transform().position();
    const float range = Distance * Scale, d = distance(p, c);
    // Shortens the offset but keeps its direction: with a range of 100, a point 300 away is moved
    // to a third of its offset. Height is shortened along with the rest, so a point far above the
    // centre is drawn inside the rim.
    if (d > range && d > 0) p = c + (p - c) * (range / d);
    return radarPosition(p);
}

void RadarSystem::onGUI() {
    // Cleared before the `Show` test, so that a radar switched off reports no blips.
    blipCount = 0;
    if (!Show) return;
    GameObject* pl = Player.get();
    const GuiMatrix before = GUI::matrix();
    const Color colourBefore = GUI::color();
    // The opacity comes from `Alpha`; the alpha of `ColorMult` is not used.
    GUI::setColor(Color{ColorMult.r, ColorMult.g, ColorMult.b, Alpha});
    const Vec2 centre = inposition + Vec2{Size / 2, Size / 2};
    const float heading = pl ? pl->transform().eulerAngles().y : 0.0f;
    if (MapRotation) GUIUtility::rotateAroundPivot(-heading, centre);
    if (pl && !Navtexture.empty() && Navtexture[0]) {
        // Blips shrink as the map covers more ground: full size at a scale of 1, a quarter at 4.
        // Any scale below 1 draws them at half size.
        const float d = Scale < 1 ? 2.0f : Scale;
        const float bw = ringGUIWidth / d, bh = ringGUIHeight / d;
        for (GameObject* o : blipObjects()) {
            const Vec2 at = blipPosition(o->transform().position());
            GUI::drawTexture(Rect{at.x - bw / 2, at.y - bh / 2, bw, bh}, Navtexture[0]);
            ++blipCount;
        }
    }
    // Drawn after the blips, so the background lies over them, and it turns with them under
    // `MapRotation`.
    if (NavBG) GUI::drawTexture(Rect{inposition.x, inposition.y, Size, Size}, NavBG);
    // With `MapRotation` this cancels the earlier turn and leaves the compass upright. Without it,
    // the compass alone turns by the heading.
    GUIUtility::rotateAroundPivot(heading, centre);
    if (NavCompass) {
        const float w = static_cast<float>(NavCompass.width());
        const float h = static_cast<float>(NavCompass.height());
        GUI::drawTexture(Rect{centre.x - w / 2, centre.y - h / 2, w, h}, NavCompass);
    }
    // What comes after the radar in the pass is drawn as it would be without it.
    GUI::setMatrix(before);
    GUI::setColor(colourBefore);
}

// A disabled radar gets no further GUI pass to clear the count, so it is cleared here.
void RadarSystem::onDisable() {
    blipCount = 0;
}

void RadarSystem::describe(TypeBuilder<RadarSystem>& t) {
    t.field("inposition", &RadarSystem::inposition)
        .field("Size", &RadarSystem::Size)
        .field("Distance", &RadarSystem::Distance)
        .field("Alpha", &RadarSystem::Alpha)
        .field("Navtexture", &RadarSystem::Navtexture)
        .field("EnemyTag", &RadarSystem::EnemyTag)
        .field("NavCompass", &RadarSystem::NavCompass)
        .field("NavBG", &RadarSystem::NavBG)
        .field("PositionOffset", &RadarSystem::PositionOffset)
        .field("Scale", &RadarSystem::Scale)
        .field("PositionAlignment", &RadarSystem::PositionAlignment)
        .field("MapRotation", &RadarSystem::MapRotation)
        .field("Player", &RadarSystem::Player)
        .field("Show", &RadarSystem::Show)
        .field("ColorMult", &RadarSystem::ColorMult)
        .field("ringGUIWidth", &RadarSystem::ringGUIWidth)
        .field("ringGUIHeight", &RadarSystem::ringGUIHeight)
        .field("ShownChild", &RadarSystem::ShownChild)
        .field("EdgeBlips", &RadarSystem::EdgeBlips)
        .field("blipCount", &RadarSystem::blipCount);
}

}  // namespace dig
