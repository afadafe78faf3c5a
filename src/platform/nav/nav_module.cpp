/*
 * Adds the navigation world to the engine's subsystems and registers the agent and surface
 * components under the names the registry knows them by.
 */
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/nav/internal/nav_world.h"
#include "platform/nav/module.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"

namespace dig {

void registerNavModule() {
    World::get().addSubsystem(&NavWorld::get());
    Registry::registerComponent<NavMeshAgent>("NavMeshAgent");
    Registry::registerComponent<NavMeshSurface>("NavMeshSurface");
}

}  // namespace dig
