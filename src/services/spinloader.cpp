/*
 * Loads the scene named "SpinWheel" when its one described operation, loadspin, is called.
 */
#include "services/spinloader.h"

#include "platform/engine/scene.h"

namespace dig {

void spinloader::loadspin() {
    SceneManager::loadScene("SpinWheel");
}

void spinloader::describe(TypeBuilder<spinloader>& t) {
    t.op("loadspin", &spinloader::loadspin);
}

}  // namespace dig
