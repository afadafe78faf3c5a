/*
 * Assembles ready-made scene objects and records the physics callbacks an object receives. The
 * builders layer on one another: markedVolume extends triggerVolume, ground and machine extend
 * solidBox, and toolObject extends box. Recorder appends its callbacks to one log in arrival
 * order, and count() later reads that log.
 */
#include "support/test_objects.h"

#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_pause.h"

namespace dig::test {

GameObject* box(const std::string& name, Vec3 pos, Vec3 size) {
    GameObject* o = createObject(name);
    o->transform().setPosition(pos);
    o->addComponent<BoxCollider>()->size = size;
    return o;
}

GameObject* solidBox(const std::string& name, const std::string& tag, Vec3 pos, Vec3 size) {
    GameObject* o = createObject(name);
    o->tag = tag;  // before the collider wakes
    o->transform().setPosition(pos);
    o->addComponent<BoxCollider>()->size = size;
    return o;
}

GameObject* triggerVolume(const std::string& name, Vec3 pos, Vec3 size) {
    GameObject* o = createObject(name);
    o->transform().setPosition(pos);
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = true;
    return o;
}

GameObject* markedVolume(const std::string& name, Vec3 pos, Vec3 size) {
    GameObject* o = triggerVolume(name, pos, size);
    o->addComponent<MeshRenderer>()->mesh = "marker/ring";
    return o;
}

GameObject* ball(const std::string& name, Vec3 pos, float radius) {
    GameObject* o = createObject(name);
    o->transform().setPosition(pos);
    o->addComponent<SphereCollider>()->radius = radius;
    o->addComponent<Rigidbody>();
    return o;
}

GameObject* ground(float width, const std::string& tag) {
    // Centred at -0.5 with height 1, the slab spans y -1 to 0.
    return solidBox("Ground", tag, {0, -0.5f, 0}, {width, 1, width});
}

GameObject* toolObject(const std::string& name, Vec3 at) {
    GameObject* o = box(name, at, {0.4f, 0.4f, 0.4f});
    // Kinematic, so gravity and contacts leave it where the test moves it.
    o->addComponent<Rigidbody>()->isKinematic = true;
    return o;
}

GameObject* machine(const std::string& name, Vec3 pos) {
    GameObject* o = solidBox(name, "Player", pos, {2, 1, 3});
    o->addComponent<Rigidbody>()->useGravity = false;
    o->addComponent<VehiclePause>();
    return o;
}

Image* progressBar(const std::string& name) {
    auto* img = createObject(name)->addComponent<Image>();
    img->setFillAmount(0);
    return img;
}

GameObject* hidden(const std::string& name) {
    GameObject* o = createObject(name);
    o->setActive(false);
    return o;
}

void Recorder::onTriggerEnter(Collider& o) {
    log.push_back("enter " + o.gameObject().name);
}

void Recorder::onTriggerStay(Collider& o) {
    log.push_back("stay " + o.gameObject().name);
    ++stays;
    // Fills by 0.3 per second of contact, and an exit doesn't reset it: with a delta of 0.02 s a
    // stay adds 0.006, so the bar is full at stay 167.
    fill += 0.3f * Time::deltaTime();
    // The clamp sets exactly 1, which lets the equality test below hold; fullAtStay then keeps the
    // first such stay, as -1 marks not yet full.
    if (fill > 1) fill = 1;
    if (fill == 1 && fullAtStay < 0) fullAtStay = stays;
}

void Recorder::onTriggerExit(Collider& o) {
    log.push_back("exit " + o.gameObject().name);
}

void Recorder::onCollisionEnter(const Collision& c) {
    log.push_back("hit " + c.gameObject->name);
    // Pushed together with the "hit" line, so hits[i] belongs to the i-th of those lines.
    hits.push_back(c);
}

// Compares whole lines: "enter Ground" doesn't count "enter Ground2".
int Recorder::count(const std::string& line) const {
    int n = 0;
    for (auto& l : log)
        n += l == line;
    return n;
}

}  // namespace dig::test
