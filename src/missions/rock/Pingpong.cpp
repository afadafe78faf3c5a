#include "missions/rock/Pingpong.h"

#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"

namespace dig {

bool Pingpong::isReached = false;

void Pingpong::registerShared() {
    Registry::staticField("Pingpong", "isReached", &Pingpong::isReached);
    ResetRegistry::add("Pingpong", [] {
        isReached = false;
    });
}

}  // namespace dig
