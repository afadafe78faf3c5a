// Giving freed memory back to the system. A scene that goes frees megabytes (meshes, collision
// trees, objects), but the C library keeps freed pages for later by default, so the resident
// size of a long session would grow to the largest mix of scenes ever held. The world calls
// this once a scene is gone; it costs well under a millisecond.
#pragma once

namespace dig {

// Returns the free pages of the heap to the system where the C library allows it; a no-op on
// libraries that have no such call.
void releaseFreedMemory();

}  // namespace dig
