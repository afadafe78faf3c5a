// Gathering a picture from the scene: what is drawn, in which list and order, through which
// cameras; and the overlay's fills and button looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/particle_system.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/light.h"
#include "platform/render/overlay_sources.h"
#include "platform/render/render_frame.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_router.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

// Builds small scenes from JSON text, runs a frame and checks what collectRenderFrame() makes of
// them: draw lists for each camera, shadow casters, particles, texts, sprites, debug lines and
// overlay vertices. A RenderFrame is a snapshot, so a test that changes something gathers again
// before it looks. Cameras without a rotation look along +z, and y on the screen grows upwards.
// Screen size, player settings, frame statistics and debug lines live outside the scene, so the
// tests that depend on them set them. Two tests exercise UiDrawList directly and need no world.
class RenderFrameTest : public test::WorldTest {
  protected:
    // Takes a comma-separated list of JSON objects without the brackets. It returns void because
    // ASSERT_TRUE leaves the function it stands in with a plain return. The scene file has the
    // same name each time, so a second call in one test overwrites the first scene's text.
    void load(const std::string& objects) {
        writeContent("scenes/t.json", "{\"objects\": [" + objects + "]}");
        ASSERT_TRUE(World::get().loadNow("t"));
        frames(1);
    }
    // Keeps the order of the list, so comparing the result checks the drawing order as well as
    // what was picked.
    static std::vector<std::string> names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (const DrawItem& d : items)
            out.push_back(d.object->name);
        return out;
    }
};

// It stands 10 m in front of the origin, so an object's distance is its z plus 10. At z = 0 the 60
// degree view reaches 10 x tan 30, about 5.8 m, up and down. No depth is given, and the tests
// expect 0 for it.
const char* kCamera =
    R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "fieldOfView": 60}]})";
// A sun straight overhead.
const char* kSun = R"({"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light"}]})";

// The box always lies at y = 0. The text in extra is spliced in behind the renderer's last field,
// so it must begin with a comma. A fourth number in color is the alpha, and one below 1 moves the
// box to the see-through list.
std::string box(const std::string& name, float x, float z, const std::string& extra = "",
                const std::string& color = "[1, 1, 1]") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) +
           R"(], "components": [{"type": "MeshRenderer", "mesh": "box", "color": )" + color +
           extra + "}]}";
}

// Off, HiddenParent and Hidden cover three ways of not being shown: a disabled renderer, an
// inactive parent and an inactive object. B is loaded before A, so sorting by name would give a
// different list.
TEST_F(RenderFrameTest, OnlyShownObjectsWithEnabledRenderersAreDrawnInSceneOrder) {
    load(
        std::string(kCamera) + "," + box("B", 1, 0) + "," + box("A", -1, 0) + "," +
        box("Off", 0, 0, R"(, "enabled": false)") + "," +
        R"({"name": "HiddenParent", "active": false, "children": [)" + box("Child", 0, 0) + "]}," +
        R"({"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer", "mesh": "box"}]},)" +
        box("Unnamed", 0, 0, R"(, "mesh": "")"));
    RenderFrame f = collectRenderFrame();
    ASSERT_EQ(f.views.size(), 1u);
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(f.views[0].transparent.empty());

    // Showing the parent brings its child in; hiding B takes it out.
    GameObject::find("B")->setActive(false);
    // The parent is inactive at this point, so it is looked up by path with true as the second
    // argument instead of through GameObject::find.
    Scene* s = World::get().activeScene();
    s->findByPath("HiddenParent", true)->setActive(true);
    f = collectRenderFrame();
    // Child takes its place in scene order after A. Hidden, its parent's neighbour, is still
    // inactive and stays out.
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"A", "Child"}));
}

TEST_F(RenderFrameTest, SeeThroughMeshesComeAfterTheOpaqueOnesFarthestFirstAndCastNoShadow) {
    // Distances from the camera are 8 for Near, 10 for Solid, 30 for Far and 15 for Mid. The boxes
    // are loaded in an order that is neither the expected one nor its reverse, so only sorting can
    // produce Far, Mid, Near.
    load(std::string(kCamera) + "," + kSun + "," + box("Near", 0, -2, "", "[0, 1, 0, 0.5]") + "," +
         box("Solid", 0, 0) + "," + box("Far", 0, 20, "", "[0, 1, 0, 0.4]") + "," +
         box("Mid", 0, 5, "", "[1, 0, 0, 0.9]"));
    RenderFrame f = collectRenderFrame();
    ASSERT_EQ(f.views.size(), 1u);
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"Solid"}));
    EXPECT_EQ(names(f.views[0].transparent), (std::vector<std::string>{"Far", "Mid", "Near"}));
    EXPECT_EQ(names(f.casters), (std::vector<std::string>{"Solid"}));
}

TEST_F(RenderFrameTest, CamerasDrawInIncreasingDepthAndSeeOnlyWhatIsInFront) {
    // The camera with the greatest depth comes first in the file, so file order cannot pass for
    // depth order. Behind is 20 m at the camera's back, and FarLeft is 200 m to the side where the
    // view is only a few metres wide.
    load(
        R"({"name": "Overlay", "components": [{"type": "Camera", "depth": 5, "clearDepthOnly": true}]},)"
        R"({"name": "Off", "components": [{"type": "Camera", "depth": 1, "enabled": false}]},)" +
        std::string(kCamera) + "," + box("InFront", 0, 0) + "," + box("Behind", 0, -30) + "," +
        box("FarLeft", -200, 0));
    RenderFrame f = collectRenderFrame();
    // The disabled camera gets no view at all, so the two left are depth 0 and depth 5.
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_EQ(f.views[0].depth, 0);
    EXPECT_FALSE(f.views[0].clearDepthOnly);
    EXPECT_EQ(f.views[1].depth, 5);
    EXPECT_TRUE(f.views[1].clearDepthOnly);
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"InFront"}));
}

// A camera with a smallest size leaves out what is smaller; the main view still draws it all.
TEST_F(RenderFrameTest, ACameraLeavesOutWhatIsSmallerThanItsSmallestDrawn) {
    load(std::string(kCamera) + "," +
         R"({"name": "Map", "position": [0, 30, 0], "rotation": [90, 0, 0], "components": [)"
         R"({"type": "Camera", "orthographic": true, "orthographicSize": 20, "depth": 5,)"
         R"( "clearDepthOnly": true, "smallestDrawn": 3}]},)" +
         box("Cone", 1, 0) + "," +
         R"({"name": "Shed", "position": [-2, 0, 0], "scale": [5, 5, 5], "components": [)"
         R"({"type": "MeshRenderer", "mesh": "box"}]})");
    RenderFrame f = collectRenderFrame();
    ASSERT_EQ(f.views.size(), 2u);
    // Both boxes lie in both views, so only the size limit can remove the cone from the second.
    // The limit of 3 separates them by radius (0.87 and 4.33) as well as by diameter (1.73 and
    // 8.66).
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"Cone", "Shed"}));
    EXPECT_EQ(names(f.views[1].opaque), (std::vector<std::string>{"Shed"}))
        << "the unit box's bounding sphere is 0.87 m, the shed's 4.3 m";
}

TEST_F(RenderFrameTest, ACameraThatClearsThePictureHidesTheCamerasBeforeIt) {
    // "Under" looks at a place 500 m away; "Over" draws the whole picture after it, and the
    // overlay camera after that keeps Over's picture.
    load(
        R"({"name": "Under", "position": [500, 0, -10], "components": [{"type": "Camera", "depth": 0}]},)"
        R"({"name": "Over", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "depth": 1}]},)"
        R"({"name": "Hud", "components": [{"type": "Camera", "depth": 2, "clearDepthOnly": true}]},)" +
        std::string(kSun) + "," + box("Here", 0, 0) + "," + box("There", 500, 0));
    RenderFrame f = collectRenderFrame();
    // Under gets no view, since Over clears what it would have drawn. Over therefore moves up to
    // index 0, and Hud, which clears depth only, follows it.
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_EQ(f.views[0].depth, 1);
    EXPECT_EQ(f.views[1].depth, 2);
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"Here"}));
    // The shadow map is fitted to the view that is seen, not to the hidden one.
    ASSERT_TRUE(f.shadow.on);
    // There is 500 m from the view being drawn, far outside its shadow map. It would be listed if
    // the map followed Under.
    EXPECT_EQ(names(f.casters), (std::vector<std::string>{"Here"}));
}

// A mini-map: a camera drawn into a corner of the screen over the play camera. It hides
// nothing below it, gets its own pixels and aspect, and the shadow still follows the play view.
TEST_F(RenderFrameTest, ACornerCameraDrawsOverThePictureInItsOwnRectangle) {
    // The rectangles and screen points below are worked out from this size, so changing it means
    // recomputing them.
    Screen::setSize(1280, 720);
    load(
        R"({"name": "Play", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "depth": 0}]},)"
        R"({"name": "Map", "position": [300, 60, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera", "depth": 3,)"
        R"( "orthographic": true, "orthographicSize": 20, "viewportOrigin": [0.75, 0.5], "viewportSize": [0.25, 0.5]}]},)" +
        std::string(kSun) + "," + box("Here", 0, 0) + "," + box("There", 300, 0));
    RenderFrame f = collectRenderFrame();
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_TRUE(f.views[0].fullScreen);
    EXPECT_EQ(names(f.views[0].opaque), (std::vector<std::string>{"Here"}));
    const ViewPass& map = f.views[1];
    EXPECT_FALSE(map.fullScreen);
    // Origin and size are shares of the screen: 0.75 x 1280 = 960 and 0.5 x 720 = 360 for the
    // corner, 0.25 x 1280 = 320 and 0.5 x 720 = 360 for the extent. As y counts from the bottom,
    // this is the upper right part.
    EXPECT_EQ(std::vector<int>({map.vx, map.vy, map.vw, map.vh}),
              std::vector<int>({960, 360, 320, 360}));
    EXPECT_EQ(names(map.opaque), (std::vector<std::string>{"There"}));
    ASSERT_TRUE(f.shadow.on);
    // The box below the map camera is drawn in the corner but is 300 m from the play view, too far
    // away to reach its shadow map.
    EXPECT_EQ(names(f.casters), (std::vector<std::string>{"Here"}));
    // Its own aspect, and screen points through its rectangle.
    auto* cam = GameObject::find("Map")->getComponent<Camera>();
    EXPECT_NEAR(cam->aspect(), 320.0f / 360.0f, 1e-5f);
    // The point lies straight below the map camera, so it lands in the middle of the rectangle:
    // 960 + 160 = 1120 and 360 + 180 = 540.
    Vec3 onScreen = cam->worldToScreenPoint({300, 0, 0});
    EXPECT_NEAR(onScreen.x, 1120, 0.01f);
    EXPECT_NEAR(onScreen.y, 540, 0.01f);
    // This is the rectangle's bottom-left pixel corner. The orthographic size of 20 is the half
    // height, and the half width is 20 x 320 / 360, about 17.8. Looking down, the top of the
    // picture is +z, so the ray starts at x = 282.2 and z = -20.
    Ray r = cam->screenPointToRay({960, 360});
    EXPECT_NEAR(r.origin.x, 300 - 20 * 320.0f / 360.0f, 1e-3f);
    EXPECT_NEAR(r.origin.z, -20, 1e-3f);
}

TEST_F(RenderFrameTest, ShadowsAreCastByWhatCanReachTheShadowMapInViewOrNot) {
    // The sun is overhead; the map covers the view up to 70 m (no RenderSettings) and reaches
    // up towards the sun.
    load(
        std::string(kCamera) + "," + kSun + "," + box("InView", 0, 0) + "," +
        box("Behind", 0, -30) + "," + box("FarLeft", -200, 0) + "," +
        box("NoShadow", 1, 0, R"(, "castShadows": false)") + "," +
        box("Glowing", 2, 0, R"(, "unlit": true)") + "," +
        R"({"name": "Overhead", "position": [0, 100, 20], "components": [{"type": "MeshRenderer", "mesh": "box"}]})");
    RenderFrame f = collectRenderFrame();
    ASSERT_TRUE(f.shadow.on);
    EXPECT_EQ(names(f.views[0].opaque),
              (std::vector<std::string>{"InView", "NoShadow", "Glowing"}));
    // NoShadow and Glowing are drawn yet cast nothing, while Behind and Overhead cast without
    // being drawn. FarLeft does neither, since at 200 m it is beyond the map.
    EXPECT_EQ(names(f.casters), (std::vector<std::string>{"InView", "Behind", "Overhead"}));
    // What is in view lands inside the map.
    Vec3 p = f.shadow.lightViewProj.transformPoint({0, 0, 0});
    // Inside the map means that each coordinate lies between -1 and 1 after the light's
    // projection.
    EXPECT_LT(std::fabs(p.x), 1.0f);
    EXPECT_LT(std::fabs(p.y), 1.0f);
    EXPECT_LT(std::fabs(p.z), 1.0f);

    // A sun without shadows, or none at all: nothing to cast.
    GameObject::find("Sun")->getComponent<Light>()->shadows = false;
    f = collectRenderFrame();
    EXPECT_FALSE(f.shadow.on);
    EXPECT_TRUE(f.casters.empty());
    GameObject::find("Sun")->setActive(false);
    f = collectRenderFrame();
    EXPECT_FALSE(f.shadow.on);
    EXPECT_TRUE(f.casters.empty());
}

TEST_F(RenderFrameTest, TheGraphicsPresetSetsShadowsTheirMapTheParticlesAndTheScale) {
    load(std::string(kCamera) + "," + kSun + "," + box("InView", 0, 0) + "," +
         R"({"name": "Dust", "position": [0, 1, 0],
             "components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 0}]})");
    // The system neither plays on its own nor emits over time, so these 100 are its only
    // particles. No frame runs between the presets below, so each one starts from the same 100.
    GameObject::find("Dust")->getComponent<ParticleSystem>()->Emit(100);
    frames(1);
    struct Case {
        const char* preset;
        bool shadow;
        int mapSize;
        size_t particles;
    };
    // The particle counts are shares of the 100 emitted: the whole for high, 60 percent for medium
    // and a quarter for low. The map size of 0 for low is not compared, as there is no shadow map
    // then.
    for (Case c : {Case{"high", true, 1024, 100}, Case{"medium", true, 512, 60},
                   Case{"low", false, 0, 25}}) {
        SCOPED_TRACE(c.preset);
        ASSERT_TRUE(PlayerSettings::setText("graphics.preset", c.preset));
        // Written after the preset on each pass, so the scale expected below is the last value
        // set, whatever the preset chose.
        PlayerSettings::setNumber("graphics.renderScale", 0.75f);
        RenderFrame f = collectRenderFrame();
        EXPECT_EQ(f.shadow.on, c.shadow);
        if (c.shadow) EXPECT_EQ(f.shadow.mapSize, c.mapSize);
        EXPECT_EQ(f.casters.empty(), !c.shadow);
        EXPECT_EQ(f.particles.size(), c.particles);
        EXPECT_FLOAT_EQ(f.renderScale, 0.75f);
    }
}

TEST_F(RenderFrameTest, SunAndSkyComeFromTheSceneOrDefaults) {
    load(std::string(kCamera));
    RenderFrame f = collectRenderFrame();
    EXPECT_FALSE(f.light.present);
    EXPECT_FALSE(f.sky.sky);
    // Clears the first scene, so that its camera does not remain beside the one in the second
    // scene.
    World::get().unloadAll();
    load(
        std::string(kCamera) +
        R"(, {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "intensity": 0.5}]},
         {"name": "Look", "components": [{"type": "RenderSettings", "fogEnd": 123}]})");
    f = collectRenderFrame();
    ASSERT_TRUE(f.light.present);
    // Turning by 90 degrees about x swings the light's forward direction from +z to -y.
    EXPECT_NEAR(f.light.direction.y, -1.0f, 1e-4f);  // pointing down
    EXPECT_FLOAT_EQ(f.light.intensity, 0.5f);
    ASSERT_TRUE(f.sky.sky);
    EXPECT_FLOAT_EQ(f.sky.fogEnd, 123.0f);
}

// Adds up the triangles named by each three indices. The absolute value makes their winding
// irrelevant, and overlapping triangles count twice, so a doubled piece shows up as too much area.
// The corners (0, 0), (100, 0), (0, 100) give 10000 x 0.5 = 5000. An empty list gives 0.
float area(const UiDrawList& l) {
    double a = 0;
    for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
        const UiVertex &p = l.vertices[l.indices[i]], &q = l.vertices[l.indices[i + 1]],
                       &r = l.vertices[l.indices[i + 2]];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
    }
    return static_cast<float>(a);
}

TEST(UiDrawListTest, FillsCoverTheirShareOfTheRectangle) {
    // The amounts are multiples of an eighth for the sake of the radial fill. A sweep by angle
    // covers an equal share of a square's area only there: 0.125 ends at a corner and covers 1250,
    // but 0.2 would cover about 2094 and not 2000. The 1.5 checks that more than full is treated
    // as full.
    for (float amount : {0.0f, 0.125f, 0.25f, 0.5f, 0.875f, 1.0f, 1.5f}) {
        SCOPED_TRACE(amount);
        float want = std::clamp(amount, 0.0f, 1.0f) * 100 * 100;
        UiDrawList h, v, r, rl;
        h.fillHorizontal({10, 10, 100, 100}, nullptr, {}, amount);
        v.fillVertical({10, 10, 100, 100}, nullptr, {}, amount);
        r.fillRadial({10, 10, 100, 100}, nullptr, {}, amount);
        rl.fillRadial({10, 10, 100, 100}, nullptr, {}, amount, 0.5f, false);
        EXPECT_NEAR(area(h), want, 1.0f);
        EXPECT_NEAR(area(v), want, 1.0f);
        EXPECT_NEAR(area(r), want, 1.0f);
        EXPECT_NEAR(area(rl), want, 1.0f);
    }
    // A radial quarter from the top, clockwise, is the top-right quarter.
    UiDrawList q;
    q.fillRadial({0, 0, 100, 100}, nullptr, {}, 0.25f);
    for (const UiVertex& p : q.vertices) {
        // The centre is (50, 50), and the small allowance is for rounding in the computed corner
        // points.
        EXPECT_GE(p.x, 50 - 1e-3f);
        EXPECT_GE(p.y, 50 - 1e-3f);
    }
}

TEST(UiDrawListTest, APanelWhoseMiddleIsOneColourDrawsItAsAPlainRectangle) {
    TextureSource tex;
    tex.width = tex.height = 8;
    tex.pixels.assign(8 * 8 * 4, 0);
    // Sets red, green and alpha and leaves blue at the 0 from assign, so the panel starts out in a
    // single colour.
    for (size_t i = 0; i < tex.pixels.size(); i += 4) {
        tex.pixels[i] = 255;
        tex.pixels[i + 1] = 102;
        tex.pixels[i + 3] = 255;
    }
    const Color c{0.5f, 1, 1, 0.8f};
    UiDrawList plain;
    plain.sliced({0, 0, 100, 60}, &tex, c, 0.25f, 10);
    // One command has no texture and holds the middle's two triangles; the other holds the eight
    // pieces around it. Together they must still cover the full 100 x 60.
    ASSERT_EQ(plain.commands.size(), 2u);
    EXPECT_EQ(plain.commands[0].texture, nullptr);
    EXPECT_EQ(plain.commands[0].indexCount, 6u);
    EXPECT_EQ(plain.commands[1].texture, &tex);
    EXPECT_EQ(plain.commands[1].indexCount, 8u * 6u);  // the corners and edges
    // The middle is the first command, so the first index leads to one of its vertices. Without a
    // texture, the vertex colour has to carry the product of tint and panel: 0.5 x 1, 1 x 0.4, 1 x
    // 0 and 0.8 x 1.
    const UiVertex& m = plain.vertices[plain.indices[0]];
    EXPECT_FLOAT_EQ(m.color.r, 0.5f);
    EXPECT_FLOAT_EQ(m.color.g, 0.4f);  // 102 / 255 of the panel's colour
    EXPECT_FLOAT_EQ(m.color.b, 0.0f);
    EXPECT_FLOAT_EQ(m.color.a, 0.8f);
    EXPECT_NEAR(area(plain), 100 * 60, 1.0f);

    // One texel of another colour where a sample of the middle reaches it: the picture is read
    // for the whole panel again, once its new version is seen.
    tex.pixels[(2 * 8 + 2) * 4 + 1] = 0;
    // The pixels were changed in place and the texture keeps its address, so the version number is
    // what tells a reader that earlier findings about it are out of date.
    ++tex.version;
    UiDrawList read;
    read.sliced({0, 0, 100, 60}, &tex, c, 0.25f, 10);
    ASSERT_EQ(read.commands.size(), 1u);
    EXPECT_EQ(read.commands[0].texture, &tex);
    // Middle, edges and corners now go out in a single textured command of nine pieces.
    EXPECT_EQ(read.commands[0].indexCount, 9u * 6u);
}

TEST_F(RenderFrameTest, ButtonsShowWhetherTheyCanBePressedAndWhenTheyArePressed) {
    Screen::setSize(800, 480);
    // Without scaling to the screen, canvas units are pixels, so the buttons' left edges lie at x
    // = 10 and x = 200, where their colours are looked up.
    load(
        R"({"name": "Canvas", "components": [{"type": "Canvas", "scaleWithScreenSize": false}], "children": [
          {"name": "Go", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [10, 10], "sizeDelta": [100, 50]},
            {"type": "Image", "color": [0, 0, 1]}, {"type": "Button"}]},
          {"name": "Locked", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [200, 10], "sizeDelta": [100, 50]},
            {"type": "Image", "color": [0, 0, 1]}, {"type": "Button", "interactable": false}]}]})");
    // Returns the colour of the first overlay vertex within half a pixel of the given x, or -1 in
    // each channel, which no real colour has, when there is none.
    auto colourAt = [](const RenderFrame& f, float x) {
        for (const UiVertex& v : f.ui.vertices)
            if (std::fabs(v.x - x) < 0.5f) return v.color;
        return Color{-1, -1, -1, -1};
    };
    RenderFrame f = collectRenderFrame();
    Color go = colourAt(f, 10), locked = colourAt(f, 200);
    EXPECT_FLOAT_EQ(go.b, 1.0f);
    EXPECT_LT(locked.b, 0.8f);
    EXPECT_LT(locked.a, 1.0f);
    // The point lies inside Go, which spans 10 to 110 across and 10 to 60 up. The release below
    // uses the same id and point, so it ends this press.
    UiRouter::get().down(-1, {50, 30});
    f = collectRenderFrame();
    Color pressed = colourAt(f, 10);
    EXPECT_LT(pressed.b, 0.9f);
    // The three looks must stay distinct: locked is darkest, pressed lies between, and the
    // untouched button keeps its full blue.
    EXPECT_GT(pressed.b, locked.b);
    UiRouter::get().up(-1, {50, 30}, false);
    f = collectRenderFrame();
    EXPECT_FLOAT_EQ(colourAt(f, 10).b, 1.0f);
}

}  // namespace
}  // namespace dig

namespace dig {
namespace {

TEST_F(RenderFrameTest, TheFrameTimeOverlayShowsOnlyWhenSwitchedOn) {
    Screen::setSize(1280, 720);
    load(std::string(kCamera));
    FrameStats::setVisible(false);
    FrameStats::record(0.02f, 10, 1000);
    EXPECT_TRUE(collectRenderFrame().ui.empty());
    FrameStats::setVisible(true);
    RenderFrame f = collectRenderFrame();
    // Switched off as soon as the frame is gathered and before the ASSERT, which could leave the
    // test early and pass the overlay on to later tests.
    FrameStats::setVisible(false);
    ASSERT_FALSE(f.ui.empty());
    // The recorded frame took 0.02 s, which is 20 ms.
    EXPECT_NEAR(FrameStats::averageMs(), 20.0f, 0.01f);
    // It sits in the top-left corner.
    for (const UiVertex& v : f.ui.vertices) {
        EXPECT_LT(v.x, 1280 * 0.7f);
        EXPECT_GT(v.y, 720 * 0.8f);
    }
}

}  // namespace
}  // namespace dig

namespace dig {
namespace {

TEST_F(RenderFrameTest, WorldTextStandsAtItsObjectAtItsSize) {
    load(std::string(kCamera) +
         R"(, {"name": "Sign", "position": [2, 3, 4], "components": [
               {"type": "Text3D", "text": "GO", "fontSize": 10, "characterSize": 0.1, "anchor": "MiddleCenter"}]},
             {"name": "Off", "active": false, "components": [{"type": "Text3D", "text": "NO"}]},
             {"name": "Empty", "components": [{"type": "Text3D", "text": ""}]})");
    RenderFrame f = collectRenderFrame();
    // Only Sign is left: Off is inactive and Empty has nothing to draw.
    ASSERT_EQ(f.texts.size(), 1u);
    const WorldText& t = f.texts[0];
    ASSERT_FALSE(t.glyphs.empty());
    // The glyphs' box, placed in the world: centred on the sign, about 1 m (10 x 0.1) a line.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    // Glyph vertices are flat, in the text's own plane, and the model matrix places them. The box
    // is therefore measured after the transform, which tests position and size together.
    for (const UiVertex& v : t.glyphs.vertices) {
        Vec3 p = t.model.transformPoint({v.x, v.y, 0});
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 2.0f, 0.15f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 3.0f, 0.25f);
    EXPECT_NEAR(lo.z, 4.0f, 1e-4f);
    // Capital letters are lower than a full line, so their height must come out between half a
    // metre and the line's 1 m.
    EXPECT_GT(hi.y - lo.y, 0.5f);
    EXPECT_LT(hi.y - lo.y, 1.0f);
    // "GO" reads left to right along +x.
    EXPECT_LT(t.model.transformPoint({t.glyphs.vertices.front().x, 0, 0}).x,
              t.model.transformPoint({t.glyphs.vertices.back().x, 0, 0}).x);
}

}  // namespace
}  // namespace dig

namespace dig {
namespace {

TEST_F(RenderFrameTest, WorldSpritesAreSizedByTheirPicturesAndSortedByOrderThenDistance) {
    // From the camera, Back is 40 m away, Near 10 and Far 30. Back is the farthest but has sorting
    // order 1, so sorting by distance alone would wrongly put it first.
    load(
        std::string(kCamera) +
        R"(, {"name": "Back", "position": [0, 0, 30], "components": [{"type": "SpriteRenderer", "sprite": "gen:circle", "sortingOrder": 1}]},
             {"name": "Near", "position": [0, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "gen:circle", "pixelsPerUnit": 32}]},
             {"name": "Far", "position": [0, 0, 20], "components": [{"type": "SpriteRenderer", "sprite": "gen:radar"}]},
             {"name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "gen:circle"}]},
             {"name": "NoPicture", "components": [{"type": "SpriteRenderer"}]})");
    RenderFrame f = collectRenderFrame();
    // The hidden sprite and the one without a picture are left out. The other three have different
    // widths, so the widths below also tell which sprite is at which place.
    ASSERT_EQ(f.sprites.size(), 3u);
    // Order 0 first, far to near; then order 1.
    EXPECT_FLOAT_EQ(f.sprites[0].w, 2.56f);  // the 256-pixel radar at 100 pixels a unit
    EXPECT_FLOAT_EQ(f.sprites[1].w, 2.0f);   // the 64-pixel circle at 32
    // The same 64-pixel circle at the default 100 pixels a unit.
    EXPECT_FLOAT_EQ(f.sprites[2].w, 0.64f);
    EXPECT_EQ(f.sprites[2].order, 1);
    EXPECT_NE(f.sprites[0].texture, nullptr);
}

}  // namespace
}  // namespace dig

namespace dig {
namespace {

TEST_F(RenderFrameTest, DebugLinesLastTheirTimeAndGoWithAFreshState) {
    load(std::string(kCamera));
    // Read before the lines are added, so the box's 10 s end slightly after now + 10. Expiring at
    // now + 1 and now + 11 stays clear of that moment on both sides.
    double now = Time::realtimeSinceStartup();
    DebugDraw::line({0, 0, 0}, {1, 0, 0});
    DebugDraw::box({0, 0, 0}, {1, 1, 1}, {0, 1, 0, 1}, 10);
    // The line counts as one and the box as its 12 edges.
    EXPECT_EQ(collectRenderFrame().lines.size(), 13u);
    DebugDraw::expire(now + 1);  // the one-frame line has had its frame
    EXPECT_EQ(collectRenderFrame().lines.size(), 12u);
    DebugDraw::expire(now + 11);
    EXPECT_TRUE(collectRenderFrame().lines.empty());
    DebugDraw::ray({0, 0, 0}, {0, 1, 0}, {1, 1, 1, 1}, 5);
    // The ray still has most of its 5 s left, so only the reset can have removed it.
    ResetRegistry::resetAll();
    EXPECT_TRUE(DebugDraw::lines().empty());
}

}  // namespace
}  // namespace dig

namespace dig {
namespace {

TEST_F(RenderFrameTest, AHookKeepsHangingStraightAsItsBoomMoves) {
    load(R"({"name": "Boom", "rotation": [-30, 40, 0], "children": [
              {"name": "Hook", "position": [0, 0, 10], "components": [{"type": "KeepUpright"}]}]})");
    GameObject* boom = GameObject::find("Boom");
    GameObject* hook = GameObject::find("Boom/Hook");
    ASSERT_TRUE(boom && hook);
    // A negative pitch raises the boom. At -90 it points straight up, and its forward direction
    // has no horizontal part from which a heading could be read, yet the hook must still face 40
    // degrees.
    for (float pitch : {-30.0f, -75.0f, 10.0f, -90.0f}) {
        SCOPED_TRACE(pitch);
        boom->transform().setLocalEulerAngles({pitch, 40, 0});
        // The boom's turn tilts its child along with it, and the hook is set upright again during
        // a frame, so one has to run before it is measured.
        frames(1);
        Vec3 up = hook->transform().up();
        EXPECT_NEAR(up.y, 1.0f, 1e-4f);
        // It keeps the boom's heading.
        Vec3 f = hook->transform().forward();
        // The heading is the angle about y counted from +z towards +x, hence x before z in atan2.
        EXPECT_NEAR(std::atan2(f.x, f.z) * kRad2Deg, 40.0f, 0.05f);
    }
}

}  // namespace
}  // namespace dig
