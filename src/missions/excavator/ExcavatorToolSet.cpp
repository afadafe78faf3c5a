/*
 * Chooses a tool from the level index once, at start, and makes the rest of the excavator agree
 * with it. The parts are resolved first, then shown or hidden, then the fitted one is handed to
 * the arm as its tool joint. After that the on-screen button and the arm panel are pointed at the
 * same switch, or lose it when the bucket is fitted. A later change of the level index is not
 * followed.
 */
#include "missions/excavator/ExcavatorToolSet.h"

#include "level/VehicleStandardInput.h"
#include "missions/drill/Slicer.h"
#include "missions/excavator/ExcavatorControls.h"
#include "missions/excavator/GamePlay.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/event_binding.h"
#include "platform/vehicle/excavator_arm.h"
#include "state/progress_keys.h"

namespace dig {

// The remainder is used directly as the enum value, so the order of Tool matters: level 7 gives 1,
// the hammer. In C++ a negative index leaves a negative remainder, and adding 3 brings it back
// into range: -1 becomes 2, the bucket.
ExcavatorToolSet::Tool ExcavatorToolSet::toolForLevel(int level) {
    int k = level % 3;
    if (k < 0) k += 3;
    return static_cast<Tool>(k);
}

int ExcavatorToolSet::cutsForLevel(int level) {
    return level >= 6 ? 2 : 1;
}

namespace {

// A tool left unwired is the arm's part by its usual name.
GameObject* toolPart(Ref<GameObject>& field, GameObject& root, const char* name) {
    // A wired field wins. A part found by path is written back into the field, which start()
    // relies on afterwards; one not found leaves it null.
    if (!field) {
        if (Transform* t = root.transform().find(std::string("Swing/Boom/Stick/") + name))
            field = &t->gameObject();
    }
    return field.get();
}

}  // namespace

void ExcavatorToolSet::start() {
    const int level = SettingsStore::getInt(keys::LevelOpen);
    const Tool tool = toolForLevel(level);
    toolPart(cutter, gameObject(), "Cutter");
    toolPart(hammer, gameObject(), "Hammer");
    toolPart(bucket, gameObject(), "Bucket");
    if (GameObject* o = cutter.get()) o->setActive(tool == CutterTool);
    if (GameObject* o = hammer.get()) o->setActive(tool == HammerTool);
    if (GameObject* o = bucket.get()) o->setActive(tool == BucketTool);
    // The arm's tool joint is the tool fitted: the cutter or the hammer turns with the tool
    // input, and the bucket taken off stays still (and, hidden, touches nothing).
    GameObject* fitted = tool == CutterTool   ? cutter.get()
                         : tool == HammerTool ? hammer.get()
                                              : bucket.get();
    // With no part for this level the arm keeps the tool joint it had.
    if (auto* arm = gameObject().getComponent<ExcavatorArm>(); arm && fitted)
        arm->setToolJoint(&fitted->transform());

    const bool cutting = tool == CutterTool;
    if (cutting && cutter) {
        // Level 3 gives 1 cut, level 9 gives 2.
        if (auto* slicer = cutter->getComponentInChildren<Slicer>(true))
            slicer->maxReachCount = cutsForLevel(level);
    }
    GameObject* button = drillButton.get();
    if (!button) {
        if (auto* input = gameObject().getComponent<VehicleStandardInput>())
            button = input->drillBtn.get();
    }
    // The bucket has no switch: in the stone levels the DRILL and TOOL buttons would do nothing.
    const bool noSwitch = tool == BucketTool;
    if (button) {
        // Only bindings that throw one of the two switches are rewritten, whichever the scene had;
        // anything else the button does stays.
        for (auto* b : button->getComponents<EventBinding>()) {
            if (b->component != "VehicleStandardInput") continue;
            if (b->operation != "DrillBlow" && b->operation != "CutterBlow") continue;
            b->operation = cutting ? "CutterBlow" : "DrillBlow";
        }
        if (noSwitch) button->setActive(false);
    }

    GameObject* panel = controls.get();
    // Read from the component on this same object, not through GamePlay::instance, so it does not
    // matter whether GamePlay::start() has run yet.
    if (!panel) {
        if (auto* play = gameObject().getComponent<GamePlay>())
            panel = play->ExcavatorControls.get();
    }
    if (panel) {
        if (auto* c = panel->getComponent<ExcavatorControls>()) {
            // Must agree with the button's operation above, or the two buttons would throw
            // different switches.
            c->cutterTool = cutting;
            if (noSwitch) c->keyboardControl = false;  // its V key is the TOOL button's
        }
        if (Transform* toolButton = panel->transform().find("Tool"))
            if (noSwitch) toolButton->gameObject().setActive(false);
    }
}

void ExcavatorToolSet::describe(TypeBuilder<ExcavatorToolSet>& t) {
    t.field("cutter", &ExcavatorToolSet::cutter)
        .field("hammer", &ExcavatorToolSet::hammer)
        .field("bucket", &ExcavatorToolSet::bucket)
        .field("drillButton", &ExcavatorToolSet::drillButton)
        .field("controls", &ExcavatorToolSet::controls);
}

}  // namespace dig
