#pragma once
namespace dig {
void registerNavModule();  // navigation mesh, agents, walkable surfaces
}
