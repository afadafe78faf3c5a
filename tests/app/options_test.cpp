// The command line: each option outside its range, empty where a name is needed, or at odds
// with another gives one clear line and exit status 2 before anything starts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app_options.h"

namespace dig::test {
namespace {
namespace fs = std::filesystem;

// Tests the command line at two levels: parseOptions called in the test process, and the real game
// started as a child. parse() turns a list of strings into an argument array and hands back the
// options, or nothing and an error text. Bad command lines go through both levels and must give
// the same message; the edge values go through the parser alone. The fixture supplies a scratch
// folder holding one plain file, which serves as a path that is not a directory.
std::optional<AppOptions> parse(std::vector<std::string> args, std::string& error) {
    // Position 0 of an argument array holds the program name by convention, so the first real
    // option has to sit at 1. args is a copy, and the caller's list stays as it was.
    args.insert(args.begin(), "digsite");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so the loop needs a reference, and args must not
    // grow after this point.
    for (auto& a : args)
        argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("digsite-options-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        file = (dir / "profile.txt").string();
        std::ofstream(file) << "not a directory\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string file;
};

TEST_F(OptionsTest, BadCommandLinesGiveOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string frames = "--frames needs a whole number of frames from 0 to 1000000000";
    const std::string size = "--size needs WIDTHxHEIGHT, from 64x64 to 16384x16384";
    // 1000000001 is one past the limit, while twenty nines do not even fit in 64 bits, so overflow
    // must be refused and not wrap into range. "+5" is refused for its sign, though 5 is in range.
    const Case cases[] = {
        {{"--frames", "99999999999999999999"}, frames},
        {{"--frames", "1000000001"}, frames},
        {{"--frames", "-1"}, frames},
        {{"--frames", "+5"}, frames},
        {{"--frames", ""}, frames},
        {{"--size", "100000x100000"}, size},
        {{"--size", "1280x16385"}, size},
        {{"--size", "99999999999999999999x720"}, size},
        {{"--size", "63x720"}, size},
        {{"--size", "1280x"}, size},
        {{"--seed", "99999999999999999999"},
         "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--data-dir", ""}, "--data-dir needs a directory, not an empty text"},
        {{"--scene", ""}, "--scene needs a scene name, not an empty text"},
        {{"--autoplay", ""}, "--autoplay needs a scenario file, not an empty text"},
        {{"--screenshot", ""}, "--screenshot needs a file name, not an empty text"},
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen cannot both be given"},
        {{"--fullscreen", "--headless", "--windowed"},
         "--windowed and --fullscreen cannot both be given"},
        {{"--data-dir", file}, "--data-dir " + file + " is not a directory"},
        {{"--data-dir", file + "/inside"},
         "--data-dir " + file + "/inside cannot be used (Not a directory)"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The quotes keep an empty argument alive in the shell: {"--frames", ""} becomes
        // '--frames' ''.
        for (auto& a : c.args)
            shown += " '" + a + "'";
        std::string error;
        EXPECT_FALSE(parse(c.args, error).has_value()) << shown;
        EXPECT_EQ(error, c.error) << shown;
        // The game itself: that line alone on stderr, status 2, even with --help after it.
        std::string cmd = std::string(DIGSITE_BINARY) + shown + " --help 2>&1 >/dev/null";
        // Redirections apply from left to right: stderr goes to the pipe first, then stdout alone
        // goes to /dev/null. Swapped, both would vanish.
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[1024];
        while (size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        int st = ::pclose(p);
        // pclose gives a wait status, not the exit code, and WEXITSTATUS means something only
        // after a normal exit.
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 2) << shown << ": " << out;
        EXPECT_EQ(out, "digsite: " + c.error + "\n") << shown;
    }
}

TEST_F(OptionsTest, TheEdgesOfEachRangeAreTaken) {
    struct Case {
        std::vector<std::string> args;
        long frames;
        int width, height;
    } cases[] = {
        {{"--frames", "0"}, 0, 1280, 720},
        {{"--frames", "1000000000"}, 1000000000, 1280, 720},
        {{"--size", "64x64"}, -1, 64, 64},
        {{"--size", "16384x16384"}, -1, 16384, 16384},
        {{"--windowed", "--size", "800x600", "--frames", "3"}, 3, 800, 600},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = parse(c.args, error);
        ASSERT_TRUE(o.has_value()) << error;
        EXPECT_EQ(o->frames, c.frames);
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
    }
    // Neither "new" nor "place" exists, and parsing must still succeed. The seed is 2^64 - 1, the
    // largest value 64 bits hold.
    std::string error;
    auto o = parse(
        {"--data-dir", (dir / "new" / "place").string(), "--seed", "18446744073709551615"}, error);
    ASSERT_TRUE(o.has_value()) << error;  // a directory not made yet is made at start
    EXPECT_EQ(o->dataDir, (dir / "new" / "place").string());
    EXPECT_EQ(o->seed, 18446744073709551615ull);
}

}  // namespace
}  // namespace dig::test
