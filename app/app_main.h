// The digsite executable: options, then the window, the headless run or the scenario runner.
#pragma once

namespace dig {
int appMain(int argc, char** argv);
// A fresh process state for one scenario (no scenes, statics reset, time at zero, seed 1, an
// empty profile in a new temporary data directory), and its end (the directory removed).
void freshScenarioState();
void endScenarioState();
// The scenario command `restart`: the game quits and starts again on the same profile and
// settings (both saved, the process state fresh, both read again).
void restartScenarioState();
}  // namespace dig
