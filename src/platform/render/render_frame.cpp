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
#include "platform/render/light.h"
#include "platform/render/overlay_sources.h"
#include "platform/render/render_settings.h"

namespace dig {
namespace {

struct Plane {
    float a, b, c, d;
};

// The six planes of a view-projection matrix, pointing inwards.
void frustumPlanes(const Mat4& m, Plane out[6]) {
    auto row = [&](int r) { return Plane{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Plane p, Plane q, float s) {
        return Plane{p.a + s * q.a, p.b + s * q.b, p.c + s * q.c, p.d + s * q.d};
    };
    out[0] = add(r3, r0, 1);
    out[1] = add(r3, r0, -1);
    out[2] = add(r3, r1, 1);
    out[3] = add(r3, r1, -1);
    out[4] = add(r3, r2, 1);
    out[5] = add(r3, r2, -1);
    for (int i = 0; i < 6; ++i) {
        float l = std::sqrt(out[i].a * out[i].a + out[i].b * out[i].b + out[i].c * out[i].c);
        if (l > 0) out[i] = {out[i].a / l, out[i].b / l, out[i].c / l, out[i].d / l};
    }
}

bool sphereVisible(const Plane planes[6], Vec3 c, float r) {
    for (int i = 0; i < 6; ++i)
        if (planes[i].a * c.x + planes[i].b * c.y + planes[i].c * c.z + planes[i].d < -r)
            return false;
    return true;
}

template <class C>
C* firstEnabled() {
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (o->activeInHierarchy())
                for (C* c : o->getComponents<C>())
                    if (c->enabled()) return c;
    return nullptr;
}

struct Candidate {
    DrawItem item;
    Vec3 center;
    float radius;
    bool transparent;
};

}  // namespace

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
                Vec3 s3 = o->transform().lossyScale();
                float sc = std::max({std::fabs(s3.x), std::fabs(s3.y), std::fabs(s3.z)});
                c.radius = length(mesh->boundsMax - mesh->boundsMin) * 0.5f * sc;
                c.transparent = r->color.a < 0.999f;
                if (c.item.castShadows && !c.transparent && !c.item.unlit)
                    f.casters.push_back(c.item);
                all.push_back(std::move(c));
            }
        }

    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* cam : cams) {
        ViewPass v;
        v.camera = cam;
        v.depth = cam->depth;
        v.clearDepthOnly = cam->clearDepthOnly;
        v.background = cam->backgroundColor;
        v.view = cam->viewMatrix();
        v.projection = cam->projectionMatrix();
        v.position = cam->transform().position();
        v.nearZ = cam->nearClipPlane;
        v.farZ = cam->farClipPlane;
        Plane planes[6];
        frustumPlanes(v.projection * v.view, planes);
        for (const Candidate& c : all) {
            if (!sphereVisible(planes, c.center, c.radius)) continue;
            DrawItem it = c.item;
            it.distance = distance(c.center, v.position);
            (c.transparent ? v.transparent : v.opaque).push_back(std::move(it));
        }
        std::stable_sort(
            v.transparent.begin(), v.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        f.views.push_back(std::move(v));
    }

    gatherParticles(f.particles);
    gatherWorldText(f.texts);
    Camera* main = Camera::main();
    gatherWorldSprites(f.sprites, main ? main->transform().position() : Vec3{});
    f.lines = DebugDraw::lines();
    gatherOverlay(f.ui, f.width, f.height);
    return f;
}

}  // namespace dig
