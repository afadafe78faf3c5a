// The shared-flag builder: one call names a flag for scenarios and gives it its default, at
// once and after every reset; declaring the same flag a second time is refused, so no second
// default can take over.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"
#include "state/shared_flags.h"

namespace dig::test {
namespace {

struct ProbeState {
    inline static int count;
    inline static bool on;
    inline static int once;
};

TEST(SharedFlags, OneCallNamesTheFlagAndGivesItsDefaultNowAndAfterEveryReset) {
    ProbeState::count = 99;
    SharedFlags("FlagProbe").add("count", &ProbeState::count, 7).add("on", &ProbeState::on, true);
    EXPECT_EQ(ProbeState::count, 7);
    EXPECT_TRUE(ProbeState::on);

    // What "set static FlagProbe.count 3" and "expect static FlagProbe.on" reach.
    const StaticFieldInfo* count = Registry::findStatic("FlagProbe", "count");
    const StaticFieldInfo* on = Registry::findStatic("FlagProbe", "on");
    ASSERT_TRUE(count && on);
    EXPECT_TRUE(count->set(Value(3)));
    EXPECT_EQ(ProbeState::count, 3);
    ProbeState::on = false;
    EXPECT_FALSE(on->get().as<bool>());

    ResetRegistry::resetAll();
    EXPECT_EQ(ProbeState::count, 7);
    EXPECT_TRUE(ProbeState::on);
}

TEST(SharedFlags, ASecondDeclarationOfAFlagIsRefusedAndTheFirstDefaultStays) {
    SharedFlags flags("FlagProbeTwice");
    flags.add("once", &ProbeState::once, 1);
    EXPECT_THROW(flags.add("once", &ProbeState::once, 2), std::logic_error);
    EXPECT_EQ(ProbeState::once, 1);
    ProbeState::once = 5;
    ResetRegistry::resetAll();
    EXPECT_EQ(ProbeState::once, 1);
}

// The game's own flags go through the same builder (state/state_module.cpp): a reset puts
// back what the level scripts change, including the one default that is not zero.
TEST(SharedFlags, TheGamesFlagsAreBackAtTheirDefaultsAfterAReset) {
    struct Case {
        const char* owner;
        const char* name;
        Value changed;
    };
    const Case cases[] = {{"GameSetup", "isLevelFinish", true},
                          {"GamePlay", "ExcavatorOn", true},
                          {"MissionSelection", "MissionSelect", 3},
                          {"CustomAnalytics", "ConsentValue", 1}};
    for (const Case& c : cases) {
        const StaticFieldInfo* f = Registry::findStatic(c.owner, c.name);
        ASSERT_TRUE(f) << c.owner << "." << c.name;
        ASSERT_TRUE(f->set(c.changed));
    }
    ResetRegistry::resetAll();
    EXPECT_FALSE(Registry::findStatic("GameSetup", "isLevelFinish")->get().as<bool>());
    EXPECT_FALSE(Registry::findStatic("GamePlay", "ExcavatorOn")->get().as<bool>());
    EXPECT_EQ(Registry::findStatic("MissionSelection", "MissionSelect")->get().as<int>(), 0);
    EXPECT_EQ(Registry::findStatic("CustomAnalytics", "ConsentValue")->get().as<int>(), -1);
}

}  // namespace
}  // namespace dig::test
