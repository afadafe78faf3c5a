// The drill sequence: the cutter on the excavator's arm in the drill levels. While the cutter
// runs the tool spins; held inside a marked stone ("Stone1" or "Stone2") it fills the progress
// image over 20 s of game time with dust running. A finished cut drops stone pieces (they get
// rigid bodies), moves the destination marker on and counts one cut; once the count reaches
// the level's target the controls are cleared and the level is won 5 s later.
//
// Put it on the tool object that carries the tool's collider, so its trigger messages arrive
// here. Task fields left empty are found in the placed task by name (task_parts.h). Its shared
// flags tell the pointer scripts that the goal was reached.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

namespace dig {

class Image;

class Slicer : public Component {
  public:
    float speed = 1;  // spin: 5 x speed degrees per frame
    std::vector<Ref<GameObject>> destinations;
    static int reachCount;  // cuts completed in this level
    int maxReachCount = 0;
    Ref<GameObject> MainCamera;  // found by name on start; carries the level controller
    static bool isReached;       // the drill sequence has reached its goal count
    static bool pickedUp;        // a cut is complete and its follow-up is still running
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
    // Scenario access to the shared flags and their reset to program-start values.
    static void registerShared();

  private:
    void findTaskParts();  // task fields left empty in the scene (see task_parts.h)
    void effectsOff();
    void clearLevelUI();
    bool finishStarted_ = false;
};

// Shows the marker at `index`, hides every other one (the drill and rock sequences).
void showDestination(const std::vector<Ref<GameObject>>& markers, int index);
// Clears the on-screen controls through the level controller on the camera object.
void clearUIOn(GameObject* mainCamera);
// A stone piece starts falling: it gets a rigid body unless it has one already.
void dropPiece(GameObject* piece);

}  // namespace dig
