// The excavator mission script, on the player's excavator. It plays the level intro (demo
// camera, then the hand-over to the player), fills the progress bar while the excavator
// stands at the drill point or the picking point, freezes the machine and hands over to the
// arm controls when a point is reached, and turns a crash into a hazard into game over.
// Success is decided elsewhere (the drill, rock and stone-loading tasks).
//
// Its shared flags (state/mission_flags.h) tell the level frame whether the arm controls are
// in use and hand the point progress between the mission's steps. What it schedules on start
// comes from the level's opening (level/level_intros.h).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "state/mission_flags.h"

namespace dig {

class Animator;
class Image;
class Text;

class GamePlay : public Component, public GamePlayState {
  public:
    static Ref<GamePlay> instance;  // the excavator mission script of the current scene

    Ref<Image> pickUpImg;               // progress bar of the points
    Ref<Text> insText;                  // the instruction line
    Ref<GameObject> MainCamera;         // the play camera, with the vehicle camera controller
    Ref<GameObject> ExcavatorControls;  // the arm control panel
    Ref<GameObject> Fire;               // optional fire effect on the excavator
    Ref<GameObject> Control;         // further controls shown with the arm panel at the drill point
    Ref<GameObject> DemoCAm;         // the intro camera
    Ref<GameObject> Controling;      // the driving controls
    Ref<GameObject> FallROck;        // the falling rock of the intro
    Ref<GameObject> DemoDumperRock;  // rock shown when the intro ends, in the levels that have it
    std::vector<Ref<Animator>> Peoples;  // bystanders that run off, in the levels that have it
    bool NowStart = false;               // the intro has ended

    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

    void PeopleRun();
    void DestActive();
    Routine PickUpDelay(float time, GameObject* colInfo);
    Routine PickStones(float time, GameObject* colInfo);
    void GameOver();
    void ResetVehicle();

    // The bar's fill speed at the points, per second of game time.
    static constexpr float kPointFillRate = 0.3f;

    static void describe(TypeBuilder<GamePlay>& t);

  private:
    // Adds a physics step's progress; true in the step in which the bar reads full.
    bool fillPoint();
    void pauseVehicle(bool on);
    void fixCamera();
    void setInstruction(const char* line);
};

}  // namespace dig
