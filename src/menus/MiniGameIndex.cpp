/*
 * Loads build position 0 through one operation registered by name, whatever scene is active.
 */
#include "menus/MiniGameIndex.h"

#include "platform/engine/scene.h"

namespace dig {

void MiniGameIndex::LoadScene() {
    SceneManager::loadScene(0);
}

void MiniGameIndex::describe(TypeBuilder<MiniGameIndex>& t) {
    t.op("LoadScene", &MiniGameIndex::LoadScene);
}

}  // namespace dig
