#pragma once
namespace dig {
void registerDestructionModule();  // mesh bursts, explosion sounds, debris, pushes, removal
}
