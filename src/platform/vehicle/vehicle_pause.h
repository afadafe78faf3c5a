// The pause switch of a vehicle: on, the vehicle is held still where it is (its velocities are
// kept aside, its wheels and controller rest, throttle does nothing); off, it moves on with the
// velocities it had. Write `pause` from code or scenes; the switch acts before the next
// physics step (setPause acts at once).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

class VehiclePause : public Component {
  public:
    VehiclePause();
    ~VehiclePause() override;

    bool pause = false;

    void setPause(bool on);
    bool paused() const { return applied_; }
    // The vehicle was reset while paused: it starts from rest when released.
    void forgetMotion();

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<VehiclePause>& t);

    struct Hook;

  private:
    void apply();
    Hook* hook_;
    bool applied_ = false;
    Vec3 storedVelocity_{};
    Vec3 storedAngular_{};
};

}  // namespace dig
