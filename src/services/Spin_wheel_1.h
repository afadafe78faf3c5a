// The pointer of a physics wheel: once the wheel stands and the pointer's probe comes on, it
// pays the sector it meets, by the sector's tag and the reward tables its flags choose, and
// counts the spin. Every few spins (by the game shown) an interstitial follows.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "services/sector_probe.h"

namespace dig {

class Spin_wheel_1 : public Component {
  public:
    bool diamonds_Spin_wheel = false;
    bool random_spinwheel = false;
    bool WheelStar = false;

    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    // Pays a sector by its tag, as the pointer does when it meets one.
    void Award(std::string tag);

    static void describe(TypeBuilder<Spin_wheel_1>& t);

  private:
    SectorProbe probe_;
};

}  // namespace dig
