#pragma once
namespace dig {
void registerMeshModule();  // MeshRenderer and the basic shapes
}
