// Picking and drawing agree: screen points, rays and the camera's matrices.
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "probe.h"

namespace dig::test {
namespace {

// Supplies a tagged camera that is off the origin and turned about two axes, so that a swapped
// axis, a wrong sign or a wrong order of rotations is not hidden by symmetry.
class CameraTest : public EngineTest {
  protected:
    Camera* makeCamera(bool ortho) {
        GameObject* o = createObject("MainCamera");
        o->tag = "MainCamera";
        o->transform().setPosition({2, 3, -8});
        o->transform().setEulerAngles({15, 20, 0});
        Camera* c = o->addComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
};

TEST_F(CameraTest, ScreenPointsRaysAndMatricesAgree) {
    Screen::setSize(1280, 720);
    for (bool ortho : {false, true}) {
        // Removes the camera of the pass before; otherwise Camera::main() would still return that
        // one, being the first.
        World::get().unloadAll();
        Camera* cam = makeCamera(ortho);
        EXPECT_EQ(Camera::main(), cam);
        Mat4 vp = cam->projectionMatrix() * cam->viewMatrix();
        for (Vec2 px :
             {Vec2{640, 360}, Vec2{0, 0}, Vec2{1280, 720}, Vec2{100, 600}, Vec2{1000, 50}}) {
            Ray ray = cam->screenPointToRay(px);
            EXPECT_NEAR(length(ray.direction), 1, 1e-5);
            // Every point along a ray must land on the pixel it started from, near or far, in
            // perspective and orthographic view alike.
            for (float d : {1.0f, 10.0f, 80.0f}) {
                Vec3 world = ray.point(d);
                Vec3 back = cam->worldToScreenPoint(world);
                EXPECT_NEAR(back.x, px.x, 0.05) << ortho << " " << d;
                EXPECT_NEAR(back.y, px.y, 0.05) << ortho << " " << d;
                EXPECT_GT(back.z, 0);
                // The renderer's matrices put the point at the same pixel.
                Vec3 ndc = vp.transformPoint(world);
                // Maps -1..1 to 0..1280, so 0 gives 640. The y line below does not flip, so screen
                // y grows upwards from the bottom edge.
                EXPECT_NEAR((ndc.x + 1) * 0.5f * 1280, px.x, 0.05) << ortho << " " << d;
                EXPECT_NEAR((ndc.y + 1) * 0.5f * 720, px.y, 0.05) << ortho << " " << d;
            }
        }
        // The middle of the screen looks straight ahead.
        Ray mid = cam->screenPointToRay({640, 360});
        Vec3 f = cam->transform().forward();
        // The dot product of two unit vectors is 1 only when they point the same way.
        EXPECT_NEAR(dot(mid.direction, f), 1, 1e-5);
        // Behind the camera reads as a negative distance.
        EXPECT_LT(cam->worldToScreenPoint(cam->transform().position() - f * 5).z, 0);
    }
}

// Walks through each condition in turn: an untagged camera does not count, the first tagged one
// wins, disabling it passes the role to the second, and hiding that one's object leaves none.
TEST_F(CameraTest, MainIsTheFirstShownEnabledCameraTaggedMainCamera) {
    GameObject* other = createObject("Minimap");
    other->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = makeCamera(false);
    Camera* b = makeCamera(false);
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The one left is the untagged minimap camera; the disabled camera and the one on the inactive
    // object are not listed.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
}  // namespace dig::test
