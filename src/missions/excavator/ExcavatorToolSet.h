// Fits the player excavator with the tool of the level it plays: the cutter in the drill
// levels (0, 3, 6, 9), the hammer in the rock levels (1, 4, 7, 10), the bucket in the
// stone-loading levels (2, 5, 8, 11). On start it reads "LevelOpen", shows that tool and hides
// the other two, and wires the switches: in a drill level the DRILL button and the arm panel's
// TOOL button throw the cutter switch (`CutterBlow`), otherwise the drill switch (`DrillBlow`).
// The cutter's `Slicer` gets the level's number of cuts: one in levels 0 and 3, two in 6 and 9.
// The bucket has no switch, so in the stone-loading levels the DRILL button, the panel's
// "Tool" button and its V key are taken away.
// Tools left unwired are the arm's "Swing/Boom/Stick/Cutter", ".../Hammer", ".../Bucket".
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class ExcavatorToolSet : public Component {
  public:
    enum Tool { CutterTool = 0, HammerTool = 1, BucketTool = 2 };

    Ref<GameObject> cutter;
    Ref<GameObject> hammer;
    Ref<GameObject> bucket;
    // The DRILL button; left empty, the vehicle input's `drillBtn`.
    Ref<GameObject> drillButton;
    // The arm panel; left empty, the mission script's `ExcavatorControls`.
    Ref<GameObject> controls;

    void start() override;

    // The tool a level index works with.
    static Tool toolForLevel(int level);
    // The cuts a drill level asks for.
    static int cutsForLevel(int level);

    static void describe(TypeBuilder<ExcavatorToolSet>& t);
};

}  // namespace dig
