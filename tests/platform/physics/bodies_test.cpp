// Rigid bodies: gravity, kinematic bodies, forces, teleports and hierarchy changes.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Drives rigid bodies through whole world frames and compares the pose or velocity they end with
// against figures worked out by hand. A test builds its objects with the shared helpers, changes
// flags or applies forces through the Rigidbody, steps the world, then reads the result back. On
// the ground, whose top is at y = 0, a body comes to rest at half its height. Drops that must land
// get two or three seconds, enough for the fall and for settling.
class Bodies : public WorldTest {};

// One second of frames at 50 steps per second.
void second(WorldTest& t) {
    for (int i = 0; i < 50; ++i)
        World::get().frame(0.02f);
    (void)t;
}

TEST_F(Bodies, FallsUnderGravityOnlyWhenDynamicWithGravity) {
    struct Case {
        const char* what;
        bool gravity, kinematic;
        Vec3 force;
        // Accepted fall in metres, positive downwards. The falling row needs a band because
        // stepping is not exact: adding gravity to the velocity before moving gives about 5.0 m
        // over 50 steps, moving first about 4.8 m.
        float minDrop, maxDrop;
    };
    // Free fall from rest: 0.5 g t^2 = 4.9 m in one second.
    const Case cases[] = {
        {"dynamic falls", true, false, {}, 4.5f, 5.2f},
        {"gravity off stays", false, false, {}, -0.01f, 0.01f},
        {"kinematic ignores gravity", true, true, {}, -0.01f, 0.01f},
        {"kinematic ignores a push", false, true, {0, -500, 0}, -0.01f, 0.01f},
    };
    for (const Case& c : cases) {
        // The balls that stay put would still hang at y = 100, right where the next row's ball is
        // made, so the world is emptied first.
        World::get().unloadAll();
        GameObject* b = ball("Ball", {0, 100, 0});
        auto* rb = b->getComponent<Rigidbody>();
        rb->useGravity = c.gravity;
        rb->isKinematic = c.kinematic;
        // A frame of zero length runs the world once with the new flags while no time passes, so
        // the fall is still measured from y = 100.
        frames(1, 0.0f);
        for (int i = 0; i < 50; ++i) {
            if (c.force != Vec3{}) rb->addForce(c.force);
            World::get().frame(0.02f);
        }
        float drop = 100 - b->transform().position().y;
        EXPECT_GE(drop, c.minDrop) << c.what;
        EXPECT_LE(drop, c.maxDrop) << c.what;
    }
}

TEST_F(Bodies, ForcesTorqueAndExplosionsMoveDynamicBodies) {
    GameObject* b = ball("Ball", {0, 0, 0});
    auto* rb = b->getComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2;
    frames(1, 0.0f);
    rb->addForce({0, 0, 100});  // one step of 100 N on 2 kg: 1 m/s
    frames(1, 0.02f);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-3f);
    rb->addTorque({0, 1, 0}, ForceMode::Impulse);
    frames(1, 0.02f);
    EXPECT_GT(rb->angularVelocity().y, 0.1f);
    // An explosion behind the ball pushes it further forward; one beyond its radius does not.
    rb->setVelocity({});
    // The velocity was just zeroed, so whatever speed appears comes from the blast. At 50 m away
    // with a radius of 10 there must be none.
    rb->addExplosionForce(100, {0, 0, -50}, 10);
    frames(1, 0.02f);
    EXPECT_NEAR(length(rb->velocity()), 0, 1e-5f);
    rb->addExplosionForce(100, {0, 0, -1}, 10);
    frames(1, 0.02f);
    EXPECT_GT(rb->velocity().z, 0.5f);
}

TEST_F(Bodies, KinematicSwitchingAtRunTime) {
    ground();
    GameObject* b = ball("Ball", {0, 5, 0});
    auto* rb = b->getComponent<Rigidbody>();
    rb->isKinematic = true;
    second(*this);
    EXPECT_NEAR(b->transform().position().y, 5, 1e-4f);
    rb->isKinematic = false;
    // Falling 4.5 m, from 5 to the resting height of 0.5, takes about 0.96 s; the second call
    // leaves a further second to come to rest.
    second(*this);
    second(*this);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f) << "fell and rests on the ground";
    rb->isKinematic = true;
    b->transform().setPosition({3, 2, 0});  // a kinematic body goes where its transform says
    second(*this);
    EXPECT_NEAR(b->transform().position().y, 2, 1e-4f);
    EXPECT_NEAR(b->transform().position().x, 3, 1e-4f);
    // Carried by a script (a hook moving it) and let go: it drops from rest, it is not flung
    // with the speed of its last carried step.
    b->transform().setPosition({6, 2, 0});
    // This step carries the body 3 m in 0.02 s, a speed of 150 m/s. Were that kept on release, the
    // five free steps would take it some 15 m past x = 6.
    frames(1, 0.02f);
    rb->isKinematic = false;
    frames(5, 0.02f);
    EXPECT_NEAR(b->transform().position().x, 6, 1e-3f);
    EXPECT_LT(b->transform().position().y, 2);
}

TEST_F(Bodies, MovingATransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    GameObject* b = ball("Ball", {0, 0, 0});
    auto* rb = b->getComponent<Rigidbody>();
    rb->useGravity = false;
    rb->setVelocity({1, 0, 0});
    frames(10, 0.02f);
    EXPECT_NEAR(b->transform().position().x, 0.2f, 1e-3f);
    // The jump also puts x back to 0, so ten more steps at 1 m/s bring it to 0.2 again and not to
    // 0.4. The velocity check shows that the 50 m leap did not count as motion.
    b->transform().setPosition({0, 0, 50});  // what the scenario command "move" does
    frames(10, 0.02f);
    EXPECT_NEAR(b->transform().position().z, 50, 1e-3f);
    EXPECT_NEAR(b->transform().position().x, 0.2f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-3f);
}

TEST_F(Bodies, BodyAddedAtRunTimeTakesTheObjectsCollidersAndLands) {
    ground();
    GameObject* stone = box("Stone1", {0, 3, 0}, {1, 1, 1});
    frames(20, 0.02f);
    EXPECT_NEAR(stone->transform().position().y, 3, 1e-5f) << "scenery does not fall";
    stone->addComponent<Rigidbody>();
    frames(100, 0.02f);
    EXPECT_NEAR(stone->transform().position().y, 0.5f, 0.05f);
    EXPECT_NE(stone->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(Bodies, ConvexMeshColliderAddedAtRunTimeCollides) {
    ground();
    GameObject* rock = createObject("Rock");
    rock->transform().setPosition({0, 4, 0});
    rock->addComponent<MeshRenderer>()->mesh = "box";
    // The body comes before its collider, the reverse of the test above.
    rock->addComponent<Rigidbody>();
    auto* mc = rock->addComponent<MeshCollider>();
    mc->convex = true;  // set after adding, as a drop script does
    frames(150, 0.02f);
    EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.08f);
}

TEST_F(Bodies, DetachedChildKeepsItsWorldPoseAndFallsFromThere) {
    ground();
    GameObject* arm = createObject("Bucket");
    arm->transform().setPosition({2, 6, 0});
    // The quarter turn makes the stone's local position point another way than its world offset,
    // so a detach that mixed up the two would show in x and z.
    arm->transform().setEulerAngles({0, 90, 0});
    GameObject* stone = box("DummyStone", {2, 6, 1}, {0.5f, 0.5f, 0.5f});
    stone->transform().setParent(&arm->transform());
    auto* rb = stone->addComponent<Rigidbody>();
    (void)rb;
    Vec3 before = stone->transform().position();
    stone->transform().setParent(nullptr);
    EXPECT_NEAR(distance(stone->transform().position(), before), 0, 1e-4f);
    // One step is enough to see whether the body starts from the world pose. y is left out since
    // the stone is already falling.
    frames(1, 0.02f);
    EXPECT_NEAR(stone->transform().position().x, before.x, 1e-3f);
    EXPECT_NEAR(stone->transform().position().z, before.z, 1e-3f);
    frames(150, 0.02f);
    EXPECT_NEAR(stone->transform().position().y, 0.25f, 0.05f);
    EXPECT_NEAR(stone->transform().position().x, 2, 0.05f);
}

TEST_F(Bodies, ChildCollidersMakeOneBodyWithTheirParent) {
    ground();
    GameObject* cart = createObject("Cart");
    cart->transform().setPosition({0, 3, 0});
    cart->addComponent<Rigidbody>();
    // The cart has no collider of its own. The legs are centred at the cart's height, so when
    // their 0.5 m cubes stand on the ground the cart's origin is at 0.25.
    for (float x : {-1.5f, 1.5f}) {
        GameObject* w = box("Leg", {x, 3, 0}, {0.5f, 0.5f, 0.5f});
        w->transform().setParent(&cart->transform());
    }
    frames(150, 0.02f);
    // Both legs rest on the ground and carry the cart with them: it neither falls through
    // the gap between them nor tips.
    EXPECT_NEAR(cart->transform().position().y, 0.25f, 0.05f);
    EXPECT_LT(angleBetween(cart->transform().rotation(), Quat{}), 1.0f);
    EXPECT_EQ(cart->transform()
                  .getChild(0)
                  ->gameObject()
                  .getComponent<BoxCollider>()
                  ->attachedRigidbody(),
              cart->getComponent<Rigidbody>());
}

TEST_F(Bodies, PiecesWhoseColliderSitsOffTheOriginAreThrownOutFromTheCentre) {
    // Like the pieces of a shattered rock: every piece's object sits at the rock's centre, its
    // collider where its triangle was.
    const Vec3 offsets[] = {{2, 0, 0}, {0, 0, -2}, {-1, 1, 0}};
    std::vector<Rigidbody*> pieces;
    for (Vec3 off : offsets) {
        GameObject* p = createObject("Tri");
        auto* c = p->addComponent<BoxCollider>();
        c->size = {0.2f, 0.2f, 0.2f};
        c->center = off;
        auto* rb = p->addComponent<Rigidbody>();
        rb->useGravity = false;
        pieces.push_back(rb);
    }
    frames(1, 0.02f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Measured from the objects' shared origin, a blast at (0, 0, 0) would have no direction.
        // It has one because the centre of mass follows the collider's offset.
        EXPECT_LT(distance(pieces[i]->worldCenterOfMass(), offsets[i]), 1e-4f);
        pieces[i]->addExplosionForce(100, {0, 0, 0}, 100);
    }
    frames(1, 0.02f);
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_GT(dot(normalize(pieces[i]->velocity()), normalize(offsets[i])), 0.99f) << i;
}

TEST_F(Bodies, MeshColliderTakesAMeshMadeAtRunTime) {
    ground();
    auto cube = std::make_shared<Mesh>();
    for (int i = 0; i < 8; ++i)
        cube->positions.push_back(
            {(i & 1) ? 0.3f : -0.3f, (i & 2) ? 0.3f : -0.3f, (i & 4) ? 0.3f : -0.3f});
    // Only the two faces across z are listed. They use all eight corners, so the convex hull asked
    // for below is still the whole cube, with a face 0.3 under its centre to rest on.
    cube->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};
    GameObject* piece = createObject("Piece");
    piece->transform().setPosition({0, 3, 0});
    auto* r = piece->addComponent<MeshRenderer>();
    r->mesh = "sphere";  // the named mesh is not the one shown
    r->setCustomMesh(cube);
    piece->addComponent<Rigidbody>();
    piece->addComponent<MeshCollider>()->convex = true;
    frames(150, 0.02f);
    EXPECT_NEAR(piece->transform().position().y, 0.3f, 0.05f) << "rests on the shown cube's face";
}

}  // namespace
}  // namespace dig::test
