// Mesh parameters: the first byte picks a model family, the rest is the text after the
// colon ("size=120,seed=2"). The name check the scene loader uses and the generator itself
// must take any text: a model of finite corners and valid indices, or defaults and log
// lines, never undefined behaviour (a float past the int range cast to int).
#include <cmath>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/engine/reflection.h"
#include "platform/mesh/mesh_library.h"
#include "platform/mesh/module.h"

using namespace dig;

namespace {
const char* const kFamilies[] = {"terrain", "road",        "rock",        "stone",     "wall",
                                 "tree",    "bush",        "tree/round",  "fence",     "person",
                                 "box",     "marker/ring", "marker/beam", "crane/hook"};
const FieldInfo* meshField = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerEngineModule();
    registerMeshModule();
    meshField = Registry::find("MeshRenderer")->findField("mesh");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string name = std::string(kFamilies[data[0] % std::size(kFamilies)]) + ":" +
                       fuzz::text(data + 1, size - 1);
    std::string why = meshField->check(Value(name));
    if (why.empty()) {
        auto mesh = MeshLibrary::get(name);
        if (!mesh) std::abort();
        for (const Vec3& p : mesh->positions)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
        for (uint32_t i : mesh->indices)
            if (i >= mesh->positions.size()) std::abort();
    } else if (why.find(name) == std::string::npos) {
        std::abort();  // the reason names the mesh
    }
    MeshLibrary::clearCache();
    Log::clear();
    return 0;
}
