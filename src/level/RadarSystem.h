// A radar drawn over the screen in every GUI pass: the background square, a blip for every
// active object of the listed tags within range, and the compass in the middle, round the
// `Player` object. Sizes are given for an 800x480 screen and scaled to the real one on start.
// Positions on the radar: world x to the right, world z upwards, `Scale` world units a pixel.
// With `ShownChild` set, a tagged object has a blip only while its child of that path is shown
// (an enemy's "Alive" parts: a destroyed enemy's wreck stays tagged but drops off the radar).
// With `EdgeBlips`, an object beyond the range is drawn on the range's rim, in its direction
// (where to drive for a destination that is still far off).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/ui/texture.h"

namespace dig {

enum class AlignmentRadar {
    None = 0,
    LeftTop = 1,
    RightTop = 2,
    LeftBot = 3,
    RightBot = 4,
    MiddleTop = 5,
    MiddleBot = 6
};

class RadarSystem : public Component {
  public:
    Vec2 inposition{0, 0};  // top-left corner on screen, GUI pixels (worked out on start)
    float Size = 400;       // side of the square, design pixels (screen pixels after start)
    float Distance = 100;   // range, world units
    float Alpha = 0.5f;
    std::vector<Texture> Navtexture;  // entry 0: the blip
    std::vector<std::string> EnemyTag;
    Texture NavCompass;
    Texture NavBG;
    Vec2 PositionOffset{0, 0};  // design pixels (screen pixels after start)
    float Scale = 1;            // world units per radar pixel
    AlignmentRadar PositionAlignment = AlignmentRadar::None;
    bool MapRotation = false;  // turn the blips with the player's heading, the compass upright
    Ref<GameObject> Player;    // the centre; the radar's own object when empty
    bool Show = true;
    Color ColorMult{1, 1, 1, 1};
    float ringGUIWidth = 0, ringGUIHeight = 0;  // the blip picture's size (taken on start)
    std::string ShownChild;  // optional: the child (a path) that must be shown for a blip
    bool EdgeBlips = false;  // objects out of range on the rim instead of left out
    int blipCount = 0;       // read-only: the blips drawn in the last GUI pass (0 hidden)

    void start() override;
    void onGUI() override;
    void onDisable() override;  // a hidden radar shows no blips

    // The objects that get a blip now: shown, tagged with one of `EnemyTag` (in its order),
    // within range of the player (or anywhere, with `EdgeBlips`), and with `ShownChild` shown
    // when it is set. None without a player. The tagged objects are looked up in the scene
    // every tenth frame (a walk over every object), so one newly made or newly tagged shows
    // within a fifth of a second; shown, hidden, moved or gone shows at once.
    std::vector<GameObject*> blipObjects() const;
    // Where an object's blip is drawn (GUI pixels): its radar position, pulled in to the rim
    // of the range when it lies beyond it; (0, 0) without a player.
    Vec2 blipPosition(Vec3 world) const;
    // Where a world point falls on the radar (GUI pixels); (0, 0) without a player.
    Vec2 radarPosition(Vec3 world) const;
    // The corner for an alignment on a W x H screen, from the (already scaled) size and offset.
    static Vec2 corner(AlignmentRadar a, float size, Vec2 offset, int w, int h, Vec2 keep);

    bool placed() const { return placed_; }  // the square is worked out (after start)

    static void describe(TypeBuilder<RadarSystem>& t);

  private:
    bool placed_ = false;
    // The objects tagged with `EnemyTag`, shown or not, as last looked up.
    mutable std::vector<Ref<GameObject>> tagged_;
    mutable std::vector<std::string> taggedWith_;
    mutable long taggedFrame_ = -1;
};

}  // namespace dig
