// The rock sequence: the breaking tool of the rock levels. While the drill runs the bit
// hammers back and forth between `a` and `b`; while the cutter runs it spins. Held inside the
// marked rock ("Rock") with either switch on it fills the progress image over 20 s of game
// time with dust, an optional fire and a camera shake, while the rock pulses. A full bar hides
// the rock and bursts its hidden copy into fragments; once the count of breaks reaches the
// level's target the level is won 5 s later.
//
// Put it on the tool object that carries the tool's collider. Task fields left empty are
// found in the placed task by name (common/task_parts.h). Its shared flags
// (state/mission_flags.h, separate from the drill sequence's) tell the pointer scripts that
// the goal was reached.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "state/mission_flags.h"

namespace dig {

class Image;
class Transform;

class Pingpong : public Component, public PingpongState {
  public:
    Ref<Transform> a, b;  // the ends of the hammering stroke
    float speed = 1;      // stroke and spin factor
    std::vector<Ref<GameObject>> destinations;
    int maxReachCount = 0;
    Ref<GameObject> MainCamera;  // carries the level controller and the camera shake
    Ref<Image> pickUpImg;
    Ref<GameObject> Particles;
    Ref<GameObject> InsideStoneP;
    Ref<GameObject> FireParticles;  // may be absent: then no fire and no shake
    Ref<GameObject> DummyStone;     // hidden copy of the rock with ExplodeMesh

    static constexpr float kFillRate = 0.05f;  // per second: a break takes 20 s
    static constexpr float kSpinDegrees = 5;

    void start() override;
    void update() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    Routine DrillDelay(float time, GameObject* colInfo);
    Routine FinishDelay(float time);

    // The stroke's blend between `a` and `b` at a moment of game time: 0 -> 1 -> 0 every
    // 2 / speed seconds.
    static float strokeBlend(double gameTime, float speed);

    static void describe(TypeBuilder<Pingpong>& t);

  private:
    void findTaskParts();  // task fields left empty in the scene (see common/task_parts.h)
    void setShake(bool on);
    bool finishStarted_ = false;
};

}  // namespace dig
