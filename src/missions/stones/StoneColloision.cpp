/*
 * Turns a stone's collisions into level results: the first contact with one of three tags sets
 * landed_, makes the body kinematic and raises one of two shared counters, and a counter that
 * reaches its limit sets a GameSetup flag.
 */
#include "missions/stones/StoneColloision.h"

#include "level/GameSetup.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace dig {

namespace {
void stayPut(GameObject& stone) {
    if (auto* rb = stone.getComponent<Rigidbody>()) rb->isKinematic = true;
}
}  // namespace

void StoneColloision::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& other = *collision.gameObject;
    if (other.tag == "ground" && !landed_) {
        landed_ = true;
        ++faillevel;
        stayPut(gameObject());  // frozen at the first ground contact: it cannot roll in later
        // Equality sets the flag on the second landing only; a third raises the count to 3 and
        // leaves it alone.
        if (faillevel == kGroundLandingsToFail) GameSetup::gameOver = true;
    }
    Log::debug(other.name);
    if ((other.tag == "ExcavatorBack" || other.tag == "InsdeTruck") && !landed_) {
        landed_ = true;
        stayPut(gameObject());
        ++Successlevel;
        if (Successlevel == kLoadsToWin) GameSetup::isLevelFinish = true;
    }
}

void StoneColloision::resetCounts() {
    faillevel = 0;
    Successlevel = 0;
}

}  // namespace dig
