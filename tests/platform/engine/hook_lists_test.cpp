// The frame walks visit only the components that receive each hook, from lists the world keeps
// as things are added, removed, enabled, disabled, shown and hidden. These cases are the ones
// such lists could get wrong: changes made by a hook in the middle of a walk, and the order of
// the calls, which must stay the order in which the components were added.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "probe.h"

namespace dig::test {
namespace {

using Hooks = std::vector<std::string>;
constexpr float kStep = 0.02f;  // one physics step per frame

// Classes that implement some hooks only, one through a base class.
class LateOnly : public Component {
  public:
    void lateUpdate() override { Journal::lines().push_back(name() + ".lateUpdate"); }
};
class UpdatesAndDraws : public Component {
  public:
    void update() override { Journal::lines().push_back(name() + ".update"); }
    void onGUI() override { Journal::lines().push_back(name() + ".onGUI"); }
};
class FromItsBase : public UpdatesAndDraws {};
class Quiet : public Component {};

class HookListsTest : public EngineTest {
  protected:
    // The objects whose entries of one hook the journal holds, in the order they came.
    static std::vector<std::string> whoGot(const std::string& hook) {
        std::vector<std::string> out;
        for (const std::string& l : Journal::lines())
            if (l.size() > hook.size() &&
                l.compare(l.size() - hook.size(), hook.size(), hook) == 0 &&
                l[l.size() - hook.size() - 1] == '.')
                out.push_back(l.substr(0, l.size() - hook.size() - 1));
        return out;
    }
    static std::vector<std::string> names(std::initializer_list<const char*> l) {
        return {l.begin(), l.end()};
    }
};

TEST_F(HookListsTest, CallsKeepTheOrderInWhichComponentsWereAdded) {
    // Hiding, disabling and showing again must not move a component to the end of a list.
    Probe* a = probe("A");
    Probe* b = probe("B");
    Probe* c = probe("C");
    frames(1, kStep);
    b->gameObject().setActive(false);
    a->setEnabled(false);
    probe("D");
    a->gameObject().addComponent<Probe>();  // added last, on the first object
    frames(1, kStep);
    c->gameObject().setActive(false);
    b->gameObject().setActive(true);
    a->setEnabled(true);
    c->gameObject().setActive(true);
    Journal::clear();
    frames(1, kStep);
    for (const char* hook : {"fixedUpdate", "update", "lateUpdate", "onGUI"})
        EXPECT_EQ(whoGot(hook), names({"A", "B", "C", "D", "A"})) << hook;
}

TEST_F(HookListsTest, EnabledByAnEarlierComponentRunsInTheSameWalk) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    Probe* c = probe("C");
    frames(1, kStep);
    b->setEnabled(false);
    c->gameObject().setActive(false);
    a->act["update"] = [b, c](Probe& self) {
        self.act.erase("update");
        b->setEnabled(true);              // later in the order: its update comes in this walk
        c->gameObject().setActive(true);  // shown, the same
    };
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(whoGot("update"), names({"A", "B", "C"}));
    EXPECT_EQ(whoGot("fixedUpdate"), names({"A"}));  // the physics steps were over by then
    EXPECT_EQ(whoGot("lateUpdate"), names({"A", "B", "C"}));
}

TEST_F(HookListsTest, ChangesBehindTheWalkNeitherRepeatNorSkipAnyone) {
    // C hides A and shows X, both before it in the order: the walk must go on with D, once,
    // without running A, B, C or X again.
    Probe* a = probe("A");
    probe("B");
    Probe* x = probe("X");
    Probe* c = probe("C");
    probe("D");
    frames(1, kStep);
    x->gameObject().setActive(false);
    c->act["update"] = [a, x](Probe& self) {
        self.act.erase("update");
        a->gameObject().setActive(false);
        x->gameObject().setActive(true);
    };
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(whoGot("update"), names({"A", "B", "C", "D"}));
    EXPECT_EQ(whoGot("lateUpdate"), names({"B", "X", "C", "D"}));
}

TEST_F(HookListsTest, DisabledOrRemovedDuringTheWalk) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    Probe* c = probe("C");
    Probe* second = c->gameObject().addComponent<Probe>();
    frames(1, kStep);
    a->act["update"] = [b, second](Probe& self) {
        self.act.erase("update");
        b->setEnabled(false);  // later in the order: no update for it in this walk
        destroy(second);       // removal waits for the end of the frame
    };
    c->act["update"] = [a](Probe& self) {
        self.act.erase("update");
        a->setEnabled(false);  // earlier: it has had its update, and gets no lateUpdate
    };
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(whoGot("update"), names({"A", "C", "C"}));
    EXPECT_EQ(whoGot("lateUpdate"), names({"C", "C"}));
    EXPECT_EQ(Journal::count("C.onDestroy"), 1);
    Journal::clear();
    frames(2, kStep);
    EXPECT_EQ(whoGot("update"), names({"C", "C"}));  // two frames, the one probe left on C
    EXPECT_EQ(c->gameObject().getComponents<Probe>().size(), 1u);
}

TEST_F(HookListsTest, ObjectHiddenInItsOwnUpdate) {
    Probe* a = probe("A");
    a->gameObject().addComponent<Probe>();  // on the same object, next in order
    probe("B");
    frames(1, kStep);
    a->act["update"] = [](Probe& self) {
        self.act.erase("update");
        self.gameObject().setActive(false);
    };
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(Journal::of("A"),
              (Hooks{"fixedUpdate", "fixedUpdate", "update", "onDisable", "onDisable"}));
    EXPECT_EQ(whoGot("update"), names({"A", "B"}));  // the walk went on past the hidden object
    Journal::clear();
    frames(2, kStep);
    EXPECT_TRUE(Journal::of("A").empty());
    a->gameObject().setActive(true);
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(whoGot("update"), names({"A", "A", "B"}));
}

TEST_F(HookListsTest, HiddenInItsOwnStartGetsNoFrameHooks) {
    Probe* a = probe("A");
    a->gameObject().addComponent<Probe>();
    probe("B");
    a->act["start"] = [](Probe& self) { self.gameObject().setActive(false); };
    frames(1, kStep);
    // The first probe started and hid its object; the second never started.
    EXPECT_EQ(Journal::of("A"),
              (Hooks{"awake", "onEnable", "awake", "onEnable", "start", "onDisable", "onDisable"}));
    EXPECT_EQ(whoGot("update"), names({"B"}));
    a->act.erase("start");
    Journal::clear();
    a->gameObject().setActive(true);
    frames(1, kStep);
    EXPECT_EQ(Journal::of("A"),
              (Hooks{"onEnable", "onEnable", "start", "fixedUpdate", "fixedUpdate", "update",
                     "update", "lateUpdate", "lateUpdate", "onGUI", "onGUI"}));
}

TEST_F(HookListsTest, EnabledInALaterFrameReceivesHooksFromThenOn) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    frames(1, kStep);
    b->setEnabled(false);
    frames(3, kStep);
    Journal::clear();
    // Enabled from A's lateUpdate: B is later in the order, so this frame's lateUpdate and
    // onGUI reach it, and every hook after.
    a->act["lateUpdate"] = [b](Probe& self) {
        self.act.erase("lateUpdate");
        b->setEnabled(true);
    };
    frames(1, kStep);
    EXPECT_EQ(Journal::of("B"), (Hooks{"onEnable", "lateUpdate", "onGUI"}));
    Journal::clear();
    frames(2, kStep);
    EXPECT_EQ(Journal::count("B.update"), 2);
    EXPECT_EQ(Journal::count("B.fixedUpdate"), 2);
}

TEST_F(HookListsTest, ComponentAddedDuringTheWalkStartsInTheNextFrame) {
    Probe* a = probe("A");
    Probe* b = probe("B");
    frames(1, kStep);
    a->act["update"] = [b](Probe& self) {
        self.act.erase("update");
        b->gameObject().addComponent<Probe>();  // on a started object, later in the order
    };
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(Journal::of("B"),
              (Hooks{"fixedUpdate", "awake", "onEnable", "update", "lateUpdate", "onGUI"}));
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(Journal::of("B"), (Hooks{"start", "fixedUpdate", "fixedUpdate", "update", "update",
                                       "lateUpdate", "lateUpdate", "onGUI", "onGUI"}));
}

TEST_F(HookListsTest, ClassesReceiveTheHooksTheyImplement) {
    // Only what a class implements is called, through a base class too, and a class without
    // frame hooks still counts as a component.
    GameObject* o = createObject("O");
    o->addComponent<LateOnly>();
    o->addComponent<FromItsBase>();
    o->addComponent<Quiet>();
    probe("P");
    Journal::clear();
    frames(1, kStep);  // the frame after creation: everyone starts, then receives its hooks
    EXPECT_EQ(Journal::lines(), (Hooks{"P.start", "P.fixedUpdate", "O.update", "P.update",
                                       "O.lateUpdate", "P.lateUpdate", "O.onGUI", "P.onGUI"}));
    EXPECT_EQ(frameHooksOf<LateOnly>(), kHookLateUpdate);
    EXPECT_EQ(frameHooksOf<FromItsBase>(), kHookUpdate | kHookGui);
    EXPECT_EQ(frameHooksOf<Quiet>(), 0);
    EXPECT_EQ(frameHooksOf<Probe>(), kAllFrameHooks);
    o->setActive(false);
    Journal::clear();
    frames(1, kStep);
    EXPECT_EQ(whoGot("update"), names({"P"}));
    EXPECT_EQ(World::get().componentCount(), 6u);  // two transforms, four components
}

}  // namespace
}  // namespace dig::test
