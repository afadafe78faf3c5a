#include "missions/stones/StoneTrigger.h"

#include "level/GameSetup.h"
#include "platform/anim/screen_log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "state/mission_flags.h"

namespace dig {

// Once the level has failed (or any result has been handled) a stone that still arrives
// must not turn it into a paid success.
static bool levelStillOpen() {
    return GameSetup::adShow && !GameSetup::gameOver && !GameSetup::isCrashed;
}

void StoneTrigger::onTriggerEnter(Collider& Other) {
    if (Other.gameObject().tag != "MyStone") return;
    if (!levelStillOpen()) return;
    Log::debug("Stay");
    if (Rigidbody* rb = Other.attachedRigidbody()) rb->isKinematic = true;
    if (EndCars) EndCars->setActive(true);
    if (mycanvas) mycanvas->setActive(false);
    invoke("Success", 2);
}

void StoneTrigger::Success() {
    if (!levelStillOpen()) return;  // failed, or won by an earlier stone, in the 2 s wait
    ScreenLog::write("STartt");
    GamePlayState::ExcavatorOn = false;
    if (Set) Set->CarStart();
    GameSetup::adShow = false;
}

void StoneTrigger::describe(TypeBuilder<StoneTrigger>& t) {
    t.field("Set", &StoneTrigger::Set);
    t.field("EndCars", &StoneTrigger::EndCars);
    t.field("mycanvas", &StoneTrigger::mycanvas);
    t.op("Success", &StoneTrigger::Success);
}

}  // namespace dig
