#include "platform/vehicle/work_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_actions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/excavator_arm.h"
#include "platform/vehicle/internal/vehicle_cameras.h"

namespace dig {

namespace {

// Scenery: colliders that are not bodies (stones, machines) or trigger volumes, and not part
// of the machine the view is about.
bool scenery(const RaycastHit& h, const Transform* body) {
    return !h.rigidbody && !h.collider->isTrigger && !(body && h.transform()->isChildOf(*body)) &&
           !(body && h.transform() == body);
}

}  // namespace

void WorkCamera::onEnable() {
    VehicleCameras::get().addWork(this);
}
void WorkCamera::onDisable() {
    VehicleCameras::get().removeWork(this);
}

bool WorkCamera::applies() const {
    const GameObject* with = showWith.get();
    return !with || with->activeInHierarchy();
}

bool WorkCamera::showing() const {
    return on && applies();
}

void WorkCamera::ToggleView() {
    if (!applies()) return;
    on = !on;
    placed_ = false;
}

void WorkCamera::update() {
    if (InputActions::down(action)) ToggleView();
}

bool WorkCamera::framedPoints(Vec3& tool, Vec3& goal, Transform*& body) {
    body = machine.get();
    if (ExcavatorArm* a = arm.get()) {
        tool = a->tipPosition();
        if (!body) body = a->transform().root();
    } else if (Transform* s = subject.get()) {
        tool = s->position();
        if (!body) body = s->root();
    } else {
        return false;
    }
    if (!targets.empty()) {
        for (Ref<Transform>& t : targets)
            if (Transform* shown = t.get(); shown && shown->gameObject().activeInHierarchy()) {
                target = shown;
                break;
            }
    } else if (!target && !targetName.empty()) {
        if (GameObject* named = GameObject::find(targetName)) target = &named->transform();
    }
    goal = target ? target->position() : tool;
    return true;
}

// The ground under a point and the scenery between the framed point and the camera: the
// camera comes in front of scenery that would hide the tool, and stays above the ground.
Vec3 WorkCamera::clearOf(Vec3 look, Vec3 wanted, const Transform* body) const {
    Vec3 d = wanted - look;
    float len = length(d);
    if (len > 1e-3f) {
        for (const RaycastHit& h : Physics::raycastAll(Ray{look, d / len}, len)) {
            if (!scenery(h, body)) continue;
            wanted = look + d / len * std::max(0.5f, h.distance - clearance);
            break;
        }
    }
    const Vec3 from = wanted + Vec3{0, 200, 0};
    for (const RaycastHit& h : Physics::raycastAll(Ray{from, {0, -1, 0}}, 400)) {
        if (!scenery(h, body)) continue;
        wanted.y = std::max(wanted.y, h.point.y + clearance);
        break;
    }
    return wanted;
}

void WorkCamera::place(float dt) {
    if (!showing()) {
        placed_ = false;  // shown again later: placed at once, not swept in from afar
        return;
    }
    Vec3 tool, goal;
    Transform* body = nullptr;
    if (!framedPoints(tool, goal, body)) return;
    const Vec3 look = (tool + goal) * 0.5f;
    const float spread = std::max(length(tool - goal), 1.0f);
    float fov = 60;
    if (const Camera* cam = gameObject().getComponent<Camera>()) fov = cam->fieldOfView;
    const float distance = std::clamp(spread * margin * 0.5f / std::tan(fov * 0.5f * kDeg2Rad),
                                      minDistance, maxDistance);

    // From the side, square to the line from the machine to the job, looking down a little.
    Vec3 along = body ? goal - body->position() : Vec3{0, 0, 1};
    along.y = 0;
    if (length(along) < 1e-3f && body) along = body->forward();
    along.y = 0;
    if (length(along) < 1e-3f) along = {0, 0, 1};
    along = along / length(along);
    // Square to the line, or turned `behind` degrees towards the machine's back (the job then
    // shows more of its face: a wall's gap rather than its edge).
    const float back = behind * kDeg2Rad;
    const Vec3 square{along.z, 0, -along.x};
    const Vec3 side = square * std::cos(back) - along * std::sin(back);
    const Vec3 otherSide = square * -std::cos(back) - along * std::sin(back);
    const float up = std::sin(pitch * kDeg2Rad), flat = std::cos(pitch * kDeg2Rad);
    // Of the two sides, the one from which the tool is seen; from behind the machine when
    // neither.
    Vec3 best;
    float bestDistance = -1;
    for (Vec3 dir : {side, otherSide, along * -1.0f}) {
        Vec3 spot = look + (dir * flat + Vec3{0, up, 0}) * distance;
        Vec3 clear = clearOf(look, spot, body);
        float seen = length(clear - look);
        if (seen > bestDistance + 0.5f) {
            best = clear;
            bestDistance = seen;
        }
        if (seen >= distance - 0.01f) break;
    }
    // It eases from where it stood itself, not from where the vehicle camera put the camera
    // object this frame: a fixed view snaps there every frame and would hold it back.
    if (!placed_) {
        at_ = best;
        placed_ = true;
    } else {
        at_ = clearOf(look, lerp(at_, best, 1 - std::exp(-damping * dt)), body);
    }
    Transform& cam = transform();
    cam.setPosition(at_);
    cam.lookAt(look);
}

void WorkCamera::describe(TypeBuilder<WorkCamera>& t) {
    t.field("arm", &WorkCamera::arm)
        .field("subject", &WorkCamera::subject)
        .field("machine", &WorkCamera::machine)
        .field("target", &WorkCamera::target)
        .field("targets", &WorkCamera::targets)
        .field("showWith", &WorkCamera::showWith)
        .field("targetName", &WorkCamera::targetName)
        .field("on", &WorkCamera::on)
        .field("action", &WorkCamera::action)
        .field("pitch", &WorkCamera::pitch)
        .field("behind", &WorkCamera::behind)
        .field("margin", &WorkCamera::margin)
        .field("minDistance", &WorkCamera::minDistance)
        .field("maxDistance", &WorkCamera::maxDistance)
        .field("clearance", &WorkCamera::clearance)
        .field("damping", &WorkCamera::damping);
    t.op("ToggleView", &WorkCamera::ToggleView);
    t.property<bool>("showing", [](WorkCamera& w) { return w.showing(); });
}

}  // namespace dig
