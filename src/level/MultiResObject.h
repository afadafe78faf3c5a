// Fits 2D pictures laid out for one screen (`DefaultScreenWidth` x `DefaultScreenHeight`) to
// the real one on start: a background sprite is stretched over the whole view of an
// orthographic camera; other objects have their x scale (and y, keeping the aspect) and their
// x position multiplied by k = the screen's aspect / the design aspect.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class Camera;

class MultiResObject : public Component {
  public:
    bool MultiresPosition = false;
    bool MultiresScale = false;
    Ref<Camera> camera;  // the main camera when empty
    int DefaultScreenWidth = 800;
    int DefaultScreenHeight = 480;
    bool isBackground = false;
    bool maintainAspectRation = false;

    void start() override;
    void ResizeSpriteToScreen();

    static void describe(TypeBuilder<MultiResObject>& t);
};

}  // namespace dig
