/*
 * Turns a pointer towards its target each frame, looking for a new target only while the cut is
 * unfinished.
 */
#include "level/lookatslicer.h"

#include "level/LookAt.h"
#include "platform/engine/game_object.h"
#include "state/mission_flags.h"

namespace dig {

void lookatslicer::update() {
    // Runs before face(), so a newly found target is already used in this frame.
    if (!SlicerState::isReached) pointer::refind(target);
    pointer::face(transform(), target.get());
    pointer::showWith(gameObject(), showWith.get());
}

void lookatslicer::describe(TypeBuilder<lookatslicer>& t) {
    t.field("target", &lookatslicer::target).field("showWith", &lookatslicer::showWith);
}

}  // namespace dig
