// The procedural models: well-formed, closed solids facing outwards, deterministic per seed,
// and built around the pivots the vehicle templates rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/modules.h"
#include "platform/mesh/mesh_library.h"

namespace dig {
namespace {

// Signed volume: positive when the faces' fronts (cross(b - a, c - a)) point out.
double signedVolume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             c = m.positions[m.indices[t + 2]];
        v += dot(a, cross(b, c)) / 6.0;
    }
    return v;
}

class MeshesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAllModules();
        Log::clear();
    }
};

// Every registered family, with parameters where it takes them; `solid` says whether the model
// is made of closed solids only (open sheets such as the terrain are not).
struct Case {
    const char* name;
    bool solid;
};
const Case kCases[] = {
    {"terrain:cells=16", false},
    {"terrain:pit=0,cells=16", false},
    {"road", false},
    {"rock", true},
    {"rock:5", true},
    {"stone:2", true},
    {"wall", true},
    {"block", true},
    {"tree:1", true},
    {"tree/round:2", true},
    {"bush", true},
    {"cone", true},
    {"fence", true},
    {"barrier", true},
    {"cabin", true},
    {"barrel", true},
    {"person:4", true},
    {"marker/ring", true},
    {"marker/disc", true},
    {"marker/arrow", true},
    {"marker/beam", false},
    {"excavator/tracks", true},
    {"excavator/cab", true},
    {"excavator/boom", true},
    {"excavator/stick", true},
    {"excavator/bucket", true},
    {"excavator/cutter", true},
    {"excavator/cutter_drum", true},
    {"excavator/hammer", true},
    {"excavator/hammer_chisel", true},
    {"truck/chassis", true},
    {"truck/wheel", true},
    {"truck/wheel_dual", true},
    {"truck/bed", true},
    {"crane/carrier", true},
    {"crane/wheel", true},
    {"crane/turntable", true},
    {"crane/boom", true},
    {"crane/hook:rope=3", true},
    {"tank/hull", true},
    {"tank/turret", true},
    {"tank/gun", true},
};

TEST_F(MeshesTest, EveryModelIsWellFormedAndFacesOutwards) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto m = MeshLibrary::get(c.name);
        ASSERT_TRUE(m);
        ASSERT_GT(m->triangleCount(), 0u);
        ASSERT_EQ(m->indices.size() % 3, 0u);
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->colors.size(), m->positions.size());
        size_t degenerate = 0;
        for (uint32_t i : m->indices)
            ASSERT_LT(i, m->positions.size());
        for (const Vec3& n : m->normals) {
            if (length(n) < 0.5f) {
                ++degenerate;
            } else {
                ASSERT_NEAR(length(n), 1.0f, 1e-3f);
            }
        }
        // A few slivers where solids meet are harmless; a broken generator makes many.
        EXPECT_LT(degenerate, m->positions.size() / 20 + 3);
        for (const Color& col : m->colors) {
            ASSERT_TRUE(col.r >= 0 && col.r <= 1 && col.g >= 0 && col.g <= 1 && col.b >= 0 &&
                        col.b <= 1);
        }
        if (c.solid) {
            EXPECT_GT(signedVolume(*m), 0.0) << "faces point inwards";
        }
    }
    for (const LogLine& l : Log::lines())
        ADD_FAILURE() << "unexpected log: " << l.text;
}

TEST_F(MeshesTest, SeedsMakeDifferentRocksAndTheSameSeedTheSameRock) {
    auto a = MeshLibrary::get("rock:3"), b = MeshLibrary::get("rock:4");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->positions, b->positions);
    // A fresh generation (a parameter spelt differently) gives the identical shape.
    auto again = MeshLibrary::get("rock:seed=3");
    ASSERT_TRUE(again);
    EXPECT_EQ(a->positions, again->positions);
}

TEST_F(MeshesTest, ModelsSitOnTheirPivots) {
    struct Pivot {
        const char* name;
        Vec3 min, max;  // expected bounds, within 0.15 m
    };
    const Pivot pivots[] = {
        // Ground models stand on y = 0.
        {"excavator/tracks", {-1.35f, 0, -1.95f}, {1.35f, 0.95f, 1.95f}},
        {"cone", {-0.21f, 0, -0.21f}, {0.21f, 0.72f, 0.21f}},
        {"wall", {-1.51f, 0, -0.145f}, {1.51f, 2.32f, 0.145f}},
        {"person", {-0.32f, 0, -0.17f}, {0.32f, 1.8f, 0.17f}},
        // Wheels spin about x through their centre.
        {"truck/wheel", {-0.31f, -0.78f, -0.78f}, {0.31f, 0.78f, 0.78f}},
        // The hook hangs below its sheave by the rope length.
        {"crane/hook:rope=2", {-0.23f, -3.05f, -0.15f}, {0.23f, 0, 0.36f}},
        // The arrow's tip is its origin; it points down.
        {"marker/arrow", {-0.35f, 0, -0.35f}, {0.35f, 1.4f, 0.35f}},
    };
    for (const Pivot& p : pivots) {
        SCOPED_TRACE(p.name);
        auto m = MeshLibrary::get(p.name);
        ASSERT_TRUE(m);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->boundsMin[k], p.min[k], 0.15f) << "axis " << k;
            EXPECT_NEAR(m->boundsMax[k], p.max[k], 0.15f) << "axis " << k;
        }
    }
}

TEST_F(MeshesTest, TerrainKeepsThePlayAreaFlatAndRaisesTheQuarryWalls) {
    auto m = MeshLibrary::get("terrain:size=200,flat=40,hills=12,cells=50");
    ASSERT_TRUE(m);
    float centreMax = 0, rimMax = 0;
    for (const Vec3& p : m->positions) {
        float r = std::max(std::fabs(p.x), std::fabs(p.z));
        if (r < 25) centreMax = std::max(centreMax, std::fabs(p.y));
        if (r > 90) rimMax = std::max(rimMax, p.y);
    }
    EXPECT_LT(centreMax, 0.3f);
    EXPECT_GT(rimMax, 10.0f);
    EXPECT_NEAR(m->boundsMax.x - m->boundsMin.x, 200.0f, 0.01f);
}

TEST_F(MeshesTest, BadParametersAreReportedAndDefaultsKept) {
    auto m = MeshLibrary::get("road:length=20,lenght=30,width=x");
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->boundsMax.z - m->boundsMin.z, 20.0f, 0.01f);
    bool unknown = false, notNumber = false;
    for (const LogLine& l : Log::lines()) {
        unknown |= l.text == "mesh \"road\": unknown parameter \"lenght\"";
        notNumber |= l.text == "mesh \"road\": \"width=x\" is not a number";
    }
    EXPECT_TRUE(unknown);
    EXPECT_TRUE(notNumber);
}

// Values no model can be built from (not finite, past an int, far past any sensible size):
// one line naming the mesh and the value, the default used, and a model of finite corners.
TEST_F(MeshesTest, ExtremeParametersKeepTheirDefaults) {
    struct Case {
        const char* name;
        const char* line;
        const char* sameAs;  // the model with the default in place of the bad value
    } cases[] = {
        {"road:length=1e39", "mesh \"road\": \"length=1e39\" is not a finite number", "road"},
        {"road:length=inf,width=3", "mesh \"road\": \"length=inf\" is not a finite number",
         "road:width=3"},
        {"road:length=20000", "mesh \"road\": length=20000 is outside 0.1 to 10000; 60 is used",
         "road"},
        {"terrain:cells=nan,size=50", "mesh \"terrain\": \"cells=nan\" is not a finite number",
         "terrain:size=50"},
        {"terrain:cells=3e9,size=50",
         "mesh \"terrain\": cells=3e+09 is outside -2147483648 to 2147483647; 96 is used",
         "terrain:size=50"},
        {"terrain:wall=0,size=50,cells=8",
         "mesh \"terrain\": wall=0 is outside 0.1 to 10000; 36 is used", "terrain:size=50,cells=8"},
        {"rock:1e10", "mesh \"rock\": seed=1e+10 is outside -2147483648 to 2147483647; 0 is used",
         "rock"},
        {"stone:size=-inf", "mesh \"stone\": \"size=-inf\" is not a finite number", "stone"},
        {"marker/ring:segments=-1e30",
         "mesh \"marker/ring\": segments=-1e+30 is outside -2147483648 to 2147483647; 40 is used",
         "marker/ring"},
        {"fence:length=1e30", "mesh \"fence\": length=1e+30 is outside 0.1 to 1000; 3 is used",
         "fence"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        auto m = MeshLibrary::get(c.name);
        ASSERT_TRUE(m);
        std::vector<std::string> lines;
        for (const LogLine& l : Log::lines())
            lines.push_back(l.text);
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        for (const Vec3& p : m->positions)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        auto expected = MeshLibrary::get(c.sameAs);
        ASSERT_TRUE(expected);
        EXPECT_EQ(m->positions, expected->positions);
    }
}

}  // namespace
}  // namespace dig
