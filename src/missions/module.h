#pragma once
namespace dig {
void registerMissionsModule();  // the mission mechanics and their shared flags
}
