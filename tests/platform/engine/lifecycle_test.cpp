// The order in which the world calls the component hooks, and who receives none.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/game_time.h"

#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "probe.h"

namespace dig::test {
namespace {

using Hooks = std::vector<std::string>;
constexpr float kStep = 0.02f;  // one physics step per frame

// Each case lets frames() run the world and then reads what the probes wrote. Journal::of("A")
// gives the hooks of the objects named A in the order they came, without the name, while
// Journal::count wants the whole entry, such as "A.update".
class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, FullLifeInOrder) {
    Probe* p = probe("A");
    EXPECT_EQ(Journal::of("A"), (Hooks{"awake", "onEnable"}));  // at once, on creation
    frames(1, kStep);
    EXPECT_EQ(Journal::of("A"), (Hooks{"awake", "onEnable", "start", "fixedUpdate", "update",
                                       "lateUpdate", "onGUI"}));
    // Without this the creation hooks and the first frame would still stand in front of the list
    // compared below.
    Journal::clear();
    destroy(&p->gameObject());
    frames(1, kStep);
    // Removal waits for the end of the frame; the frame itself still runs.
    EXPECT_EQ(Journal::of("A"),
              (Hooks{"fixedUpdate", "update", "lateUpdate", "onGUI", "onDisable", "onDestroy"}));
    Journal::clear();
    frames(3, kStep);
    EXPECT_TRUE(Journal::lines().empty());
    EXPECT_EQ(World::get().objectCount(), 0u);
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTime) {
    probe("A");
    // The steps expected are the scaled time divided by 0.02 s, with what is left over carried
    // into the next frame: two frames of 0.05 s make 0.1 s and so 5 steps, which needs the 0.01 s
    // left by the first. Ten frames of 0.02 s at speed 0.5 make 0.1 s as well. One 10 s frame
    // would come to 500 steps, but a single frame is held to 12.
    struct Case {
        float frameTime, timeScale;
        int frames, fixedUpdates;
    };
    // 1/60 s frames buy a 0.02 s step in five frames out of six; a speed factor of 0 none.
    for (Case c : {Case{1 / 60.f, 1, 6, 5}, Case{0.02f, 1, 10, 10}, Case{0.05f, 1, 2, 5},
                   Case{0.02f, 0, 10, 0}, Case{0.02f, 0.5f, 10, 5}, Case{10.f, 1, 1, 12}}) {
        // The probe of the previous case is also called A, so if it stayed its hooks would be
        // added to the counts of this one.
        World::get().unloadAll();
        Time::resetForTests();
        Time::setTimeScale(c.timeScale);
        probe("A");
        Journal::clear();
        frames(c.frames, c.frameTime);
        EXPECT_EQ(Journal::count("A.fixedUpdate"), c.fixedUpdates)
            << c.frameTime << " s frames at speed " << c.timeScale;
        // update follows the frames and not game time, so it comes once a frame even at speed 0.
        EXPECT_EQ(Journal::count("A.update"), c.frames);
    }
}

TEST_F(LifecycleTest, CreatedDuringAFrameStartsInTheNext) {
    Probe* a = probe("A");
    frames(1, kStep);
    a->act["update"] = [](Probe& self) {
        // The action runs once; left in place it would create another B in the next frame and
        // spoil the second list.
        self.act.erase("update");
        probe("B");
    };
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(Journal::of("B"), (Hooks{"awake", "onEnable"}));
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(Journal::of("B"), (Hooks{"start", "fixedUpdate", "update", "lateUpdate", "onGUI"}));
    // Every start of a frame comes before its physics steps.
    auto& l = Journal::lines();
    // A missing entry gives the size of the journal, past every real position, so the check below
    // also fails if B never started.
    auto at = [&](const std::string& e) { return std::find(l.begin(), l.end(), e) - l.begin(); };
    EXPECT_LT(at("B.start"), at("A.fixedUpdate"));
}

TEST_F(LifecycleTest, HiddenObjectsAndDisabledComponentsReceiveNothing) {
    Probe* parent = probe("P");
    Probe* child = probe("C", &parent->gameObject());
    Probe* off = createObject("Off")->addComponent<Probe>();
    GameObject* later = createObject("Later");
    // Hidden before the probe is added, because a component added to a shown object wakes at once.
    later->setActive(false);
    later->addComponent<Probe>();
    frames(1, kStep);
    EXPECT_EQ(Journal::of("Later"), Hooks{});  // never shown: not even awake

    parent->gameObject().setActive(false);
    off->setEnabled(false);
    EXPECT_EQ(Journal::of("P").back(), "onDisable");
    EXPECT_EQ(Journal::of("C").back(), "onDisable");  // hidden through its parent
    EXPECT_EQ(Journal::of("Off").back(), "onDisable");
    // Hiding a parent leaves the child's own flag alone. That is why showing the parent again is
    // enough to bring C back further down.
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());
    Journal::clear();
    frames(3, kStep);
    EXPECT_TRUE(Journal::lines().empty());

    parent->gameObject().setActive(true);
    off->setEnabled(true);
    later->setActive(true);
    // Shown again: onEnable only, no second awake or start; a first showing wakes.
    EXPECT_EQ(Journal::of("P"), Hooks{"onEnable"});
    EXPECT_EQ(Journal::of("C"), Hooks{"onEnable"});
    EXPECT_EQ(Journal::of("Off"), Hooks{"onEnable"});
    EXPECT_EQ(Journal::of("Later"), (Hooks{"awake", "onEnable"}));
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(Journal::of("P"), (Hooks{"fixedUpdate", "update", "lateUpdate", "onGUI"}));
    // Only Later has a start here: P had its own in the first frame, and being hidden does not
    // make it due again.
    EXPECT_EQ(Journal::of("Later"),
              (Hooks{"start", "fixedUpdate", "update", "lateUpdate", "onGUI"}));
}

TEST_F(LifecycleTest, DisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Probe* p = probe("A");
    p->setEnabled(false);
    frames(2, kStep);
    // Two frames pass without a start, since a disabled component is not started. The start stays
    // due until the first frame that finds it enabled, and awake is not repeated then.
    EXPECT_EQ(Journal::of("A"), (Hooks{"awake", "onEnable", "onDisable"}));
    Journal::clear();
    p->setEnabled(true);
    frames(1, kStep);
    EXPECT_EQ(Journal::of("A"),
              (Hooks{"onEnable", "start", "fixedUpdate", "update", "lateUpdate", "onGUI"}));
}

TEST_F(LifecycleTest, DestroyedDuringTheWalkStillFinishesTheFrame) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    probe("Kid", &b->gameObject());
    frames(1, kStep);
    // A asks for both removals before B, later in the order, has had its update. B must still get
    // the rest of its frame hooks, then onDisable and onDestroy.
    a->act["update"] = [b](Probe& self) {
        self.act.erase("update");
        destroy(&b->gameObject());
        destroy(&self.gameObject());
    };
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(Journal::of("B"),
              (Hooks{"fixedUpdate", "update", "lateUpdate", "onGUI", "onDisable", "onDestroy"}));
    EXPECT_EQ(Journal::of("Kid").back(), "onDestroy");  // children go with their parent
    EXPECT_EQ(Journal::of("A").back(), "onDestroy");
    EXPECT_EQ(World::get().objectCount(), 0u);
    // Transforms count as components, so this also shows that those of A, B and Kid are gone.
    EXPECT_EQ(World::get().componentCount(), 0u);
}

TEST_F(LifecycleTest, HookThatDestroysAndCreatesWhileTornDown) {
    // onDestroy that spawns a replacement and removes a neighbour, while its scene goes.
    Probe* a = probe("A");
    Probe* b = probe("B");
    a->act["onDestroy"] = [b](Probe&) {
        probe("Debris");
        destroy(&b->gameObject());
    };
    // This one adds a component to the very object being torn down, which must go with it and not
    // outlive it.
    a->act["onDisable"] = [](Probe& self) { self.gameObject().addComponent<Probe>(); };
    frames(1, kStep);
    World::get().unloadAll();
    frames(3, kStep);  // nothing left behind that a walk could reach
    EXPECT_EQ(World::get().objectCount(), 0u);
    EXPECT_EQ(World::get().componentCount(), 0u);
}

TEST_F(LifecycleTest, RemovingOneComponentLeavesTheRest) {
    Probe* a = probe("A");
    Probe* second = a->gameObject().addComponent<Probe>();
    frames(1, kStep);
    Journal::clear();
    destroy(second);
    frames(1, kStep);
    EXPECT_EQ(Journal::count("A.onDestroy"), 1);
    EXPECT_EQ(Journal::count("A.update"), 2);  // both ran in the frame of the request
    Journal::clear();
    frames(1, kStep);
    // One update where the frame before had two: the second probe is gone and the first still
    // runs.
    EXPECT_EQ(Journal::count("A.update"), 1);
    EXPECT_EQ(a->gameObject().getComponents<Probe>().size(), 1u);
    destroy(&a->transform());  // a transform stays
    // A removal takes effect at the end of a frame, so one has to pass before the transform can be
    // said to have stayed.
    frames(1, kStep);
    EXPECT_TRUE(logged("a Transform cannot be removed from A"));
    EXPECT_NE(a->gameObject().getComponent<Transform>(), nullptr);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    Probe* a = probe("A");
    probe("B");
    // Unlike the other actions this one is not erased, so it throws in each update of A; one frame
    // is enough for the check.
    a->act["update"] = [](Probe&) { throw std::runtime_error("boom"); };
    frames(1, kStep);
    EXPECT_TRUE(logged("update of A failed: boom"));
    // onGUI is the last hook of a frame, so B, which comes after the failing A, was carried
    // through all of it.
    EXPECT_EQ(Journal::of("B").back(), "onGUI");
}

}  // namespace
}  // namespace dig::test
