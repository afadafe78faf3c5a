// Scenario commands contributed by the subsystems, one registration function each.
#include "scenario_runner.h"

namespace dig {

void registerInputScenarioCommands(ScenarioRunner& runner);
void registerServicesScenarioCommands(ScenarioRunner& runner);
void registerSettingsScenarioCommands(ScenarioRunner& runner);
void registerPadScenarioCommands(ScenarioRunner& runner);

void registerScenarioExtensions(ScenarioRunner& runner) {
    registerInputScenarioCommands(runner);
    registerServicesScenarioCommands(runner);
    registerSettingsScenarioCommands(runner);
    registerPadScenarioCommands(runner);
}

}  // namespace dig
