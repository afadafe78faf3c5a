// The drill sequence: the cutter on the excavator's arm in the drill levels. While the cutter
// runs the tool spins; held inside a marked stone ("Stone1" or "Stone2") it fills the progress
// image over 20 s of game time with dust running. A finished cut drops stone pieces (they get
// rigid bodies), moves the destination marker on and counts one cut; once the count reaches
// the level's target the controls are cleared and the level is won 5 s later.
//
// Put it on the tool object that carries the tool's collider, so its trigger messages arrive
// here. Task fields left empty are found in the placed task by name (common/task_parts.h).
// Its shared flags (state/mission_flags.h) tell the pointer scripts that the goal was reached.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "state/mission_flags.h"

namespace dig {

class Image;

class Slicer : public Component, public SlicerState {
  public:
    float speed = 1;  // spin: 5 x speed degrees per frame
    std::vector<Ref<GameObject>> destinations;
    int maxReachCount = 0;
    Ref<GameObject> MainCamera;  // found by name on start; carries the level controller
    Ref<GameObject> Stone1, Stone2, Stone3;
    Ref<GameObject> ExcavatorControls;
    Ref<GameObject> Button;  // the drill button, with an animator
    Ref<Image> pickUpImg;
    Ref<GameObject> Particles;
    Ref<GameObject> InsideStoneP;
    bool infirst = false;

    static constexpr float kFillRate = 0.05f;  // per second: a cut takes 20 s
    static constexpr float kSpinDegrees = 5;

    void start() override;
    void update() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Routine DrillDelay(float time, GameObject* colInfo);
    Routine FinishDelay(float time);

    static void describe(TypeBuilder<Slicer>& t);

  private:
    void findTaskParts();  // task fields left empty in the scene (see common/task_parts.h)
    void effectsOff();
    void clearLevelUI();
    bool finishStarted_ = false;
};

// A stone piece starts falling: it gets a rigid body unless it has one already.
void dropPiece(GameObject* piece);

}  // namespace dig
