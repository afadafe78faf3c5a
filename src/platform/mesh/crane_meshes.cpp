// The mobile crane: a four-axle carrier (wheels are separate objects), the turntable that
// slews about y, the telescopic boom modelled from its foot pin along +z, and the hook block
// hanging from its rope (origin at the sheave, rope length by parameter "rope").
#include <algorithm>

#include "platform/mesh/internal/mesh_params.h"
#include "platform/mesh/internal/palette.h"
#include "platform/mesh/internal/vehicle_parts.h"
#include "platform/mesh/mesh_library.h"

namespace dig {
namespace {
using namespace palette;

Mesh carrier(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kYellow);
    mb.box({0, 1.25f, -0.3f}, {2.55f, 0.6f, 9.2f});
    mb.setColor(kDarkSteel);
    mb.box({0, 0.8f, -0.3f}, {1.2f, 0.4f, 9.0f});
    // Wheel arches.
    mb.setColor(kRubber);
    for (float z : {3.4f, 1.9f, -2.4f, -3.9f})
        for (float x : {-1.2f, 1.2f})
            mb.box({x, 1.58f, z}, {0.62f, 0.06f, 1.45f});
    // Driver's cab low at the front left, engine cover on the right.
    addCab(mb, {-1.3f, 1.0f, 4.0f}, {-0.1f, 2.7f, 5.3f}, 1.75f, kYellow);
    mb.setColor(kYellow);
    mb.box({0.7f, 1.85f, 4.5f}, {1.1f, 0.6f, 1.4f});
    mb.setColor(kDarkSteel);
    mb.box({0, 0.9f, 5.32f}, {2.5f, 0.35f, 0.2f});
    mb.setColor(kLamp);
    for (float x : {-1.0f, 1.0f})
        mb.box({x, 1.15f, 5.36f}, {0.25f, 0.14f, 0.06f});
    // Outrigger beams with their pads, front and rear.
    for (float z : {2.7f, -4.6f}) {
        mb.setColor(kDarkSteel);
        mb.box({0, 1.05f, z}, {3.4f, 0.3f, 0.35f});
        for (float x : {-1.7f, 1.7f}) {
            mb.setColor(kYellow);
            mb.box({x, 0.7f, z}, {0.25f, 0.6f, 0.25f});
            mb.setColor(kDarkSteel);
            mb.cylinder({x, 0.05f, z}, {x, 0.4f, z}, 0.3f, 10);
        }
    }
    // Boom rest at the front and red/white stripes on the tail.
    mb.setColor(kDarkSteel);
    mb.box({0.3f, 2.1f, 3.6f}, {0.2f, 0.9f, 0.2f});
    for (int i = 0; i < 6; ++i) {
        mb.setColor(i % 2 == 0 ? kRed : kWhite);
        mb.box({-1.1f + 0.44f * static_cast<float>(i), 1.25f, -4.92f}, {0.44f, 0.5f, 0.05f});
    }
    return mb.build();
}

Mesh turntable(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kDarkSteel);
    mb.cylinder({0, 0, 0}, {0, 0.3f, 0}, 1.1f, 18);
    mb.setColor(kYellow);
    mb.box({0, 0.45f, -0.4f}, {2.4f, 0.3f, 3.6f});
    // Operator's cab on the left, slim, glazed to the front.
    addCab(mb, {-1.25f, 0.6f, 0.0f}, {-0.45f, 2.1f, 1.8f}, 1.2f, kYellow);
    // Winch housing, counterweight with hazard stripes, and the boom foot brackets.
    mb.setColor(kYellow);
    mb.box({0.5f, 1.0f, -1.0f}, {1.3f, 0.9f, 1.5f});
    mb.setColor(kDarkSteel);
    mb.box({0, 1.0f, -2.05f}, {2.3f, 1.0f, 0.7f});
    for (int i = 0; i < 5; ++i) {
        mb.setColor(i % 2 == 0 ? kYellow : kRubber);
        mb.box({-0.92f + 0.46f * static_cast<float>(i), 1.0f, -2.42f}, {0.46f, 0.6f, 0.05f});
    }
    mb.setColor(kDarkSteel);
    for (float x : {0.05f, 0.75f})
        mb.box({x, 1.05f, -0.6f}, {0.1f, 1.0f, 0.8f});
    mb.cylinder({0.7f, 1.55f, -1.0f}, {0.7f, 1.9f, -1.0f}, 0.06f, 8);
    return mb.build();
}

Mesh boom(const std::string&) {
    MeshBuilder mb;
    // Three telescopic sections, each a little narrower, with a darker collar at each joint.
    struct Sec {
        float z0, z1, w, h;
    };
    const Sec secs[] = {
        {-0.4f, 6.2f, 0.62f, 0.78f}, {6.0f, 10.8f, 0.52f, 0.64f}, {10.6f, 14.8f, 0.42f, 0.52f}};
    for (size_t i = 0; i < std::size(secs); ++i) {
        const Sec& s = secs[i];
        mb.setColor(shade(kYellow, -0.06f * static_cast<float>(i)));
        mb.box({0, 0, (s.z0 + s.z1) * 0.5f}, {s.w, s.h, s.z1 - s.z0});
        mb.setColor(kDarkSteel);
        mb.box({0, 0, s.z1 - 0.12f}, {s.w + 0.06f, s.h + 0.06f, 0.24f});
    }
    // The head with its sheaves, tipped red and white.
    mb.setColor(kRed);
    mb.box({0, 0, 15.05f}, {0.46f, 0.6f, 0.5f});
    mb.setColor(kWhite);
    mb.box({0, 0.32f, 15.05f}, {0.47f, 0.06f, 0.51f});
    mb.setColor(kDarkSteel);
    mb.cylinder({-0.2f, -0.1f, 15.3f}, {0.2f, -0.1f, 15.3f}, 0.3f, 12);
    addPin(mb, {0, 0, 0}, 0.2f, 0.8f);
    // The luffing ram under the first section.
    addRam(mb, {0, -1.45f, 0.6f}, {0, -0.35f, 3.6f}, 0.16f);
    return mb.build();
}

Mesh hook(const std::string& param) {
    MeshParams p("crane/hook", param);
    float rope = std::max(0.2f, p.number("rope", 4.0f, 0, 1000));
    p.reportUnused();
    MeshBuilder mb;
    mb.setColor(kRubber);
    for (float x : {-0.06f, 0.06f})
        mb.cylinder({x, 0, 0}, {x, -rope, 0}, 0.02f, 4);
    mb.setColor(kYellow);
    mb.box({0, -rope - 0.3f, 0}, {0.45f, 0.6f, 0.3f});
    mb.setColor(kRed);
    mb.box({0, -rope - 0.1f, 0}, {0.46f, 0.12f, 0.31f});
    // The hook itself: a shank and a curved belly.
    mb.setColor(kSteel);
    float y0 = -rope - 0.6f;
    mb.cylinder({0, y0, 0}, {0, y0 - 0.25f, 0}, 0.05f, 6);
    mb.beam({0, y0 - 0.25f, 0}, {0, y0 - 0.45f, 0.08f}, 0.08f);
    mb.beam({0, y0 - 0.45f, 0.08f}, {0, y0 - 0.45f, 0.25f}, 0.08f);
    mb.beam({0, y0 - 0.45f, 0.25f}, {0, y0 - 0.3f, 0.32f}, 0.07f);
    return mb.build();
}

}  // namespace

void registerCraneMeshes() {
    MeshLibrary::add("crane/carrier", carrier);
    MeshLibrary::add("crane/wheel", [](const std::string&) {
        MeshBuilder mb;
        addWheel(mb, {}, 0.62f, 0.5f, kSteel);
        return mb.build();
    });
    MeshLibrary::add("crane/turntable", turntable);
    MeshLibrary::add("crane/boom", boom);
    MeshLibrary::add("crane/hook", hook);
}

}  // namespace dig
