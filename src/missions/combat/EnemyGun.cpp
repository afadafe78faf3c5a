#include "missions/combat/EnemyGun.h"

#include <algorithm>
#include <cmath>

#include "missions/combat/PlayerFiring.h"
#include "missions/combat/ShellImpact.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"

namespace dig {

namespace {
bool partOf(const Transform* t, const GameObject* root) {
    for (; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

// Moves `from` towards `to` (degrees) by at most `step`, the short way round.
float turnTowards(float from, float to, float step) {
    float d = std::remainder(to - from, 360.0f);
    return from + std::clamp(d, -step, step);
}
}  // namespace

void EnemyGun::start() {
    if (!target) target = GameObject::find("PlayerTank");
    alive_ = 0;
}

bool EnemyGun::inSight(Vec3 from, Vec3 to) const {
    Vec3 d = to - from;
    float len = length(d);
    if (len < 1e-3f) return true;
    Ray ray{from, d / len};
    for (const RaycastHit& hit : Physics::raycastAll(ray, len, false)) {
        Transform* ht = hit.transform();
        if (!ht) continue;
        if (partOf(ht, &transform().root()->gameObject())) continue;  // its own parts
        if (ht->gameObject().getComponent<ShellImpact>()) continue;   // shells in flight
        return partOf(ht, target.get());
    }
    return true;
}

void EnemyGun::update() {
    alive_ += Time::deltaTime();
    GameObject* tank = target.get();
    Transform* tur = turret.get();
    if (!tank || !tur || !tank->activeInHierarchy()) return;
    const Vec3 aimAt = tank->transform().position() + Vec3{0, aimHeight, 0};
    const Vec3 pivot = tur->position();
    const Vec3 to = aimAt - pivot;
    if (length(to) > range) {
        targetInSight = false;
        return;
    }
    // The turret's yaw in its parent's space.
    const Transform* parent = tur->parent();
    const Quat parentRot = parent ? parent->rotation() : Quat::identity();
    const Vec3 local = parentRot.inverse() * to;
    const float wantYaw = std::atan2(local.x, local.z) * kRad2Deg;
    Vec3 e = tur->localEulerAngles();
    const float yaw = turnTowards(e.y, wantYaw, turnSpeed * Time::deltaTime());
    tur->setLocalEulerAngles(Vec3{e.x, yaw, e.z});
    if (Transform* b = barrel.get()) {
        const Vec3 fromBarrel = tur->rotation().inverse() * (aimAt - b->position());
        const float elevation =
            std::atan2(fromBarrel.y, std::hypot(fromBarrel.x, fromBarrel.z)) * kRad2Deg;
        b->setLocalEulerAngles(Vec3{-std::clamp(elevation, -10.0f, 25.0f), 0, 0});
    }
    PlayerFiring* g = gun.get();
    Transform& muzzleFrame = g ? g->transform() : *tur;
    const Vec3 muzzle = g && g->spawnPoint ? g->spawnPoint->position() : muzzleFrame.position();
    const Vec3 aimDir = normalize(aimAt - muzzle);
    aimError = std::acos(std::clamp(dot(muzzleFrame.forward(), aimDir), -1.0f, 1.0f)) * kRad2Deg;
    targetInSight = inSight(muzzle, aimAt);
    if (!g || alive_ < holdFire || !targetInSight || aimError > aimTolerance || !g->ready()) return;
    // The stray: the barrel is knocked a little for the shot and set straight again.
    Transform& gt = g->transform();
    const Quat straight = gt.localRotation();
    gt.setLocalRotation(straight * Quat::euler(Vec3{Random::range(-spread, spread),
                                                    Random::range(-spread, spread), 0}));
    g->Firing();
    gt.setLocalRotation(straight);
}

void EnemyGun::describe(TypeBuilder<EnemyGun>& t) {
    t.field("turret", &EnemyGun::turret)
        .field("barrel", &EnemyGun::barrel)
        .field("gun", &EnemyGun::gun)
        .field("target", &EnemyGun::target)
        .field("range", &EnemyGun::range)
        .field("turnSpeed", &EnemyGun::turnSpeed)
        .field("aimTolerance", &EnemyGun::aimTolerance)
        .field("spread", &EnemyGun::spread)
        .field("holdFire", &EnemyGun::holdFire)
        .field("aimHeight", &EnemyGun::aimHeight)
        .field("targetInSight", &EnemyGun::targetInSight)
        .field("aimError", &EnemyGun::aimError);
}

}  // namespace dig
