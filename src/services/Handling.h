// The reward scene's own buttons: GO closes the welcome panel, the leave buttons load the
// scene they name by build position. The big banner shows while the scene is up.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Animator;

class Handling : public Component {
  public:
    Ref<GameObject> panel;  // the welcome panel
    Ref<Animator> anim;     // switched on as the scene is left

    void start() override;

    void swtich(int index);
    void swtichCancel(int index);
    void on_go();

    static void describe(TypeBuilder<Handling>& t);
};

}  // namespace dig
