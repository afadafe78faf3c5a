// Scene navigation buttons for a scene that needs nothing more: next scene, previous scene,
// and a quit confirmation.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class LevelChange : public Component {
  public:
    Ref<GameObject> Confirm;  // the quit confirmation dialog

    void LoadScene(int SceneIndex);  // remembers the index, loads the next build position
    void Backbtn(int SceneIndex);    // loads the previous build position
    void Exitbtn();
    void Yesbtn();
    void Nobtn();
    void Morebtn();
    void Ratebtn();

    static void describe(TypeBuilder<LevelChange>& t);
};

}  // namespace dig
