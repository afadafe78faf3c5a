// The opening of an excavator level in a scene that serves all twelve levels. On start it
// reads "LevelOpen" and sets the scene up for that level's intro:
//
// - levels with a camera flight (level/level_intros.h) open on the demo camera: the play
//   camera and the driving controls (with `holdBack`) are hidden, and kept hidden while the
//   intro lasts, also after PLAY or a resume brings the HUD back. The demo camera flies gently
//   over the level's site for the intro's length, counted in game time, so it waits behind
//   the mission statement. The falling rock is hidden until 1.5 s before the middle of the
//   intro, when it drops from above the site's side and lands tumbling. The level's
//   instruction line is kept back over the flight and shown for 6 s from the play view. The
//   mission script's `DestActive` (timer or skip button) brings the play view.
// - the other levels open in the play view: the demo camera and the falling rock go.
//
// The flight comes from the "Intro" object of the placed level content: "CameraFrom" and
// "CameraTo" (where the camera starts and ends), "LookAt" (what it looks at in the end),
// "LookFrom" (what it looks at first; LookAt when absent), "RockDrop" (where the rock
// drops from) and "DumperRock" (where the mission's dumper rock stands, when it has one).
// The level's bystanders (animators of the content with a "Run" parameter) go
// into the mission script's `Peoples`, which `PeopleRun` sets running.
//
// Place it after the level content manager (the content must exist) and before the player.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class GamePlay;
class Text;
class Transform;

class ExcavatorIntro : public Component {
  public:
    Ref<GamePlay> mission;  // the excavator mission script and its intro pieces
    // Other pieces of the play view that wait for it with the driving controls (the point
    // bar); shown again when the intro ends.
    std::vector<Ref<GameObject>> holdBack;
    float length = 0;   // seconds of this level's intro (0: the level opens in play view)
    float elapsed = 0;  // game time of the intro so far
    bool rockDropped = false;

    void start() override;
    void lateUpdate() override;

    // The flight's length for a level index; 0 for the levels that open in the play view.
    static float introSeconds(int level);
    // The camera's way from start to end: eased at both ends.
    static float ease(float t);

    static void describe(TypeBuilder<ExcavatorIntro>& t);

  private:
    void placeCamera();
    void dropRock();
    void keepLine();

    Ref<Transform> from_, to_, lookFrom_, lookAt_, rockDrop_;
    bool running_ = false;
    double startedAt_ = 0;
    Ref<Text> line_;  // the level frame's instruction line
    std::string briefLine_;
    double briefEnd_ = 0;
    bool briefing_ = false;
};

}  // namespace dig
