/*
 * Keeps a camera above the followed object and fits its picture into a square on the screen. On
 * start the target is picked by the player's selection; after that each update handles visibility,
 * then the viewport, then the position. The square comes from the radar when one is set, otherwise
 * from the corner, size and offset given here.
 */
#include "level/MiniMapCameraFollow.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "state/level_flags.h"

namespace dig {

void MiniMapCameraFollow::start() {
    // A selection outside the list, or an empty entry in it, keeps the target that was already
    // set.
    const int chosen = PlayerSelectionState::SelectCount;
    if (chosen >= 0 && chosen < static_cast<int>(player.size()) && player[chosen])
        target = player[static_cast<size_t>(chosen)];
    placeViewport();
    showOrHide();
}

void MiniMapCameraFollow::showOrHide() {
    const GameObject* over = hideWhile.get();
    const bool hide = over && over->activeInHierarchy();
    // The camera and radars are switched only when the wanted state changes, not every frame.
    if (hide == hidden_) return;
    hidden_ = hide;
    if (Camera* cam = gameObject().getComponent<Camera>()) cam->setEnabled(!hide);
    for (RadarSystem* r : gameObject().getComponentsInChildren<RadarSystem>(true))
        r->setEnabled(!hide);
}

void MiniMapCameraFollow::update() {
    showOrHide();
    placeViewport();  // the window may have changed size
    Transform* tgt = target.get();
    if (!tgt) return;
    const Vec3 p = tgt->position();
    // Only x and z follow the target; the height is fixed, so hills do not move the camera up or
    // down.
    transform().setPosition({p.x, height, p.z});
    if (rotataion) transform().setEulerAngles(tgt->eulerAngles());
}

void MiniMapCameraFollow::placeViewport() {
    Camera* cam = gameObject().getComponent<Camera>();
    const int W = Screen::width(), H = Screen::height();
    if (!cam || W <= 0 || H <= 0) return;
    float size = 0;
    Vec2 topLeft;
    if (RadarSystem* r = radar.get()) {
        // The radar has worked out its square on start (screen pixels); until then, nothing.
        if (!r->placed()) return;
        size = r->Size;
        topLeft = r->inposition;
        cam->orthographic = true;
        // A radar of Size 200 at Scale 1.5 gives 150.
        cam->orthographicSize = r->Size * r->Scale * 0.5f;
    } else {
        if (corner == AlignmentRadar::None) return;
        // Size and offset are meant for an 800 by 480 screen: at a width of 1600 a mapSize of 100
        // becomes 200 pixels. The size follows the width alone, so the map stays square on any
        // screen shape.
        size = mapSize * static_cast<float>(W) / 800.0f;
        const Vec2 off{offset.x * static_cast<float>(W) / 800.0f,
                       offset.y * static_cast<float>(H) / 480.0f};
        topLeft = RadarSystem::corner(corner, size, off, W, H, {0, 0});
    }
    // GUI pixels (from the top) to the camera's fractions (from the bottom).
    cam->viewportOrigin = {topLeft.x / static_cast<float>(W),
                           1.0f - (topLeft.y + size) / static_cast<float>(H)};
    // One pixel size is divided by W and by H, so the fractions differ on a wide screen although
    // the area is square.
    cam->viewportSize = {size / static_cast<float>(W), size / static_cast<float>(H)};
}

void MiniMapCameraFollow::describe(TypeBuilder<MiniMapCameraFollow>& t) {
    t.field("target", &MiniMapCameraFollow::target)
        .field("height", &MiniMapCameraFollow::height)
        .field("rotataion", &MiniMapCameraFollow::rotataion)
        .field("player", &MiniMapCameraFollow::player)
        .field("corner", &MiniMapCameraFollow::corner)
        .field("mapSize", &MiniMapCameraFollow::mapSize)
        .field("offset", &MiniMapCameraFollow::offset)
        .field("radar", &MiniMapCameraFollow::radar)
        .field("hideWhile", &MiniMapCameraFollow::hideWhile);
}

}  // namespace dig
