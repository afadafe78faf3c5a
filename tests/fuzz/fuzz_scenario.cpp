// Scenario text on any bytes: each line is tokenized and run against a small scene with a
// beacon, a canvas and buttons, as a scenario file would be, up to the first line that cannot
// run. Lines must end in a result or a clear error, never a crash.
#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/audio/module.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/world.h"
#include "platform/input/module.h"
#include "platform/mesh/module.h"
#include "platform/ui/module.h"
#include "scenario_runner.h"

namespace dig {
void registerInputScenarioCommands(ScenarioRunner& runner);
// The services' commands need the ad and analytics stand-ins, which this harness leaves out.
void registerScenarioExtensions(ScenarioRunner& runner) {
    registerInputScenarioCommands(runner);
}
}  // namespace dig

using namespace dig;

namespace {
ScenarioRunner* runner = nullptr;
long frameBudget = 0;  // frames an input may really run; steps past it are counted only
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerEngineModule();
    registerMeshModule();
    registerInputModule();
    registerAudioModule();
    registerUiModule();
    // FAIL lines of failed expectations; DIGSITE_FUZZ_VERBOSE=1 keeps them (to see a seed run).
    if (!std::getenv("DIGSITE_FUZZ_VERBOSE")) std::freopen("/dev/null", "w", stdout);
    fuzz::writeContent("scenes/build.json", R"({"scenes": ["yard", "shed"]})");
    fuzz::writeContent("scenes/shed.json", R"({"objects": [{"name": "Door"}]})");
    fuzz::writeContent("scenes/yard.json", R"({"objects": [
        {"name": "Beacon", "position": [0, 0.5, 4], "components": [
            {"type": "DemoBeacon", "lamp": "Beacon/Lamp", "watched": ["Beacon/Lamp", "Sign"]},
            {"type": "MeshRenderer", "mesh": "box"}],
         "children": [{"name": "Lamp", "active": false}]},
        {"name": "Sign", "components": [{"type": "Text", "text": "Count: 7"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Go", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 60]},
                {"type": "Image"}, {"type": "Button"},
                {"type": "EventBinding", "event": "click", "target": "Beacon",
                 "component": "DemoBeacon", "operation": "Blink"}]},
            {"name": "Level", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 120], "sizeDelta": [200, 30]},
                {"type": "Slider"}]}]}
    ]})");
    static ScenarioRunner r;
    r.frameFn = [](float dt) {
        if (frameBudget-- > 0) World::get().frame(dt);
    };
    runner = &r;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::freshState();
    frameBudget = 300;
    ScenarioContext ctx(*runner);
    ctx.file = "fuzz.scn";
    runner->runText(ctx, "mark");
    const std::string text = fuzz::text(data, size);
    size_t start = 0;
    int line = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ctx.line = ++line;
        try {
            runner->runText(ctx, text.substr(start, end - start));
        } catch (const ScenarioError&) {
            break;  // the file would end here with its FAIL line
        } catch (const std::exception&) {
            break;  // reported as a FAIL line too
        }
        start = end + 1;
    }
    World::get().unloadAll();
    Log::clear();
    return 0;
}
