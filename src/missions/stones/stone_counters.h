// The stone landing counters belong to one play of a level: every scene load (a level begins,
// or a restart loads it again) clears them before any stone can land.
#pragma once

namespace dig {

// Installs the clearing with the world; once per program.
void installStoneCounterReset();

}  // namespace dig
