#include "app_main.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "app_options.h"
#include "headless_run.h"
#include "level/GameSetup.h"
#include "platform/engine/cache_files.h"
#include "platform/engine/config_dir.h"
#include "platform/engine/data_dir.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/player_settings.h"
#include "platform/engine/random.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/store/sqlite_store.h"
#include "scenario_runner.h"
#include "window_run.h"

namespace dig {

static void printLogLines() {
    Log::setSink([](const LogLine& l) {
        std::FILE* out = l.level == LogLevel::Error ? stderr : stdout;
        std::fprintf(out, "%s%s\n", l.level == LogLevel::Error ? "error: " : "", l.text.c_str());
    });
}

// The temporary data directory of the scenario file being run.
static std::string& scenarioDir() {
    static std::string d;
    return d;
}
static void removeScenarioDir() {
    if (scenarioDir().empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(scenarioDir(), ec);
    scenarioDir().clear();
}

// A fresh process state for each scenario file: no scenes, statics at their program-start
// values, time at zero, seed 1, an empty profile in a new temporary data directory.
void freshScenarioState() {
    World::get().unloadAll();
    ResetRegistry::resetAll();
    clearHeldScenarioInput();
    Time::resetForTests();
    Time::setTimeScale(1);
    Random::seed(1);
    SceneLoader::clearCache();
    static std::mt19937_64 names(std::random_device{}());
    auto dir =
        std::filesystem::temp_directory_path() / ("digsite-scenario-" + std::to_string(names()));
    std::filesystem::create_directories(dir);
    DataDir::set(dir.string());
    SettingsStore::install(openProfileStore());  // closes the previous file's profile
    removeScenarioDir();
    scenarioDir() = dir.string();
    ConfigDir::set((dir / "config").string());
    PlayerSettings::load();
    Log::clear();
}

// Quitting and starting again on the same profile and settings: what is waiting is saved,
// the process state is fresh, and both files are read again as a new launch reads them.
void restartScenarioState() {
    World::get().unloadAll();
    PlayerSettings::saveNow();
    SettingsStore::install(std::make_unique<MemoryStore>());  // closes the profile
    ResetRegistry::resetAll();
    clearHeldScenarioInput();
    Time::resetForTests();
    Time::setTimeScale(1);
    Random::seed(1);
    SceneLoader::clearCache();
    SettingsStore::install(openProfileStore());
    PlayerSettings::load();
}

void endScenarioState() {
    World::get().unloadAll();
    SettingsStore::install(std::make_unique<MemoryStore>());  // close the profile, then drop it
    removeScenarioDir();
}

int appMain(int argc, char** argv) {
    std::string error;
    auto opts = parseOptions(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "digsite: %s\n", error.c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (opts->version) {
        std::printf("digsite %s\n", DIGSITE_VERSION);
        return 0;
    }
    registerAllModules();
    if (!opts->dataDir.empty()) DataDir::set(opts->dataDir);
    if (!opts->configDir.empty()) ConfigDir::set(opts->configDir);
    Random::seed(opts->seed);

    if (!opts->scenarios.empty()) {
        // Scenario output is the FAIL lines and the closing count; the game's own log is kept
        // for "expect log" only.
        GameSetup::testKeyOn = true;  // scenarios may win a level with the test key
        ScenarioRunner runner;
        runner.freshState = freshScenarioState;
        runner.restartState = restartScenarioState;
        int status = runner.runFiles(opts->scenarios);
        endScenarioState();
        return status;
    }

    printLogLines();
    DataDir::ensure();
    // A level met in an earlier run starts without building its terrain's collision tree and
    // navigation mesh again.
    CacheFiles::setDir(CacheFiles::defaultDir());
    // One copy of the game per profile; one that is just quitting gets a moment to finish.
    // A refusal is an error line of its own (and a line in the notice log).
    std::string refusal;
    auto profile = openProfileStore(3.0, refusal);
    if (!profile) return 1;
    SettingsStore::install(std::move(profile));
    // The player's settings are read at start-up and applied before the first frame.
    PlayerSettings::load();
    // Quitting closes the profile: what is still waiting is saved, or the player is told.
    struct CloseProfile {
        ~CloseProfile() {
            PlayerSettings::saveNow();
            SettingsStore::install(std::make_unique<MemoryStore>());
        }
    } closeProfile;
    if (windowWanted(*opts)) {
        int rc = runWindow(*opts);
        if (rc >= 0) return rc;
    }
    if (!opts->screenshot.empty()) {
        std::fprintf(stderr, "digsite: --screenshot needs a window; no picture is written\n");
        return 1;
    }
    return runHeadless(*opts);
}

}  // namespace dig
