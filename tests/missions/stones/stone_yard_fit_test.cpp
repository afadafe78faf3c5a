// Each stone-loading level's area has room for its yard: nothing of the area stands where the
// excavator stops, where the loose stones lie or where the truck is parked.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

bool isWithin(const GameObject* o, const GameObject* root) {
    for (const Transform* t = &o->transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

class YardFit : public WorldTest, public ::testing::WithParamInterface<const char*> {
  protected:
    GameObject* yard = nullptr;
    // Every collider found straight below the points of a rectangle (in `frame`'s axes) that
    // belongs neither to the ground nor to the yard.
    std::string intruders(const Transform& frame, float x0, float x1, float z0, float z1) {
        std::string found;
        for (float z = z0; z <= z1; z += 0.4f)
            for (float x = x0; x <= x1; x += 0.4f) {
                Vec3 p = frame.transformPoint({x, 0, z});
                for (auto& h : Physics::raycastAll(Ray{{p.x, 40, p.z}, {0, -1, 0}}, 80)) {
                    GameObject* o = h.gameObject();
                    if (o->tag == "ground" || isWithin(o, yard)) continue;
                    if (found.find(o->name) == std::string::npos) found += o->name + " ";
                }
            }
        return found;
    }
};

TEST_P(YardFit, TheYardStandsClearOfTheArea) {
    GameObject* area = instantiate(TemplateRef{GetParam()}, {0, 0, 0}, Quat{});
    ASSERT_NE(area, nullptr);
    frames(2, 0.02f);
    yard = GameObject::find(area->name + "/Task/StoneYard");
    ASSERT_NE(yard, nullptr);
    GameObject* point = GameObject::find(yard->path() + "/PickingPoint");
    GameObject* truck = GameObject::find(yard->path() + "/DumpTruck");
    ASSERT_TRUE(point && truck);
    int stones = 0;
    for (GameObject* s : GameObject::findGameObjectsWithTag("LittleStone")) {
        ++stones;
        EXPECT_EQ(intruders(s->transform(), -0.6f, 0.6f, -0.6f, 0.6f), "") << s->name;
    }
    EXPECT_EQ(stones, 5);
    // Where the excavator comes to rest before the ring, and the lane that leads there.
    EXPECT_EQ(intruders(yard->transform(), -1.6f, 1.6f, -7.5f, 0), "") << "the stop";
    EXPECT_EQ(intruders(truck->transform(), -1.8f, 1.8f, -3.8f, 4.3f), "") << "the truck";
    EXPECT_FALSE(GameObject::findGameObjectsWithTag("InsdeTruck").empty());
    int hazards = 0;
    for (GameObject* h : GameObject::findGameObjectsWithTag("Finish"))
        hazards += isWithin(h, yard);
    EXPECT_GE(hazards, 2);
}

INSTANTIATE_TEST_SUITE_P(StoneLevels, YardFit,
                         ::testing::Values("levels/area_02", "levels/area_05", "levels/area_08",
                                           "levels/area_11"));

}  // namespace
}  // namespace dig::test
