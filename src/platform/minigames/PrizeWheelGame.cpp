/*
 * Runs one spin of the wheel from button to result. Spin checks coins and tries, charges for the
 * turn and gives the body its angular velocity; fixedUpdate then lowers that speed step by step
 * and, once it is low enough, stops the wheel and enables the pins' colliders. The spinning flag
 * ties these together: it blocks a second spin, greys out the button and lets the brake act.
 */
#include "platform/minigames/PrizeWheelGame.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/random.h"
#include "platform/minigames/game_hooks.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"

namespace dig {

// Looked up afresh on each call; null when the wheel is gone or carries no joint, so callers test
// it.
HingeJoint* PrizeWheelGame::hinge() const {
    Rigidbody* rb = wheel.get();
    return rb ? rb->gameObject().getComponent<HingeJoint>() : nullptr;
}

void PrizeWheelGame::start() {
    spinning = false;
    probe(false);
}

void PrizeWheelGame::probe(bool on) {
    for (const Ref<GameObject>& pin : pins)
        if (GameObject* p = pin.get())
            for (Collider* c : p->getComponents<Collider>())
                c->setEnabled(on);
}

void PrizeWheelGame::update() {
    if (Button* b = spinButton.get()) b->interactable = !spinning;
}

void PrizeWheelGame::Spin() {
    Rigidbody* rb = wheel.get();
    HingeJoint* h = hinge();
    if (spinning || !rb || !h) return;
    // Every refusal returns before the charges below, so a refused spin costs nothing. Coins come
    // first: a player short of both sees only the coins panel.
    if (minigames::readInt("Coins_manager", "coins") < minigames::kMinCoins) {
        minigames::call("Coins_manager", "NotEnoughCoins");
        return;
    }
    if (minigames::readInt("TryManager", "Tries") <= 0) {
        if (GameObject* p = outOfTries.get()) p->setActive(true);
        return;
    }
    minigames::call("Coins_manager", "TaptoSpin");
    minigames::call("TryManager", "OnSpin");
    // The probes are still on from the last stop and must go off before the wheel moves, or the
    // pins would meet sectors passing by.
    probe(false);
    const Vec3 a = h->axis;
    const float speed = Random::range(minFlick, maxFlick);
    rb->setAngularVelocity({a.x * speed, a.y * speed, a.z * speed});
    spinning = true;
}

// The brake pad: a steady pull against the turn, so the wheel comes to a clean stop instead
// of creeping on under its drag alone.
void PrizeWheelGame::fixedUpdate() {
    if (!spinning) return;
    Rigidbody* rb = wheel.get();
    HingeJoint* h = hinge();
    if (!rb || !h) return;
    const float w = h->angularSpeed();
    // The clamp keeps the brake from turning the wheel backwards. With brake 1.6 and a step of
    // 0.02 s, each step takes off 0.032, so a speed of 0.08 drops to 0.048, under the default
    // restSpeed, and the spin ends.
    const float slower = std::max(0.0f, std::fabs(w) - brake * Time::deltaTime());
    const Vec3 a = h->axis;
    if (slower <= restSpeed) {
        rb->setAngularVelocity({0, 0, 0});
        spinning = false;
        probe(true);  // the pins meet the sectors they stand over in this step
        return;
    }
    // The brake worked on the magnitude; the sign puts the direction of turn back.
    const float s = w < 0 ? -slower : slower;
    rb->setAngularVelocity({a.x * s, a.y * s, a.z * s});
}

// Tries are set to the starting number, not added to what is left.
void PrizeWheelGame::ResetGame() {
    minigames::freeTurnUsed();
    minigames::writeInt("TryManager", "Tries", minigames::readInt("TryManager", "IntialTries"));
}

void PrizeWheelGame::describe(TypeBuilder<PrizeWheelGame>& t) {
    t.field("wheel", &PrizeWheelGame::wheel)
        .field("pins", &PrizeWheelGame::pins)
        .field("spinButton", &PrizeWheelGame::spinButton)
        .field("outOfTries", &PrizeWheelGame::outOfTries)
        .field("minFlick", &PrizeWheelGame::minFlick)
        .field("maxFlick", &PrizeWheelGame::maxFlick)
        .field("brake", &PrizeWheelGame::brake)
        .field("restSpeed", &PrizeWheelGame::restSpeed)
        .field("spinning", &PrizeWheelGame::spinning);
    t.op("Spin", &PrizeWheelGame::Spin).op("ResetGame", &PrizeWheelGame::ResetGame);
}

}  // namespace dig
