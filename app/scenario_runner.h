// The scenario runner: plays scenario files (docs/scenario-language.md) headless, each in a
// fresh process state, and prints one line per failed expectation and a closing
// "N passed, N failed" line.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/value.h"

namespace dig {

class GameObject;
class Component;
struct FieldInfo;

// Thrown by a command that cannot run (unknown path, bad argument): it ends the scenario
// with one FAIL line.
struct ScenarioError {
    std::string message;
};

class ScenarioRunner;

// What a command handler sees.
class ScenarioContext {
  public:
    ScenarioRunner& runner;
    std::string file;
    int line = 0;
    int passed = 0, failed = 0;
    float frameTime = 1.0f / 60.0f;
    size_t logMark = 0;
    std::map<std::string, size_t> marks;  // per subsystem (events, ads, links)

    explicit ScenarioContext(ScenarioRunner& r) : runner(r) {}
    // Records an expectation; prints "FAIL file:line: expected X, got Y" when it fails.
    void expect(bool ok, const std::string& expected, const std::string& got);
    [[noreturn]] void error(const std::string& message) const { throw ScenarioError{message}; }

    // Paths: "A/B", "//Name", "*Component", "PATH@Component.field", "...field[I]".
    GameObject* object(const std::string& path) const;      // error when missing
    GameObject* findObject(const std::string& path) const;  // null when missing
    Component* component(GameObject& obj, const std::string& typeName) const;
    void steps(long frames);
    // The frames that SECONDS of real time take at the current frame time; an error (naming
    // `what`) for a count that is not finite, below 0 or above kMaxFrames.
    long framesFor(float seconds, const std::string& what) const;
    // About 46 hours of 1/60 s frames: a longer run is a typing slip, not a test.
    static constexpr long kMaxFrames = 10'000'000;
    Value parseValue(const std::vector<std::string>& args, size_t from, int kind,
                     const std::string& what) const;
};

using ScenarioCommand = std::function<void(ScenarioContext&, const std::vector<std::string>&)>;

class ScenarioRunner {
  public:
    ScenarioRunner();
    // Extensions add commands ("click") and expectations ("expect text" -> "text").
    void addCommand(const std::string& name, ScenarioCommand cmd);
    void addExpectation(const std::string& name, ScenarioCommand cmd);
    // Run by "mark" and at the start of each file: extensions start their windows here
    // (ctx.marks["event"] = number of events so far, ...).
    void addMarkHook(std::function<void(ScenarioContext&)> hook);
    // Runs every file; prints failures and the closing line; returns the exit status.
    int runFiles(const std::vector<std::string>& files);
    // One file; adds to the totals.
    void runFile(const std::string& file, int& passed, int& failed);
    // Called before each file: a fresh process state (scenes, statics, time, store, logs).
    std::function<void()> freshState;
    // Run by the command `restart`: quit and launch again on the same profile and settings.
    std::function<void()> restartState;
    // How one frame of the given real length runs (the window also draws and presents it);
    // empty: the world's frame alone.
    std::function<void(float)> frameFn;
    // Autoplay: print each command as it runs, so a player watching the terminal sees progress.
    bool echo = false;

    static std::vector<std::string> tokenize(const std::string& line, std::string& error);
    // Text as printed in FAIL lines: control bytes (a NUL, a carriage return) as \xNN, so a
    // line is never cut short or overwritten on the terminal.
    static std::string printable(const std::string& text);
    // Runs one scenario line in a context of the caller's (a tool that chooses the next line
    // from what the game shows, like the route recorder). Throws ScenarioError when it cannot.
    void runText(ScenarioContext& ctx, const std::string& line);

  private:
    void runLine(ScenarioContext& ctx, const std::vector<std::string>& t);
    std::map<std::string, ScenarioCommand> commands_;
    std::map<std::string, ScenarioCommand> expectations_;
    std::vector<std::function<void(ScenarioContext&)>> markHooks_;
};

// Registered by the subsystems' scenario files (app/scenario_*.cpp).
void registerScenarioExtensions(ScenarioRunner& runner);
// Lets go of every button a scenario still holds (part of a fresh scenario state).
void clearHeldScenarioInput();

}  // namespace dig
