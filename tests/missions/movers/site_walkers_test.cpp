// The workers and site trucks of the real levels: in each of level0's twelve areas, the truck
// levels and the crane levels, every walker goes round its loop (no waypoint skipped), keeps to the
// walkable surface and to its own loop, and never comes near the player's way (the reset points and
// the goal at the end of the drive, and a crane's first parking place on the way).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "missions/movers/NavMeshMovement.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/store/settings_store.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

struct Site {
    const char* scene;
    int levelOpen;
    const char* goal;  // the end of the drive, under the site
    const char* stop;  // a stop on the way (a crane's first parking place), or ""
};

void PrintTo(const Site& s, std::ostream* os) {
    *os << s.scene << " " << s.levelOpen;
}

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
    float len2 = dot(ab, ab);
    float t = len2 > 0 ? std::clamp(dot(ap, ab) / len2, 0.0f, 1.0f) : 0;
    return flatDistance(p, Vec3{a.x + ab.x * t, 0, a.z + ab.z * t});
}

GameObject* named(const std::string& name) {
    for (const auto& obj : World::get().activeScene()->objects())
        if (obj->name == name) return obj.get();
    return nullptr;
}

class SiteWalkers : public WorldTest, public ::testing::WithParamInterface<Site> {};

TEST_P(SiteWalkers, WalkTheirLoopsOnTheWalkableGroundAwayFromThePlayersWay) {
    const Site& site = GetParam();
    SettingsStore::setInt("LevelOpen", site.levelOpen);
    ASSERT_TRUE(World::get().loadNow(site.scene));
    frames(2);
    Time::setTimeScale(1);  // past the mission statement

    // The player's way: from the start through the reset points to the goal.
    std::vector<Vec3> way{{0, 0, 0}};
    GameObject* points = named("ResetPoints");
    ASSERT_NE(points, nullptr);
    for (Transform* p : points->transform().children())
        way.push_back(p->position());
    if (*site.stop) {
        GameObject* stop = named(site.stop);
        ASSERT_NE(stop, nullptr);
        way.insert(way.begin() + 2, stop->transform().position());
    }
    GameObject* goal = named(site.goal);
    ASSERT_NE(goal, nullptr);
    way.push_back(goal->transform().position());

    std::vector<NavMeshMovement*> walkers;
    for (const auto& obj : World::get().activeScene()->objects())
        if (auto* w = obj->getComponent<NavMeshMovement>(); w && obj->activeInHierarchy())
            walkers.push_back(w);
    ASSERT_GE(walkers.size(), 2u) << "workers on site";

    std::vector<int> passed(walkers.size(), 0), last(walkers.size(), 0);
    for (int frame = 0; frame < 60 * 40; ++frame) {
        World::get().frame(1.0f / 60);
        for (size_t i = 0; i < walkers.size(); ++i) {
            NavMeshMovement& w = *walkers[i];
            if (w.pointCount != last[i]) ++passed[i];
            last[i] = w.pointCount;
            if (frame % 10) continue;
            Vec3 p = w.transform().position();
            Vec3 onMesh;
            ASSERT_TRUE(NavMesh::samplePosition(p, onMesh, 0.6f))
                << w.gameObject().path() << " off the walkable surface at " << toString(p);
            // Within its loop's box, give or take the agent's corner cutting.
            float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
            for (const Ref<Transform>& t : w.targertArray) {
                minX = std::min(minX, t->position().x);
                maxX = std::max(maxX, t->position().x);
                minZ = std::min(minZ, t->position().z);
                maxZ = std::max(maxZ, t->position().z);
            }
            ASSERT_TRUE(p.x > minX - 1.5f && p.x < maxX + 1.5f && p.z > minZ - 1.5f &&
                        p.z < maxZ + 1.5f)
                << w.gameObject().path() << " strayed from its loop to " << toString(p);
            for (size_t k = 0; k + 1 < way.size(); ++k)
                ASSERT_GT(distanceToSegment(p, way[k], way[k + 1]), 5.0f)
                    << w.gameObject().path() << " on the player's way at " << toString(p);
        }
    }
    for (size_t i = 0; i < walkers.size(); ++i)
        EXPECT_GE(passed[i], 4) << walkers[i]->gameObject().path() << " goes round its loop";
    for (const std::string& line : errorLines())
        EXPECT_EQ(line.find("cannot reach"), std::string::npos) << line;
}

const Site kSites[] = {
    {"level0", 0, "Task", ""},
    {"level0", 1, "Task", ""},
    {"level0", 2, "Task", ""},
    {"level0", 3, "Task", ""},
    {"level0", 4, "Task", ""},
    {"level0", 5, "Task", ""},
    {"level0", 6, "Task", ""},
    {"level0", 7, "Task", ""},
    {"level0", 8, "Task", ""},
    {"level0", 9, "Task", ""},
    {"level0", 10, "Task", ""},
    {"level0", 11, "Task", ""},
    {"level6", 0, "ParkingPoint", ""},
    {"level7", 0, "ParkingPoint", ""},
    {"level8", 0, "ParkingPoint", ""},
    {"level9", 0, "ParkingPoint", ""},
    {"level10", 0, "ParkingPoint", ""},
    {"level16", 0, "LoadingPoint", ""},
    {"level17", 0, "LoadingPoint", ""},
    {"level18", 0, "LoadingPoint", ""},
    {"level19", 0, "LoadingPoint", ""},
    {"level20", 0, "LoadingPoint", ""},
    {"level11", 0, "CranemainParking", "CraneParking1"},
    {"level12", 0, "CranemainParking", "CraneParking1"},
    {"level13", 0, "CranemainParking", "CraneParking1"},
    {"level14", 0, "CranemainParking", "CraneParking1"},
    {"level15", 0, "CranemainParking", "CraneParking1"},
};

INSTANTIATE_TEST_SUITE_P(Levels, SiteWalkers, ::testing::ValuesIn(kSites));

}  // namespace
}  // namespace dig::test
