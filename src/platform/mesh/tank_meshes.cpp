// The tank of the combat levels: hull on tracks (ground origin), turret slewing on its ring,
// and the gun raised about x at its trunnion; "Muzzle" in the template sits at the gun's end.
#include "platform/mesh/internal/palette.h"
#include "platform/mesh/internal/vehicle_parts.h"
#include "platform/mesh/mesh_library.h"

namespace dig {
namespace {
using namespace palette;

Mesh hull(const std::string&) {
    MeshBuilder mb;
    for (float x : {-1.45f, 1.45f})
        addTrack(mb, x, 0.65f, 6.4f, 1.05f, kOlive);
    mb.setColor(kOlive);
    // Glacis plate sloping up from the nose, flat engine deck behind.
    mb.prismX({{-3.3f, 0.5f}, {3.0f, 0.5f}, {3.5f, 1.0f}, {2.4f, 1.75f}, {-3.2f, 1.75f}}, -1.15f,
              1.15f);
    mb.setColor(shade(kOlive, 0.08f));
    for (float x : {-1.45f, 1.45f})
        mb.box({x, 1.15f, 0.1f}, {0.8f, 0.08f, 6.6f});
    mb.setColor(shade(kOlive, -0.25f));
    mb.box({0, 1.8f, -2.4f}, {1.9f, 0.1f, 1.2f});
    for (int i = 0; i < 4; ++i)
        mb.box({0, 1.86f, -2.85f + 0.3f * static_cast<float>(i)}, {1.7f, 0.04f, 0.08f});
    mb.setColor(kLamp);
    for (float x : {-0.9f, 0.9f})
        mb.box({x, 1.55f, 2.95f}, {0.18f, 0.12f, 0.1f});
    return mb.build();
}

Mesh turret(const std::string&) {
    MeshBuilder mb;
    mb.setColor(shade(kOlive, -0.2f));
    mb.cylinder({0, 0, 0}, {0, 0.15f, 0}, 1.2f, 16);
    mb.setColor(kOlive);
    mb.taperedBox({0, 0.5f, -0.2f}, {2.5f, 0.7f, 3.2f}, 0.85f, 0.8f, -0.15f);
    mb.box({0, 0.55f, -2.0f}, {2.0f, 0.55f, 0.8f});
    mb.setColor(shade(kOlive, 0.1f));
    mb.cylinder({-0.55f, 0.85f, -0.5f}, {-0.55f, 1.05f, -0.5f}, 0.38f, 10);
    mb.setColor(kDarkSteel);
    mb.cylinder({0.8f, 0.85f, -1.8f}, {0.8f, 3.0f, -1.8f}, 0.02f, 4);
    mb.box({0.6f, 0.95f, 0.3f}, {0.3f, 0.22f, 0.5f});
    return mb.build();
}

Mesh gun(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kOlive);
    mb.box({0, 0, 0.2f}, {0.8f, 0.55f, 0.5f});
    mb.setColor(shade(kOlive, -0.1f));
    mb.cylinder({0, 0, 0.4f}, {0, 0, 4.0f}, 0.11f, 10);
    mb.cylinder({0, 0, 1.6f}, {0, 0, 2.1f}, 0.16f, 10);
    mb.setColor(kDarkSteel);
    mb.cylinder({0, 0, 3.95f}, {0, 0, 4.3f}, 0.15f, 10);
    return mb.build();
}

}  // namespace

void registerTankMeshes() {
    MeshLibrary::add("tank/hull", hull);
    MeshLibrary::add("tank/turret", turret);
    MeshLibrary::add("tank/gun", gun);
}

}  // namespace dig
