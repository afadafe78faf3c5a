// Destruction effects: the mesh burst, explosion sounds, debris, pushes and timed removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "missions/destruction/AddForce.h"
#include "missions/destruction/DeadTime.h"
#include "missions/destruction/ExplodeMesh.h"
#include "missions/destruction/Explosion.h"
#include "missions/destruction/ExplosionObject.h"
#include "platform/audio/audio.h"
#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_library.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class Destruction : public WorldTest {};

// Live objects whose name starts with the prefix, in creation order.
std::vector<GameObject*> objectsNamed(const std::string& prefix) {
    std::vector<GameObject*> out;
    // Every loaded scene is searched and objects already marked destroyed are skipped, so a count
    // reflects what is left. The pointers are raw: fetch a new list after running frames that may
    // remove objects.
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->name.rfind(prefix, 0) == 0) out.push_back(o.get());
    return out;
}

// The source's name does not begin with "Tri", so it is not counted among its own pieces. The mesh
// is given by its library name, which lets a test fetch the same mesh to compare with.
GameObject* modelObject(const std::string& mesh, Vec3 at, Vec3 scale) {
    GameObject* o = createObject("DummyStone");
    o->transform().setPosition(at);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = {0.6f, 0.5f, 0.4f, 1};
    o->addComponent<ExplodeMesh>();
    return o;
}

// A short clip made in memory, so no sound file is needed.
AudioClip testClip(const std::string& name) {
    // The samples are all zero; the name is what the tests look for when they ask which clip was
    // started.
    auto d = std::make_shared<ClipData>();
    d->name = name;
    d->samples.assign(2205, 0);
    return AudioClip(d);
}

TEST_F(Destruction, BurstMakesOneFlyingDoubleSidedPiecePerTriangle) {
    GameObject* box = modelObject("box", {3, 2, 1}, {1, 1, 1});
    box->transform().setEulerAngles({0, 30, 0});
    auto src = MeshLibrary::get("box");
    ASSERT_TRUE(src);
    const size_t triangles = src->triangleCount();
    // Two triangles for each of the six faces. The count is fixed first because the piece checks
    // below depend on it.
    ASSERT_EQ(triangles, 12u);

    box->getComponent<ExplodeMesh>()->DivideMesh();
    std::vector<GameObject*> pieces = objectsNamed("Tri");
    ASSERT_EQ(pieces.size(), triangles);
    for (size_t k = 0; k < triangles; ++k) {
        // Relies on creation order: piece k is compared with triangle k of the source.
        GameObject* p = pieces[k];
        EXPECT_EQ(p->name, "Tri" + std::to_string(k));
        EXPECT_NEAR(distance(p->transform().position(), Vec3(3, 2, 1)), 0, 1e-5);
        EXPECT_NEAR(angleBetween(p->transform().rotation(), box->transform().rotation()), 0, 1e-3);
        auto mesh = p->getComponent<MeshRenderer>()->meshData();
        ASSERT_TRUE(mesh);
        // The second triangle lists the same three corners backwards, which turns its face the
        // other way, so a piece stays visible from behind as it tumbles.
        EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 0}));
        for (int c = 0; c < 3; ++c) {
            // Corner c of triangle k sits at k * 3 + c in the index list: corner 1 of triangle 2
            // is entry 7.
            uint32_t i = src->indices[k * 3 + c];
            // Exact equality works because the corners stay in the source's local space at scale
            // 1; the 30 degree turn is carried by the piece's transform.
            EXPECT_EQ(mesh->positions[c], src->positions[i]);
            EXPECT_EQ(mesh->normals[c], src->normals[i]);
        }
        EXPECT_EQ(p->getComponent<MeshRenderer>()->color, box->getComponent<MeshRenderer>()->color);
        ASSERT_NE(p->getComponent<BoxCollider>(), nullptr);
        Rigidbody* rb = p->getComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr);
        EXPECT_FALSE(rb->useGravity);
    }
    EXPECT_TRUE(box->activeSelf()) << "the caller hides the source";

    // The blast throws each piece away from the centre; nothing falls.
    frames(10, 0.02f);
    int outward = 0;
    for (GameObject* p : objectsNamed("Tri")) {
        Rigidbody* rb = p->getComponent<Rigidbody>();
        // Each piece's origin was placed at the box's centre, so the origin does not tell which
        // side the triangle is on. The centre of mass, taken to world space, does.
        Vec3 mid = p->transform().transformPoint(rb->centerOfMass);
        Vec3 v = rb->velocity();
        // A positive dot product means the piece moves away from the centre; each such piece adds
        // one to the count.
        outward += dot(v, mid - Vec3(3, 2, 1)) > 0;
        EXPECT_GT(length(v), 0.5f);
    }
    EXPECT_EQ(outward, static_cast<int>(triangles));
}

TEST_F(Destruction, OnlyTheXScaleIsAppliedToEveryAxis) {
    // Uneven on purpose: with 2, 1, 1 a scale applied axis by axis would leave y and z unchanged
    // and fail the comparison.
    GameObject* box = modelObject("box", {0, 0, 0}, {2, 1, 1});
    box->getComponent<ExplodeMesh>()->DivideMesh();
    auto src = MeshLibrary::get("box");
    std::vector<GameObject*> pieces = objectsNamed("Tri");
    ASSERT_EQ(pieces.size(), src->triangleCount());
    for (size_t k = 0; k < pieces.size(); ++k) {
        auto mesh = pieces[k]->getComponent<MeshRenderer>()->meshData();
        for (int c = 0; c < 3; ++c) {
            // The scale goes into the corners themselves, on all three axes: a corner at 0.5 moves
            // to 1.
            Vec3 want = src->positions[src->indices[k * 3 + c]] * 2.0f;
            EXPECT_EQ(mesh->positions[c], want) << "piece " << k << " corner " << c;
        }
        Vec3 size = pieces[k]->getComponent<BoxCollider>()->size;
        // A box triangle lies flat in one face, so one extent is thin; the largest is the face's
        // edge, doubled by the scale.
        EXPECT_NEAR(std::max({size.x, size.y, size.z}), 2.0f, 1e-5) << "box wraps the corners";
    }
}

TEST_F(Destruction, PiecesAreGoneTwoSecondsOfGameTimeLater) {
    GameObject* rock = modelObject("rock:2", {0, 1, 0}, {1, 1, 1});
    rock->getComponent<ExplodeMesh>()->DivideMesh();
    const size_t n = objectsNamed("Tri").size();
    // The number of triangles is read from the library, as it is not obvious from the mesh name.
    ASSERT_EQ(n, MeshLibrary::get("rock:2")->triangleCount());
    // Game time stands still: nothing goes.
    Time::setTimeScale(0);
    // Four seconds of frames, twice the pieces' lifetime, so a timer on real time would have
    // removed them.
    frames(200, 0.02f);
    EXPECT_EQ(objectsNamed("Tri").size(), n);
    Time::setTimeScale(1);
    // 95 frames and then 105 in total bracket the two seconds with 0.1 s on either side, so a
    // frame of difference in the start does not matter.
    frames(95, 0.02f);  // 1.9 s
    EXPECT_EQ(objectsNamed("Tri").size(), n);
    frames(10, 0.02f);  // 2.1 s
    EXPECT_TRUE(objectsNamed("Tri").empty());
    // The removal is meant for the pieces; the source object has to outlive them.
    EXPECT_FALSE(rock->isDestroyed());
}

TEST_F(Destruction, ExplosionSoundsPlayOnceOrNotAtAll) {
    struct Case {
        int clips;
        long plays;
    };
    // No clips means no sound, and three clips still mean a single play, the same for both
    // components.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}}) {
        SCOPED_TRACE(c.clips);
        std::vector<AudioClip> clips;
        for (int i = 0; i < c.clips; ++i)
            clips.push_back(testClip("boom" + std::to_string(i)));
        // The play counter keeps running across cases, so the checks use the difference from this
        // reading.
        long before = Audio::playsStarted();
        GameObject* a = createObject("Blast");
        a->transform().setPosition({4, 0, 4});
        a->addComponent<Explosion>()->Sounds = clips;
        frames(1);
        EXPECT_EQ(Audio::playsStarted() - before, c.plays);
        before = Audio::playsStarted();
        GameObject* b = createObject("Debris");
        b->addComponent<ExplosionObject>()->Sounds = clips;
        frames(1);
        EXPECT_EQ(Audio::playsStarted() - before, c.plays);
        // Without clips there is no sound object to look at, and reading the first one would fail.
        if (c.clips) {
            EXPECT_EQ(Audio::lastClipStarted().rfind("boom", 0), 0u);
            std::vector<GameObject*> shots = objectsNamed("One shot audio");
            ASSERT_FALSE(shots.empty());
            // The list is in creation order, so the first sound belongs to the blast at (4, 0, 4),
            // not to the second object, which was left at its default position.
            EXPECT_EQ(shots.front()->transform().position(), Vec3(4, 0, 4));
        }
        // Clears this round's sound objects; otherwise the next round would find an old one at the
        // front of the list.
        World::get().unloadAll();
    }
}

class DebrisTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A tiny collider and no gravity leave little but the spawner's push to move a chip. The
        // scale of 0.5 differs from the sizes set by the tests, which shows when the template's
        // own size was kept.
        writeContent("templates/debris/chip.json", R"({"name": "Chip", "scale": [0.5, 0.5, 0.5],
            "components": [{"type": "BoxCollider", "size": [0.001, 0.001, 0.001]},
                           {"type": "Rigidbody", "useGravity": false}]})");
        // Has neither a collider nor a body, for the case where there is nothing to push.
        writeContent("templates/debris/dust.json", R"({"name": "Dust"})");
    }
    // The pieces are made when the component starts, in the next frame, so a test can still change
    // the returned component's fields. The 45 degree turn shows whether pieces take over the
    // spawner's rotation.
    ExplosionObject* spawner(Vec3 at, const std::string& templ, int num) {
        GameObject* o = createObject("Blast");
        o->transform().setPosition(at);
        o->transform().setEulerAngles({0, 45, 0});
        auto* e = o->addComponent<ExplosionObject>();
        e->PieceTemplate = TemplateRef{templ};
        e->Num = num;
        return e;
    }
};

TEST_F(DebrisTest, PiecesAroundTheObjectSizedAndPushedThenRemoved) {
    ExplosionObject* e = spawner({10, 5, 0}, "debris/chip", 40);
    e->Force = {3, 2, 1};
    e->Scale = 1;
    e->LifeTimeObject = 0.5f;
    Time::setTimeScale(0);  // no physics step yet: the pieces stand where they were put
    frames(1, 0.02f);       // start
    Time::setTimeScale(1);
    std::vector<GameObject*> chips = objectsNamed("Chip");
    ASSERT_EQ(chips.size(), 40u);
    float maxUp = -10;
    for (GameObject* c : chips) {
        Vec3 off = c->transform().position() - Vec3(10, 5, 0);
        EXPECT_GE(off.x, -1.0f - 1e-4f);
        // The limits fit whole numbers divided by ten: -10 to 9 sideways gives -1.0 to 0.9, and
        // -10 to 19 upward gives -1.0 to 1.9.
        EXPECT_LE(off.x, 0.9f + 1e-4f);
        EXPECT_GE(off.y, -1.0f - 1e-4f);
        EXPECT_LE(off.y, 1.9f + 1e-4f);
        EXPECT_GE(off.z, -1.0f - 1e-4f);
        EXPECT_LE(off.z, 0.9f + 1e-4f);
        float tenths = off.x * 10;
        EXPECT_NEAR(tenths, std::round(tenths), 1e-3) << "offsets in steps of 0.1";
        maxUp = std::max(maxUp, off.y);
        // The template's 0.5 is replaced by the spawner's Scale of 1, not multiplied by it.
        EXPECT_EQ(c->transform().localScale(), Vec3(1, 1, 1));
        EXPECT_NEAR(c->transform().eulerAngles().y, 45, 1e-3);
    }
    // If the heights are evenly spread, a third of them lie above 0.9, so 40 pieces all missing
    // that part is very unlikely.
    EXPECT_GT(maxUp, 0.9f) << "upward offsets reach past the sideways range";
    frames(1, 0.02f);
    int moving = 0;
    for (GameObject* c : chips) {
        Vec3 v = c->getComponent<Rigidbody>()->velocity();
        // One step of at most (3, 2, 1) N on 1 kg: at most 0.06, 0.04, 0.02 m/s.
        EXPECT_LE(std::fabs(v.x), 0.06f + 1e-4f);
        EXPECT_LE(std::fabs(v.y), 0.04f + 1e-4f);
        EXPECT_LE(std::fabs(v.z), 0.02f + 1e-4f);
        // Counts the chips with a noticeable speed. The push varies from chip to chip and can come
        // out near zero, so up to four of the 40 may stay still.
        moving += length(v) > 1e-4f;
    }
    EXPECT_GT(moving, 35);
    // With the frame before, 31 running frames make 0.62 s, past the lifetime of 0.5 s.
    frames(30, 0.02f);
    EXPECT_TRUE(objectsNamed("Chip").empty()) << "gone after LifeTimeObject";
}

TEST_F(DebrisTest, PieceSizeRules) {
    struct Case {
        bool random;
        int scale;
        float lo, hi;  // allowed sizes
    };
    // A fixed size is used as given, and 0 keeps the template's 0.5. A random size is a whole
    // number from 1 to one below Scale, so 5 gives 1 to 4, while a Scale of 1 still gives 1.
    const Case cases[] = {
        {false, 20, 20, 20}, {false, 3, 3, 3},
        {true, 1, 1, 1},     {false, 0, 0.5f, 0.5f},  // the template's own size
        {true, 5, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.random << " " << c.scale);
        ExplosionObject* e = spawner({}, "debris/chip", 30);
        e->RandomScale = c.random;
        e->Scale = c.scale;
        frames(1);
        std::vector<GameObject*> chips = objectsNamed("Chip");
        ASSERT_EQ(chips.size(), 30u);
        std::vector<float> seen;
        for (GameObject* g : chips) {
            Vec3 s = g->transform().localScale();
            // One size is drawn per piece and used for all three axes, so pieces keep their
            // proportions.
            EXPECT_EQ(s.x, s.y);
            EXPECT_EQ(s.x, s.z);
            EXPECT_GE(s.x, c.lo);
            EXPECT_LE(s.x, c.hi);
            // Accepts whole and half sizes, because the template's own 0.5 has to pass as well.
            EXPECT_EQ(s.x, std::round(s.x * 2) / 2);
            seen.push_back(s.x);
        }
        std::sort(seen.begin(), seen.end());
        // With a real range both ends must turn up. If the four sizes are equally likely, 30
        // pieces miss a given one with a chance of 0.75 to the power 30, about 0.0002.
        if (c.hi > c.lo) {
            EXPECT_EQ(seen.front(), c.lo);
            EXPECT_EQ(seen.back(), c.hi);
        }
        // Removes this case's chips, so the next case counts its own 30 and not 60.
        World::get().unloadAll();
    }
}

TEST_F(DebrisTest, PiecesWithoutABodyAreOnlyPlaced) {
    ExplosionObject* e = spawner({}, "debris/dust", 5);
    // A force is set although the pieces have no body; the pieces must still appear and nothing
    // may be logged as an error.
    e->Force = {10, 10, 10};
    frames(1);
    EXPECT_EQ(objectsNamed("Dust").size(), 5u);
    EXPECT_TRUE(errorLines().empty());
    // No template: nothing is made.
    spawner({}, "", 5);
    frames(1);
    EXPECT_EQ(objectsNamed("Dust").size(), 5u);
}

TEST_F(Destruction, AddForcePushesAndSpinsOnlyABody) {
    // Without a body nothing happens, not even the random draw.
    GameObject* plain = createObject("Plain");
    auto* f0 = plain->addComponent<AddForce>();
    f0->Force = {5, 6, 7};
    f0->RandomForce = true;
    f0->TurqueForce = {1, 2, 3};
    f0->RandomTurque = true;
    frames(1, 0.02f);
    // A random draw writes its result back into the field, so unchanged fields show that no draw
    // took place.
    EXPECT_EQ(f0->Force, Vec3(5, 6, 7));
    EXPECT_EQ(f0->TurqueForce, Vec3(1, 2, 3));

    struct Case {
        bool randomForce, randomTorque;
    };
    float x = 0;
    for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.randomForce << c.randomTorque);
        GameObject* o = createObject("Chunk");
        // Each chunk gets its own spot ten metres further on, clear of where the earlier ones
        // stood.
        o->transform().setPosition({x += 10, 0, 0});
        o->addComponent<BoxCollider>();
        auto* rb = o->addComponent<Rigidbody>();
        rb->useGravity = false;
        // Without angular drag the spin is not slowed before it is read.
        rb->angularDrag = 0;
        auto* f = o->addComponent<AddForce>();
        f->Force = {50, -40, 30};
        f->RandomForce = c.randomForce;
        f->TurqueForce = {0, 20, 0};
        f->RandomTurque = c.randomTorque;
        frames(1, 0.02f);  // start: the push waits for the next step
        if (!c.randomForce) {
            EXPECT_EQ(f->Force, Vec3(50, -40, 30));
        }
        // A random push stays within the size of the given one on each axis: -40 allows anything
        // from -40 to 40.
        EXPECT_LE(std::fabs(f->Force.x), 50);
        EXPECT_LE(std::fabs(f->Force.y), 40);
        EXPECT_LE(std::fabs(f->Force.z), 30);
        if (c.randomForce) {
            EXPECT_NE(f->Force, Vec3(50, -40, 30));
        }
        if (c.randomTorque) {
            EXPECT_NE(f->TurqueForce, Vec3(0, 20, 0));
        }
        frames(1, 0.02f);
        Vec3 v = rb->velocity();
        // Velocity gained is force times step over mass: 50 N for 0.02 s on 1 kg gives 1 m/s. The
        // field is read again here because it holds the drawn force in the random cases.
        EXPECT_NEAR(v.x, f->Force.x * 0.02f, 1e-3);
        EXPECT_NEAR(v.y, f->Force.y * 0.02f, 1e-3);
        EXPECT_NEAR(v.z, f->Force.z * 0.02f, 1e-3);
        if (!c.randomTorque) {
            // Checks only the direction and a minimum, since the exact spin depends on the box's
            // inertia.
            EXPECT_GT(rb->angularVelocity().y, 0.01f);
        }
        frames(5, 0.02f);
        // Five more pushes of 50 N would raise x from 1 to 6 m/s, so an unchanged speed proves a
        // single push.
        EXPECT_NEAR(rb->velocity().x, v.x, 1e-3) << "pushed once, not every step";
        destroy(o);
    }
}

TEST_F(Destruction, DeadTimeRemovesItsObjectAfterItsLifeTime) {
    for (float life : {3.0f, 0.5f}) {
        GameObject* o = createObject("Smoke");
        auto* d = o->addComponent<DeadTime>();
        EXPECT_EQ(d->LifeTime, 3.0f);
        d->LifeTime = life;
        // The reference turns false once the object is gone, whereas the raw pointer could no
        // longer be used.
        Ref<GameObject> ref(o);
        frames(1, 0.02f);
        // The cast drops any fraction, so the count may be one short; the margin of about five
        // frames on both sides covers that. For 0.5 s it gives 25 steps: the object must be there
        // after 21 frames and gone after 31.
        int steps = static_cast<int>(life / 0.02f);
        frames(steps - 5, 0.02f);
        EXPECT_TRUE(ref) << life;
        frames(10, 0.02f);
        EXPECT_FALSE(ref) << life;
    }
}

}  // namespace
}  // namespace dig::test
