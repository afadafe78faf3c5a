// The tracked excavator, one mesh per moving part. Each part is modelled around its own pivot
// so that the template's joints (Swing, Boom, Stick, Bucket, Cutter, Hammer) turn it in place:
//
//   tracks: ground origin | cab: slewing ring, 0.95 m up | boom: foot pin | stick: boom-tip pin
//   bucket, cutter, hammer: stick-tip pin; cutter_drum and hammer_chisel spin about their z.
#include <cmath>

#include "platform/mesh/internal/palette.h"
#include "platform/mesh/internal/vehicle_parts.h"
#include "platform/mesh/mesh_library.h"

namespace dig {
namespace {
using namespace palette;

Mesh tracks(const std::string&) {
    MeshBuilder mb;
    for (float x : {-1.05f, 1.05f})
        addTrack(mb, x, 0.6f, 3.9f, 0.85f, kYellow);
    mb.setColor(kDarkSteel);
    mb.box({0, 0.58f, 0}, {1.5f, 0.42f, 2.1f});
    mb.setColor(shade(kDarkSteel, -0.3f));
    mb.cylinder({0, 0.78f, 0}, {0, 0.95f, 0}, 0.95f, 18);
    return mb.build();
}

Mesh cab(const std::string&) {
    MeshBuilder mb;
    // Deck and engine house.
    mb.setColor(shade(kYellow, -0.1f));
    mb.box({0, 0.12f, -0.1f}, {2.5f, 0.24f, 2.9f});
    mb.setColor(kYellow);
    mb.box({0.52f, 0.69f, -0.65f}, {1.45f, 0.9f, 1.75f});
    mb.setColor(kDarkSteel);
    for (int i = 0; i < 4; ++i)
        mb.box({1.255f, 0.55f + 0.13f * static_cast<float>(i), -0.7f}, {0.02f, 0.06f, 1.0f});
    // Counterweight with a black band.
    mb.setColor(kYellow);
    mb.prismX({{-1.3f, 0.0f}, {-1.95f, 0.15f}, {-2.0f, 0.75f}, {-1.85f, 1.15f}, {-1.3f, 1.15f}},
              -1.25f, 1.25f);
    mb.setColor(kRubber);
    mb.prismX({{-1.32f, 0.05f}, {-1.96f, 0.18f}, {-1.98f, 0.35f}, {-1.32f, 0.35f}}, -1.26f, 1.26f);
    // The operator's cab on the left, glazed all round.
    addCab(mb, {-1.22f, 0.24f, -0.35f}, {-0.3f, 2.0f, 1.25f}, 0.95f, kYellow);
    // Exhaust, handrails, a lamp and the boom foot bracket.
    mb.setColor(kDarkSteel);
    mb.cylinder({0.9f, 1.1f, -1.0f}, {0.9f, 1.55f, -1.0f}, 0.06f, 8);
    mb.setColor(kRubber);
    mb.beam({1.2f, 1.14f, 0.1f}, {1.2f, 1.45f, 0.1f}, 0.04f);
    mb.beam({1.2f, 1.45f, 0.1f}, {1.2f, 1.45f, -1.3f}, 0.04f);
    mb.beam({1.2f, 1.14f, -1.3f}, {1.2f, 1.45f, -1.3f}, 0.04f);
    mb.setColor(kLamp);
    mb.box({-0.5f, 2.05f, 1.2f}, {0.18f, 0.1f, 0.08f});
    mb.setColor(kDarkSteel);
    mb.box({0.05f, 0.5f, 1.2f}, {0.62f, 0.55f, 0.45f});
    return mb.build();
}

// The boom's side profile: foot pin, knee, tip pin (all in z, y).
constexpr Vec2 kKnee{2.3f, 1.85f};
constexpr Vec2 kTip{5.2f, 1.1f};

Mesh boom(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kYellow);
    addSegment(mb, {0, 0}, kKnee, 0.3f, 0.34f, 0.5f);
    addSegment(mb, kKnee, kTip, 0.34f, 0.22f, 0.46f);
    mb.cylinder({-0.24f, kKnee.y, kKnee.x}, {0.24f, kKnee.y, kKnee.x}, 0.34f, 10);
    addPin(mb, {0, 0, 0}, 0.16f, 0.62f);
    addPin(mb, {0, kTip.y, kTip.x}, 0.13f, 0.56f);
    // Lift rams under the boom and the stick ram on top.
    addRam(mb, {0.18f, -0.55f, 0.25f}, {0.18f, 0.9f, 1.6f}, 0.1f);
    addRam(mb, {-0.18f, -0.55f, 0.25f}, {-0.18f, 0.9f, 1.6f}, 0.1f);
    addRam(mb, {0, 2.3f, 2.0f}, {0, 1.75f, 5.35f}, 0.1f);
    mb.setColor(kDarkSteel);
    mb.box({0, 2.22f, 2.0f}, {0.2f, 0.2f, 0.3f});
    return mb.build();
}

Mesh stick(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kYellow);
    addSegment(mb, {-0.45f, 0.75f}, {0, 0}, 0.2f, 0.24f, 0.38f);
    addSegment(mb, {0, 0}, {0.1f, -2.8f}, 0.24f, 0.16f, 0.36f);
    addPin(mb, {0, 0, 0}, 0.13f, 0.5f);
    addPin(mb, {0, -2.8f, 0.1f}, 0.1f, 0.48f);
    // Bucket ram along the back and the link plates at the tip.
    addRam(mb, {0, 0.55f, -0.6f}, {0, -2.2f, -0.28f}, 0.085f);
    mb.setColor(kDarkSteel);
    mb.box({0.2f, -2.45f, -0.1f}, {0.04f, 0.5f, 0.14f}, {-20, 0, 0});
    mb.box({-0.2f, -2.45f, -0.1f}, {0.04f, 0.5f, 0.14f}, {-20, 0, 0});
    return mb.build();
}

Mesh bucket(const std::string&) {
    MeshBuilder mb;
    // The curved back of the scoop, plate by plate, opening forward.
    const Vec2 shell[] = {{-0.1f, 0.05f},  {-0.38f, -0.3f}, {-0.44f, -0.65f},
                          {-0.3f, -0.98f}, {0.02f, -1.12f}, {0.45f, -1.08f}};
    mb.setColor(shade(kYellow, -0.05f));
    for (size_t i = 0; i + 1 < std::size(shell); ++i)
        addSegment(mb, shell[i], shell[i + 1], 0.035f, 0.035f, 1.0f);
    // Side plates.
    mb.setColor(kYellow);
    std::vector<Vec2> side(std::begin(shell), std::end(shell));
    side.push_back({0.22f, -0.25f});
    for (float x : {-0.5f, 0.5f})
        mb.prismX(side, x - 0.03f, x + 0.03f);
    // Cutting lip and teeth.
    mb.setColor(kDarkSteel);
    addSegment(mb, {0.4f, -1.09f}, {0.62f, -1.02f}, 0.03f, 0.02f, 1.04f);
    for (int i = 0; i < 5; ++i) {
        float x = -0.4f + 0.2f * static_cast<float>(i);
        mb.push({x, -1.03f, 0.66f}, {-12, 0, 0});
        mb.push({0, 0, 0}, {90, 0, 0});
        mb.taperedBox({0, 0, 0}, {0.1f, 0.16f, 0.05f}, 0.4f, 0.6f);
        mb.pop();
        mb.pop();
    }
    // Pin ears.
    mb.setColor(kDarkSteel);
    for (float x : {-0.2f, 0.2f})
        mb.box({x, -0.02f, 0.0f}, {0.05f, 0.3f, 0.35f});
    addPin(mb, {0, 0, 0}, 0.09f, 0.5f);
    return mb.build();
}

Mesh cutterMount(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kDarkSteel);
    for (float x : {-0.2f, 0.2f})
        mb.box({x, -0.1f, 0.0f}, {0.05f, 0.3f, 0.35f});
    addPin(mb, {0, 0, 0}, 0.09f, 0.5f);
    mb.setColor(kOrange);
    mb.taperedBox({0, -0.45f, 0}, {0.5f, 0.5f, 0.45f}, 0.8f, 0.8f);
    mb.setColor(kDarkSteel);
    mb.box({0, -0.78f, 0}, {0.42f, 0.2f, 0.42f});
    return mb.build();
}

Mesh cutterDrum(const std::string&) {
    // Twin drums on one axle along z, picks all round; the object spins it about z.
    MeshBuilder mb;
    mb.setColor(kDarkSteel);
    mb.cylinder({0, 0, -0.2f}, {0, 0, 0.2f}, 0.14f, 10);
    for (float z0 : {-0.62f, 0.22f}) {
        mb.setColor(kOrange);
        mb.cylinder({0, 0, z0}, {0, 0, z0 + 0.4f}, 0.34f, 12);
        mb.setColor(kSteel);
        for (int ring = 0; ring < 3; ++ring)
            for (int i = 0; i < 8; ++i) {
                float a =
                    2 * kPi * (static_cast<float>(i) + 0.5f * static_cast<float>(ring)) / 8.0f;
                Vec3 d{std::cos(a), std::sin(a), 0};
                float z = z0 + 0.07f + 0.13f * static_cast<float>(ring);
                mb.cone(Vec3{0, 0, z} + d * 0.32f, Vec3{0, 0, z} + d * 0.46f, 0.04f, 5);
            }
    }
    return mb.build();
}

Mesh hammer(const std::string&) {
    MeshBuilder mb;
    mb.setColor(kDarkSteel);
    for (float x : {-0.2f, 0.2f})
        mb.box({x, -0.1f, 0.0f}, {0.05f, 0.3f, 0.35f});
    addPin(mb, {0, 0, 0}, 0.09f, 0.5f);
    mb.setColor(kOrange);
    mb.box({0, -0.75f, 0}, {0.42f, 1.1f, 0.42f});
    mb.setColor(kDarkSteel);
    mb.box({0, -0.25f, 0}, {0.46f, 0.12f, 0.46f});
    mb.box({0, -1.25f, 0}, {0.36f, 0.12f, 0.36f});
    return mb.build();
}

Mesh hammerChisel(const std::string&) {
    // Along +z from the origin (the template points it down); round, so a spin reads well.
    MeshBuilder mb;
    mb.setColor(kSteel);
    mb.cylinder({0, 0, 0}, {0, 0, 0.55f}, 0.08f, 8);
    mb.cone({0, 0, 0.55f}, {0, 0, 0.75f}, 0.08f, 8);
    return mb.build();
}

}  // namespace

void registerExcavatorMeshes() {
    MeshLibrary::add("excavator/tracks", tracks);
    MeshLibrary::add("excavator/cab", cab);
    MeshLibrary::add("excavator/boom", boom);
    MeshLibrary::add("excavator/stick", stick);
    MeshLibrary::add("excavator/bucket", bucket);
    MeshLibrary::add("excavator/cutter", cutterMount);
    MeshLibrary::add("excavator/cutter_drum", cutterDrum);
    MeshLibrary::add("excavator/hammer", hammer);
    MeshLibrary::add("excavator/hammer_chisel", hammerChisel);
}

}  // namespace dig
