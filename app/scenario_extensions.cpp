// Scenario commands contributed by the subsystems, one registration function each.
#include "scenario_runner.h"

namespace dig {

void registerScenarioExtensions(ScenarioRunner& /*runner*/) {}

}  // namespace dig
