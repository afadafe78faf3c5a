/*
 * Finds the active cameras and converts between screen pixels and world space. viewportPixels() is
 * the base of the conversions: aspect() divides its width by its height, and the projection and
 * the point and ray methods build on both. screenPointToRay() and worldToScreenPoint() apply the
 * same formulas in opposite directions, so a change to one needs its counterpart in the other.
 * Nothing is cached; each call reads the current fields, transform and screen size.
 */
#include "platform/engine/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace dig {

// Walks the loaded scenes anew on each call and keeps their order, then the order of objects and
// components; main() takes its first match from this list.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (o->activeInHierarchy())
                for (Camera* c : o->getComponents<Camera>())
                    if (c->enabled()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject().tag == "MainCamera") return c;
    return nullptr;
}

bool Camera::fullScreen() const {
    return viewportOrigin.x <= 0 && viewportOrigin.y <= 0 && viewportSize.x >= 1 &&
           viewportSize.y >= 1;
}

void Camera::viewportPixels(int& x, int& y, int& w, int& h) const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float x0 = std::clamp(viewportOrigin.x, 0.0f, 1.0f),
          y0 = std::clamp(viewportOrigin.y, 0.0f, 1.0f);
    float x1 = std::clamp(viewportOrigin.x + viewportSize.x, 0.0f, 1.0f);
    float y1 = std::clamp(viewportOrigin.y + viewportSize.y, 0.0f, 1.0f);
    // Both edges are rounded and the size is their difference, so neighbouring viewports meet
    // without gap or overlap. On a screen 101 wide, the left half gets x 0 and width 51, the right
    // half x 51 and width 50. At least one pixel remains, which keeps later divisions by w and h
    // away from zero.
    x = static_cast<int>(std::lround(x0 * sw));
    y = static_cast<int>(std::lround(y0 * sh));
    w = std::max(1, static_cast<int>(std::lround(x1 * sw)) - x);
    h = std::max(1, static_cast<int>(std::lround(y1 * sh)) - y);
}

float Camera::aspect() const {
    int x, y, w, h;
    viewportPixels(x, y, w, h);
    return Screen::height() > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height: 5 with an aspect of 2 shows 20 by 10 units.
        float h = orthographicSize, w = h * aspect();
        return Mat4::orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Mat4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::viewMatrix() const {
    // World is left-handed (z forward); GL looks down -z: flip z after the inverse pose.
    Mat4 flip;
    flip.at(2, 2) = -1;
    // The pose is built with a scale of one, so scaling the camera's object does not stretch the
    // picture. A point 3 units ahead has z 3 after the inverse and -3 after the flip.
    Mat4 pose = Mat4::trs(transform().position(), transform().rotation(), Vec3::one());
    return flip * pose.inverse();
}

Ray Camera::screenPointToRay(Vec2 px) const {
    int vx, vy, vw, vh;
    viewportPixels(vx, vy, vw, vh);
    // Maps the viewport to -1..1: with vx 100 and vw 200, pixel 250 gives 2 * 150 / 200 - 1 = 0.5.
    // Pixels outside the viewport go beyond that range and still give a ray.
    float nx = 2.0f * (px.x - static_cast<float>(vx)) / static_cast<float>(vw) - 1.0f;
    float ny = 2.0f * (px.y - static_cast<float>(vy)) / static_cast<float>(vh) - 1.0f;
    Quat r = transform().rotation();
    Vec3 pos = transform().position();
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        // Orthographic rays are parallel: the pixel moves the origin across the camera's plane and
        // leaves the direction alone.
        Vec3 o = pos + r * Vec3{nx * w, ny * h, 0};
        return {o, r * Vec3::forward()};
    }
    // Half the picture's height at distance 1: about 0.577 for 60 degrees. Perspective rays start
    // at the camera's position, not at the near plane.
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    Vec3 dirLocal{nx * t * aspect(), ny * t, 1.0f};
    return {pos, normalize(r * dirLocal)};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    int vx, vy, vw, vh;
    viewportPixels(vx, vy, vw, vh);
    const float ox = static_cast<float>(vx), oy = static_cast<float>(vy);
    const float sw = static_cast<float>(vw), sh = static_cast<float>(vh);
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return {ox + (local.x / w + 1) * 0.5f * sw, oy + (local.y / h + 1) * 0.5f * sh, local.z};
    }
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Keeps a point level with the camera from dividing by zero. Behind the camera z is negative
    // and mirrors x and y, so callers have to look at the returned z before using the pixel.
    float z = local.z != 0 ? local.z : 1e-6f;
    float nx = local.x / (z * t * aspect()), ny = local.y / (z * t);
    return {ox + (nx + 1) * 0.5f * sw, oy + (ny + 1) * 0.5f * sh, local.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    int vx, vy, vw, vh;
    viewportPixels(vx, vy, vw, vh);
    Ray r = screenPointToRay({static_cast<float>(vx) + vp.x * static_cast<float>(vw),
                              static_cast<float>(vy) + vp.y * static_cast<float>(vh)});
    // vp.z is depth along the view direction, while the ray runs at an angle to it: depth 8 with a
    // cosine of 0.8 lies 10 units along the ray.
    float cosA = dot(r.direction, transform().forward());
    return r.point(cosA > 1e-6f ? vp.z / cosA : vp.z);
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("clearDepthOnly", &Camera::clearDepthOnly)
        .field("smallestDrawn", &Camera::smallestDrawn)
        .field("viewportOrigin", &Camera::viewportOrigin)
        .field("viewportSize", &Camera::viewportSize);
}

}  // namespace dig
