/*
 * Moves an object along a fixed list of waypoints and then triggers the start of the level.
 * start() builds the list and arms the mover, update() steers, moves and counts waypoints each
 * frame, and arrive() disarms it and starts the delayed StartLevel routine. The index pointCount
 * and the switch isMove carry the state between frames; once isMove is false, update() does
 * nothing until start() runs again.
 */
#include "missions/movers/MoveTowards.h"

#include <algorithm>

#include "missions/cutscenes/AnimationPlay.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace dig {

void MoveTowards::start() {
    // The intro follows a menu that may have left the game frozen.
    Time::setTimeScale(1);
    pointCount = 0;
    isMove = true;
    // With a parent set, its children replace the list that the scene may have filled in; without
    // one the scene's own list is used as it is.
    if (Transform* points = MovingPoints.get()) {
        targertArray.clear();
        for (Transform* child : points->children())
            targertArray.emplace_back(child);
    }
    if (targertArray.empty()) {
        // Nothing to drive to: the object stays where the scene put it.
        Log::error("MoveTowards on " + gameObject().path() + ": no waypoints; it stays put");
        // update() also checks for an empty list, but clearing the flag keeps isMove truthful for
        // whoever reads it.
        isMove = false;
        return;
    }
    target = targertArray.front();
}

void MoveTowards::update() {
    if (targertArray.empty() || !isMove) return;
    Transform* aim = targertArray[static_cast<size_t>(pointCount)].get();
    if (!aim) {
        arrive();  // a waypoint removed from the scene ends the route where the car is
        return;
    }
    target = targertArray[static_cast<size_t>(pointCount)];
    Transform& own = transform();
    distance = dig::distance(own.position(), aim->position());
    // Only the index moves on here. The rest of this frame still steers towards the old waypoint,
    // and the next frame picks up the new one.
    if (distance < kReachDistance) ++pointCount;
    // The index equals the list size only once the last waypoint is reached. Leaving here keeps it
    // from being used as an index, and the object stops up to 1 unit short of the last waypoint.
    if (pointCount == static_cast<int>(targertArray.size())) {
        arrive();
        return;
    }
    const float dt = Time::deltaTime();
    const Vec3 to = aim->position() - own.position();
    // Too short a vector has no usable direction, so the heading is left alone when the object is
    // practically on the waypoint.
    if (length(to) > 1e-5f) {
        // The full direction: the car pitches towards a waypoint above or below it.
        const Quat want = Quat::lookRotation(normalize(to), Vec3::up());
        // Turns by a share of the remaining angle, so the turn eases out. With damping 6 and a
        // frame of 0.02 s the share is 0.12; the clamp stops a long frame from turning past the
        // target.
        own.setRotation(slerp(own.rotation(), want, clamp01(dt * damping)));
    }
    const float step = moveSpeed * dt;
    const float left = length(to);
    // Snapping to the waypoint prevents overshoot and also avoids dividing by a zero distance. At
    // speed 5 and 0.02 s the step is 0.1, so with 4 units left the object covers 0.1 / 4 = 0.025
    // of the way.
    own.setPosition(left <= step ? aim->position() : own.position() + to * (step / left));
}

void MoveTowards::arrive() {
    isMove = false;
    if (gameObject().compareTag("animatedCar"))
        if (Transform* shown = transform().find("AnimatedObjects"))
            shown->gameObject().setActive(true);
    startRoutine(StartLevel(kStartLevelDelay));
    // Resetting the index does not restart the route, because isMove is already false.
    pointCount = 0;
}

Routine MoveTowards::StartLevel(float time) {
    co_await waitSeconds(time);
    // Looked up after the wait, so it is the camera present at that moment that counts.
    GameObject* ui = GameObject::find("UICamera");
    AnimationPlay* intro = ui ? ui->getComponent<AnimationPlay>() : nullptr;
    if (!intro) {
        Log::error("MoveTowards on " + gameObject().path() + ": no AnimationPlay on UICamera");
        co_return;
    }
    intro->StartLevel();
}

void MoveTowards::describe(TypeBuilder<MoveTowards>& t) {
    t.field("target", &MoveTowards::target)
        .field("targertArray", &MoveTowards::targertArray)
        .field("MovingPoints", &MoveTowards::MovingPoints)
        .field("moveSpeed", &MoveTowards::moveSpeed)
        .field("damping", &MoveTowards::damping)
        .field("gravity", &MoveTowards::gravity)
        .field("pointCount", &MoveTowards::pointCount)
        .field("distance", &MoveTowards::distance)
        .field("isMove", &MoveTowards::isMove);
    t.op("StartLevel", &MoveTowards::StartLevel);
}

}  // namespace dig
