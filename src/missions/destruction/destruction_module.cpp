/*
 * Ties the five destruction components to the names the registry knows them by. The names are
 * plain strings, so renaming a class in C++ does not change the name it is registered under.
 */
#include "missions/destruction/AddForce.h"
#include "missions/destruction/DeadTime.h"
#include "missions/destruction/ExplodeMesh.h"
#include "missions/destruction/Explosion.h"
#include "missions/destruction/ExplosionObject.h"
#include "missions/destruction/module.h"

namespace dig {

void registerDestructionModule() {
    Registry::registerComponent<ExplodeMesh>("ExplodeMesh");
    Registry::registerComponent<Explosion>("Explosion");
    Registry::registerComponent<ExplosionObject>("ExplosionObject");
    Registry::registerComponent<AddForce>("AddForce");
    Registry::registerComponent<DeadTime>("DeadTime");
}

}  // namespace dig
