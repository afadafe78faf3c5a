// The work camera, beside a vehicle camera on the camera object: a view for the arm jobs that
// frames the tool (the excavator's bucket tip through `arm`, or any `subject`, e.g. the
// crane's hook) together with the job's `target`, from the side of the machine and a little
// above, far enough back that both are in the picture. The player switches between it and
// the vehicle camera's own view (the chase camera, or the operator's view at a work point)
// with the player's "Camera" binding (C and the pad's right shoulder button by default,
// platform/input/input_actions.h) or `ToggleView` (what an on-screen button calls).
//
// A job that moves on (the crane's panel to pick, then the gap to set it in, then the beam)
// lists its targets in `targets`: the first one shown is framed, and when none is shown the
// last one framed stays (the hook is lifting where the target was). `showWith` limits the view
// to the times that object is shown (the crane's controls at a parking place): otherwise the
// vehicle camera's own view shows, and the binding does nothing.
//
// It never stands inside terrain: of the two sides of the arm it takes the one from which
// scenery does not hide the tool, comes in front of scenery that still would, and stays
// `clearance` above the ground under it. It eases to its place in real time, so the view
// settles while the game is frozen too; switching it on places it at once.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

class ExcavatorArm;

class WorkCamera : public Component {
  public:
    Ref<ExcavatorArm> arm;   // frames its tip, when set
    Ref<Transform> subject;  // else this object (a hook)
    Ref<Transform> machine;  // whose side it looks from; else the arm's or subject's root
    Ref<Transform> target;   // the job's target; empty: the object named `targetName`
    std::vector<Ref<Transform>> targets;  // when set: the first shown of these is the target
    Ref<GameObject> showWith;             // the view applies only while this is shown
    std::string targetName = "Task";
    bool on = false;                // the work view is shown
    std::string action = "Camera";  // the binding that switches the view
    float pitch = 22;               // degrees the view looks down
    float behind = 0;               // degrees from square to the job, towards the machine's back
    float margin = 1.6f;            // the picture's extent over the framed points' spread
    float minDistance = 6;          // metres from the framed points
    float maxDistance = 40;
    float clearance = 0.6f;  // metres above the ground and in front of scenery
    float damping = 5;       // how fast it closes in on its place, per second

    void ToggleView();
    // Switched on and, with `showWith`, that object shown: the work view is what the player sees.
    bool showing() const;
    void update() override;
    // Places the camera for this frame (the vehicle cameras call it after their own).
    void place(float realDelta);
    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<WorkCamera>& t);

  private:
    bool applies() const;
    bool framedPoints(Vec3& tool, Vec3& goal, Transform*& body);
    Vec3 clearOf(Vec3 look, Vec3 wanted, const Transform* body) const;
    bool placed_ = false;
    Vec3 at_{};  // where it stands, eased on its own
};

}  // namespace dig
