// The game's random generator and its packaged read-only files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/engine/content_files.h"
#include "platform/engine/random.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Draws numbers from the game's random generator and reads files from the fixture's content
// folder, checking the limits of both. The generator is called without an object, so its state is
// shared and one seed call decides the draws that follow it. The file test first writes real
// files, one of them beside the content folder, and then asks for them by good and bad names.
class RandomFilesTest : public WorldTest {};

TEST_F(RandomFilesTest, WholeNumbersAreHalfOpen) {
    std::set<int> seen;
    // With three possible values, 2000 draws leave practically no chance that one is missed, so
    // the set below shows that 2, 3 and 4 do come up.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // A range one wide holds just its start. Below zero this also catches rounding toward zero,
    // which would turn -2.5 into -2.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Random::range(-3, -2), -3);
    EXPECT_EQ(Random::range(7, 7), 7);  // an empty range gives its start
    EXPECT_EQ(Random::range(7, 1), 7);
}

TEST_F(RandomFilesTest, DecimalsAreClosed) {
    // Both start beyond the far end of the range, so the first draw replaces them.
    float lo = 10, hi = -10;
    for (int i = 0; i < 200000; ++i) {
        float v = Random::range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The exact ends are too rare to demand. With an even spread about 20 of the 200000 draws fall
    // within 0.0001 of each end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::range(-2.5f, -2.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, -2.0f);
    }
    EXPECT_EQ(Random::range(3.0f, 3.0f), 3.0f);
}

TEST_F(RandomFilesTest, SeededRunsRepeat) {
    auto draw = [] {
        std::vector<float> v;
        // Even turns draw a whole number and odd turns a decimal, so both overloads have to follow
        // the seed.
        for (int i = 0; i < 50; ++i)
            v.push_back(i % 2 ? Random::range(0.0f, 9.0f) : Random::range(0, 1000) * 1.0f);
        return v;
    };
    Random::seed(7);
    auto a = draw();
    Random::seed(7);
    auto b = draw();
    Random::seed(8);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(RandomFilesTest, PackagedNamesThatClimbOutAreRefused) {
    writeContent("scenes/inside.json", "{}");
    // This file really exists, so the refusal below cannot be mistaken for a missing file. The
    // process id keeps test runs side by side from sharing it.
    writeContent("../outside-" + std::to_string(::getpid()) + ".txt", "secret");
    EXPECT_TRUE(ContentFiles::read("scenes/inside.json").has_value());
    EXPECT_TRUE(ContentFiles::read("./scenes/inside.json").has_value());
    for (std::string bad : {"../outside-" + std::to_string(::getpid()) + ".txt",
                            std::string("/etc/hostname"), std::string("scenes/../../x"),
                            std::string("scenes/..\\..\\x"), std::string(".."), std::string("")}) {
        EXPECT_FALSE(ContentFiles::isSafeName(bad)) << bad;
        EXPECT_FALSE(ContentFiles::read(bad).has_value()) << bad;
        EXPECT_FALSE(ContentFiles::exists(bad)) << bad;
    }
    // A refused folder gives an empty list, and the names in a list are relative to the folder
    // asked for.
    EXPECT_TRUE(ContentFiles::list("../").empty());
    EXPECT_EQ(ContentFiles::list("scenes"), std::vector<std::string>{"inside.json"});
    // The file lies outside the content folder, so it has to be removed on its own.
    std::filesystem::remove(std::filesystem::path(contentDir_).parent_path() /
                            ("outside-" + std::to_string(::getpid()) + ".txt"));
}

}  // namespace
}  // namespace dig::test
