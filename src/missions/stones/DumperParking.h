// The dump truck's parking task, on the truck. A bar fills while the truck stands on the
// "ParkingPoint"; when it is full the truck is held still and either the level finishes 2 s
// later, or the dump button appears and the tipping it starts finishes the level 5 s later.
// Hitting a hazard is game over at once.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "state/mission_flags.h"

namespace dig {

class BoxCollider;
class Image;

// Its shared flag `pickedUp` (the truck has parked): state/mission_flags.h.
class DumperParking : public Component, public DumperParkingState {
  public:
    Ref<Image> pickUpImg;          // parking progress
    bool AnimationPlay = false;    // true: parking leads to the dump button
    Ref<GameObject> DumperButton;  // the on-screen dump button
    Ref<BoxCollider> topCollider;  // switched off once parked for tipping

    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

    Routine FinishDelay(float time);
    void DumperTruck();

    static constexpr float kParkingFillRate = 0.3f;  // per second of game time

    static void describe(TypeBuilder<DumperParking>& t);

  private:
    bool tipStarted_ = false;  // the tipping clip has been started by DUMP
};

}  // namespace dig
