// The drill and rock task templates of the game's content, worked by a tool moved by hand:
// names, wiring and physics of the real pieces (the stones drop and land, the rock bursts).
#include <gtest/gtest.h>

#include "level/VehicleStandardInput.h"
#include "missions/destruction/ExplodeMesh.h"
#include "missions/drill/Slicer.h"
#include "missions/rock/Pingpong.h"
#include "platform/anim/earthquake_filter.h"
#include "platform/anim/tween_scale.h"
#include "platform/engine/scene.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/ui/image.h"
#include "support/drill_fixture.h"

namespace dig::test {
namespace {

// Each test instantiates a task template 5 units down the z axis, moves a tool against it by hand
// and steps the world until the piece gives way. The tool's script gets only the bar, the reach
// limit and, for the rock, two stroke points. Its first frame must find the remaining parts, so a
// renamed child in a template fails the pointer checks before any cutting starts. Progress is read
// from static flags and counters of the scripts, and the result from the pieces themselves: their
// height, whether they are active and how many there are.
class TaskTemplates : public DrillSite {
  protected:
    void SetUp() override {
        DrillSite::SetUp();
        ground(60, "ground");
        bar = progressBar("Bar");
        camera = createObject("MainCamera");
    }
    // Looks a child up by its slash-separated path below root. A missing child is reported with
    // its path but does not end the test, and the caller then gets null, so a result that is
    // dereferenced needs the child to exist.
    GameObject* part(GameObject* root, const std::string& path) {
        Transform* t = root->transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    // Counts systems that have emission switched on and at least one live particle. Emission alone
    // is not enough, so a system that was enabled but has produced nothing yet adds 0.
    static int emitting(GameObject* group) {
        int n = 0;
        for (ParticleSystem* ps : group->getComponentsInChildren<ParticleSystem>(true))
            n += ps->emission() && ps->particleCount() > 0;
        return n;
    }
    Image* bar;
    GameObject* camera;
};

TEST_F(TaskTemplates, DrillStonesAreCutDroppedAndLand) {
    GameObject* site = instantiate(TemplateRef{"tasks/drill_stones"}, {0, 0, 5}, Quat{});
    // The last error is quoted only if there is one, because back() on an empty list is undefined.
    ASSERT_NE(site, nullptr) << (errorLines().empty() ? "" : errorLines().back());
    GameObject* tool = toolObject("CutterDrum", {0, 1, -5});
    // Only what the scene wires: the task parts come with the placed area and are found.
    auto* s = tool->addComponent<Slicer>();
    s->pickUpImg = bar;
    s->maxReachCount = 2;
    frames(1, 0.02f);
    EXPECT_EQ(s->Stone1.get(), part(site, "Stone1"));
    EXPECT_EQ(s->Stone2.get(), part(site, "Stone2"));
    EXPECT_EQ(s->Stone3.get(), part(site, "Stone3"));
    EXPECT_EQ(s->Particles.get(), part(site, "Particles"));
    EXPECT_EQ(s->InsideStoneP.get(), part(site, "InsideStoneP"));
    // The size is asserted, not just expected, because the next line indexes element 1.
    ASSERT_EQ(s->destinations.size(), 2u);
    EXPECT_EQ(s->destinations[1].get(), part(site, "Destinations/Marker1"));
    EXPECT_EQ(s->MainCamera.get(), camera);
    EXPECT_EQ(emitting(site), 0) << "dust off at the start";
    for (GameObject* m : {part(site, "Destinations/Marker0"), part(site, "Destinations/Marker1")})
        EXPECT_EQ(m->tag, "destination");

    VehicleStandardInput::Cutter = true;
    tool->transform().setPosition(s->Stone1->transform().position() + Vec3{0, 0, -0.6f});
    // The cut must complete on exactly step 1001. The limit of 1200 only stops the run if it never
    // completes.
    EXPECT_EQ(stepsUntil([] { return Slicer::pickedUp; }, 1200), 1001);
    seconds(0.6f);
    // The reach is counted within 0.6 s of the pickup. The test stops here if it isn't, since all
    // later checks build on the first stone being done.
    ASSERT_EQ(Slicer::reachCount, 1);
    EXPECT_TRUE(part(site, "Destinations/Marker1")->activeSelf());
    EXPECT_FALSE(part(site, "Destinations/Marker0")->activeSelf());
    // This height is taken 0.6 s after the pickup, so the drop of more than 1 unit is measured
    // from that moment and not from the stone's place in the wall.
    float y0 = s->Stone1->transform().position().y;
    seconds(3);
    float y1 = s->Stone1->transform().position().y;
    EXPECT_LT(y1, y0 - 1.0f) << "the chunk drops off the wall";
    EXPECT_GT(y1, 0.0f) << "and lands on the ground";

    // Set again for the second cut, so the test doesn't depend on how the first cut left the
    // switch.
    VehicleStandardInput::Cutter = true;
    tool->transform().setPosition(s->Stone2->transform().position() + Vec3{0, 0, -0.6f});
    // A condition that never holds makes this a plain run of 100 steps. That is far below the 1001
    // a cut takes, so the dust is sampled in the middle of the work.
    stepsUntil([] { return false; }, 100);
    EXPECT_GE(emitting(s->Particles.get()), 2) << "dust while cutting";
    stepsUntil([] { return Slicer::reachCount == 2; }, 1200);
    seconds(3);
    EXPECT_LT(s->Stone2->transform().position().y, 1.0f);
    // The tool is only ever moved to Stone1 and Stone2, so Stone3 has to come down without being
    // cut itself.
    EXPECT_LT(s->Stone3->transform().position().y, 1.0f);
    // Two reaches equal the maxReachCount of 2 set above, which ends the task.
    EXPECT_TRUE(Slicer::isReached);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(TaskTemplates, RockTargetBurstsIntoPieces) {
    GameObject* site = instantiate(TemplateRef{"tasks/rock_target"}, {0, 0, 5}, Quat{});
    ASSERT_NE(site, nullptr) << (errorLines().empty() ? "" : errorLines().back());
    // Starts disabled, so finding it enabled after the pickup shows that the script switched it
    // on.
    camera->addComponent<EarthquakeFilter>()->setEnabled(false);
    GameObject* rock = part(site, "Rock");
    GameObject* a = createObject("A");
    a->transform().setPosition(rock->transform().position() + Vec3{0, 0.8f, -1.4f});
    GameObject* b = createObject("B");
    // From a to b the stroke goes 0.4 down and 0.5 towards the rock, about 0.64 units long.
    b->transform().setPosition(rock->transform().position() + Vec3{0, 0.4f, -0.9f});
    GameObject* tool = toolObject("Chisel", {0, 1, -5});
    auto* p = tool->addComponent<Pingpong>();
    p->a = &a->transform();
    p->b = &b->transform();
    p->pickUpImg = bar;
    p->maxReachCount = 1;
    frames(1, 0.02f);
    EXPECT_EQ(p->Particles.get(), part(site, "Particles"));
    EXPECT_EQ(p->InsideStoneP.get(), part(site, "InsideStoneP"));
    EXPECT_EQ(p->FireParticles.get(), part(site, "FireParticles"));
    EXPECT_EQ(p->DummyStone.get(), part(site, "DummyStone")) << "found although hidden";
    ASSERT_EQ(p->destinations.size(), 1u);
    EXPECT_EQ(p->MainCamera.get(), camera);
    EXPECT_FALSE(p->DummyStone->activeSelf());
    EXPECT_FALSE(rock->getComponent<TweenScale>()->enabled());
    EXPECT_EQ(emitting(site), 0);

    VehicleStandardInput::Drilling = true;
    tool->transform().setPosition(a->transform().position());  // the stroke starts at a
    EXPECT_EQ(stepsUntil([] { return Pingpong::pickedUp; }, 1200), 1001);
    EXPECT_TRUE(camera->getComponent<EarthquakeFilter>()->enabled());
    seconds(0.6f);
    // The rock is only deactivated, so the pointer can still be read here.
    EXPECT_FALSE(rock->activeSelf());
    // One piece is expected for each triangle of the hidden stone's mesh: a mesh of 12 triangles
    // needs 12 live objects whose names start with "Tri". Objects already destroyed can still be
    // in the scene's list and are left out.
    size_t pieces = 0;
    for (auto& o : World::get().activeScene()->objects())
        pieces += !o->isDestroyed() && o->name.rfind("Tri", 0) == 0;
    EXPECT_EQ(pieces, p->DummyStone->getComponent<MeshRenderer>()->meshData()->triangleCount());
    EXPECT_EQ(Pingpong::reachCount, 1);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

}  // namespace
}  // namespace dig::test
