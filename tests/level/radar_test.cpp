// The radar's corner, where world points land on it and what it draws in which turn; and the
// fitting of pictures laid out for one screen to another.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/MultiResObject.h"
#include "level/RadarSystem.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/gui.h"
#include "platform/ui/sprite_renderer.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class Radar : public WorldTest {
  protected:
    RadarSystem* radar(AlignmentRadar a, float size, Vec2 offset, GameObject* player = nullptr) {
        GameObject* o = createObject("Radar");
        auto* r = o->addComponent<RadarSystem>();
        r->PositionAlignment = a;
        r->Size = size;
        r->PositionOffset = offset;
        r->Player = player;
        r->Navtexture = {Texture::named("gen:blip")};
        return r;
    }
    // The drawn corner of the item's rectangle centre, through its matrix.
    static Vec2 drawnCentre(const GuiDrawItem& it) { return it.matrix.apply(it.rect.center()); }
};

TEST_F(Radar, TheCornerFollowsTheAlignmentOnTheRealScreen) {
    struct Case {
        int w, h;
        AlignmentRadar a;
        Vec2 offset;  // design pixels
        float size;   // on the screen
        Vec2 corner;
    } cases[] = {
        {800, 480, AlignmentRadar::None, {5, 6}, 100, {5, 6}},
        {800, 480, AlignmentRadar::LeftTop, {0, 0}, 100, {0, 0}},
        {800, 480, AlignmentRadar::RightTop, {-10, 60}, 100, {690, 60}},
        {800, 480, AlignmentRadar::LeftBot, {0, 0}, 100, {0, 380}},
        {800, 480, AlignmentRadar::RightBot, {0, 0}, 100, {700, 380}},
        {800, 480, AlignmentRadar::MiddleTop, {0, 0}, 100, {350, 100}},
        {800, 480, AlignmentRadar::MiddleBot, {0, 0}, 100, {350, 380}},
        // A wider screen: the size and offset grow with it and the corner stays on the screen.
        {1280, 720, AlignmentRadar::RightTop, {-10, 60}, 160, {1104, 90}},
        {1560, 720, AlignmentRadar::RightBot, {0, 0}, 195, {1365, 525}},
        {1024, 768, AlignmentRadar::MiddleTop, {0, 0}, 128, {448, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " " << static_cast<int>(c.a));
        World::get().unloadAll();
        Screen::setSize(c.w, c.h);
        RadarSystem* r = radar(c.a, 100, c.offset);
        frames(1);
        EXPECT_NEAR(r->Size, c.size, 1e-3f);
        EXPECT_NEAR(r->inposition.x, c.corner.x, 1e-3f);
        EXPECT_NEAR(r->inposition.y, c.corner.y, 1e-3f);
        EXPECT_EQ(r->Player.get(), &r->gameObject()) << "its own object without a player";
        EXPECT_EQ(r->ringGUIWidth, 16);
    }
}

TEST_F(Radar, WorldPointsLandAroundThePlayerWithZUpwards) {
    Screen::setSize(800, 480);
    GameObject* player = createObject("Player");
    player->transform().setPosition({100, 0, 50});
    RadarSystem* r = radar(AlignmentRadar::LeftTop, 100, {0, 0}, player);
    r->Scale = 2;
    frames(1);
    struct Case {
        Vec3 world;
        Vec2 onRadar;
    } cases[] = {{{100, 9, 50}, {50, 50}},
                 {{120, 0, 50}, {60, 50}},
                 {{100, 0, 70}, {50, 40}},
                 {{80, 0, 30}, {40, 60}}};
    for (const Case& c : cases) {
        Vec2 p = r->radarPosition(c.world);
        EXPECT_NEAR(p.x, c.onRadar.x, 1e-4f);
        EXPECT_NEAR(p.y, c.onRadar.y, 1e-4f);
    }
}

// With the map turning, the blips turn and the compass stays upright; without, the other way.
TEST_F(Radar, BlipsInRangeAndTheCompassTurnAsTheMapRotationSays) {
    Screen::setSize(800, 480);
    for (bool mapRotation : {false, true}) {
        SCOPED_TRACE(mapRotation);
        World::get().unloadAll();
        GameObject* player = createObject("Player");
        player->transform().setEulerAngles({0, 90, 0});
        for (auto [name, x, z, shown] :
             {std::tuple{"Near", 0.0f, 20.0f, true}, std::tuple{"Far", 0.0f, 60.0f, true},
              std::tuple{"Hidden", 10.0f, 0.0f, false}}) {
            GameObject* t = createObject(name);
            t->tag = "Finish";
            t->transform().setPosition({x, 0, z});
            t->setActive(shown);
        }
        RadarSystem* r = radar(AlignmentRadar::LeftTop, 100, {0, 0}, player);
        r->EnemyTag = {"Finish"};
        r->Distance = 50;
        r->Alpha = 0.4f;
        r->ColorMult = Color{1, 0.5f, 0, 1};
        r->NavBG = Texture::named("gen:radar");
        r->NavCompass = Texture::named("gen:compass");
        r->MapRotation = mapRotation;
        frames(1);
        const auto& items = GUI::drawList();
        ASSERT_EQ(items.size(), 3u) << "one blip (Far is out of range, Hidden is hidden), the "
                                       "background, the compass";
        EXPECT_EQ(items[0].texture, "gen:blip");
        EXPECT_EQ(items[1].texture, "gen:radar");
        EXPECT_EQ(items[2].texture, "gen:compass");
        EXPECT_NEAR(items[0].rect.width, 16, 1e-4f);
        EXPECT_NEAR(items[0].color.a, 0.4f, 1e-4f);
        EXPECT_NEAR(items[0].color.g, 0.5f, 1e-4f);
        // The blip 20 m north sits 20 px above the centre; turned by -90 (the player faces
        // east, so north is on the left) when the map turns.
        const Vec2 blip = drawnCentre(items[0]);
        const Vec2 expected = mapRotation ? Vec2{30, 50} : Vec2{50, 30};
        EXPECT_NEAR(blip.x, expected.x, 1e-3f);
        EXPECT_NEAR(blip.y, expected.y, 1e-3f);
        // The compass: turned by the heading only when the map does not turn.
        EXPECT_NEAR(items[2].matrix.a, mapRotation ? 1 : 0, 1e-5f);  // upright or a quarter turn
        EXPECT_NEAR(items[2].matrix.b, mapRotation ? 0 : 1, 1e-5f);
        EXPECT_TRUE(GUI::matrix().isIdentity()) << "the GUI is left as the radar found it";
    }
}

// A radar with a shown part to look at (an enemy's "Alive" parts) leaves out the tagged objects
// whose part is hidden or missing, and a blip goes the frame after its part does.
TEST_F(Radar, WithAShownChildOnlyObjectsWhosePartIsShownHaveBlips) {
    Screen::setSize(800, 480);
    struct Case {
        const char* name;
        const char* part;  // the child under the object ("" for none)
        bool partShown;
        bool objectShown;
        bool blipWithPart;     // with ShownChild "Turret/Alive"
        bool blipWithoutPart;  // with ShownChild empty
    } cases[] = {
        {"Live", "Turret/Alive", true, true, true, true},
        {"Wreck", "Turret/Alive", false, true, false, true},
        {"Bare", "", false, true, false, true},
        {"OtherChild", "Turret/Wreck", true, true, false, true},
        {"HiddenWhole", "Turret/Alive", true, false, false, false},
    };
    for (bool withPart : {true, false}) {
        SCOPED_TRACE(withPart);
        World::get().unloadAll();
        GameObject* player = createObject("Player");
        float x = -20;
        for (const Case& c : cases) {
            GameObject* o = createObject(c.name);
            o->tag = "Enemy";
            o->transform().setPosition({x += 8, 0, 10});
            if (*c.part) {
                const std::string path = c.part;
                GameObject* mid = createObject("Turret");
                mid->transform().setParent(&o->transform());
                GameObject* leaf = createObject(path.substr(path.find('/') + 1));
                leaf->transform().setParent(&mid->transform());
                leaf->setActive(c.partShown);
            }
            o->setActive(c.objectShown);
        }
        RadarSystem* r = radar(AlignmentRadar::LeftTop, 100, {0, 0}, player);
        r->EnemyTag = {"Enemy"};
        if (withPart) r->ShownChild = "Turret/Alive";
        frames(1);
        std::vector<std::string> want, got;
        for (const Case& c : cases)
            if (withPart ? c.blipWithPart : c.blipWithoutPart) want.push_back(c.name);
        for (GameObject* o : r->blipObjects())
            got.push_back(o->name);
        EXPECT_EQ(got, want);
        EXPECT_EQ(r->blipCount, static_cast<int>(want.size()));
        EXPECT_EQ(GUI::drawList().size(), want.size()) << "one drawn blip per object";
    }
    // The live one is destroyed: its part goes, and so does its blip, in the next GUI pass.
    GameObject* live = GameObject::find("Live");
    ASSERT_NE(live, nullptr);
    RadarSystem* r = GameObject::find("Radar")->getComponent<RadarSystem>();
    r->ShownChild = "Turret/Alive";
    frames(1);
    EXPECT_EQ(r->blipCount, 1);
    live->transform().find("Turret/Alive")->gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(r->blipCount, 0);
    EXPECT_TRUE(r->blipObjects().empty());
}

// With edge blips, what lies beyond the range is drawn on its rim, in its direction; without,
// it is left out. What lies inside is where it always is.
TEST_F(Radar, EdgeBlipsPutFarObjectsOnTheRimOfTheRange) {
    Screen::setSize(800, 480);
    struct Case {
        const char* name;
        Vec3 world;
        Vec2 onRadar;  // the centre is (50, 50); the range is 45 px
        bool inRange;
    } cases[] = {
        {"Near", {0, 0, 20}, {50, 30}, true},
        {"FarEast", {100, 0, 0}, {95, 50}, false},
        {"FarSouthWest", {-60, 0, -80}, {23, 86}, false},
        {"OnTheRim", {0, 0, -45}, {50, 95}, true},
    };
    for (bool edge : {false, true}) {
        SCOPED_TRACE(edge);
        World::get().unloadAll();
        GameObject* player = createObject("Player");
        for (const Case& c : cases) {
            GameObject* o = createObject(c.name);
            o->tag = "destination";
            o->transform().setPosition(c.world);
        }
        RadarSystem* r = radar(AlignmentRadar::LeftTop, 100, {0, 0}, player);
        r->EnemyTag = {"destination"};
        r->Distance = 45;
        r->EdgeBlips = edge;
        frames(1);
        std::vector<std::string> want, got;
        for (const Case& c : cases)
            if (edge || c.inRange) want.push_back(c.name);
        for (GameObject* o : r->blipObjects())
            got.push_back(o->name);
        EXPECT_EQ(got, want);
        const auto& items = GUI::drawList();
        ASSERT_EQ(items.size(), want.size());
        size_t k = 0;
        for (const Case& c : cases) {
            if (!edge && !c.inRange) continue;
            SCOPED_TRACE(c.name);
            const Vec2 at = drawnCentre(items[k++]);
            EXPECT_NEAR(at.x, c.onRadar.x, 1e-3f);
            EXPECT_NEAR(at.y, c.onRadar.y, 1e-3f);
        }
    }
}

// Objects tagged after the radar looked them up get their blip within ten frames; one that goes
// loses it in the next frame (a destroyed enemy's blip must not linger).
TEST_F(Radar, ATaggedObjectMadeLaterShowsSoonAndOneDestroyedGoesNext) {
    Screen::setSize(800, 480);
    GameObject* player = createObject("Player");
    GameObject* first = createObject("First");
    first->tag = "Enemy";
    first->transform().setPosition({0, 0, 10});
    RadarSystem* r = radar(AlignmentRadar::LeftTop, 100, {0, 0}, player);
    r->EnemyTag = {"Enemy"};
    frames(1);
    EXPECT_EQ(r->blipCount, 1);
    GameObject* later = createObject("Later");
    later->tag = "Enemy";
    later->transform().setPosition({10, 0, 0});
    frames(10);
    EXPECT_EQ(r->blipCount, 2) << "the new one has its blip";
    destroy(first);  // freed at the end of this frame
    frames(2);
    EXPECT_EQ(r->blipCount, 1) << "the destroyed one has none";
    later->tag = "Untagged";
    frames(1);
    EXPECT_EQ(r->blipCount, 0) << "nor one no longer tagged";
}

TEST_F(Radar, AHiddenRadarDrawsNothing) {
    RadarSystem* r = radar(AlignmentRadar::LeftTop, 100, {0, 0});
    r->NavCompass = Texture::named("gen:compass");
    r->Show = false;
    frames(1);
    EXPECT_TRUE(GUI::drawList().empty());
}

class ScreenFitting : public WorldTest {};

TEST_F(ScreenFitting, PicturesLaidOutForOneScreenStretchWithTheAspect) {
    struct Case {
        int w, h;
        float k;  // the screen's aspect over the design's (800x480)
    } cases[] = {{1280, 720, (16.0f / 9) / (5.0f / 3)},
                 {1560, 720, (19.5f / 9) / (5.0f / 3)},
                 {1024, 768, (4.0f / 3) / (5.0f / 3)},
                 {800, 480, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        for (bool keepAspect : {false, true}) {
            World::get().unloadAll();
            Screen::setSize(c.w, c.h);
            GameObject* o = createObject("Sign");
            o->transform().setLocalScale({2, 3, 4});
            o->transform().setLocalPosition({5, 6, 7});
            auto* m = o->addComponent<MultiResObject>();
            m->MultiresScale = true;
            m->MultiresPosition = true;
            m->maintainAspectRation = keepAspect;
            frames(1);
            const Vec3 s = o->transform().localScale(), p = o->transform().localPosition();
            EXPECT_NEAR(s.x, 2 * c.k, 1e-4f);
            EXPECT_NEAR(s.y, keepAspect ? 3 * c.k : 3, 1e-4f);
            EXPECT_NEAR(s.z, 4, 1e-5f);
            EXPECT_NEAR(p.x, 5 * c.k, 1e-4f);
            EXPECT_NEAR(p.y, 6, 1e-5f);
        }
    }
}

TEST_F(ScreenFitting, ABackgroundSpriteCoversTheOrthographicView) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1560, 720}}) {
        World::get().unloadAll();
        Screen::setSize(w, h);
        GameObject* camObj = createObject("Cam");
        camObj->tag = "MainCamera";
        auto* cam = camObj->addComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        GameObject* bg = createObject("Backdrop");
        bg->transform().setLocalScale({9, 9, 9});
        auto* sprite = bg->addComponent<SpriteRenderer>();
        sprite->sprite = Texture::named("gen:gradient");  // 64 px: 0.64 units at 100 a unit
        auto* m = bg->addComponent<MultiResObject>();
        m->isBackground = true;
        m->MultiresScale = true;  // not used for a background
        frames(1);
        const Vec3 s = bg->transform().localScale();
        EXPECT_NEAR(s.x * 0.64f, 10.0f * static_cast<float>(w) / static_cast<float>(h), 1e-3f);
        EXPECT_NEAR(s.y * 0.64f, 10.0f, 1e-3f);
        EXPECT_NEAR(s.z, 1, 1e-5f);
    }
}

}  // namespace
}  // namespace dig::test
