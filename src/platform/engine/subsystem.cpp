/*
 * Turns a Phase into the name of its hook, with "?" for a value outside the enum; the switch has
 * no default, so a compiler that warns about unhandled enumerators can point out a phase without a
 * name.
 */
#include "platform/engine/subsystem.h"

namespace dig {

const char* phaseName(Phase p) {
    switch (p) {
        case Phase::BeginFrame:
            return "beginFrame";
        case Phase::FixedStep:
            return "fixedStep";
        case Phase::BeforeUpdate:
            return "beforeUpdate";
        case Phase::AfterLateUpdate:
            return "afterLateUpdate";
        case Phase::GuiPass:
            return "guiPass";
        case Phase::EndFrame:
            return "endFrame";
        case Phase::SceneUnloading:
            return "sceneUnloading";
        case Phase::SceneLoaded:
            return "sceneLoaded";
        case Phase::ResetWorld:
            return "resetWorld";
    }
    return "?";
}

}  // namespace dig
