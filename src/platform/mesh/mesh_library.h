// Procedural meshes by name ("rock", "excavator/boom", "box"). Each name has a generator;
// a mesh is made on first use and shared after that. Parameters may follow a colon
// ("rock:3" is rock seed 3), as each generator documents.
//
// The library lets go of a mesh once nothing else holds it (no MeshRenderer of a loaded
// scene, no picture being drawn) and nobody has asked for it during the last two scenes: when
// a scene has loaded, the meshes left over from the one before the one before it are freed,
// and the renderer frees their GPU buffers with them. A level played again, straight away or
// after a trip through the level selection, finds its meshes still made; a reset of the world
// (between scenarios) frees every mesh that nothing holds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mesh/mesh.h"

namespace dig {

class MeshLibrary {
  public:
    using Generator = std::function<Mesh(const std::string& parameter)>;
    // Null (and one log line per unknown name) when no generator has the name.
    static std::shared_ptr<const Mesh> get(const std::string& name);
    static bool has(const std::string& name);
    static void add(const std::string& baseName, Generator generator);
    static std::vector<std::string> names();
    // Forgets the meshes made so far (generators stay): tests and fuzzing that make many.
    static void clearCache();
    // What the library holds now (the soak tool reports it): the meshes it keeps and their
    // bytes.
    struct Kept {
        size_t meshes = 0;
        size_t bytes = 0;
    };
    static Kept kept();

    // Frees the meshes that nothing but the library holds and that nobody asked for since the
    // release before last (`all`: every one that nothing holds). Returns how many went.
    static size_t releaseUnused(bool all = false);
    // The meshes made and kept now, by name.
    static std::vector<std::string> cached();
};

// The basic shapes, registered by the mesh module: "box" (1 m cube), "sphere", "cylinder",
// "plane" (10 x 10 m, y up), "quad" (1 x 1 m facing -z).
void registerBasicMeshes();

}  // namespace dig
