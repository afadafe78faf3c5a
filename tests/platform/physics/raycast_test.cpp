// Ray casts into the scene, through the camera and screen points.
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Casts rays into small hand-placed scenes and checks which object is reported, at what distance
// and in what order. The scenes are queried without stepping a frame, so objects just created,
// switched off or given a parent must count at once. Screen points go through a camera that stands
// at z = -10 and looks along +z; the other tests give their rays directly.
class Raycasts : public WorldTest {};

Camera* camera() {
    GameObject* cam = createObject("MainCamera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 1, -10});
    return cam->addComponent<Camera>();
}

TEST_F(Raycasts, TheCentreOfTheScreenHitsWhatIsInFrontOfTheCamera) {
    Camera* cam = camera();
    Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast(*cam, centre, hit)) << "nothing there yet";
    EXPECT_EQ(hit.collider, nullptr);
    // The near face is at z = 39.5 and the camera at z = -10, which gives the 49.5 checked below.
    GameObject* target = box("craneanimator", {0, 1, 40}, {1, 1, 1});
    box("FarWall", {0, 1, 900}, {50, 50, 1});
    box("Aside", {8, 1, 0}, {1, 1, 1});
    ASSERT_TRUE(Physics::raycast(*cam, centre, hit)) << "created this frame and found at once";
    EXPECT_EQ(hit.gameObject(), target);
    EXPECT_NEAR(hit.distance, 49.5f, 0.02f);
    EXPECT_NEAR(hit.point.z, 39.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1, 0.01f);
    // With the target gone the ray goes on to the far wall's near face at z = 899.5, over 900 m
    // from the camera.
    target->setActive(false);
    ASSERT_TRUE(Physics::raycast(*cam, centre, hit)) << "no length limit";
    EXPECT_EQ(hit.gameObject()->name, "FarWall");
    // A point left of the centre misses everything.
    EXPECT_FALSE(Physics::raycast(*cam, {1, 1}, hit));
}

TEST_F(Raycasts, TriggersAreHitUnlessTheCallerSaysOtherwise) {
    GameObject* volume = triggerVolume("PickPoint", {0, 0, 5}, {2, 2, 2});
    GameObject* wall = box("Wall", {0, 0, 10}, {2, 2, 2});
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), volume);
    // The length comes before the trigger flag in the argument list, so it is passed as unbounded
    // to reach the flag.
    ASSERT_TRUE(Physics::raycast(ray, hit, Physics::kUnbounded, false));
    EXPECT_EQ(hit.gameObject(), wall);
    // The nearer box begins at z = 4.
    EXPECT_FALSE(Physics::raycast(ray, hit, 3.0f)) << "too short to reach either";
    auto all = Physics::raycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject(), volume);
    EXPECT_EQ(all[1].gameObject(), wall);
    auto solid = Physics::raycastAll(ray, Physics::kUnbounded, false);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].gameObject(), wall);
}

TEST_F(Raycasts, ChildCollidersOfABodyAreTellApart) {
    GameObject* crane = createObject("Crane");
    auto* rb = crane->addComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* cab = box("Cab", {0, 0, 5}, {1, 1, 1});
    GameObject* hook = box("Hook", {0, 3, 5}, {1, 1, 1});
    cab->transform().setParent(&crane->transform());
    hook->transform().setParent(&crane->transform());
    RaycastHit hit;
    // At y = 3 the ray meets the hook and passes over the cab, whose top is at 0.5. The hit names
    // the collider's own object, while its body is the crane's.
    ASSERT_TRUE(Physics::raycast(Ray{{0, 3, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject(), hook);
    EXPECT_EQ(hit.rigidbody, rb);
    ASSERT_TRUE(Physics::raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject(), cab);
}

}  // namespace
}  // namespace dig::test
