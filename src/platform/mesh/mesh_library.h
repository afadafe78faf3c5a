// Procedural meshes by name ("rock", "excavator/boom", "box"). Each name has a generator;
// a mesh is made on first use and shared after that. Parameters may follow a colon
// ("rock:3" is rock seed 3), as each generator documents.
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
    // What the library holds: a mesh stays once made, so this grows as new scenes and levels
    // are first played, up to every mesh the content names (the soak tool reports it).
    struct Kept {
        size_t meshes = 0;
        size_t bytes = 0;
    };
    static Kept kept();
};

// The basic shapes, registered by the mesh module: "box" (1 m cube), "sphere", "cylinder",
// "plane" (10 x 10 m, y up), "quad" (1 x 1 m facing -z).
void registerBasicMeshes();

}  // namespace dig
