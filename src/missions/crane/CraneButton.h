// The crane's pick and drop cycles, on the crane (the object with its rigid body). A tap on the
// pick target in the 3D scene lifts the next wall piece onto the hook; a tap on the drop target
// sets it down as the next piece of the wall. Each cycle ends by letting the crane drive again.
// Taps go through a ray cast from the camera through the pointer. Without a pointer (a pad, the
// keys) `LowerHook` does what a tap on the target shown does.
#pragma once

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/physics/physics.h"

namespace dig {

class CraneButton : public Component {
  public:
    Ref<Camera> cam;                  // the camera the player sees the scene through
    RaycastHit hit;                   // the latest ray cast
    Ray ray;                          // from `cam` through the pointer, every frame
    Ref<GameObject> craneanimator;    // the pick target; hidden when tapped
    Ref<GameObject> craneunanimator;  // the drop target; hidden when tapped
    Ref<GameObject> Crane;            // its Animation: default clip the pick, "Drop" the drop
    Ref<GameObject> HookWall;         // the wall piece on the hook
    Ref<GameObject> CraneArrow;       // guidance arrow shown when a pick ends
    Ref<GameObject> Cranemainparking;
    std::vector<Ref<GameObject>> Wallhide;      // per pick: the piece lifted off the stack
    std::vector<Ref<GameObject>> WallShow;      // per drop: the piece set into the wall
    Ref<GameObject> Gameplay;                   // the driving controls, back when a pick ends
    std::vector<Ref<GameObject>> craneparking;  // per pick: the place to drive to next
    int i = -1;                                 // the pick cycle (-1 before the first)
    int j = -1;                                 // the drop cycle

    void start() override;
    void update() override;

    Routine Pick();
    Routine Drop();
    // The pick when its target is shown, else the drop when its target is; false when neither
    // is shown or a cycle is running.
    bool LowerHook();

    // A cycle is running: taps on the targets wait until it has ended.
    bool busy() const { return running_ > 0; }

    static void describe(TypeBuilder<CraneButton>& t);

  private:
    bool tapped(const GameObject* target);
    void startPick();
    void startDrop();
    void release();
    int running_ = 0;
};

}  // namespace dig
