// A step of a crane site's job, wired in the scene: once, when its object is hidden (a parking
// place the crane has taken) or shown (the next place, a piece set into the wall), it shows and
// hides other objects (the tap target of the place, the driving or the crane controls, the
// LIFT button) and can put the play camera behind the crane or into its fixed view. The crane
// scripts themselves only show what the next step needs on the way; this is how the site moves on.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class VehicleCameraController;

class CraneCue : public Component {
  public:
    bool whenShown = false;  // false: when the object is hidden; true: when it is shown
    float delay = 0;         // s of game time after being shown (shown cues only)
    std::vector<Ref<GameObject>> show;
    std::vector<Ref<GameObject>> hide;
    Ref<VehicleCameraController> followCamera;  // back to the chase view
    Ref<VehicleCameraController> fixedCamera;   // into the fixed view over the cab
    bool done = false;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void Act();

    static void describe(TypeBuilder<CraneCue>& t);

  private:
    bool started_ = false;
    float wait_ = -1;  // counting down to a shown cue's step
};

}  // namespace dig
