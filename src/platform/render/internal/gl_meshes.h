// The meshes on the GPU and how they are drawn. Each mesh is uploaded once; its buffers go
// once the mesh itself is gone (the mesh library or a renderer let go of it). A pass hands over its
// list of draw items: items that share a mesh go out as one instanced draw (per instance its model
// and normal matrices, colour and unlit flag, streamed each pass). A large mesh (the terrain) is
// cut into tiles when it is uploaded, and only the tiles inside the pass's frustum are drawn.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/internal/frustum.h"
#include "platform/render/internal/gl_program.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"

namespace dig {

class GlMeshes {
  public:
    enum class Pass {
        Opaque,       // grouped by mesh; mirrored objects turn their faces over
        SeeThrough,   // far to near: only neighbours with the same mesh are grouped
        ShadowDepth,  // grouped by mesh, faces not culled
    };

    GlMeshes();
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    // Draws the items (the vertex shaders read the instance attributes, locations 3 to 11):
    // with `programs[0]`, or with `programs[1]` for meshes whose faces are longer than
    // kLargeFace metres in the world (their highlight goes per pixel); with the program in
    // use when `programs` is null (the shadow's depth).
    void draw(const std::vector<DrawItem>& items, const Frustum& frustum, Pass pass,
              RenderStats& stats, GlProgram* const* programs = nullptr);
    // Frees the buffers of meshes that are gone.
    void releaseUnused();
    size_t size() const { return meshes_.size(); }

    // Triangles of a mesh above which it is cut into tiles.
    static constexpr size_t kTileAbove = 4096;
    // The longest edge of a face, in metres, up to which its corners carry its highlight.
    static constexpr float kLargeFace = 8.0f;

  private:
    struct Tile {
        GLsizei first = 0, count = 0;  // indices
        Vec3 center;                   // bounding sphere, mesh space
        float radius = 0;
    };
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        float longestEdge = 0;    // of its faces, mesh space
        std::vector<Tile> tiles;  // empty: drawn whole
        // Not held here: the mesh's owners decide how long it lives. Expired, the entry is
        // stale (a new mesh may have the old one's address).
        std::weak_ptr<const Mesh> source;
    };
    struct Group {
        const Mesh* mesh = nullptr;
        bool mirrored = false;
        bool largeFaces = false;
        std::vector<const DrawItem*> items;
    };

    Gpu& gpu(const std::shared_ptr<const Mesh>& m);
    void pointInstances(size_t firstInstance);
    void free(Gpu& g);

    std::unordered_map<const Mesh*, Gpu> meshes_;
    GLuint instanceVbo_ = 0;
    std::vector<float> instances_;
    std::vector<Group> groups_;
};

}  // namespace dig
