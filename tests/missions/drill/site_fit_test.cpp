// The drill and rock sites in their level areas: each area places its site, and nothing solid
// of the area stands where the excavator stops in the drill point, on the last stretch of the
// way in (the 10 m a player drives straight to line up with the point), or where the stones
// or the rock are. Boxes, balls (the boulders) and mesh-shaped props all count.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_library.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"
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

// How close a mesh-shaped prop comes to a point, taking it as the ball round its mesh's bounds
// (on the ground plane, as the excavator meets it).
float meshGap(const MeshCollider& c, Vec3 p) {
    std::string name = c.mesh;
    if (name.empty()) {
        if (auto* r = c.gameObject().getComponent<MeshRenderer>()) name = r->mesh;
    }
    auto mesh = MeshLibrary::get(name);
    if (!mesh) return 1e9f;
    Vec3 s = c.transform().lossyScale();
    Vec3 half = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
    float radius = std::max(half.x * s.x, half.z * s.z);
    Vec3 centre = c.transform().transformPoint((mesh->boundsMax + mesh->boundsMin) * 0.5f);
    return std::max(0.0f, length(Vec3{centre.x - p.x, 0, centre.z - p.z}) - radius);
}

// The same for a ball-shaped prop (the boulders).
float sphereGap(const SphereCollider& c, Vec3 p) {
    Vec3 s = c.transform().lossyScale();
    float radius = c.radius * std::max(s.x, std::max(s.y, s.z));
    Vec3 centre = c.transform().transformPoint(c.center);
    return std::max(0.0f, length(Vec3{centre.x - p.x, 0, centre.z - p.z}) - radius);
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
            for (float d : {6.0f, 10.0f}) {
                Vec3 way = point - site.transform().forward() * d;
                EXPECT_GT(gap(*box, way + Vec3{0, 1, 0}), 2.0f)
                    << who << " on the way in, " << d << " m out";
            }
        }
        for (SphereCollider* c : area->getComponentsInChildren<SphereCollider>(true)) {
            if (c->isTrigger) continue;
            for (float d : {0.0f, 3.0f, 6.0f, 10.0f}) {
                Vec3 way = point - site.transform().forward() * d;
                EXPECT_GT(sphereGap(*c, way), 2.0f)
                    << c->gameObject().name << " on the way in, " << d << " m out";
            }
        }
        for (MeshCollider* m : area->getComponentsInChildren<MeshCollider>(true)) {
            if (m->isTrigger || m->gameObject().tag == "ground") continue;
            const std::string& who = m->gameObject().name;
            for (float d : {0.0f, 3.0f, 6.0f, 10.0f}) {
                Vec3 way = point - site.transform().forward() * d;
                EXPECT_GT(meshGap(*m, way), 2.0f) << who << " on the way in, " << d << " m out";
            }
        }
        destroy(area);
        frames(1);
    }
}

}  // namespace
}  // namespace dig::test
