#include "missions/drill/Slicer.h"

#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"

namespace dig {

bool Slicer::isReached = false;

void Slicer::registerShared() {
    Registry::staticField("Slicer", "isReached", &Slicer::isReached);
    ResetRegistry::add("Slicer", [] {
        isReached = false;
    });
}

}  // namespace dig
