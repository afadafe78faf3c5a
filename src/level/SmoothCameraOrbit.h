// A camera that sweeps slowly round a scene's centrepiece (the machines on the main menu): it
// keeps the framing it was placed with and turns it about the target's up axis, swinging
// `sweep` degrees either side of the start (round and round with `sweep` 0) at `speed` degrees
// a second at the middle of the swing, easing into each turn so it never jerks. It counts real
// time, so a frozen game does not stop the menu's view.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

class SmoothCameraOrbit : public Component {
  public:
    Ref<Transform> target;  // the centre of the turn
    float speed = 4;        // degrees a second
    float sweep = 14;       // degrees either side of the start; 0: round and round

    void start() override;
    void lateUpdate() override;
    // The turn from the start after `seconds`, degrees (clockwise seen from above).
    float yawAt(double seconds) const;

    static void describe(TypeBuilder<SmoothCameraOrbit>& t);

  private:
    bool ready_ = false;
    double clock_ = 0;
    Vec3 offset_{};  // from the target, at the start
    Quat rotation_{};
};

}  // namespace dig
