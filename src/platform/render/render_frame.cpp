/*
 * Gathers from the loaded scenes what a renderer needs to draw one picture. Mesh renderers first
 * become a shared list of candidates with world-space bounding spheres; each camera then picks its
 * visible items from that list, and the sun's shadow box picks its casters. The shadow step needs
 * the finished views, because its box is fitted to one of them. Particles, texts, sprites, debug
 * lines and the overlay are added last.
 */
#include "platform/render/render_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/internal/frustum.h"
#include "platform/render/light.h"
#include "platform/render/overlay_sources.h"
#include "platform/render/render_settings.h"

namespace dig {
namespace {

// Searches in scene, object and component order and skips inactive objects, so with several
// enabled components the earliest one wins; null when there is none.
template <class C>
C* firstEnabled() {
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (o->activeInHierarchy())
                for (C* c : o->getComponents<C>())
                    if (c->enabled()) return c;
    return nullptr;
}

// The sphere is in world space and is worked out once, then tested against each camera and the
// shadow box.
struct Candidate {
    DrawItem item;
    Vec3 center;
    float radius;
    bool transparent;
};

}  // namespace

// Builds the sun's view-projection: finds the corners of the visible volume up to the shadow
// distance, wraps them in a sphere and puts a box around it in the light's space.
Mat4 fitSunShadow(const ViewPass& v, Vec3 sunDirection, float shadowDistance, int mapSize) {
    float dist = std::min(shadowDistance, v.farZ);
    Mat4 invView = v.view.inverse();
    // The reciprocals give half the view's width and height: at distance 1 for a perspective
    // camera, at any distance for an orthographic one.
    float tx = 1.0f / v.projection.at(0, 0), ty = 1.0f / v.projection.at(1, 1);
    bool ortho = v.projection.at(3, 3) == 1.0f;
    Vec3 corners[8];
    int k = 0;
    for (float d : {v.nearZ, dist})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                // A perspective view widens with depth: with tx = 1 the corners lie 10 to the side
                // at d = 10, while orthographic corners stay at 1.
                Vec3 p = ortho ? Vec3{sx * tx, sy * ty, -d} : Vec3{sx * tx * d, sy * ty * d, -d};
                corners[k++] = invView.transformPoint(p);
            }
    Vec3 center{};
    for (Vec3 c : corners)
        center += c;
    center = center / 8.0f;
    float radius = 0;
    for (Vec3 c : corners)
        radius = std::max(radius, distance(c, center));
    // A sphere keeps its size when the camera turns, and rounding up hides small float
    // differences, so the texel size below stays steady from frame to frame.
    radius = std::ceil(radius);
    Vec3 dir = normalize(sunDirection);
    // A sun that is nearly vertical would be parallel to the usual up vector, and lookAt could not
    // form its axes.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::up();
    // Looking from the origin makes this a pure rotation, so the texel grid does not move along
    // with the camera.
    Mat4 lightView = Mat4::lookAt({}, dir, up);
    Vec3 lc = lightView.transformPoint(center);
    float texel = 2 * radius / static_cast<float>(mapSize);
    // Moves the box in whole texels, or shadow edges would shimmer as the camera moves. With
    // radius 64 and 1024 texels, a texel is 0.125 and 10.3 becomes 10.25.
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    // The box reaches 120 m further towards the sun, for what stands above the view.
    Mat4 proj = Mat4::orthographic(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                   -lc.z - radius - 120.0f, -lc.z + radius);
    return proj * lightView;
}

RenderFrame collectRenderFrame() {
    RenderFrame f;
    f.width = Screen::width();
    f.height = Screen::height();

    if (Light* l = firstEnabled<Light>()) {
        f.light.present = true;
        f.light.direction = l->direction();
        f.light.color = l->color;
        f.light.intensity = l->intensity;
        f.light.ambient = l->ambient;
        f.light.shadows = l->shadows;
    }
    if (RenderSettings* s = firstEnabled<RenderSettings>()) {
        // The values are matched by position, so their order must follow the members of the sky
        // struct.
        f.sky = {true,        s->skyTop,   s->skyHorizon, s->skyGround,     s->fog,
                 s->fogColor, s->fogStart, s->fogEnd,     s->shadowDistance};
    }

    // Every visible renderer once, in scene order; each camera then keeps what it can see.
    std::vector<Candidate> all;
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects()) {
            if (!o->activeInHierarchy()) continue;
            for (MeshRenderer* r : o->getComponents<MeshRenderer>()) {
                if (!r->enabled()) continue;
                auto mesh = r->meshData();
                if (!mesh || mesh->indices.empty()) continue;
                Candidate c;
                c.item.mesh = mesh;
                c.item.model = o->transform().localToWorldMatrix();
                c.item.color = r->color;
                c.item.unlit = r->unlit;
                c.item.castShadows = r->castShadows;
                c.item.object = o.get();
                Vec3 mid = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
                c.center = c.item.model.transformPoint(mid);
                // Half the box's diagonal times the largest stretch still encloses an unevenly
                // scaled mesh: a 2 x 2 x 2 box has 1.73, and at scale 3 about 5.2.
                c.radius =
                    length(mesh->boundsMax - mesh->boundsMin) * 0.5f * maxScale(c.item.model);
                c.transparent = r->color.a < 0.999f;
                all.push_back(std::move(c));
            }
        }

    std::vector<Camera*> cams = Camera::allCameras();
    // Being stable, the sort leaves cameras of equal depth in the order they were listed.
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // A camera that clears the whole picture hides what the cameras before it drew: only the
    // last such camera and the overlay and corner cameras after it are drawn.
    size_t firstShown = 0;
    // With full clearing cameras at depths 0 and 1 and a depth-only one at 2, firstShown ends at 1
    // and the first camera is dropped. Without a full clearing camera it stays 0 and all are kept.
    for (size_t i = 0; i < cams.size(); ++i)
        if (!cams[i]->clearDepthOnly && cams[i]->fullScreen()) firstShown = i;
    cams.erase(cams.begin(), cams.begin() + static_cast<long>(firstShown));
    for (Camera* cam : cams) {
        ViewPass v;
        v.camera = cam;
        v.depth = cam->depth;
        v.clearDepthOnly = cam->clearDepthOnly;
        v.fullScreen = cam->fullScreen();
        cam->viewportPixels(v.vx, v.vy, v.vw, v.vh);
        v.background = cam->backgroundColor;
        v.view = cam->viewMatrix();
        v.projection = cam->projectionMatrix();
        v.position = cam->transform().position();
        v.nearZ = cam->nearClipPlane;
        v.farZ = cam->farClipPlane;
        Frustum frustum(v.projection * v.view);
        for (const Candidate& c : all) {
            if (c.radius < cam->smallestDrawn || !frustum.sphereVisible(c.center, c.radius))
                continue;
            // Works on a copy because the distance differs per camera and the candidate is used
            // again.
            DrawItem it = c.item;
            it.distance = distance(c.center, v.position);
            (c.transparent ? v.transparent : v.opaque).push_back(std::move(it));
        }
        // Blending needs the farthest surface first; equal distances keep scene order.
        std::stable_sort(
            v.transparent.begin(), v.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        f.views.push_back(std::move(v));
    }

    // One shadow map for the picture, fitted to the first full view (the main camera); the
    // casters are those that can reach into it.
    auto full = std::find_if(f.views.begin(), f.views.end(),
                             [](const ViewPass& v) { return !v.clearDepthOnly && v.fullScreen; });
    const GraphicsQuality& quality = GraphicsQuality::current();
    f.renderScale = quality.renderScale;
    if (f.light.present && f.light.shadows && quality.shadows && full != f.views.end()) {
        f.shadow.on = true;
        f.shadow.mapSize = quality.shadowMapSize;
        // Without sky settings shadows reach 70 m; fitSunShadow also stops at the camera's far
        // plane.
        f.shadow.lightViewProj =
            fitSunShadow(*full, f.light.direction, f.sky.sky ? f.sky.shadowDistance : 70.0f,
                         quality.shadowMapSize);
        Frustum box(f.shadow.lightViewProj);
        // Goes through all candidates instead of the view's lists, so an object out of sight can
        // still throw its shadow into the picture.
        for (const Candidate& c : all)
            if (c.item.castShadows && !c.transparent && !c.item.unlit &&
                box.sphereVisible(c.center, c.radius))
                f.casters.push_back(c.item);
    }

    gatherParticles(f.particles);
    // The preset's share of the particles, an even spread of them.
    if (quality.particleFraction < 1) {
        std::vector<ParticleQuad> kept;
        // A particle is kept when the running total passes a whole number: a share of 0.25 keeps
        // indices 3, 7 and 11, one in four, and a share of 0 keeps none.
        const double share = std::clamp(static_cast<double>(quality.particleFraction), 0.0, 1.0);
        for (size_t i = 0; i < f.particles.size(); ++i)
            if (std::floor(static_cast<double>(i + 1) * share) >
                std::floor(static_cast<double>(i) * share))
                kept.push_back(f.particles[i]);
        f.particles = std::move(kept);
    }
    gatherWorldText(f.texts);
    Camera* main = Camera::main();
    // Without a main camera, the sprites are gathered as seen from the world's origin.
    gatherWorldSprites(f.sprites, main ? main->transform().position() : Vec3{});
    f.lines = DebugDraw::lines();
    gatherOverlay(f.ui, f.width, f.height);
    return f;
}

}  // namespace dig
