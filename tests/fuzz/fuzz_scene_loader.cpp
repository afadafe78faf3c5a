// The scene and template loader on any bytes: the input is checked as a scene file and as a
// template file. Each check ends in success or in one error line, never a crash, and leaves
// no object behind.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/anim/module.h"
#include "platform/audio/module.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/input/module.h"
#include "platform/mesh/module.h"
#include "platform/ui/module.h"

using namespace dig;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerEngineModule();
    registerMeshModule();
    registerInputModule();
    registerAudioModule();
    registerUiModule();
    registerAnimModule();
    // Templates the input may place: one with an inner reference, one that includes itself,
    // one that places another.
    fuzz::writeContent("templates/lamp.json",
                       R"({"name": "Lamp", "components": [{"type": "DemoBeacon", "lamp": "Bulb"}],
                           "children": [{"name": "Bulb"}]})");
    fuzz::writeContent("templates/loop.json",
                       R"({"name": "L", "children": [{"template": "loop"}]})");
    fuzz::writeContent("templates/pair.json",
                       R"({"name": "P", "children": [{"template": "lamp", "name": "A"}]})");
    fuzz::freshState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    fuzz::writeContent("scenes/fuzz.json", text);
    fuzz::writeContent("templates/fuzz.json", text);
    SceneLoader::clearCache();
    const size_t objects = World::get().objectCount();
    for (const char* file : {"scenes/fuzz.json", "templates/fuzz.json"}) {
        std::string error;
        bool ok = SceneLoader::validateFile(file, error);
        if (!ok && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
        if (World::get().objectCount() != objects) std::abort();  // something was left behind
    }
    Log::clear();
    return 0;
}
