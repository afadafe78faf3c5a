// The drill and rock sites in their level areas: each area places its site, and nothing solid
// of the area stands where the excavator stops in the drill point, on the last stretch of the
// way in, or where the stones or the rock are.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class SiteFit : public WorldTest {};

struct Area {
    const char* file;
    const char* site;
    const char* target;  // the part the tool works on
};

// How close a box's corners come to a point (0 when the point is inside).
float gap(const BoxCollider& box, Vec3 p) {
    Transform& t = box.transform();
    Vec3 local = t.inverseTransformPoint(p) - box.center;
    Vec3 half = box.size * 0.5f;
    Vec3 out{std::max(0.0f, std::fabs(local.x) - half.x),
             std::max(0.0f, std::fabs(local.y) - half.y),
             std::max(0.0f, std::fabs(local.z) - half.z)};
    Vec3 s = t.lossyScale();
    return length(Vec3{out.x * s.x, out.y * s.y, out.z * s.z});
}

TEST_F(SiteFit, EverySiteHasRoomInItsArea) {
    const Area areas[] = {
        {"levels/area_00", "DrillSite", "DrillStones/Wall"},
        {"levels/area_03", "DrillSite", "DrillStones/Wall"},
        {"levels/area_06", "DrillSite", "DrillStones/Wall"},
        {"levels/area_09", "DrillSite", "DrillStones/Wall"},
        {"levels/area_01", "RockSite", "RockTarget/Rock"},
        {"levels/area_04", "RockSite", "RockTarget/Rock"},
        {"levels/area_07", "RockSite", "RockTarget/Rock"},
        {"levels/area_10", "RockSite", "RockTarget/Rock"},
    };
    for (const Area& a : areas) {
        SCOPED_TRACE(a.file);
        GameObject* area = instantiate(TemplateRef{a.file}, {}, Quat{});
        ASSERT_NE(area, nullptr);
        Transform* siteT = area->transform().find(std::string("Task/") + a.site);
        ASSERT_NE(siteT, nullptr) << "the area places its site";
        GameObject& site = siteT->gameObject();
        Vec3 point = site.transform().find("DrillPoint")->position();
        Vec3 back = point - site.transform().forward() * 3.0f;  // the machine's rear half
        Vec3 target = site.transform().find(a.target)->position();
        for (BoxCollider* box : area->getComponentsInChildren<BoxCollider>(true)) {
            if (box->isTrigger || box->transform().isChildOf(site.transform())) continue;
            const std::string& who = box->gameObject().name;
            EXPECT_GT(gap(*box, point + Vec3{0, 1, 0}), 2.0f) << who << " at the drill point";
            EXPECT_GT(gap(*box, back + Vec3{0, 1, 0}), 2.0f) << who << " behind the drill point";
            EXPECT_GT(gap(*box, target), 3.5f) << who << " at the " << a.target;
        }
        destroy(area);
        frames(1);
    }
}

}  // namespace
}  // namespace dig::test
