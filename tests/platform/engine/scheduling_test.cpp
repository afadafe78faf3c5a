// Delayed calls by name and timed sequences: game time, the speed factor, hiding, removal.
#include <gtest/gtest.h>

#include "platform/engine/game_time.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "probe.h"

namespace dig::test {
namespace {

using Hooks = std::vector<std::string>;

// Schedules delayed calls and coroutine sequences on Probe components, steps the world frame by
// frame and checks when the work fires, waits, stops or is dropped. The results are read from the
// probe's counters, from the Journal of hooks and from the done flag of a sequence's handle. run
// turns seconds into frames of 0.1 s, rounded to the nearest, so run(0.9f) is nine frames. The
// time scale is shared by the whole world, so a test sets it before the frames it should affect.
class SchedulingTest : public EngineTest {
  protected:
    // Frames of 0.1 s of real time until `seconds` have gone by.
    void run(float seconds) { frames(static_cast<int>(seconds / 0.1f + 0.5f), 0.1f); }
};

TEST_F(SchedulingTest, DelayedCallFiresAfterItsGameTimeBetweenUpdateAndLateUpdate) {
    Probe* p = probe("A");
    p->invoke("Ping", 1.0f);
    EXPECT_TRUE(p->isInvoking("Ping"));
    run(0.9f);
    EXPECT_EQ(p->pings, 0);
    // Nine frames have passed. Clearing here leaves just the tenth frame in the journal, the one
    // in which the call falls due.
    Journal::clear();
    run(0.1f);
    EXPECT_EQ(p->pings, 1);
    auto hooks = Journal::of("A");
    // Gives the position of the first match, or the list's size if there is none, so a missing
    // Ping fails the second comparison below.
    auto at = [&](const std::string& e) {
        return std::find(hooks.begin(), hooks.end(), e) - hooks.begin();
    };
    EXPECT_LT(at("update"), at("Ping"));
    EXPECT_LT(at("Ping"), at("lateUpdate"));
    EXPECT_FALSE(p->isInvoking("Ping"));
    run(2);
    EXPECT_EQ(p->pings, 1);  // once
}

TEST_F(SchedulingTest, SpeedFactorZeroHoldsDelayedCallsAndSequences) {
    Probe* p = probe("A");
    // For Steps, amount is the wait in game seconds between one step and the next.
    p->amount = 0.5f;
    p->invoke("Ping", 0.5f);
    p->startRoutine(p->Steps(3));
    EXPECT_EQ(p->steps, 1);
    // Fifty frames at scale zero add no game time, so the call and the wait both still have their
    // full 0.5 s to go afterwards.
    Time::setTimeScale(0);
    run(5);
    EXPECT_EQ(p->pings, 0);
    EXPECT_EQ(p->steps, 1);
    Time::setTimeScale(1);
    run(0.5f);
    EXPECT_EQ(p->pings, 1);
    EXPECT_EQ(p->steps, 2);
    Time::setTimeScale(2);  // twice as fast: 0.5 s of game time in 0.25 s
    // Each frame now adds 0.2 s of game time, so the 0.5 s wait ends in the third frame, at 0.6 s.
    frames(3, 0.1f);
    EXPECT_EQ(p->steps, 3);
}

TEST_F(SchedulingTest, FirstStepRunsInsideTheCall) {
    Probe* p = probe("A");
    p->amount = 1;
    RoutineHandle h = p->startRoutine(p->Steps(2));
    EXPECT_EQ(Journal::of("A").back(), "step1");
    EXPECT_FALSE(h->done);
    run(1);
    EXPECT_EQ(p->steps, 2);
    // A wait follows the last step too, so the sequence needs this further second before it
    // reports stepsDone.
    run(1);
    EXPECT_TRUE(Journal::has("A.stepsDone"));
    EXPECT_TRUE(h->done);
    // A sequence with no wait at all finishes inside the call.
    RoutineHandle quick = p->startRoutine(p->Steps(0));
    EXPECT_TRUE(quick->done);
}

TEST_F(SchedulingTest, WaitKindsResumeInTheRightFrame) {
    Probe* p = probe("A");
    bool gate = false;
    std::vector<std::string> seen;
    // A coroutine lambda reaches its captures through the lambda object, so seq must be a named
    // local that outlives the sequence, not a temporary.
    auto seq = [&](Probe&) -> Routine {
        seen.push_back("begin");
        co_await nextFrame();
        seen.push_back("next");
        co_await waitUntil([&] { return gate; });
        seen.push_back("gate");
        co_await waitRealSeconds(0.3f);
        seen.push_back("real");
    };
    RoutineHandle h = p->startRoutine(seq(*p));
    Time::setTimeScale(0);  // real-time waits and frame waits do not care
    EXPECT_EQ(seen, Hooks{"begin"});
    frames(1, 0.1f);
    EXPECT_EQ(seen, (Hooks{"begin", "next"}));
    frames(3, 0.1f);
    EXPECT_EQ(seen.size(), 2u);
    gate = true;
    frames(1, 0.1f);
    EXPECT_EQ(seen.back(), "gate");
    // The real-time wait began in the frame that saw the gate open. Two more frames make 0.2 s,
    // and the third completes the 0.3 s.
    frames(2, 0.1f);
    EXPECT_EQ(seen.back(), "gate");
    frames(1, 0.1f);
    EXPECT_EQ(seen.back(), "real");
    EXPECT_TRUE(h->done);

    // waitFor: resumes once the other sequence has finished.
    p->amount = 1;
    Time::setTimeScale(1);
    RoutineHandle inner = p->startRoutine(p->Steps(1));
    bool after = false;
    // The handle is taken by value, so the suspended sequence keeps its own copy.
    auto outer = [&](RoutineHandle other) -> Routine {
        co_await waitFor(other);
        after = true;
    };
    p->startRoutine(outer(inner));
    run(0.5f);
    EXPECT_FALSE(after);
    // This makes 1.1 s in all. The frame past 1 s means the check holds whether the outer sequence
    // resumes in the same frame as the inner one ends or in the next.
    run(0.6f);
    EXPECT_TRUE(inner->done);
    EXPECT_TRUE(after);
}

TEST_F(SchedulingTest, HidingStopsSequencesButNotDelayedCalls) {
    Probe* p = probe("A");
    p->amount = 0.5f;
    RoutineHandle h = p->startRoutine(p->Steps(5));
    p->invoke("Ping", 1);
    p->gameObject().setActive(false);
    // done means stopped as well as finished: it is set before another frame runs, with one step
    // of five taken.
    EXPECT_TRUE(h->done);
    run(2);
    EXPECT_EQ(p->steps, 1);
    EXPECT_EQ(p->pings, 1);  // delivered to the hidden object
    p->gameObject().setActive(true);
    run(2);
    EXPECT_EQ(p->steps, 1);  // a stopped sequence stays stopped
    // A sequence cannot start on a hidden object.
    p->gameObject().setActive(false);
    // Steps by itself runs nothing. The refused start still returns a usable handle, already done,
    // and the first step is not taken.
    RoutineHandle refused = p->startRoutine(p->Steps(1));
    EXPECT_TRUE(refused->done);
    EXPECT_EQ(p->steps, 1);
}

TEST_F(SchedulingTest, HidingTheParentStopsAChildsSequence) {
    Probe* parent = probe("P");
    Probe* child = probe("C", &parent->gameObject());
    child->amount = 0.2f;
    RoutineHandle h = child->startRoutine(child->Steps(10));
    parent->gameObject().setActive(false);
    EXPECT_TRUE(h->done);
    parent->gameObject().setActive(true);
    // One second would hold five waits of 0.2 s, so a count still at 1 shows that showing the
    // parent again does not resume the sequence.
    run(1);
    EXPECT_EQ(child->steps, 1);
}

TEST_F(SchedulingTest, SequenceThatHidesItsOwnObjectStopsSafely) {
    Probe* p = probe("A");
    auto seq = [](Probe& self) -> Routine {
        co_await nextFrame();
        self.gameObject().setActive(false);  // stops this very sequence
        // A stop does not cut the running step short. The step goes on to its next co_await, so
        // count becomes 1 and the 2 is not reached.
        self.count = 1;
        co_await nextFrame();
        self.count = 2;
    };
    RoutineHandle h = p->startRoutine(seq(*p));
    frames(3, 0.1f);
    EXPECT_EQ(p->count, 1);
    EXPECT_TRUE(h->done);
    // The same inside the first step.
    p->gameObject().setActive(true);
    auto first = [](Probe& self) -> Routine {
        self.gameObject().setActive(false);
        co_await nextFrame();
        self.count = 3;
    };
    // The first step hides the object inside startRoutine, so the handle comes back done and count
    // keeps its 1 instead of becoming 3.
    EXPECT_TRUE(p->startRoutine(first(*p))->done);
    frames(2, 0.1f);
    EXPECT_EQ(p->count, 1);
}

TEST_F(SchedulingTest, DestructionDropsDelayedCallsAndSequences) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    a->amount = 0.5f;
    RoutineHandle h = a->startRoutine(a->Steps(5));
    a->invoke("Ping", 0.5f);
    // B has the same call and stays, which shows that the calls are dropped for the removed object
    // alone.
    b->invoke("Ping", 0.5f);
    destroy(&a->gameObject());
    // Removal happens at the end of a frame, so one has to run before the handle is looked at.
    frames(1, 0.1f);
    EXPECT_TRUE(h->done);
    run(2);
    EXPECT_EQ(Journal::count("A.Ping"), 0);
    EXPECT_EQ(Journal::count("A.step2"), 0);
    EXPECT_EQ(b->pings, 1);
}

TEST_F(SchedulingTest, SequenceThatDestroysItsOwnerEndsAtTheEndOfTheFrame) {
    Probe* p = probe("A");
    auto seq = [](Probe& self) -> Routine {
        co_await nextFrame();
        destroy(&self.gameObject());
        self.count = 1;  // still alive until the frame ends
        co_await nextFrame();
        self.count = 2;
    };
    RoutineHandle h = p->startRoutine(seq(*p));
    frames(3, 0.1f);
    // The probe is gone by now and p must not be read, so the results come from the handle, the
    // world and the journal.
    EXPECT_TRUE(h->done);
    EXPECT_EQ(World::get().objectCount(), 0u);
    EXPECT_EQ(Journal::count("A.onDestroy"), 1);
}

TEST_F(SchedulingTest, SceneUnloadDropsDelayedCallsButKeepsPersistentOnes) {
    useFixtureContent("content");
    ASSERT_TRUE(World::get().loadNow("site"));
    Probe* local = GameObject::find("Crane")->getComponent<Probe>();
    Probe* kept = probe("Kept");
    dontDestroyOnLoad(&kept->gameObject());
    local->invoke("Ping", 0.5f);
    kept->invoke("Ping", 0.5f);
    SceneManager::loadScene("next");
    // The load takes effect at the end of this frame, 0.1 s in, well before both calls fall due at
    // 0.5 s.
    frames(1, 0.1f);
    ASSERT_EQ(SceneManager::activeSceneName(), "next");
    run(1);
    // The old scene's probe no longer exists, so it is checked by name in the journal and not
    // through local.
    EXPECT_EQ(Journal::count("Crane.Ping"), 0);
    EXPECT_EQ(kept->pings, 1);
}

TEST_F(SchedulingTest, RepeatingAndCancelledCalls) {
    Probe* p = probe("A");
    // Frames come every 0.1 s, so the call due at 0.75 fires in the frame that reaches 0.8. The
    // next one is still due at 1.0, not 1.05: the interval counts from the due time, which is why
    // three fit into the first second.
    p->invokeRepeating("Ping", 0.5f, 0.25f);
    run(1);  // at 0.5, 0.75 and 1.0
    EXPECT_EQ(p->pings, 3);
    p->cancelInvoke("Ping");
    EXPECT_FALSE(p->isInvoking("Ping"));
    run(1);
    EXPECT_EQ(p->pings, 3);
    p->invoke("Ping", 0.2f);
    p->invoke("Add", 0.2f);  // needs an argument: logged, nothing else happens
    p->invoke("Nothing", 0.2f);
    // Without a name it clears the component's pending calls, so the Ping due after 0.2 s does not
    // raise the count.
    p->cancelInvoke();
    run(1);
    EXPECT_EQ(p->pings, 3);
    p->invoke("Nothing", 0.1f);
    run(0.2f);
    EXPECT_TRUE(logged("Invoke Nothing on A: no operation Nothing on Probe"));
}

TEST_F(SchedulingTest, RemovalAfterADelayCountsGameTime) {
    Probe* p = probe("A");
    destroy(&p->gameObject(), 1.0f);
    Time::setTimeScale(0);
    run(3);
    EXPECT_EQ(World::get().objectCount(), 1u);
    Time::setTimeScale(1);
    // The three seconds at scale zero counted for nothing. Nine frames now reach 0.9 s, and the
    // tenth completes the delay.
    run(0.9f);
    EXPECT_EQ(World::get().objectCount(), 1u);
    run(0.1f);
    EXPECT_EQ(World::get().objectCount(), 0u);
    EXPECT_EQ(Journal::count("A.onDestroy"), 1);
}

TEST_F(SchedulingTest, OperationReturningASequenceStartsIt) {
    Probe* p = probe("A");
    p->amount = 0.5f;
    std::string err;
    // The operation is found by name and returns a sequence, which invoke starts itself, so the
    // first step has been taken when it returns.
    ASSERT_TRUE(Registry::invoke(*p, "Steps", {Value(2)}, &err)) << err;
    EXPECT_EQ(p->steps, 1);
    run(0.5f);
    EXPECT_EQ(p->steps, 2);
    // Text is not converted to a number: the call returns false and the message names the
    // component type and the operation.
    EXPECT_FALSE(Registry::invoke(*p, "Steps", {Value("two")}, &err));
    EXPECT_EQ(err, "Probe.Steps: the arguments do not fit the operation");
}

}  // namespace
}  // namespace dig::test

namespace dig::test {
namespace {

// A sequence starts another one (on another object) whose first step hides the first
// sequence's object: the outer sequence is stopped while its own step is still running.
TEST_F(SchedulingTest, InnerSequenceThatStopsTheOuterOneMidStep) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    auto inner = [](Probe& self, Probe& victim) -> Routine {
        victim.gameObject().setActive(false);
        self.count = 1;
        co_await nextFrame();
        self.count = 2;
    };
    auto outer = [&](Probe& self) -> Routine {
        co_await nextFrame();
        b->startRoutine(inner(*b, self));
        self.count = 10;  // still inside this step: its frame must be alive
        co_await nextFrame();
        self.count = 11;
    };
    RoutineHandle h = a->startRoutine(outer(*a));
    // In this frame outer resumes and starts inner, which hides A and so stops outer, sets B's
    // count to 1 and suspends. Control then returns to outer, which sets 10 and ends at its next
    // co_await.
    frames(1, 0.1f);
    EXPECT_TRUE(h->done);
    EXPECT_EQ(a->count, 10);
    EXPECT_EQ(b->count, 1);
    frames(2, 0.1f);
    // B was not hidden, so its own sequence goes on to 2 while A's stays stopped.
    EXPECT_EQ(a->count, 10);
    EXPECT_EQ(b->count, 2);
    // The same from inside a first step.
    a->gameObject().setActive(true);
    // A is shown again beforehand because a sequence is refused on a hidden object. With no wait
    // in front, the whole chain now runs inside startRoutine.
    auto outerAtOnce = [&](Probe& self) -> Routine {
        b->startRoutine(inner(*b, self));
        self.count = 20;
        co_await nextFrame();
        self.count = 21;
    };
    EXPECT_TRUE(a->startRoutine(outerAtOnce(*a))->done);
    EXPECT_EQ(a->count, 20);
    frames(2, 0.1f);
    EXPECT_EQ(a->count, 20);
}

}  // namespace
}  // namespace dig::test
