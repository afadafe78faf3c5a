// Scene objects: look-ups, references from files, templates, copies of live objects.
#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "probe.h"

namespace dig::test {
namespace {

// Every test begins with the scene "site" loaded from the fixture's content. The journal is
// emptied before that load and not after it, so it still holds the hooks of the load itself; a
// test that measures later events has to clear it first.
class ObjectsTest : public EngineTest {
  protected:
    void SetUp() override {
        // This must come before the load: it registers the component type Probe, which the scene
        // files name.
        EngineTest::SetUp();
        useFixtureContent("content");
        ASSERT_TRUE(World::get().loadNow("site"));
    }
    // Takes hidden objects too, unlike GameObject::find, so a test can reach Yard/Shed. It
    // searches the scene that is active at the time of the call, and callers use the result
    // without a null check.
    static GameObject* named(const std::string& path) {
        return World::get().activeScene()->findByPath(path, true);
    }
};

// A plain name matches at any depth, and a path must follow the real nesting, so "Truck/Yard"
// finds nothing. Hidden objects are passed over in look-ups by name and by tag.
TEST_F(ObjectsTest, FindSeesActiveObjectsOnly) {
    GameObject* crane = GameObject::find("Crane");
    ASSERT_NE(crane, nullptr);
    EXPECT_EQ(GameObject::find("Truck"), named("Yard/Truck"));  // a name at any depth
    EXPECT_EQ(GameObject::find("Yard/Truck"), named("Yard/Truck"));
    EXPECT_EQ(GameObject::find("/Yard"), named("Yard"));
    EXPECT_EQ(GameObject::find("Shed"), nullptr);  // hidden
    EXPECT_EQ(GameObject::find("Truck/Yard"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Machine"), crane);
    auto machines = GameObject::findGameObjectsWithTag("Machine");
    // The lists are compared as they stand, so the order is checked as well as the members.
    EXPECT_EQ(machines, (std::vector<GameObject*>{crane, named("Yard/Truck")}));
    // Truck's own flag is not touched here. It drops out of both look-ups because a parent is
    // hidden.
    named("Yard")->setActive(false);
    EXPECT_EQ(GameObject::find("Truck"), nullptr);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Machine"), std::vector<GameObject*>{crane});
    EXPECT_EQ(GameObject::findWithTag("Nobody"), nullptr);
    named("Yard")->setActive(true);
    named("Yard/Shed")->setActive(true);
    // Crane, Truck and now Shed, which carries the same tag but was hidden until the line above.
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Machine").size(), 3u);
    destroy(crane);
    // The look-up is made after a whole frame, so the test does not say what find returns between
    // destroy and the end of that frame.
    frames(1);
    EXPECT_EQ(GameObject::find("Crane"), nullptr);
}

// Yard has no probe of its own, so the search has to go down to Truck. Without the true argument
// the probe on the hidden shed is skipped, which gives 1 against 2.
TEST_F(ObjectsTest, ComponentLookUpsInChildren) {
    GameObject* yard = named("Yard");
    EXPECT_EQ(yard->getComponent<Probe>(), nullptr);
    EXPECT_EQ(yard->getComponentInChildren<Probe>(), named("Yard/Truck")->getComponent<Probe>());
    EXPECT_EQ(yard->getComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(yard->getComponentsInChildren<Probe>(true).size(), 2u);  // the hidden shed too
    // A look-up by registered name gives the same component as the typed one, and null for a type
    // the object does not carry.
    EXPECT_EQ(named("Crane")->getComponent("Probe"), named("Crane")->getComponent<Probe>());
    EXPECT_EQ(named("Crane")->getComponent("Transform"), &named("Crane")->transform());
    EXPECT_EQ(named("Crane")->getComponent("Camera"), nullptr);
}

TEST_F(ObjectsTest, FileReferencesAreWiredAndEmptyOnceTheTargetGoes) {
    Probe* crane = named("Crane")->getComponent<Probe>();
    GameObject* truck = named("Yard/Truck");
    EXPECT_EQ(crane->other.get(), truck);
    ASSERT_EQ(crane->others.size(), 2u);
    EXPECT_EQ(crane->others[0].get(), named("Yard"));
    EXPECT_EQ(crane->others[1].get(), truck);
    EXPECT_EQ(crane->otherTransform.get(), &named("Yard")->transform());
    EXPECT_EQ(crane->label, "crane");
    destroy(truck);
    frames(1);
    // A Ref to a destroyed object reads as empty instead of dangling. In a list the slot stays
    // where it is, so the entries around it keep their index.
    EXPECT_FALSE(crane->other);
    EXPECT_EQ(crane->others[1].get(), nullptr);
    EXPECT_EQ(crane->others[0].get(), named("Yard"));
}

// The scene places the template with overrides; inner references stay inside the instance.
TEST_F(ObjectsTest, TemplateInstanceInTheSceneWithOverrides) {
    GameObject* rig = named("Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->tag, "Rig");
    EXPECT_FLOAT_EQ(rig->transform().position().x, 10);
    Probe* root = rig->getComponent<Probe>();
    EXPECT_EQ(root->label, "placed");
    // The template's references lead to objects of this instance. The tests below repeat the check
    // with a second rig, where a mix-up between instances would show.
    EXPECT_EQ(root->other.get(), named("Rig/Arm/Hook"));
    EXPECT_EQ(root->others[0].get(), rig);
    EXPECT_EQ(named("Rig/Arm")->getComponent<Probe>()->count, 7);
    EXPECT_EQ(named("Rig/Arm")->getComponent<Probe>()->other.get(), rig);
    EXPECT_FALSE(named("Rig/Light")->activeSelf());
    EXPECT_TRUE(Journal::of("Light").empty());  // hidden by the override before it woke
}

TEST_F(ObjectsTest, TemplateInstancedAtAPose) {
    // Journal::of goes by name alone, and the rig placed in the scene is called "Rig" too. Its
    // hooks from the load have to be dropped here or they would be counted with those of the new
    // one.
    Journal::clear();
    Transform& parent = named("Crane/Boom")->transform();
    GameObject* rig =
        instantiate(TemplateRef{"rigs/rig"}, {5, 0, 5}, Quat::euler({0, 90, 0}), &parent);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->transform().parent(), &parent);
    // The pose reads back as it was passed, although the rig hangs under Boom.
    EXPECT_NEAR(rig->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(rig->transform().position().z, 5, 1e-4);
    EXPECT_NEAR(rig->transform().eulerAngles().y, 90, 1e-3);
    // The hook is at (0, 1, 1) from the rig, turned with it.
    Vec3 hook = rig->transform().find("Arm/Hook")->position();
    // A quarter turn about y takes the offset (0, 1, 1) to (1, 1, 0). Added to the rig's position
    // (5, 0, 5) this gives (6, 1, 5).
    EXPECT_NEAR(hook.x, 6, 1e-4);
    EXPECT_NEAR(hook.y, 1, 1e-4);
    EXPECT_NEAR(hook.z, 5, 1e-4);
    EXPECT_EQ(rig->getComponent<Probe>()->other.get(),
              &rig->transform().find("Arm/Hook")->gameObject());
    EXPECT_NE(rig->getComponent<Probe>()->other.get(), named("Rig/Arm/Hook"));
    EXPECT_EQ(rig->getComponent<Probe>()->label, "rig");  // the file's value, no override
    // Both hooks have run by the time instantiate returns; start follows in the next frame as the
    // third entry.
    EXPECT_EQ(Journal::of("Rig"), (std::vector<std::string>{"awake", "onEnable"}));
    frames(1);
    EXPECT_EQ(Journal::of("Rig")[2], "start");

    // A template that does not exist gives null and one error line, and the object count shows
    // that nothing half built stays in the world.
    size_t before = World::get().objectCount();
    EXPECT_EQ(instantiate(TemplateRef{"rigs/none"}, {}, {}), nullptr);
    EXPECT_EQ(World::get().objectCount(), before);
    EXPECT_EQ(errorLines().back(),
              "Instantiate rigs/none: templates/rigs/none.json: /template: unknown template "
              "\"rigs/none\"");
}

TEST_F(ObjectsTest, CopyOfALiveObjectRemapsInnerReferences) {
    GameObject* rig = named("Rig");
    Probe* orig = rig->getComponent<Probe>();
    orig->otherTransform = &named("Yard")->transform();  // points outside the copied tree
    // Changed at run time, so finding 42 in the copy shows that live values are taken and not
    // those of the template file.
    orig->count = 42;
    Journal::clear();
    GameObject* copy = instantiate(*rig, {0, 0, -4}, Quat{});
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, rig);
    Probe* p = copy->getComponent<Probe>();
    EXPECT_EQ(p->count, 42);
    EXPECT_EQ(p->label, "placed");
    // References into the copied tree must lead to the matching object of the copy. If they still
    // led to the original, a change made through the copy would reach the wrong rig.
    EXPECT_EQ(p->other.get(), &copy->transform().find("Arm/Hook")->gameObject());
    EXPECT_EQ(p->others[0].get(), copy);
    EXPECT_EQ(p->others[1].get(), &copy->transform().find("Arm")->gameObject());
    EXPECT_EQ(p->otherTransform.get(), &named("Yard")->transform());  // outside: kept
    EXPECT_EQ(copy->transform().find("Arm")->gameObject().getComponent<Probe>()->other.get(), copy);
    EXPECT_FALSE(copy->transform().find("Light")->gameObject().activeSelf());
    EXPECT_NEAR(copy->transform().position().z, -4, 1e-5);
    // Both rigs write under the same names, so a count of 1 means that the copy woke and the
    // original did not wake again. Light stays at 0 because its hidden state is copied with it.
    EXPECT_EQ(Journal::count("Rig.awake"), 1);
    EXPECT_EQ(Journal::count("Arm.awake"), 1);
    EXPECT_EQ(Journal::count("Light.awake"), 0);
    // The original is untouched.
    EXPECT_EQ(orig->other.get(), named("Rig/Arm/Hook"));
}

TEST_F(ObjectsTest, PersistentObjectsSurviveLoads) {
    GameObject* crane = named("Crane");
    dontDestroyOnLoad(&crane->transform().find("Boom")->gameObject());  // the whole root goes
    // The new scene is looked at only after a frame has run, unlike loadNow, whose result the
    // other tests use at once.
    SceneManager::loadScene("next");
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "next");
    EXPECT_EQ(GameObject::find("Crane"), crane);
    // Boom was passed in, but its root Crane is what moved to the persistent scene. It is the same
    // object as before, still found by name and never destroyed.
    EXPECT_EQ(crane->scene(), World::get().persistentScene());
    EXPECT_EQ(GameObject::find("Truck"), nullptr);
    EXPECT_FALSE(crane->getComponent<Probe>()->other);  // its target went with the old scene
    EXPECT_EQ(Journal::count("Crane.onDestroy"), 0);
}

}  // namespace
}  // namespace dig::test

namespace dig::test {
namespace {

// Shown/hidden changes while a copy is being built and woken.
TEST_F(ObjectsTest, CopiesUnderHiddenParentsWakeOnlyWhenShown) {
    GameObject* shed = named("Yard/Shed");  // hidden in the file
    Journal::clear();
    GameObject* rig = instantiate(TemplateRef{"rigs/rig"}, {0, 0, 0}, Quat{}, &shed->transform());
    ASSERT_NE(rig, nullptr);
    EXPECT_FALSE(rig->activeInHierarchy());
    EXPECT_TRUE(Journal::lines().empty());  // nothing woke under the hidden shed
    // The shed is copied together with the rig just put under it, so the names Shed, Rig, Arm and
    // Light now each occur in two hidden trees.
    GameObject* copy = instantiate(*shed, {0, 5, 0}, Quat{});
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Journal::lines().empty());
    // Frames passing must not wake hidden objects. They also let the scene's own rig run its start
    // now, so that it is not counted at the end.
    frames(2);
    for (const char* name : {"Shed", "Rig", "Arm", "Light"})
        EXPECT_EQ(Journal::count(std::string(name) + ".awake"), 0) << name;
    Journal::clear();
    // Waking happens inside this call, with no frame needed. The copy of the shed is still hidden,
    // so any count of 2 below would mean that it woke as well.
    shed->setActive(true);
    // Shed, its rig and the rig's children wake once each (the scene's own rig and its hidden
    // light woke, or not, long before).
    EXPECT_EQ(Journal::count("Shed.awake"), 1);
    EXPECT_EQ(Journal::count("Rig.awake"), 1);
    EXPECT_EQ(Journal::count("Arm.awake"), 1);
    EXPECT_EQ(Journal::count("Light.awake"), 1);
    Journal::clear();
    frames(1);
    EXPECT_EQ(Journal::count("Rig.start"), 1);
}

TEST_F(ObjectsTest, AwakeThatHidesOrShowsOthersOfTheSameLoad) {
    writeContent("scenes/wake.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Probe", "others": ["Second", "Third"]}]},
        {"name": "Second", "components": [{"type": "Probe"}]},
        {"name": "Third", "active": false, "components": [{"type": "Probe"}]}
    ]})");
    // First wakes first (file order) with its references wired: it hides Second before
    // Second has woken and shows Third.
    Probe::onAnyAwake = [](Probe& p) {
        // Third also comes through here, from inside the setActive call below. Its list of others
        // is empty, so going on would index past the end.
        if (p.gameObject().name != "First") return;
        p.others[0]->setActive(false);
        p.others[1]->setActive(true);
    };
    ASSERT_TRUE(World::get().loadNow("wake"));
    // The hook is static and would otherwise stay in force for whatever wakes next.
    Probe::onAnyAwake = nullptr;
    // Hidden before its turn, Second gets no hook at all, not even onDisable. Third is woken by
    // First, and must not be woken a second time when the load comes to it.
    EXPECT_EQ(Journal::of("Second"), std::vector<std::string>{});
    EXPECT_EQ(Journal::of("Third"), (std::vector<std::string>{"awake", "onEnable"}));
    EXPECT_EQ(Journal::of("First"), (std::vector<std::string>{"awake", "onEnable"}));
    frames(1);
    EXPECT_EQ(Journal::count("Second.start"), 0);
    EXPECT_EQ(Journal::count("Third.start"), 1);
    GameObject* second = World::get().activeScene()->findByPath("Second", true);
    second->setActive(true);
    // The awake that Second missed is put off, not lost: it runs when the object is first shown.
    EXPECT_EQ(Journal::of("Second"), (std::vector<std::string>{"awake", "onEnable"}));
}

}  // namespace
}  // namespace dig::test
