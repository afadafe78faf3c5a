// A pointer over the machine that keeps facing the current destination: every frame it finds
// the active object tagged "destination" again (but not while the rock has been broken and the
// cut is not done), keeps its last target when there is none, and turns to look at it.
// `showWith` (optional): the pointer's pictures (the renderers on it and below it) are shown
// only while that object is shown, e.g. the driving controls, so the arrow is there while the
// player drives and gone in the intro, at the tool and in the dialogs.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

class GameObject;

class LookAt : public Component {
  public:
    Ref<Transform> target;     // the current destination
    Ref<GameObject> showWith;  // optional

    void update() override;

    static void describe(TypeBuilder<LookAt>& t);
};

// The parts both pointers share: finding the destination, turning, showing the arrow.
namespace pointer {
void refind(Ref<Transform>& target);
void face(Transform& self, const Transform* target);
void showWith(GameObject& self, const GameObject* with);
}  // namespace pointer

}  // namespace dig
