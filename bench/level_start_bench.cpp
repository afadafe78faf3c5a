// The frame that places a level's area: level0 loaded for a level, PLAY pressed where there is a
// mission statement, and the frame of the first physics step timed, the one in which the
// physics brings in the area (its terrain's triangle mesh and collision tree, the props). For
// each of the twelve levels: its start in the very first run of the game (the terrain's tree
// and the walkers' navigation mesh built and kept on disk), its first start in a later run
// (both read back), and the level started again right after through the level selection, as a
// player does (the terrain's mesh and tree still made). Beside them: the terrain's mesh build
// alone. Prints "ROW|figure|project|peer|goal" lines for scripts/bench.sh.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/cache_files.h"
#include "platform/engine/game_object.h"
#include "platform/engine/modules.h"
#include "platform/engine/world.h"
#include "platform/mesh/mesh_library.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"

namespace {

using namespace dig;

// Processor time of this thread (the game's main thread), in milliseconds: time the thread waits
// for the processor (another program on the same core) does not count.
double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void clickIfShown(const char* path) {
    GameObject* o = GameObject::find(path);
    if (!o || !o->activeInHierarchy()) return;
    if (auto* b = o->getComponent<Button>()) b->click();
}

// Starts the level and returns the length of the frame that brought its area into the physics:
// the longest of the frames up to the first physics step (a script's ray cast may bring the
// area in before that step).
double placingFrame(int level, std::string* terrain, bool fresh) {
    if (fresh) {
        World::get().unloadAll();
        SettingsStore::install(std::make_unique<MemoryStore>());
    } else {
        World::get().loadNow("LevelSelection");
        World::get().frame(0.02f);
    }
    SettingsStore::setInt("LevelOpen", level);
    World::get().loadNow("level0");
    long steps = Physics::stepCount();
    double frame = 0;
    for (int i = 0; i < 10 && Physics::stepCount() == steps; ++i) {
        clickIfShown("MainCamera/Canvas/MissionStatement/Panel/PlayButton");
        double t0 = nowMs();
        World::get().frame(0.02f);
        frame = std::max(frame, nowMs() - t0);
    }
    if (terrain)
        if (GameObject* t = GameObject::find("Terrain"))
            if (auto* r = t->getComponent<MeshRenderer>()) *terrain = r->mesh;
    return frame;
}

}  // namespace

int main() {
    dig::registerAllModules();
    // The trees kept between runs go to a folder of this run's own, empty at the start.
    std::filesystem::path cache = std::filesystem::temp_directory_path() /
                                  ("digsite-bench-trees-" + std::to_string(getpid()));
    std::filesystem::remove_all(cache);
    CacheFiles::setDir(cache.string());
    std::vector<double> firstEver, first, again, meshAlone;
    long trees0 = Physics::meshTreesBuilt();
    // The very first run of the game: every terrain's tree is built (and written).
    for (int level = 0; level < 12; ++level)
        firstEver.push_back(placingFrame(level, nullptr, true));
    // A later run: the trees are read back; each level started, then started again.
    World::get().unloadAll();
    Physics::forgetMeshTrees();
    NavMesh::forgetKept();  // what a new run of the game has in memory: nothing
    long loaded0 = Physics::meshTreesLoaded();
    for (int level = 0; level < 12; ++level) {
        std::string terrain;
        first.push_back(placingFrame(level, &terrain, true));
        again.push_back(placingFrame(level, nullptr, false));
        // The same terrain under a name the mesh library has not seen: built anew.
        double t0 = nowMs();
        auto mesh = MeshLibrary::get(terrain + ",cells=96");
        meshAlone.push_back(nowMs() - t0);
        std::printf(
            "level %2d: first run %6.2f ms, later run %5.2f ms, started again %5.2f ms, mesh "
            "alone %5.2f ms (%zu triangles)\n",
            level, firstEver[static_cast<size_t>(level)], first.back(), again.back(),
            meshAlone.back(), mesh ? mesh->triangleCount() : 0);
    }
    World::get().unloadAll();
    CacheFiles::setDir("");
    std::filesystem::remove_all(cache);
    long trees = Physics::meshTreesBuilt() - trees0;
    auto worst = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("collision trees built: %ld, read back: %ld, for 36 level starts\n", trees,
                Physics::meshTreesLoaded() - loaded0);
    std::printf(
        "ROW|Frame that places a level's area, started again from the level selection|%.2f ms "
        "(worst %.2f)|%.2f ms (the terrain mesh build alone)|<= 5 ms\n",
        median(again), worst(again), median(meshAlone));
    std::printf(
        "ROW|Frame that places a level's area, first start in a run (tree kept on disk)|%.2f ms "
        "(worst %.2f)|%.2f ms (the terrain mesh build alone)|<= 5 ms\n",
        median(first), worst(first), median(meshAlone));
    std::printf(
        "ROW|Frame that places a level's area, the very first run (tree built)|%.2f ms (worst "
        "%.2f)|%.2f ms (the terrain mesh build alone)|once per terrain\n",
        median(firstEver), worst(firstEver), median(meshAlone));
    return 0;
}
