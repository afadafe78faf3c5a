// Each module registers its components, shared fields and resets in one function, called
// once at start-up (the app, the tests and the benchmarks call registerAllModules()).
#pragma once

namespace dig {

void registerEngineModule();
void registerAllModules();  // src/modules.cpp: every module the game is built from

}  // namespace dig
