/*
 * Gives the harnesses a content folder per process and a way to reset the engine's shared state.
 * The first writeContent() or contentDir() call creates the folder and points ContentFiles at it.
 * freshState() leaves the files there alone and drops what the scene loader cached from them.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/content_files.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"

namespace dig::fuzz {
namespace fs = std::filesystem;

const std::string& contentDir() {
    // Kept until the very end (never destroyed), so the exit handler can still remove it.
    static const std::string* dir = [] {
        // Each input is written and read back: memory-backed when the machine has it.
        std::error_code ec;
        // With the error code, a missing /dev/shm gives false instead of throwing, and the
        // temporary folder is used.
        fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
        fs::path d = base / ("digsite-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        ContentFiles::setRoot(d.string());
        auto* kept = new std::string(d.string());
        // The handler can name dir without a capture because it is static; atexit takes only a
        // plain function.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*dir, ec);
        });
        return kept;
    }();
    return *dir;
}

void writeContent(const std::string& name, const std::string& text) {
    fs::path p = fs::path(contentDir()) / name;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the semicolon, so the text is flushed before a loader reads
    // the file.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

void freshState() {
    World::get().unloadAll();
    ResetRegistry::resetAll();
    Time::resetForTests();
    Time::setTimeScale(1);
    Random::seed(1);
    SceneLoader::clearCache();
    SettingsStore::install(std::make_unique<MemoryStore>());
    // Comes last so that lines logged by the steps above go too.
    Log::clear();
}

}  // namespace dig::fuzz
