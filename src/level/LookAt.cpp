#include "level/LookAt.h"

#include "platform/engine/game_object.h"
#include "platform/mesh/mesh_renderer.h"
#include "state/mission_flags.h"

namespace dig {

namespace pointer {

void refind(Ref<Transform>& target) {
    if (GameObject* d = GameObject::findWithTag("destination")) target = &d->transform();
}

void face(Transform& self, const Transform* target) {
    if (!target) return;
    const Vec3 to = target->position() - self.position();
    if (length(to) < 1e-4f) return;  // standing on it: no direction to face
    self.lookAt(target->position());
}

void showWith(GameObject& self, const GameObject* with) {
    if (!with) return;
    const bool shown = with->activeInHierarchy();
    for (MeshRenderer* r : self.getComponentsInChildren<MeshRenderer>(true))
        if (r->enabled() != shown) r->setEnabled(shown);
}

}  // namespace pointer

void LookAt::update() {
    // While the rock is broken and the cut still to do, the pointer stays on what it had.
    if (!PingpongState::isReached || SlicerState::isReached) pointer::refind(target);
    pointer::face(transform(), target.get());
    pointer::showWith(gameObject(), showWith.get());
}

void LookAt::describe(TypeBuilder<LookAt>& t) {
    t.field("target", &LookAt::target).field("showWith", &LookAt::showWith);
}

}  // namespace dig
