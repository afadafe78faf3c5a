#include "missions/stones/StonePicker.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace dig {

void StonePicker::start() {
    Empty = true;
    i = 0;
}

void StonePicker::onTriggerEnter(Collider& other) {
    GameObject& stone = other.gameObject();
    if (stone.tag != "LittleStone") return;
    Log::debug(stone.name + (Empty ? "True" : "False"));
    if (!Empty) return;                                     // one stone at a time
    if (i >= static_cast<int>(DummyStones.size())) return;  // the loads are used up
    Empty = false;
    stone.setActive(false);
    if (DummyStones[i]) DummyStones[i]->setActive(true);
    if (DropButton) DropButton->setActive(true);
}

void StonePicker::ButtonPress() {
    Empty = true;
    // A press with every copy gone has nothing left to release.
    if (i < static_cast<int>(DummyStones.size())) {
        if (GameObject* copy = DummyStones[i].get()) {
            copy->addComponent<Rigidbody>();
            copy->addComponent<MeshCollider>()->convex = true;
            copy->transform().setParent(nullptr, true);  // falls from where the bucket held it
        }
        ++i;
    }
    if (DropButton) DropButton->setActive(false);
}

void StonePicker::describe(TypeBuilder<StonePicker>& t) {
    t.field("DummyStones", &StonePicker::DummyStones);
    t.field("DropButton", &StonePicker::DropButton);
    t.op("ButtonPress", &StonePicker::ButtonPress);
}

}  // namespace dig
