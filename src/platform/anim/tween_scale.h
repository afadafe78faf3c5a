// Pulses its object's scale while enabled: between from and to (factors of the scale it had
// when enabled), there and back every `duration` seconds of game time. Disabling puts the
// scale back.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

namespace dig {

class TweenScale : public Component {
  public:
    Vec3 from{1, 1, 1};
    Vec3 to{1.08f, 1.08f, 1.08f};
    float duration = 0.4f;  // one way

    void onEnable() override;
    void onDisable() override;
    void update() override;
    float phase() const { return time_; }

    static void describe(TypeBuilder<TweenScale>& t);

  private:
    Vec3 base_{1, 1, 1};
    float time_ = 0;
    bool active_ = false;
};

}  // namespace dig
