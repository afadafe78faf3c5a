// The crane's parking places, on the crane (the object with its rigid body). Driving into
// "CraneParking1" or "CranemainParking" freezes the crane and lines it up with the place, shows
// the crane controls and, at "CraneParking1", switches the play camera to its fixed view. The
// LIFT button (`ButtonPress`) runs the single lift that finishes the level; touching a hazard
// ("Finish") is game over at any time.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace dig {

class CraneParking : public Component {
  public:
    Ref<GameObject> loaderarrow;  // guidance arrow to the parking place; hidden on parking
    // Where a parked crane stands (x, z) and how it faces. A place with a child "ParkingRef"
    // uses that one instead, so a site can have several places.
    Ref<GameObject> parkingRef;
    Ref<GameObject> Craneplayer;  // the crane controls; shown on parking
    Ref<GameObject> floor;        // the load on the ground; hidden by the single lift
    Ref<GameObject> hook;         // the load on the hook; shown by the single lift
    // The object whose vehicle camera takes the fixed view; left empty, "MainCamera".
    Ref<GameObject> MainCamera;
    bool p = false;  // "CraneParking1" taken (cleared by the main place)
    bool q = false;  // "CranemainParking" taken

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

    void ButtonPress();
    Routine Pick();

    static void describe(TypeBuilder<CraneParking>& t);

  private:
    void park(GameObject& place);
};

}  // namespace dig
