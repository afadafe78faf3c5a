#include "platform/engine/camera.h"

#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace dig {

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

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Mat4::orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Mat4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::viewMatrix() const {
    // World is left-handed (z forward); GL looks down -z: flip z after the inverse pose.
    Mat4 flip;
    flip.at(2, 2) = -1;
    Mat4 pose = Mat4::trs(transform().position(), transform().rotation(), Vec3::one());
    return flip * pose.inverse();
}

Ray Camera::screenPointToRay(Vec2 px) const {
    float nx = 2.0f * px.x / Screen::width() - 1.0f;
    float ny = 2.0f * px.y / Screen::height() - 1.0f;
    Quat r = transform().rotation();
    Vec3 pos = transform().position();
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        Vec3 o = pos + r * Vec3{nx * w, ny * h, 0};
        return {o, r * Vec3::forward()};
    }
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    Vec3 dirLocal{nx * t * aspect(), ny * t, 1.0f};
    return {pos, normalize(r * dirLocal)};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return {(local.x / w + 1) * 0.5f * Screen::width(),
                (local.y / h + 1) * 0.5f * Screen::height(), local.z};
    }
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float z = local.z != 0 ? local.z : 1e-6f;
    float nx = local.x / (z * t * aspect()), ny = local.y / (z * t);
    return {(nx + 1) * 0.5f * Screen::width(), (ny + 1) * 0.5f * Screen::height(), local.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    Ray r = screenPointToRay({vp.x * Screen::width(), vp.y * Screen::height()});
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
        .field("clearDepthOnly", &Camera::clearDepthOnly);
}

}  // namespace dig
