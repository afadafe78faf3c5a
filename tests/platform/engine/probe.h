// A component for engine tests: it writes every hook it receives into a shared journal
// ("A.start", "A.update") and runs an optional action per hook, so that a test can destroy,
// hide, load or create things at an exact point of the frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

namespace dig::test {

class Journal {
  public:
    static std::vector<std::string>& lines();
    static void clear() { lines().clear(); }
    // Entries of one object ("A") in order, without the "A." prefix.
    static std::vector<std::string> of(const std::string& object);
    static bool has(const std::string& entry);
    static int count(const std::string& entry);
};

class Probe : public Component {
  public:
    std::string label;
    int count = 0;
    float amount = 0;
    Vec3 offset{};
    Ref<GameObject> other;
    Ref<Transform> otherTransform;
    std::vector<Ref<GameObject>> others;
    TemplateRef spawn;
    int pings = 0;
    int steps = 0;

    // Runs after the hook of that name has been written down ("update", "onDestroy", ...).
    std::map<std::string, std::function<void(Probe&)>> act;

    // Runs in every probe's awake, before its own action (set it before a load).
    static inline std::function<void(Probe&)> onAnyAwake;

    void awake() override {
        if (onAnyAwake) onAnyAwake(*this);
        note("awake");
    }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onGUI() override { note("onGUI"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void Ping();
    void Add(int n) { count += n; }
    void Target(GameObject* o) { other = o; }
    // A timed sequence: n steps, each after `amount` seconds of game time.
    Routine Steps(int n);

    void note(const std::string& hook);
    static void describe(TypeBuilder<Probe>& t);
};

// Registers Probe (idempotent); call from SetUp.
void registerProbe();

}  // namespace dig::test

#include "support/world_fixture.h"

namespace dig::test {

// WorldTest with the probe registered and an empty journal.
class EngineTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        registerProbe();
        Journal::clear();
        Probe::onAnyAwake = nullptr;
    }
    // A root object (or a child of `parent`) carrying a probe.
    static Probe* probe(const std::string& name, GameObject* parent = nullptr);
};

}  // namespace dig::test
