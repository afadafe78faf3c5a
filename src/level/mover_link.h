// The spinners and the catch-up trigger read and stop the scripted waypoint mover
// (`MoveTowards`) on an object by its registered name and its field "isMove", so the level
// layer does not depend on the mission that owns the mover.
#pragma once

namespace dig {

class GameObject;

// True when `obj` carries a `MoveTowards` whose `isMove` reads false; false when it has none
// or it still moves.
bool moverStopped(const GameObject* obj);
// Whether `obj` carries a `MoveTowards` at all.
bool hasMover(const GameObject* obj);
// Sets its `isMove` to false; nothing when there is none.
void stopMover(GameObject* obj);

}  // namespace dig
