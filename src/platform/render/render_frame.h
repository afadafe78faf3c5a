// What one picture is made of, gathered from the loaded scenes without touching GL: the views
// (one per enabled camera, in increasing depth) with their opaque and see-through meshes,
// the sun, the sky and fog, particles, debug lines and the 2D overlay. The window renderer
// draws it; the null renderer only gathers it, so headless runs walk the same scene.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/mesh/mesh.h"
#include "platform/render/debug_draw.h"
#include "platform/render/ui_draw_list.h"

namespace dig {

class Camera;
class GameObject;

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    Mat4 model;
    Color color;
    bool unlit = false;
    bool castShadows = true;
    float distance = 0;  // from the camera, for back-to-front order of see-through meshes
    const GameObject* object = nullptr;
};

struct ViewPass {
    const Camera* camera = nullptr;
    int depth = 0;
    bool clearDepthOnly = false;
    bool fullScreen = true;              // false: a corner view (a mini-map) over the picture
    int vx = 0, vy = 0, vw = 0, vh = 0;  // its viewport, pixels from the bottom-left
    Color background;
    Mat4 view, projection;
    Vec3 position;
    float nearZ = 0.3f, farZ = 1000;
    std::vector<DrawItem> opaque;       // scene order
    std::vector<DrawItem> transparent;  // far to near
};

struct SunLight {
    bool present = false;
    Vec3 direction{0.3f, -0.8f, 0.5f};
    Color color{1, 1, 1, 1};
    float intensity = 1;
    Color ambient{0.45f, 0.45f, 0.5f, 1};
    bool shadows = false;
};

// The sun's shadow map: one square map fitted around the first full view up to the shadow
// distance (a sphere round that part of the view, so that turning the camera does not resize
// it), snapped to whole texels so that shadow edges do not crawl as the camera moves.
struct SunShadow {
    static constexpr int kMapSize = 1024;  // texels a side, at the graphics preset "high"
    bool on = false;                       // a sun that casts shadows, and a full view
    int mapSize = kMapSize;                // the preset's (GraphicsQuality)
    Mat4 lightViewProj;
};

struct SkyAndFog {
    bool sky = false;  // without settings the camera's background colour fills the picture
    Color top, horizon, ground;
    bool fog = false;
    Color fogColor;
    float fogStart = 60, fogEnd = 260;
    float shadowDistance = 70;
};

struct ParticleQuad {
    Vec3 position;
    float size = 0.1f;
    Color color;
    float rotation = 0;     // degrees about the view axis
    bool additive = false;  // fire and sparks glow; dust and smoke cover
};

// Text in the world (Text3D): glyphs laid out in the text's own plane (x right, y up, read
// from behind its forward axis), placed by `model`.
struct WorldText {
    Mat4 model;
    UiDrawList glyphs;
};

// A flat picture in the world (SpriteRenderer): a quad of size w x h in its object's x-y
// plane, facing -z; drawn with the see-through meshes by sortingOrder, then far to near.
struct WorldSprite {
    Mat4 model;
    const TextureSource* texture = nullptr;
    Color color;
    float w = 0, h = 0;
    bool flipX = false, flipY = false;
    int order = 0;
};

struct RenderFrame {
    int width = 0, height = 0;
    std::vector<ViewPass> views;
    // The shown opaque meshes whose shadow can fall inside the shadow map, in view or not
    // (none when there is no shadow).
    std::vector<DrawItem> casters;
    SunLight light;
    SunShadow shadow;
    SkyAndFog sky;
    std::vector<ParticleQuad> particles;
    std::vector<DebugLine> lines;
    std::vector<WorldText> texts;
    std::vector<WorldSprite> sprites;
    UiDrawList ui;
    float renderScale = 1;  // of the window's pixels the world is drawn at (GraphicsQuality)
};

// Gathers the picture of the loaded scenes at the current screen size. Hidden objects and
// disabled renderers are left out; so are meshes wholly outside a camera's view, and cameras
// whose whole picture a later camera clears.
RenderFrame collectRenderFrame();

// The sun's view and projection for a shadow map of `mapSize` texels fitted around `view` up to
// `distance` metres (see SunShadow).
Mat4 fitSunShadow(const ViewPass& view, Vec3 sunDirection, float shadowDistance, int mapSize);

}  // namespace dig
