// The scenario runner: its output and exit status (through the real game binary), its
// tokens, and its path forms.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/click_counter.h"
#include "scenario_runner.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {
namespace fs = std::filesystem;

// Tests the scenario runner from outside and from inside. The binary tests hand scenario files to
// the real game through runScenarios and compare its exit status and output lines with the
// expected text. The tokenizer tests call the splitting function directly, and the path and hold
// tests write a small scene, load it in the test process and drive a ScenarioContext against it.
// Those scenes must be loaded before a path is looked up. kTests is the folder above the fixtures,
// from which both the fixtures and the scenarios are reached.
const fs::path kTests = fs::path(DIGSITE_TEST_FIXTURES).parent_path();

// The lines carry no newline. A game that could not be started leaves the defaults in place,
// status -1 and no lines, so a status check fails for that as well.
struct GameRun {
    int status = -1;  // exit status; -1 when the game did not exit normally (a crash)
    std::vector<std::string> lines;
};

// Runs one game process over all the files, in the order given, and collects what it prints on
// stdout. Paths are put between single quotes for the shell, so spaces are fine but a path must
// not contain a single quote itself.
GameRun runScenarios(const std::vector<fs::path>& files, const std::string& tmpDir = "") {
    // Written in front of the command, the assignment changes TMPDIR for the game alone; the test
    // process keeps its own.
    std::string cmd = (tmpDir.empty() ? "" : "TMPDIR='" + tmpDir + "' ") +
                      std::string(DIGSITE_BINARY) + " --headless --scenario";
    for (auto& f : files)
        cmd += " '" + f.string() + "'";
    // stderr is dropped, so log output there cannot mix with the result lines that the tests
    // compare exactly.
    cmd += " 2>/dev/null";
    GameRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::string out;
    while (size_t n = std::fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    int st = ::pclose(p);
    // The wait status is unpacked here. A process ended by a signal has no exit code, and the -1
    // keeps it apart from every real one, which lies between 0 and 255.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::istringstream in(out);
    // The newline that ends the output does not produce an extra empty entry, so the size of lines
    // is the number of printed lines.
    for (std::string l; std::getline(in, l);)
        r.lines.push_back(l);
    return r;
}

// Counts the expectations of a scenario from its text, so a test need not be edited when the file
// gains one. rfind with position 0 tests only the start of a line: "expect scene demo" counts, the
// same text after an indent does not, so files counted this way must start their expectations in
// the first column.
int expectationsIn(const fs::path& file) {
    std::ifstream in(file);
    int n = 0;
    for (std::string l; std::getline(in, l);)
        if (l.rfind("expect ", 0) == 0 || l.rfind("store expect", 0) == 0) ++n;
    return n;
}

TEST(ScenarioRunnerBinaryTest, PassingScenarioEndsWithItsCount) {
    fs::path demo = kTests / "scenarios/engine/demo.scn";
    GameRun r = runScenarios({demo});
    EXPECT_EQ(r.status, 0);
    // Stops the test on empty output, since back() and lines[0] below need at least one entry. The
    // size of 1 further down shows that a passing file prints its summary and nothing more.
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back(), std::to_string(expectationsIn(demo)) + " passed, 0 failed");
    EXPECT_EQ(r.lines.size(), 1u) << r.lines[0];
}

// A false expectation is reported and the file goes on, unlike a command that cannot run. That is
// why one file yields nine FAIL lines, while the exit status is still just 1.
TEST(ScenarioRunnerBinaryTest, FailedExpectationsEachGiveTheirLine) {
    const std::string f = (kTests / "scenarios/expected-fail/mismatches.scn").string();
    GameRun r = runScenarios({f});
    EXPECT_EQ(r.status, 1);
    // The whole output is compared, in order, with the summary last. The number after each path is
    // the position of the expectation in mismatches.scn, so inserting a line there shifts the
    // numbers here. The position of demo is looked up, because it depends on the scene list.
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "FAIL " + f + ":4: expected scene ui_demo, got demo",
                           "FAIL " + f + ":5: expected scene #99, got #" +
                               std::to_string(SceneManager::buildIndexOf("demo")) + " (demo)",
                           "FAIL " + f + ":6: expected Beacon/Lamp shown, got hidden",
                           "FAIL " + f + ":7: expected Transform.position = 1 2 3, got 0 0.5 4",
                           "FAIL " + f + ":8: expected Transform.position.y > 7, got 0.5",
                           "FAIL " + f + ":9: expected DemoBeacon.spinSpeed <= 10, got 45",
                           "FAIL " + f + ":11: expected CashPref = 300, got 200",
                           "FAIL " + f + ":12: expected GameId = \"dig site\", got \"\"",
                           "FAIL " + f +
                               ":13: expected log line \"Beacon blink 1\", got none since the mark",
                           "2 passed, 9 failed",
                       }));
}

TEST(ScenarioRunnerBinaryTest, FilesStopAtABrokenCommandAndTheRestStillRun) {
    const std::string a = (kTests / "scenarios/expected-fail/unknown_command.scn").string();
    const std::string b = (kTests / "scenarios/expected-fail/missing_file_scene.scn").string();
    const std::string c = (kTests / "scenarios/expected-fail/hold_hidden_button.scn").string();
    const std::string demo = (kTests / "scenarios/engine/demo.scn").string();
    // The three broken files come first, so the demo's passes prove that the run went on after
    // each of them. Each broken file counts as one failure. The extra 1 in the passed count comes
    // from an expectation that held before its file broke; it cannot be from b, which ends at its
    // first line.
    GameRun r = runScenarios({a, b, c, demo});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "FAIL " + a + ":4: unknown command \"stpe\"",
                           "FAIL " + b + ":1: scene no_such_scene did not load (see the log)",
                           "FAIL " + c + ":6: Canvas/Panel/Secret is not shown",
                           std::to_string(1 + expectationsIn(demo)) + " passed, 3 failed",
                       }));
    // Nothing was read from this file, so its failure is reported at position 0.
    GameRun missing = runScenarios({kTests / "scenarios/expected-fail/no-such-file.scn"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.lines.front(),
              "FAIL " + (kTests / "scenarios/expected-fail/no-such-file.scn").string() +
                  ":0: cannot open the scenario file");
}

TEST(ScenarioRunnerBinaryTest, ScenesByBuildPosition) {
    const std::string n = std::to_string(SceneManager::buildIndexOf("demo"));
    // buildIndexOf gives -1 for a scene that is not in the list. Going on would write "load #-1",
    // which fails for its form and would hide the real cause.
    ASSERT_NE(n, "-1");
    auto f = fs::temp_directory_path() / ("digsite-index-" + std::to_string(::getpid()) + ".scn");
    // The stream is a temporary, so the file is flushed and closed at the semicolon, before the
    // game opens it.
    std::ofstream(f) << "load #" << n << "\nexpect scene demo\nexpect scene #" << n << "\n";
    GameRun r = runScenarios({f});
    fs::remove(f);
    EXPECT_EQ(r.status, 0);
    // Three commands ran, but only the two expectations count: a load that works adds nothing to
    // the sum.
    EXPECT_EQ(r.lines, std::vector<std::string>{"2 passed, 0 failed"});
}

TEST(ScenarioRunnerBinaryTest, EachFileStartsFromAFreshProcessState) {
    // Each file gets a data directory of its own, and none is left behind afterwards.
    auto tmp = fs::temp_directory_path() / ("digsite-fresh-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    // The order matters: the first file changes state, and the second passes only if none of it is
    // still there. Both run in one call of the game, so the runner itself has to separate them.
    GameRun r = runScenarios({kTests / "fixtures/scenarios/leaves_state.scn",
                              kTests / "fixtures/scenarios/expects_fresh.scn"},
                             tmp.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.lines, std::vector<std::string>{"7 passed, 0 failed"});
    // The game was given this folder as TMPDIR, so a data directory left behind would show up
    // here. The check has to come before the folder is removed.
    EXPECT_TRUE(fs::is_empty(tmp));
    fs::remove_all(tmp);
}

// Commands that cannot run: one clear line, the file ends, the game exits normally with 1.
TEST(ScenarioRunnerBinaryTest, UnknownThingsFailWithAClearLine) {
    struct Case {
        std::string line;
        std::string error;
    };
    // The two strings with an explicit length hold a NUL, at which a plain literal would end:
    // "jump\0xyz 3" is 10 characters. Some pairs separate form from range: "#abc" is no position
    // at all, while "#99" is a proper one beyond the list; "run inf" is refused as a number, while
    // 1e30 is finite and fails on the frame limit. 10000001 is one frame past that limit.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        // A NUL or a carriage return inside a line is shown, and does not cut the line short.
        {std::string("jump\0xyz 3", 10), "unknown command \"jump\\x00xyz\""},
        {std::string("set Beacon DemoBeacon.lit \"a\rb\0\"", 32),
         "DemoBeacon.lit: expected true or false, got a\\x0db\\x00"},
        {"expect colour Beacon red", "unknown expectation \"expect colour\""},
        {"expect active Nowhere true", "no object at Nowhere"},
        {"expect field Beacon/Nope Transform.position 0 0 0", "no object at Beacon/Nope"},
        {"expect field Beacon Nope.x 1", "unknown component Nope"},
        {"expect field Beacon Camera.fieldOfView 60", "Beacon has no Camera"},
        {"expect field Beacon DemoBeacon.colour 1", "unknown field colour on DemoBeacon"},
        {"expect field Beacon DemoBeacon.blinks",
         "expect field needs PATH Component.field [OP] VALUE"},
        {"expect field Beacon DemoBeacon.blinks many",
         "DemoBeacon.blinks: expected a whole number, got many"},
        {"expect field Beacon DemoBeacon.spinSpeed.x 1", "DemoBeacon.spinSpeed has no .x"},
        {"set Beacon DemoBeacon.lit maybe", "DemoBeacon.lit: expected true or false, got maybe"},
        {"set Beacon DemoBeacon.nothing 1", "unknown field nothing on DemoBeacon"},
        {"set static DemoBeacon.nothing 1", "unknown static field DemoBeacon.nothing"},
        {"call Beacon DemoBeacon.Explode", "unknown operation Explode on DemoBeacon"},
        {"call Beacon DemoBeacon.Pulse", "DemoBeacon.Pulse takes 1 argument, got 0"},
        {"call Beacon DemoBeacon.Pulse 1 2", "DemoBeacon.Pulse takes 1 argument, got 2"},
        {"call static CustomAnalytics.logDesignEvent",
         "CustomAnalytics.logDesignEvent takes 1 "
         "argument, got 0"},
        {"call static CustomAnalytics.logDesignEvent Exit Now",
         "CustomAnalytics.logDesignEvent takes 1 argument, got 2"},
        {"call static CustomAnalytics.logLevelCompleted World Rate MainMenu Extra",
         "CustomAnalytics.logLevelCompleted takes 2 or 3 arguments, got 4"},
        {"call static CustomAnalytics.logLevelCompleted Rate",
         "CustomAnalytics.logLevelCompleted takes 2 or 3 arguments, got 1"},
        {"call Beacon DemoBeacon.Pulse lots",
         "DemoBeacon.Pulse: expected a whole number, got lots"},
        {"call static DemoBeacon.Nothing", "unknown static operation DemoBeacon.Nothing"},
        {"call Beacon Pulse", "expected Component.operation, got Pulse"},
        {"expect active *Nope true", "unknown component Nope"},
        {"expect active Beacon@DemoBeacon.watched[9] true",
         "DemoBeacon.watched[9] is past the end (2 entries)"},
        {"expect active Beacon@DemoBeacon.watched[one] true",
         "expected [INDEX] in DemoBeacon.watched[one]"},
        {"expect active Beacon@DemoBeacon.blinks true",
         "DemoBeacon.blinks does not point at an object"},
        {"expect active Beacon@DemoBeacon true", "expected Component.field after @ in DemoBeacon"},
        {"move Beacon 1 2", "move needs PATH X Y Z or PATH PATH2"},
        {"move Beacon Nowhere", "no object at Nowhere"},
        {"load #99", "build position 99 is not in the scene list"},
        {"load #abc", "load: expected #INDEX (a build position), got #abc"},
        {"load #", "load: expected #INDEX (a build position), got #"},
        {"load #-1", "load: expected #INDEX (a build position), got #-1"},
        {"load #1x", "load: expected #INDEX (a build position), got #1x"},
        {"load \"\"", "load needs NAME or #INDEX"},
        {"expect scene #abc", "expect scene: expected #INDEX (a build position), got #abc"},
        {"load", "load needs NAME or #INDEX"},
        {"frame-time 0", "frame-time needs SECONDS above 0"},
        {"frame-time nan", "frame-time needs SECONDS above 0"},
        {"frame-time inf", "frame-time needs SECONDS above 0"},
        {"frame-time -inf", "frame-time needs SECONDS above 0"},
        {"step -2", "step takes an optional number of frames"},
        {"step two", "step takes an optional number of frames"},
        {"step 2 3", "step takes an optional number of frames"},
        {"step 99999999999999999999", "step takes an optional number of frames"},
        {"step 10000001", "step: 10000001 is more than 10000000 frames"},
        {"run inf", "run needs SECONDS"},
        {"run nan", "run needs SECONDS"},
        {"run -1", "run needs SECONDS"},
        {"run 1e30", "run: 1e+30 s is more than 10000000 frames"},
        {"pointer nan 10", "pointer X: expected a finite number, got nan"},
        {"touch begin 1 10 inf", "touch Y: expected a finite number, got inf"},
        {"touch begin 99999999999 10 10", "touch: expected a finger id, got 99999999999"},
        {"store set CashPref lots", "store set: expected a whole number, got lots"},
        {"store set CashPref 99999999999", "store set: expected a whole number, got 99999999999"},
        {"store wipe CashPref 0", "unknown store command wipe"},
        {"expect text \"unclosed", "a quoted argument is not closed"},
    };
    auto dir = fs::temp_directory_path() / ("digsite-runner-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        fs::path f = dir / "case.scn";
        // Binary mode writes the carriage return and the NUL unchanged. The load and the comment
        // put the tested line third, which gives the ":3:" in the expected text, and the load also
        // supplies the Beacon that many cases name.
        std::ofstream(f, std::ios::binary) << "load demo\n# the line under test\n"
                                           << c.line << "\nexpect scene demo\n";
        GameRun r = runScenarios({f});
        EXPECT_EQ(r.status, 1) << c.line;
        // The expectation after the tested line would hold if it ran, so "0 passed" proves that
        // the file ended at the broken command. A runner that carried on would print "1 passed".
        EXPECT_EQ(r.lines, (std::vector<std::string>{"FAIL " + f.string() + ":3: " + c.error,
                                                     "0 passed, 1 failed"}))
            << c.line;
    }
    fs::remove_all(dir);
}

// A file that runs nothing never passes: a folder, an empty file, a file of comments, a
// file that cannot be read; through --scenario and through --autoplay alike.
TEST(ScenarioRunnerBinaryTest, FilesThatRunNothingFail) {
    auto dir = fs::temp_directory_path() / ("digsite-unusable-" + std::to_string(::getpid()));
    // Makes the scratch folder and, inside it, a folder with the name of a scenario file, so the
    // name alone cannot tell the runner that it is unusable.
    fs::create_directories(dir / "folder.scn");
    std::ofstream(dir / "empty.scn").close();
    // A comment, an empty line and a line of blanks: the file has content, but no command in it.
    std::ofstream(dir / "comments.scn") << "# nothing but a comment\n\n   \n";
    struct Case {
        std::string file;
        std::string line;
    };
    // A vector and not an array, since the case of the unreadable file is added only for some
    // users.
    std::vector<Case> cases = {
        {(dir / "folder.scn").string(), ":0: is a folder, not a file"},
        {(dir / "empty.scn").string(), ":0: the scenario file has no commands"},
        {(dir / "comments.scn").string(), ":0: the scenario file has no commands"},
        {(dir / "missing.scn").string(), ":0: cannot open the scenario file"},
        // Opens, but every read fails (EIO): the game's own memory from address 0.
        {"/proc/self/mem", ":0: cannot read the scenario file"},
    };
    if (::geteuid() != 0) {  // root reads any file
        std::ofstream(dir / "locked.scn") << "load demo\n";
        fs::permissions(dir / "locked.scn", fs::perms::none);
        cases.push_back({(dir / "locked.scn").string(), ":0: cannot open the scenario file"});
    }
    for (const Case& c : cases) {
        // The same file goes through both options. With --scenario the output must match exactly,
        // summary included; with --autoplay the FAIL line need only appear somewhere in stdout and
        // stderr together, as other output may surround it.
        GameRun r = runScenarios({c.file});
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_EQ(r.lines,
                  (std::vector<std::string>{"FAIL " + c.file + c.line, "0 passed, 1 failed"}))
            << c.file;
        // The data directory lies in the scratch folder, so the run leaves the user's own data
        // alone and the final remove_all takes it away.
        std::string cmd = std::string(DIGSITE_BINARY) + " --headless --data-dir '" +
                          (dir / "data").string() + "' --autoplay '" + c.file + "' 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        int st = ::pclose(p);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 1) << c.file << ": " << out;
        // The newline in the searched text makes the message end where its line ends, so a longer
        // message with the same beginning does not match.
        EXPECT_NE(out.find("FAIL " + c.file + c.line + "\n"), std::string::npos) << out;
    }
    // Removes the locked file too, as deleting needs rights on the folder and not on the file.
    fs::remove_all(dir);
}

TEST(ScenarioTokensTest, QuotesAndComments) {
    struct Case {
        std::string line;
        std::vector<std::string> tokens;
    };
    // Quotes join words and are dropped, a backslash keeps a quote inside, and "" yields an empty
    // token instead of none. A # starts a comment only as the first thing on a line: "load #2"
    // keeps it, and so does a quoted text.
    const Case cases[] = {
        {"step 3", {"step", "3"}},
        {"  expect   text  A/B   \"Count: 7\"  ", {"expect", "text", "A/B", "Count: 7"}},
        {"expect log \"say \\\"hi\\\"\"", {"expect", "log", "say \"hi\""}},
        {"store set-text GameId \"\"", {"store", "set-text", "GameId", ""}},
        {"# a comment", {}},
        {"   # an indented comment", {}},
        {"", {}},
        {"load #2", {"load", "#2"}},
        {"expect text Sign \"# not a comment\"", {"expect", "text", "Sign", "# not a comment"}},
        {"set \"Site Office\" Transform.position 1 2 3",
         {"set", "Site Office", "Transform.position", "1", "2", "3"}},
        {"expect\ttext\tA\tB", {"expect", "text", "A", "B"}},
    };
    // err is new for each case and must stay empty, because an empty token list alone is also the
    // right answer for a comment.
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(ScenarioRunner::tokenize(c.line, err), c.tokens) << c.line;
        EXPECT_EQ(err, "") << c.line;
    }
    std::string err;
    // An unclosed quote gives up the whole line: even the complete words expect, text and A before
    // it are not returned, so half a command cannot run.
    EXPECT_TRUE(ScenarioRunner::tokenize("expect text A \"open", err).empty());
    EXPECT_EQ(err, "a quoted argument is not closed");
}

// Path forms, in the test process against a small scene.
class ScenarioPathsTest : public WorldTest {
  protected:
    // The base SetUp has to be called by hand, since the test framework calls only this override,
    // and it comes before the content is chosen.
    void SetUp() override {
        WorldTest::SetUp();
        useFixtureContent("content");
    }
};

TEST_F(ScenarioPathsTest, EveryFormFindsItsObject) {
    // The context is built before the scene is loaded and still finds its objects, so paths are
    // resolved at the time of the call. The runner is declared first because the context is built
    // from it.
    ScenarioRunner runner;
    ScenarioContext ctx(runner);
    struct Case {
        const char* path;
        const char* found;  // the object's path, or the error
        bool error = false;
    };
    // Shed is inactive and Door lies below it, which gives a hidden target. The two beacons differ
    // on purpose: Crane has all its references filled, and one of them points back to Crane, while
    // Other Crane has only a lamp.
    writeContent("scenes/paths.json", R"({"objects": [
        {"name": "Yard", "children": [{"name": "Truck"}, {"name": "Shed", "active": false,
            "children": [{"name": "Door"}]}]},
        {"name": "Crane", "components": [{"type": "DemoBeacon", "lamp": "Yard/Shed",
            "watched": ["Yard/Truck", "Yard/Shed/Door"], "placed": "Crane"}]},
        {"name": "Other Crane", "components": [{"type": "DemoBeacon", "lamp": "Crane"}]}
    ]})");
    ASSERT_TRUE(World::get().loadNow("paths"));
    // A bare name is looked up at the top level only, so "Truck" fails where "//Truck" succeeds.
    // Each @ follows a reference from the object found so far: Other Crane's lamp is Crane, and
    // Crane's watched[1] is Yard/Shed/Door. "*DemoBeacon" picks the first of two beacons. A
    // reference that was left unset, like Other Crane's placed, is an error and not an empty
    // result.
    const Case cases[] = {
        {"Yard", "Yard"},
        {"Yard/Truck", "Yard/Truck"},
        {"Yard/Shed/Door", "Yard/Shed/Door"},  // hidden objects are found too
        {"//Door", "Yard/Shed/Door"},
        {"//Truck", "Yard/Truck"},
        {"Other Crane", "Other Crane"},
        {"*DemoBeacon", "Crane"},
        {"*Transform", "Yard"},
        {"Crane@DemoBeacon.lamp", "Yard/Shed"},
        {"Crane@DemoBeacon.watched[0]", "Yard/Truck"},
        {"Crane@DemoBeacon.watched[1]", "Yard/Shed/Door"},
        {"Other Crane@DemoBeacon.lamp@DemoBeacon.watched[1]", "Yard/Shed/Door"},
        {"*DemoBeacon@DemoBeacon.placed@DemoBeacon.lamp", "Yard/Shed"},
        {"Truck", "no object at Truck", true},
        {"Yard/Nope", "no object at Yard/Nope", true},
        {"//Nope", "no object at //Nope", true},
        {"*Camera", "no object at *Camera", true},
        {"*Nope", "unknown component Nope", true},
        {"Yard@DemoBeacon.lamp", "Yard has no DemoBeacon", true},
        {"Crane@DemoBeacon.watched[2]", "DemoBeacon.watched[2] is past the end (2 entries)", true},
        {"Crane@DemoBeacon.watched", "DemoBeacon.watched does not point at an object", true},
        {"Crane@DemoBeacon.lamps", "unknown field lamps on DemoBeacon", true},
        {"Other Crane@DemoBeacon.placed", "no object at Other Crane@DemoBeacon.placed", true},
    };
    for (const Case& c : cases) {
        // object() reports a failure by throwing. Both ways out check c.error, so a path that is
        // found when it should fail is caught as well as the reverse.
        try {
            GameObject* o = ctx.object(c.path);
            EXPECT_FALSE(c.error) << c.path << " found " << o->path();
            if (!c.error) {
                EXPECT_EQ(o->path(), c.found) << c.path;
            }
        } catch (const ScenarioError& e) {
            EXPECT_TRUE(c.error) << c.path << ": " << e.message;
            if (c.error) {
                EXPECT_EQ(e.message, c.found) << c.path;
            }
        }
    }
}

// "hold", in the test process against a hold button, a hidden one and one outside any canvas.
class ScenarioHoldTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Both buttons send their hold event to the counter on Logic, so a hold that reached the
        // hidden one would be counted too. They are 60 high and 100 apart, so they do not overlap.
        // Loose has a Button but neither a canvas nor a rectangle, so there is no place to press
        // it.
        writeContent("scenes/holds.json", R"({"objects": [
            {"name": "Logic", "components": [{"type": "ClickCounter"}]},
            {"name": "Loose", "components": [{"type": "Button"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Hold", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 60]},
                {"type": "Image"}, {"type": "Button"},
                {"type": "EventBinding", "event": "hold", "target": "Logic",
                 "component": "ClickCounter", "operation": "Hold"}]},
              {"name": "Hidden", "active": false, "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [100, 60]},
                {"type": "Image"}, {"type": "Button"},
                {"type": "EventBinding", "event": "hold", "target": "Logic",
                 "component": "ClickCounter", "operation": "Hold"}]}]}
        ]})");
    }
    void TearDown() override {
        // The touch setting is static and outlives the test, so it is put back for the tests that
        // follow.
        Input::setTouchSupported(false);
        WorldTest::TearDown();
    }
    // Looked up anew on each call, because every load replaces the scene's objects and a kept
    // reference would point to a destroyed one. It needs a loaded scene with Logic in it.
    ClickCounter& counter() { return *GameObject::find("Logic")->getComponent<ClickCounter>(); }

    // Runs the lines on a freshly loaded scene; one entry per frame: the counter held after it.
    std::vector<bool> heldPerFrame(const std::vector<std::string>& lines) {
        // Loading again gives a new counter, so holdPresses starts from 0 on each call and does
        // not add up over the calls of one test.
        EXPECT_TRUE(World::get().loadNow("holds"));
        trace_.clear();
        ScenarioRunner runner;
        // Takes the place of the runner's own way of advancing a frame. The sample is taken after
        // the world's frame, so an entry shows what that frame left behind, and the number of
        // entries is the number of frames the commands used.
        runner.frameFn = [this](float dt) {
            World::get().frame(dt);
            trace_.push_back(counter().held);
        };
        ScenarioContext ctx(runner);
        for (auto& l : lines)
            runner.runText(ctx, l);
        return trace_;
    }
    // A member and not a local, so the frames that ran can still be counted when a command throws
    // and heldPerFrame returns nothing.
    std::vector<bool> trace_;
};

TEST_F(ScenarioHoldTest, IsPressRunReleaseAndOneFrameFrameForFrame) {
    for (bool touch : {false, true}) {
        Input::setTouchSupported(touch);
        // 0.1 s is six frames at 60 a second. Then comes the one frame in which hold lets go, and
        // two more from the step: 6 + 1 + 2 = 9 entries.
        std::vector<bool> held = heldPerFrame({"hold Canvas/Hold 0.1", "step 2"});
        // The press is seen in the first frame, the release in the frame after the six.
        EXPECT_EQ(held,
                  (std::vector<bool>{true, true, true, true, true, true, false, false, false}))
            << "touch " << touch;
        EXPECT_EQ(counter().holdPresses, 1) << "touch " << touch;
        EXPECT_FALSE(GameObject::find("Canvas/Hold")->getComponent<Button>()->isPressed());
        // Spells out what hold stands for, the closing step being the frame that sees the release.
        // held is a copy, so clearing the trace for this second run does not change it.
        EXPECT_EQ(held, heldPerFrame({"press Canvas/Hold", "run 0.1", "release Canvas/Hold", "step",
                                      "step 2"}))
            << "touch " << touch;
        // Back to back: each hold is a press of its own, also with one finger per button.
        EXPECT_EQ(heldPerFrame({"hold Canvas/Hold 0.05", "hold Canvas/Hold 0.02"}),
                  (std::vector<bool>{true, true, true, false, true, false}))
            << "touch " << touch;
        // 0.05 s makes three frames and 0.02 s, 1.2 frames, makes one; each is followed by its
        // release frame, which gives the six entries above. Without the release frame between
        // them, the two holds would run together as one press.
        EXPECT_EQ(counter().holdPresses, 2) << "touch " << touch;
    }
}

TEST_F(ScenarioHoldTest, FailsBeforePressingOnABadLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Some cases break one rule while the rest of the line is right, so the message shows which
    // check refused it. Infinity and NaN are refused along with negative numbers; 1e30 passes that
    // check and is stopped by the frame limit instead.
    const Case cases[] = {
        {"hold Canvas/Hold", "hold needs PATH SECONDS"},
        {"hold Canvas/Hold 1 2", "hold needs PATH SECONDS"},
        {"hold Canvas/Nope 1", "no object at Canvas/Nope"},
        {"hold Logic 1", "Logic has no Button or Slider"},
        {"hold Canvas/Hidden 1", "Canvas/Hidden is not shown"},
        {"hold Loose 1", "Loose is not laid out on a shown canvas"},
        {"hold Canvas/Hold soon", "hold SECONDS: expected a number, got soon"},
        {"hold Canvas/Hold -0.5", "hold SECONDS: expected 0 or more, got -0.5"},
        {"hold Canvas/Hold inf", "hold SECONDS: expected 0 or more, got inf"},
        {"hold Canvas/Hold nan", "hold SECONDS: expected 0 or more, got nan"},
        {"hold Canvas/Hold 1e30", "hold: 1e+30 s is more than 10000000 frames"},
    };
    for (const Case& c : cases) {
        // Stays empty when nothing is thrown, so a line that is wrongly accepted fails the
        // comparison below.
        std::string error;
        try {
            heldPerFrame({c.line});
        } catch (const ScenarioError& e) {
            error = e.message;
        }
        EXPECT_EQ(error, c.error) << c.line;
        // No frame may have run, which places the refusal before the hold began and not partway
        // through it.
        EXPECT_TRUE(trace_.empty()) << c.line << ": frames ran";
        // Nothing was left pressed: the next frames see no hold.
        frames(2);
        // held shows only the present state; the count of 0 also rules out a press that came and
        // went within the two frames.
        EXPECT_FALSE(counter().held) << c.line;
        EXPECT_EQ(counter().holdPresses, 0) << c.line;
    }
}

}  // namespace
}  // namespace dig::test
