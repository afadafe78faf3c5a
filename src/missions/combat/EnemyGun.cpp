/*
 * Each update aims first and decides on the shot afterwards: range, turret, barrel, aim error,
 * line of sight, then firing. In range, the turret and barrel follow the tank even when it is
 * hidden or the opening hold has not run out; those conditions only withhold the shot. The reload
 * belongs to `PlayerFiring`, which is asked whether it is ready.
 */
#include "missions/combat/EnemyGun.h"

#include <algorithm>
#include <cmath>

#include "missions/combat/PlayerFiring.h"
#include "missions/combat/gun_aim.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"

namespace dig {

void EnemyGun::start() {
    if (!target) target = GameObject::find("PlayerTank");
    alive_ = 0;
}

bool EnemyGun::inSight(Vec3 from, Vec3 to) const {
    Vec3 d = to - from;
    float len = length(d);
    // Protects the division by `len` below; points that nearly coincide count as in sight.
    if (len < 1e-3f) return true;
    const auto hit = aim::firstHit(Ray{from, d / len}, len, &transform().root()->gameObject());
    // The way is clear when the ray meets nothing up to the aim point, or when the first thing it
    // meets is part of the target.
    return !hit || aim::partOf(hit->transform(), target.get());
}

void EnemyGun::update() {
    alive_ += Time::deltaTime();
    GameObject* tank = target.get();
    Transform* tur = turret.get();
    if (!tank || !tur || !tank->activeInHierarchy()) return;
    const Vec3 aimAt = tank->transform().position() + Vec3{0, aimHeight, 0};
    if (length(aimAt - tur->position()) > range) {
        // Out of range, only this flag is refreshed; `aimError` keeps its last value.
        targetInSight = false;
        return;
    }
    // The step is limited by the frame time: 40 degrees a second over 0.02 s allows 0.8 degrees.
    aim::turnTowards(*tur, aimAt, turnSpeed * Time::deltaTime());
    if (Transform* b = barrel.get())
        b->setLocalEulerAngles(
            Vec3{-std::clamp(aim::elevationTo(*tur, *b, aimAt), -10.0f, 25.0f), 0, 0});
    PlayerFiring* g = gun.get();
    Transform& muzzleFrame = g ? g->transform() : *tur;
    // Falls back from the spawn point to the gun's own position, and without a gun to the
    // turret's.
    const Vec3 muzzle = g && g->spawnPoint ? g->spawnPoint->position() : muzzleFrame.position();
    const Vec3 aimDir = normalize(aimAt - muzzle);
    // Rounding can push the dot product slightly past 1, where acos would give NaN; the clamp
    // prevents that.
    aimError = std::acos(std::clamp(dot(muzzleFrame.forward(), aimDir), -1.0f, 1.0f)) * kRad2Deg;
    targetInSight = inSight(muzzle, aimAt);
    if (!g || alive_ < holdFire || !targetInSight || aimError > aimTolerance || !g->ready()) return;
    // The stray: the barrel is knocked a little for the shot and set straight again.
    Transform& gt = g->transform();
    // `Firing` launches along the gun's forward direction, so the knock must come before the call.
    // Restoring the saved rotation keeps the strays from adding up over several shots. A spread of
    // 1 means up to 1 degree either way about x and about y.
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
