#include "missions/destruction/ExplodeMesh.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace dig {
namespace {

// A flat triangle would give a box of no thickness; keep a sliver so the piece can land.
constexpr float kMinBoxSize = 0.01f;

std::shared_ptr<Mesh> trianglePiece(const Mesh& src, uint32_t i0, uint32_t i1, uint32_t i2,
                                    float scaleX) {
    auto m = std::make_shared<Mesh>();
    for (uint32_t i : {i0, i1, i2}) {
        m->positions.push_back(src.positions[i] * scaleX);
        if (i < src.normals.size()) m->normals.push_back(src.normals[i]);
        if (i < src.colors.size()) m->colors.push_back(src.colors[i]);
    }
    // Both windings, so the piece shows from either side as it tumbles.
    m->indices = {0, 1, 2, 2, 1, 0};
    m->computeBounds();
    return m;
}

}  // namespace

void ExplodeMesh::DivideMesh() {
    MeshRenderer* source = gameObject().getComponent<MeshRenderer>();
    std::shared_ptr<const Mesh> mesh = source ? source->meshData() : nullptr;
    if (!mesh) {
        Log::error("ExplodeMesh: " + gameObject().name + " has no mesh to divide");
        return;
    }
    Transform& t = transform();
    const float scaleX = t.localScale().x;
    const Vec3 centre = t.position();
    const Quat rotation = t.rotation();
    const Vec3 up = t.up();

    // One sub-mesh: the whole index list, k counting its triangles.
    const size_t triangles = mesh->triangleCount();
    for (size_t k = 0; k < triangles; ++k) {
        const uint32_t* idx = &mesh->indices[k * 3];
        if (std::max({idx[0], idx[1], idx[2]}) >= mesh->positions.size()) continue;
        std::shared_ptr<Mesh> piece = trianglePiece(*mesh, idx[0], idx[1], idx[2], scaleX);

        GameObject* go = createObject("Tri" + std::to_string(k));
        go->transform().setPositionAndRotation(centre, rotation);

        auto* renderer = go->addComponent<MeshRenderer>();
        renderer->color = source->color;
        renderer->unlit = source->unlit;
        renderer->castShadows = source->castShadows;
        renderer->setCustomMesh(piece);

        // The box wraps the triangle, and the body turns about the triangle's own middle, so
        // the blast from the object's centre throws each piece its own way.
        Vec3 mid = (piece->boundsMin + piece->boundsMax) * 0.5f;
        Vec3 size = piece->boundsMax - piece->boundsMin;
        auto* box = go->addComponent<BoxCollider>();
        box->center = mid;
        box->size = {std::max(size.x, kMinBoxSize), std::max(size.y, kMinBoxSize),
                     std::max(size.z, kMinBoxSize)};

        auto* body = go->addComponent<Rigidbody>();
        body->centerOfMass = (piece->positions[0] + piece->positions[1] + piece->positions[2]) / 3;
        body->addExplosionForce(kBlastStrength, centre, kBlastRadius);
        body->addTorque(up * static_cast<float>(Random::range(-10, 10)));
        body->useGravity = false;

        destroy(go, kPieceLifeTime);
    }
}

void ExplodeMesh::describe(TypeBuilder<ExplodeMesh>& t) {
    t.field("obj", &ExplodeMesh::obj);
    t.op("DivideMesh", &ExplodeMesh::DivideMesh);
}

}  // namespace dig
