/*
 * Records the hooks that a component receives and lets a test act at those exact points. Each hook
 * goes through note, which adds "object.hook" to one list shared by the whole program and then
 * runs the action stored under that hook's name, if there is one. Tests read the list back by
 * object or by entry. The component type has to be registered before a scene that names it is
 * loaded.
 */
#include "probe.h"

#include <algorithm>

#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

namespace dig::test {

std::vector<std::string>& Journal::lines() {
    static std::vector<std::string> l;
    return l;
}

std::vector<std::string> Journal::of(const std::string& object) {
    std::vector<std::string> out;
    // The dot is part of the prefix, so asking for "Rig" does not pick up an object called "Rig2".
    std::string prefix = object + ".";
    for (auto& l : lines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
}

bool Journal::has(const std::string& entry) {
    return count(entry) > 0;
}
int Journal::count(const std::string& entry) {
    return static_cast<int>(std::count(lines().begin(), lines().end(), entry));
}

void Probe::note(const std::string& hook) {
    Journal::lines().push_back(gameObject().name + "." + hook);
    auto it = act.find(hook);
    if (it != act.end() && it->second) {
        auto fn = it->second;  // the action may replace itself
        fn(*this);
    }
}

void Probe::Ping() {
    ++pings;
    note("Ping");
}

Routine Probe::Steps(int n) {
    for (int i = 0; i < n; ++i) {
        ++steps;
        // Numbered from the member and not from i, so a second run carries on where the first
        // stopped.
        note("step" + std::to_string(steps));
        // The wait comes after the entry, so "stepsDone" follows the last step by one more wait.
        co_await waitSeconds(amount);
    }
    note("stepsDone");
}

void Probe::describe(TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label);
    t.field("count", &Probe::count);
    t.field("amount", &Probe::amount);
    t.field("offset", &Probe::offset);
    t.field("other", &Probe::other);
    t.field("otherTransform", &Probe::otherTransform);
    t.field("others", &Probe::others);
    t.field("spawn", &Probe::spawn);
    t.field("pings", &Probe::pings);
    t.property<int>("pingCount", [](Probe& p) { return p.pings; });
    t.op("Ping", &Probe::Ping);
    t.op("Add", &Probe::Add);
    t.op("Target", &Probe::Target);
    t.op("Steps", &Probe::Steps);
}

void registerProbe() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry::registerComponent<Probe>("Probe");
}

}  // namespace dig::test

#include "platform/engine/world.h"

namespace dig::test {

Probe* EngineTest::probe(const std::string& name, GameObject* parent) {
    GameObject* o = createObject(name);
    if (parent) o->transform().setParent(&parent->transform(), false);
    return o->addComponent<Probe>();
}

}  // namespace dig::test
