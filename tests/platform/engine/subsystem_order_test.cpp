// The order of the subsystems inside each phase: the game's lists as the world runs them, and
// the rule that a declared order beats the order of registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

constexpr Phase kPhases[] = {Phase::BeginFrame,      Phase::FixedStep,   Phase::BeforeUpdate,
                             Phase::AfterLateUpdate, Phase::GuiPass,     Phase::EndFrame,
                             Phase::SceneUnloading,  Phase::SceneLoaded, Phase::ResetWorld};

// The game's order, one phase a line. docs/architecture.md shows the same lists; change all
// three (src/modules.cpp, here, the docs) together.
const char* const kGolden = R"(beginFrame: input, animation
fixedStep: physics
beforeUpdate: ui, ads
afterLateUpdate: vehicle cameras, audio, animation, ads, gui
guiPass: animation, notices
endFrame: input, animation, store
sceneUnloading: navigation, ui
sceneLoaded: StoneCounterReset, meshes
resetWorld: physics, vehicle cameras, navigation, input, audio, ui, gui, animation, meshes
)";

class SubsystemOrderTest : public WorldTest {
  protected:
    // Calls every hook of every subsystem once: a frame with one physics step, a scene load
    // and an unload with its reset.
    void runEveryPhase() {
        writeContent("scenes/empty.json", R"({"objects": [{"name": "Ground"}]})");
        World::get().frame(0.02f);
        ASSERT_TRUE(World::get().loadNow("empty"));
        World::get().unloadAll();
    }
};

TEST_F(SubsystemOrderTest, EachPhaseRunsTheGamesSubsystemsInTheDeclaredOrder) {
    runEveryPhase();
    std::string printed;
    for (Phase p : kPhases) {
        std::string line;
        for (Subsystem* s : World::get().phaseSubsystems(p)) {
            if (!s->takesPart(p)) continue;
            line += (line.empty() ? "" : ", ") + std::string(s->subsystemName());
            // One that acts in a phase without being named there would run after the named
            // ones only by the luck of registration.
            const auto& named = World::get().phaseOrder(p);
            EXPECT_NE(std::find(named.begin(), named.end(), s->subsystemName()), named.end())
                << s->subsystemName() << " acts in " << phaseName(p)
                << " but the order in src/modules.cpp does not name it there";
        }
        printed += std::string(phaseName(p)) + ": " + line + "\n";
    }
    EXPECT_EQ(printed, kGolden);
}

class Recorder : public Subsystem {
  public:
    Recorder(const char* name, std::vector<std::string>& out) : name_(name), out_(out) {}
    const char* subsystemName() const override { return name_; }
    void beforeUpdate() override { out_.push_back(name_); }

  private:
    const char* name_;
    std::vector<std::string>& out_;
};

TEST_F(SubsystemOrderTest, DeclaredOrderBeatsRegistrationAndTheUnnamedRunLast) {
    std::vector<std::string> calls;
    Recorder unnamed("test unnamed", calls), second("test second", calls),
        first("test first", calls);
    World& w = World::get();
    const std::vector<std::string> game = w.phaseOrder(Phase::BeforeUpdate);
    std::vector<std::string> order = game;
    order.insert(order.end(), {"test first", "test second", "test absent"});
    w.setPhaseOrder(Phase::BeforeUpdate, order);
    // Added in the wrong order, and one that the order does not name comes first.
    w.addSubsystem(&unnamed);
    w.addSubsystem(&second);
    w.addSubsystem(&first);
    frames(1);
    w.removeSubsystem(&first);
    frames(1);
    w.removeSubsystem(&second);
    w.removeSubsystem(&unnamed);
    w.setPhaseOrder(Phase::BeforeUpdate, game);
    EXPECT_EQ(calls, (std::vector<std::string>{"test first", "test second", "test unnamed",
                                               "test second", "test unnamed"}));
    EXPECT_EQ(w.subsystemNamed("test first"), nullptr);
    // Recorders act in no other phase: their empty hooks say so once called.
    EXPECT_TRUE(first.takesPart(Phase::BeforeUpdate));
    EXPECT_FALSE(first.takesPart(Phase::AfterLateUpdate));
}

}  // namespace
}  // namespace dig::test
