// The catch-up of a scripted camera run: when `FollowerPoint` comes within 1 m of
// `CatchUpPoint`, the object that carries the catch-up point (its parent) stops its waypoint
// mover and eases into its "idle" clip, `disablePoints` are hidden and `enablePoints` shown;
// this repeats every frame while the two stay close. `btn_restart` starts the scene again.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class GameObject;

class CameraPlay : public Component {
  public:
    Ref<GameObject> CatchUpPoint;
    Ref<GameObject> FollowerPoint;
    std::vector<Ref<GameObject>> disablePoints;
    std::vector<Ref<GameObject>> enablePoints;

    void update() override;
    void btn_restart();

    static void describe(TypeBuilder<CameraPlay>& t);
};

}  // namespace dig
