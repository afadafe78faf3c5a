// The rigid dump truck: chassis with cab, separate wheels (they spin about x), and the
// tipping bed modelled around its rear hinge (the template puts "Bed" at the hinge; turning
// it about x by a negative angle raises the front).
#include "platform/mesh/internal/palette.h"
#include "platform/mesh/internal/vehicle_parts.h"
#include "platform/mesh/mesh_library.h"

namespace dig {
namespace {
using namespace palette;

Mesh chassis(const std::string&) {
    MeshBuilder mb;
    // Frame rails and axles.
    mb.setColor(kDarkSteel);
    for (float x : {-0.55f, 0.55f})
        mb.box({x, 0.95f, 0}, {0.25f, 0.35f, 7.0f});
    mb.box({0, 0.75f, 2.6f}, {2.2f, 0.18f, 0.2f});
    mb.box({0, 0.75f, -1.9f}, {2.0f, 0.25f, 0.3f});
    // Engine hood, grille and bumper.
    mb.setColor(kYellow);
    mb.box({0, 1.6f, 3.15f}, {1.9f, 1.1f, 1.5f});
    mb.setColor(kDarkSteel);
    mb.box({0, 1.55f, 3.91f}, {1.5f, 0.8f, 0.04f});
    for (int i = 0; i < 5; ++i) {
        mb.setColor(shade(kDarkSteel, -0.3f));
        mb.box({0, 1.25f + 0.15f * static_cast<float>(i), 3.94f}, {1.4f, 0.04f, 0.03f});
    }
    mb.setColor(kYellow);
    mb.box({0, 0.9f, 3.95f}, {2.7f, 0.3f, 0.25f});
    mb.setColor(kLamp);
    for (float x : {-1.05f, 1.05f})
        mb.box({x, 1.3f, 3.9f}, {0.3f, 0.18f, 0.08f});
    // Fenders over the front wheels and the deck beside the cab.
    mb.setColor(kYellow);
    for (float x : {-1.3f, 1.3f}) {
        mb.box({x, 1.6f, 2.6f}, {0.7f, 0.08f, 1.7f});
        mb.box({x, 1.25f, 3.42f}, {0.7f, 0.7f, 0.06f});
    }
    mb.box({0, 2.18f, 2.9f}, {3.0f, 0.1f, 1.5f});
    addCab(mb, {-1.45f, 2.23f, 2.3f}, {-0.15f, 3.25f, 3.55f}, 2.6f, kYellow);
    mb.setColor(kRubber);
    mb.beam({1.45f, 2.23f, 3.6f}, {1.45f, 2.7f, 3.6f}, 0.04f);
    mb.beam({1.45f, 2.7f, 3.6f}, {1.45f, 2.7f, 2.2f}, 0.04f);
    mb.beam({1.45f, 2.23f, 2.2f}, {1.45f, 2.7f, 2.2f}, 0.04f);
    // Ladder, fuel tank, exhaust and tail lamps.
    mb.setColor(kDarkSteel);
    for (float y = 0.5f; y < 2.2f; y += 0.3f)
        mb.box({1.45f, y, 3.8f}, {0.4f, 0.04f, 0.06f});
    mb.box({-1.1f, 1.25f, 0.9f}, {0.6f, 0.6f, 1.2f});
    mb.cylinder({0.7f, 2.2f, 2.3f}, {0.7f, 3.3f, 2.3f}, 0.08f, 8);
    mb.setColor(kTailLamp);
    for (float x : {-0.6f, 0.6f})
        mb.box({x, 1.0f, -3.52f}, {0.25f, 0.15f, 0.05f});
    return mb.build();
}

Mesh wheel(const std::string&) {
    MeshBuilder mb;
    addWheel(mb, {}, 0.78f, 0.55f, kYellow);
    return mb.build();
}

Mesh dualWheel(const std::string&) {
    MeshBuilder mb;
    addWheel(mb, {-0.29f, 0, 0}, 0.78f, 0.52f, kYellow);
    addWheel(mb, {0.29f, 0, 0}, 0.78f, 0.52f, kYellow);
    return mb.build();
}

Mesh bed(const std::string&) {
    // Hinge at the origin; the body runs forward 5.4 m and its canopy reaches over the cab.
    MeshBuilder mb;
    const float w = 3.1f, len = 5.4f;
    mb.setColor(kYellow);
    mb.box({0, 0.1f, len * 0.5f}, {w - 0.2f, 0.2f, len});
    mb.prismX({{0, 0}, {0.4f, -0.25f}, {len, -0.1f}, {len, 1.9f}, {0.3f, 1.45f}}, -w * 0.5f,
              -w * 0.5f + 0.12f);
    mb.prismX({{0, 0}, {0.4f, -0.25f}, {len, -0.1f}, {len, 1.9f}, {0.3f, 1.45f}}, w * 0.5f - 0.12f,
              w * 0.5f);
    mb.box({0, 1.0f, len}, {w, 2.1f, 0.15f});
    mb.box({0, 2.02f, len + 0.8f}, {w, 0.12f, 1.7f});
    // Dark ribs and the top rail.
    mb.setColor(shade(kYellow, -0.35f));
    for (float z : {1.2f, 2.6f, 4.0f})
        for (float x : {-w * 0.5f - 0.04f, w * 0.5f + 0.04f})
            mb.box({x, 0.75f, z}, {0.08f, 1.5f, 0.16f});
    for (float x : {-w * 0.5f, w * 0.5f})
        mb.beam({x, 1.5f, 0.3f}, {x, 1.95f, len}, 0.14f);
    mb.setColor(kDarkSteel);
    mb.box({0, -0.2f, 0.25f}, {1.6f, 0.25f, 0.4f});
    mb.box({0, -0.25f, 3.5f}, {1.2f, 0.2f, 0.4f});
    return mb.build();
}

}  // namespace

void registerTruckMeshes() {
    MeshLibrary::add("truck/chassis", chassis);
    MeshLibrary::add("truck/wheel", wheel);
    MeshLibrary::add("truck/wheel_dual", dualWheel);
    MeshLibrary::add("truck/bed", bed);
}

}  // namespace dig
