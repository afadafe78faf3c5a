// The crane's parking places: freezing and lining up the crane, the camera, the controls, the
// two places' flags, hazards, and the single lift that finishes the level.
#include <gtest/gtest.h>

#include "level/GameSetup.h"
#include "missions/crane/CraneParking.h"
#include "platform/anim/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_camera_controller.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// At 0.02 s a frame, 50 frames make one second, so the frame counts below turn into game time by
// multiplying: 139 frames are 2.78 s.
constexpr float kStep = 0.02f;

// One crane with everything its parking component refers to. The tests call the component's
// handlers directly and then read what changed on these objects.
class Parking : public WorldTest {
  protected:
    GameObject* crane = nullptr;
    CraneParking* cp = nullptr;
    Rigidbody* rb = nullptr;
    GameObject* camObj = nullptr;
    VehicleCameraController* view = nullptr;
    GameObject *arrow = nullptr, *controls = nullptr, *floorLoad = nullptr, *hookLoad = nullptr;
    Animation* anim = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        crane = machine("Player", {0, 1.2f, 0});
        rb = crane->getComponent<Rigidbody>();
        // The name matters: the component's camera field is left unset here and is filled by a
        // search for this name, so the object has to exist before the first frame.
        camObj = createObject("MainCamera");
        view = camObj->addComponent<VehicleCameraController>();
        view->target = &crane->transform();
        arrow = createObject("Arrow");
        // Hidden from the start, so a test that finds the controls shown knows the parking did it.
        controls = hidden("CraneUI");
        floorLoad = createObject("Beam");
        hookLoad = hidden("HookBeam");
        anim = crane->addComponent<Animation>();
        // With automatic play off, a playing clip can be put down to the button press.
        anim->playAutomatically = false;
        std::string error;
        // Both keys hold scale 1, so the clip runs for four seconds without changing the crane's
        // look.
        anim->AddClip(AnimationClip::parse(
            R"({"length": 4, "curves": [{"path": "", "property": "localScale",
                "keys": [[0, [1, 1, 1]], [4, [1, 1, 1]]]}]})",
            "Pick", error));
        ASSERT_TRUE(error.empty()) << error;
        cp = crane->addComponent<CraneParking>();
        cp->loaderarrow = arrow;
        cp->Craneplayer = controls;
        cp->floor = floorLoad;
        cp->hook = hookLoad;
        // The references are set before these frames because the component starts during them.
        frames(2, kStep);
    }

    // A parking place named `name` at (x, z) facing `yaw`, with its own reference pose.
    GameObject* place(const std::string& name, float x, float z, float yaw) {
        GameObject* p = triggerVolume(name, {x, 1, z});
        p->transform().setEulerAngles({0, yaw, 0});
        // The reference is a child with no offset of its own, so its world pose is the place's
        // pose: a place at (2, 10) turned by 90 sets the crane to exactly that.
        GameObject* ref = createObject("ParkingRef");
        ref->transform().setParent(&p->transform(), false);
        return p;
    }
    // Hands the collider straight to the handler, with no physics overlap involved, so the crane
    // may stand anywhere when it enters.
    void enter(GameObject* p) { cp->onTriggerEnter(*p->getComponent<Collider>()); }
};

TEST_F(Parking, TheFirstPlaceFreezesAndLinesUpTheCraneAndSwitchesTheCamera) {
    EXPECT_EQ(cp->MainCamera.get(), camObj) << "found by name on start";
    // Half a metre and two metres off the place, so the line-up has something to correct.
    crane->transform().setPosition({1.5f, 1.2f, 8});
    GameObject* p1 = place("CraneParking1", 2, 10, 90);
    enter(p1);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(p1->activeSelf()) << "the place is used up";
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(view->mode, CameraMode::Fixed);
    EXPECT_TRUE(cp->p);
    EXPECT_FALSE(cp->q);
    Vec3 at = crane->transform().position();
    EXPECT_NEAR(at.x, 2, 1e-4f);
    EXPECT_NEAR(at.y, 1.2f, 1e-4f) << "the crane keeps its own height";
    EXPECT_NEAR(at.z, 10, 1e-4f);
    EXPECT_NEAR(crane->transform().eulerAngles().y, 90, 1e-3f);
    // Frozen: many steps later it has not moved.
    frames(50, kStep);
    EXPECT_NEAR(crane->transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(crane->transform().position().z, 10, 1e-3f);
}

TEST_F(Parking, TheMainPlaceKeepsTheCameraAndOpensTheFirstPlaceAgain) {
    GameObject* p1 = place("CraneParking1", 0, 10, 0);
    enter(p1);
    rb->isKinematic = false;  // a cycle let it go
    // The controls and camera are put back by hand, so the checks after the main place show what
    // that entry changes by itself: the controls return, the camera mode stays.
    controls->setActive(false);
    view->mode = CameraMode::SmoothFollow;
    // A second entry while its flag is set is ignored, even when the place shows again.
    p1->setActive(true);
    // Away from the place, so a wrongly accepted entry would pull x from 5 back to 0.
    crane->transform().setPosition({5, 1.2f, 0});
    enter(p1);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_NEAR(crane->transform().position().x, 5, 1e-4f);

    GameObject* main = place("CranemainParking", -4, 30, 180);
    enter(main);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_NEAR(crane->transform().position().x, -4, 1e-4f);
    EXPECT_NEAR(crane->transform().position().z, 30, 1e-4f);
    EXPECT_EQ(view->mode, CameraMode::SmoothFollow) << "no camera switch at the main place";
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(cp->p);
    EXPECT_TRUE(cp->q);

    // Once only.
    rb->isKinematic = false;
    // A new object with the same name: the once-only rule holds for the kind of place, not for one
    // object, and the refused place stays shown.
    GameObject* main2 = place("CranemainParking", 20, 30, 0);
    enter(main2);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(main2->activeSelf());
    // The first place's flag was cleared: a first place that shows is taken again.
    GameObject* again = place("CraneParking1", 40, 0, 0);
    enter(again);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_NEAR(crane->transform().position().x, 40, 1e-4f);
    EXPECT_TRUE(cp->p);
}

TEST_F(Parking, WithoutItsOwnReferenceAPlaceUsesTheScenesAndOtherVolumesDoNothing) {
    GameObject* ref = createObject("Ref");
    ref->transform().setPosition({7, 0, 7});
    ref->transform().setEulerAngles({0, 45, 0});
    // Position (7, 7) and yaw 45 differ from the bare place's (0, 10) and yaw 0, so the final
    // checks can tell which pose was used.
    cp->parkingRef = ref;
    // The scene's reference is already set here, so it is the volume's name that keeps the crane
    // from being parked.
    GameObject* other = triggerVolume("PickTarget", {0, 1, 3});
    cp->onTriggerEnter(*other->getComponent<Collider>());
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(other->activeSelf());
    GameObject* bare = triggerVolume("CraneParking1", {0, 1, 10});
    enter(bare);
    EXPECT_NEAR(crane->transform().position().x, 7, 1e-4f);
    EXPECT_NEAR(crane->transform().eulerAngles().y, 45, 1e-3f);
}

TEST_F(Parking, AHazardIsGameOverWhateverTheCraneIsDoing) {
    // Two boxes of equal size: the one marked Finish ends the game, the Untagged one does not.
    GameObject* barrel = solidBox("Barrel", "Finish", {3, 1, 0}, {1, 1, 1});
    GameObject* fence = solidBox("Fence", "Untagged", {-3, 1, 0}, {1, 1, 1});
    // The collision is filled in by hand with just the object that was hit, so the boxes need not
    // touch the crane.
    Collision c;
    c.gameObject = fence;
    cp->onCollisionEnter(c);
    // The harmless box goes first, while the flag is still clear; after the barrel this check
    // could not tell the two apart.
    EXPECT_FALSE(GameSetup::gameOver);
    enter(place("CraneParking1", 0, 10, 0));  // parked, and the lift running
    cp->ButtonPress();
    c.gameObject = barrel;
    cp->onCollisionEnter(c);
    EXPECT_TRUE(GameSetup::gameOver);
}

TEST_F(Parking, TheSingleLiftHooksTheLoadAndFinishesTheLevel) {
    // Shown by hand, since no place was entered: the lift starts from the button alone.
    controls->setActive(true);
    cp->ButtonPress();
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(anim->IsPlaying("Pick"));
    // The load moves to the hook between frame 139 and frame 141, so these two checks pin the
    // moment to about 2.8 s.
    frames(139, kStep);  // 2.78 s
    EXPECT_TRUE(floorLoad->activeSelf());
    frames(2, kStep);  // 2.82 s
    EXPECT_FALSE(floorLoad->activeSelf());
    EXPECT_TRUE(hookLoad->activeSelf());
    // A pause holds the lift where it is.
    Time::setTimeScale(0);
    // Six seconds of frames, more than the whole rest of the lift, so a timer that ignored the
    // time scale would finish the level here.
    frames(300, kStep);
    EXPECT_FALSE(GameSetup::isLevelFinish);
    Time::setTimeScale(1);
    // The paused frames do not count: 141 + 97 = 238 running frames are 4.76 s, and three more
    // give 4.82 s, with the finish in between.
    frames(97, kStep);  // 4.76 s
    EXPECT_FALSE(GameSetup::isLevelFinish);
    frames(3, kStep);
    EXPECT_TRUE(GameSetup::isLevelFinish);
}

}  // namespace
}  // namespace dig::test
