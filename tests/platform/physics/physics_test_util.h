// Small helpers for the physics tests: objects with shapes, and a component that records the
// physics messages it gets.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace dig::test {

struct Recorder : Component {
    std::vector<std::string> log;  // "enter Other", "stay Other", "exit Other", "hit Other"
    std::vector<Collision> hits;
    int stays = 0;
    float fill = 0;  // the way a mission script fills its bar while inside a volume
    int fullAtStay = -1;
    void onTriggerEnter(Collider& o) override { log.push_back("enter " + o.gameObject().name); }
    void onTriggerStay(Collider& o) override {
        log.push_back("stay " + o.gameObject().name);
        ++stays;
        fill += 0.3f * Time::deltaTime();
        if (fill > 1) fill = 1;
        if (fill == 1 && fullAtStay < 0) fullAtStay = stays;
    }
    void onTriggerExit(Collider& o) override { log.push_back("exit " + o.gameObject().name); }
    void onCollisionEnter(const Collision& c) override {
        log.push_back("hit " + c.gameObject->name);
        hits.push_back(c);
    }
    int count(const std::string& line) const {
        int n = 0;
        for (auto& l : log)
            n += l == line;
        return n;
    }
};

inline GameObject* box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
    GameObject* o = createObject(name);
    o->transform().setPosition(pos);
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
}

inline GameObject* ball(const std::string& name, Vec3 pos, float radius = 0.5f) {
    GameObject* o = createObject(name);
    o->transform().setPosition(pos);
    o->addComponent<SphereCollider>()->radius = radius;
    o->addComponent<Rigidbody>();
    return o;
}

inline GameObject* ground() {
    return box("Ground", {0, -0.5f, 0}, {100, 1, 100});
}

}  // namespace dig::test
