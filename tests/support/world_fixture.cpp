/*
 * Isolates tests from one another by resetting process-wide state around each one. SetUp resets
 * the world, clock, random stream, scene cache, settings and log; TearDown unloads the world and
 * puts the content root back. In between, a test may redirect the root to a private temporary
 * folder or a fixtures folder, with the scene cache cleared so that scenes come from the new
 * place.
 */
#include "support/world_fixture.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/content_files.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/scene_loader.h"
#include "platform/store/settings_store.h"

namespace dig::test {

static std::string originalContent;

void WorldTest::SetUp() {
    // Captured by the first SetUp, before a test body can redirect the root.
    if (originalContent.empty()) originalContent = ContentFiles::root();
    World::get().unloadAll();
    ResetRegistry::resetAll();
    Time::resetForTests();
    Time::setTimeScale(1);
    Random::seed(1);
    SceneLoader::clearCache();
    SettingsStore::install(std::make_unique<MemoryStore>());
    Log::clear();
    contentDir_.clear();
}

void WorldTest::TearDown() {
    World::get().unloadAll();
    ContentFiles::setRoot(originalContent);
    SceneLoader::clearCache();
    // Only writeContent fills contentDir_, so a folder chosen by useFixtureContent is not deleted
    // here.
    if (!contentDir_.empty()) std::filesystem::remove_all(contentDir_);
}

void WorldTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        World::get().frame(dt);
}

void WorldTest::writeContent(const std::string& name, const std::string& text) {
    // The root moves on the first write alone, so a useFixtureContent call after that stays in
    // force through later writes.
    if (contentDir_.empty()) {
        static std::mt19937_64 r(std::random_device{}());
        contentDir_ =
            (std::filesystem::temp_directory_path() / ("digsite-test-" + std::to_string(r())))
                .string();
        std::filesystem::create_directories(contentDir_);
        ContentFiles::setRoot(contentDir_);
    }
    auto p = std::filesystem::path(contentDir_) / name;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes as this statement ends, so the text is written out before the
    // cache is cleared.
    std::ofstream(p) << text;
    SceneLoader::clearCache();
}

void WorldTest::useFixtureContent(const std::string& folder) {
    ContentFiles::setRoot(std::string(DIGSITE_TEST_FIXTURES_DIR) + "/" + folder);
    SceneLoader::clearCache();
}

std::vector<std::string> WorldTest::logLines() {
    std::vector<std::string> out;
    for (auto& l : Log::lines())
        out.push_back(l.text);
    return out;
}

std::vector<std::string> WorldTest::errorLines() {
    std::vector<std::string> out;
    for (auto& l : Log::lines())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

bool WorldTest::logged(const std::string& exactLine) {
    for (auto& l : Log::lines())
        if (l.text == exactLine) return true;
    return false;
}

}  // namespace dig::test
