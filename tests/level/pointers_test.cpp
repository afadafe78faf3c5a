// The pointers over the machine: which destination they take, when they take it again, and
// that they turn to it.
#include <gtest/gtest.h>

#include <cmath>

#include "level/LookAt.h"
#include "level/lookatslicer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "state/mission_flags.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Builds markers and checks directions for both pointer scripts. They find their destinations by
// the tag "destination", so the markers need no wiring.
class Pointers : public WorldTest {
  protected:
    GameObject* marker(const std::string& name, Vec3 at, bool shown = true) {
        GameObject* m = createObject(name);
        m->tag = "destination";
        m->transform().setPosition(at);
        m->setActive(shown);
        return m;
    }
    // Compares directions by their dot product: 0.9999 allows an error of about 0.8 degrees. The
    // two objects must not share a position, since there would be no direction to normalize.
    static bool faces(const GameObject& pointer, const GameObject& target) {
        Vec3 to = normalize(target.transform().position() - pointer.transform().position());
        return dot(pointer.transform().forward(), to) > 0.9999f;
    }
};

// Which flag states let each pointer take the next marker (the first one shown).
TEST_F(Pointers, EachPointerTakesTheShownMarkerAgainOnlyWhenItsSequenceAllows) {
    // The expected results follow two rules: LookAt searches again unless the rock is done and the
    // cut is not, and lookatslicer searches again until the cut is done.
    struct Case {
        bool rockDone, cutDone;
        bool lookAtRefinds, slicerRefinds;
    } cases[] = {
        {false, false, true, true},
        {true, false, false, true},
        {false, true, true, false},
        {true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rockDone << c.cutDone);
        World::get().unloadAll();
        // The flags are static and outlive the unloaded world, so they are cleared for each case.
        // With both false, each pointer takes the first marker in the frame below.
        PingpongState::isReached = SlicerState::isReached = false;
        GameObject* first = marker("Marker0", {0, 1, 20});
        GameObject* second = marker("Marker1", {20, 1, 0}, false);
        GameObject* a = createObject("Pointer");
        a->transform().setPosition({0, 5, 0});
        auto* look = a->addComponent<LookAt>();
        GameObject* s = createObject("CutPointer");
        s->transform().setPosition({0, 5, 0});
        auto* cut = s->addComponent<lookatslicer>();
        frames(1);
        EXPECT_EQ(look->target.get(), &first->transform());
        EXPECT_EQ(cut->target.get(), &first->transform());
        // The flags change before the markers do, so the next frame sees the new flags and the new
        // marker together.
        PingpongState::isReached = c.rockDone;
        SlicerState::isReached = c.cutDone;
        // The marker advances: the first goes, the next one shows.
        first->setActive(false);
        second->setActive(true);
        frames(1);
        // A pointer that may not search again keeps the first marker as its target, although that
        // marker is now hidden, and goes on facing it.
        EXPECT_EQ(look->target.get(), c.lookAtRefinds ? &second->transform() : &first->transform());
        EXPECT_EQ(cut->target.get(), c.slicerRefinds ? &second->transform() : &first->transform());
        EXPECT_TRUE(faces(*a, c.lookAtRefinds ? *second : *first));
        EXPECT_TRUE(faces(*s, c.slicerRefinds ? *second : *first));
    }
}

TEST_F(Pointers, WithNoMarkerShownThePointerKeepsItsTargetOrStaysStill) {
    GameObject* a = createObject("Pointer");
    a->transform().setEulerAngles({0, 40, 0});
    auto* look = a->addComponent<LookAt>();
    frames(2);
    EXPECT_EQ(look->target.get(), nullptr);
    // Without a target the rotation must stay as it was set; 40 degrees is used because it differs
    // from the default pose.
    EXPECT_LT(angleBetween(a->transform().rotation(), Quat::euler({0, 40, 0})), 1e-3f);
    // From the origin this marker lies along -x. After the move to (0, 0, 30) it lies midway
    // between -x and -z, so a pointer that had stopped turning would be 45 degrees off.
    GameObject* m = marker("Marker0", {-30, 0, 0});
    frames(1);
    m->setActive(false);
    a->transform().setPosition({0, 0, 30});  // the machine drives on
    frames(1);
    EXPECT_EQ(look->target.get(), &m->transform());
    EXPECT_TRUE(faces(*a, *m)) << "still turning to the last marker";
}

TEST_F(Pointers, TheArrowIsShownOnlyWithTheObjectItGoesWith) {
    marker("Marker0", {0, 0, 10});
    GameObject* controls = createObject("DrivingControls");
    GameObject* a = createObject("Pointer");
    GameObject* arrow = createObject("Arrow");
    // The mesh sits on a child and not on the pointer itself, so LookAt has to reach the renderers
    // below its own object.
    arrow->transform().setParent(&a->transform());
    auto* mesh = arrow->addComponent<MeshRenderer>();
    a->addComponent<LookAt>()->showWith = controls;
    frames(1);
    EXPECT_TRUE(mesh->enabled());
    // Hiding the controls must switch off the renderer, and showing them must switch it on again,
    // each within one frame.
    controls->setActive(false);
    frames(1);
    EXPECT_FALSE(mesh->enabled());
    controls->setActive(true);
    frames(1);
    EXPECT_TRUE(mesh->enabled());
}

}  // namespace
}  // namespace dig::test
