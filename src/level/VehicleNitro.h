// A short speed boost for a driven vehicle: on its key or its on-screen button the vehicle's
// top speed and pulling force rise by `boost` for `duration` seconds, the flame at the exhaust
// burns, and the boost recharges for `rechargeTime` seconds before it can be used again. The
// button's `charge` picture fills as it recharges. Nothing happens while the game is frozen
// (briefing, pause, results).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/input/key_code.h"

namespace dig {

class GameObject;
class Image;
class VehicleController;

class VehicleNitro : public Component {
  public:
    Ref<VehicleController> vehicle;  // the one on this object when empty
    KeyCode boostKey = KeyCode::LeftShift;
    float boost = 1.5f;      // times the top speed and the pulling force
    float duration = 2.5f;   // seconds of game time
    float rechargeTime = 6;  // seconds of game time after a boost ends
    Ref<GameObject> flame;   // shown while boosting
    Ref<Image> charge;       // optional: filled 0..1 as the boost recharges
    Ref<GameObject> button;  // optional: the NITRO button, not pressable while recharging

    void start() override;
    void update() override;
    void onDisable() override;
    void Boost();  // the button's operation

    bool boosting() const { return left_ > 0; }
    float readiness() const;  // 1 when a boost can be used

    static void describe(TypeBuilder<VehicleNitro>& t);

  private:
    void setBoosted(bool on);
    float left_ = 0;      // boost seconds left
    float recharge_ = 0;  // recharge seconds left
    bool applied_ = false;
    float baseSpeed_ = 0, baseForce_ = 0;
};

}  // namespace dig
