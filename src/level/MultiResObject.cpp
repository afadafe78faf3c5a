/*
 * Adapts an object's transform to the real screen shape, in one pass made by `start`. A background
 * takes its whole scale from the camera's view through `ResizeSpriteToScreen`, and returns before
 * the aspect factor is worked out. Other objects have their present local scale and x position
 * multiplied in place, so a second run would apply the factor again.
 */
#include "level/MultiResObject.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/sprite_renderer.h"

namespace dig {

void MultiResObject::start() {
    if (!camera) camera = Camera::main();
    if (isBackground) {
        ResizeSpriteToScreen();
        return;
    }
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    if (W <= 0 || H <= 0 || DefaultScreenWidth <= 0 || DefaultScreenHeight <= 0) return;
    // On the design shape k is 1. For an 800x480 design on 1280x720 it is 0.6 * 1.778 = 1.067, so
    // an x position of 3 becomes 3.2.
    const float k =
        (static_cast<float>(DefaultScreenHeight) / static_cast<float>(DefaultScreenWidth)) *
        (W / H);
    Transform& t = transform();
    if (MultiresScale) {
        Vec3 s = t.localScale();
        s.x *= k;
        if (maintainAspectRation) s.y *= k;
        t.setLocalScale(s);
    }
    if (MultiresPosition) {
        Vec3 p = t.localPosition();
        p.x *= k;
        t.setLocalPosition(p);
    }
}

void MultiResObject::ResizeSpriteToScreen() {
    auto* sprite = gameObject().getComponent<SpriteRenderer>();
    Camera* cam = camera.get();
    if (!sprite || !cam) return;
    // The scene's own scale is dropped here, so a picture or screen without a size leaves the
    // object at scale one.
    transform().setLocalScale(Vec3::one());
    const Vec2 size = sprite->size();
    const float H = static_cast<float>(Screen::height());
    if (size.x <= 0 || size.y <= 0 || H <= 0) return;
    // `orthographicSize` is half the view's height. With 5 on an 800x480 screen the view is 16.67
    // x 10 units, and a 4 x 5 sprite gets the scale (4.17, 2).
    const float worldH = 2 * cam->orthographicSize;
    const float worldW = worldH / H * static_cast<float>(Screen::width());
    transform().setLocalScale(Vec3{worldW / size.x, worldH / size.y, 1});
}

void MultiResObject::describe(TypeBuilder<MultiResObject>& t) {
    t.field("MultiresPosition", &MultiResObject::MultiresPosition)
        .field("MultiresScale", &MultiResObject::MultiresScale)
        .field("camera", &MultiResObject::camera)
        .field("DefaultScreenWidth", &MultiResObject::DefaultScreenWidth)
        .field("DefaultScreenHeight", &MultiResObject::DefaultScreenHeight)
        .field("isBackground", &MultiResObject::isBackground)
        .field("maintainAspectRation", &MultiResObject::maintainAspectRation);
    t.op("ResizeSpriteToScreen", &MultiResObject::ResizeSpriteToScreen);
}

}  // namespace dig
