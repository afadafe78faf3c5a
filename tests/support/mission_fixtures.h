// Small scenes for the excavator mission and the stone loading: a box "machine" with a body,
// the pause switch and the mission script, marked volumes, hazards, ground, truck load space.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_pause.h"

namespace dig::test {

inline GameObject* solidBox(const std::string& name, const std::string& tag, Vec3 pos, Vec3 size) {
    GameObject* o = createObject(name);
    o->tag = tag;
    o->transform().setPosition(pos);
    o->addComponent<BoxCollider>()->size = size;
    return o;
}

// A trigger volume with a marker renderer, as the level content has them.
inline GameObject* markedVolume(const std::string& name, Vec3 pos, Vec3 size = {4, 4, 4}) {
    GameObject* o = solidBox(name, "Untagged", pos, size);
    o->getComponent<BoxCollider>()->isTrigger = true;
    o->addComponent<MeshRenderer>()->mesh = "marker/ring";
    return o;
}

// A floating machine: a body without gravity, so it stays where a test puts it.
inline GameObject* machine(const std::string& name, Vec3 pos) {
    GameObject* o = solidBox(name, "Player", pos, {2, 1, 3});
    auto* rb = o->addComponent<Rigidbody>();
    rb->useGravity = false;
    o->addComponent<VehiclePause>();
    return o;
}

inline Image* progressBar() {
    GameObject* o = createObject("PickUpBar");
    auto* img = o->addComponent<Image>();
    img->setFillAmount(0);
    return img;
}

inline GameObject* hidden(const std::string& name) {
    GameObject* o = createObject(name);
    o->setActive(false);
    return o;
}

// Counts the physics steps a named volume is touched in, from the machine's side.
struct StayCounter : Component {
    std::string volume;
    int stays = 0;
    void onTriggerStay(Collider& c) override {
        if (c.gameObject().name == volume) ++stays;
    }
};

}  // namespace dig::test
