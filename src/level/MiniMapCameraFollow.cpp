#include "level/MiniMapCameraFollow.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "state/level_flags.h"

namespace dig {

void MiniMapCameraFollow::start() {
    const int chosen = PlayerSelectionState::SelectCount;
    if (chosen >= 0 && chosen < static_cast<int>(player.size()) && player[chosen])
        target = player[static_cast<size_t>(chosen)];
    placeViewport();
}

void MiniMapCameraFollow::update() {
    placeViewport();  // the window may have changed size
    Transform* tgt = target.get();
    if (!tgt) return;
    const Vec3 p = tgt->position();
    transform().setPosition({p.x, height, p.z});
    if (rotataion) transform().setEulerAngles(tgt->eulerAngles());
}

void MiniMapCameraFollow::placeViewport() {
    Camera* cam = gameObject().getComponent<Camera>();
    if (!cam || corner == AlignmentRadar::None) return;
    const int W = Screen::width(), H = Screen::height();
    if (W <= 0 || H <= 0) return;
    const float size = mapSize * static_cast<float>(W) / 800.0f;
    const Vec2 off{offset.x * static_cast<float>(W) / 800.0f,
                   offset.y * static_cast<float>(H) / 480.0f};
    const Vec2 topLeft = RadarSystem::corner(corner, size, off, W, H, {0, 0});
    // GUI pixels (from the top) to the camera's fractions (from the bottom).
    cam->viewportOrigin = {topLeft.x / static_cast<float>(W),
                           1.0f - (topLeft.y + size) / static_cast<float>(H)};
    cam->viewportSize = {size / static_cast<float>(W), size / static_cast<float>(H)};
}

void MiniMapCameraFollow::describe(TypeBuilder<MiniMapCameraFollow>& t) {
    t.field("target", &MiniMapCameraFollow::target)
        .field("height", &MiniMapCameraFollow::height)
        .field("rotataion", &MiniMapCameraFollow::rotataion)
        .field("player", &MiniMapCameraFollow::player)
        .field("corner", &MiniMapCameraFollow::corner)
        .field("mapSize", &MiniMapCameraFollow::mapSize)
        .field("offset", &MiniMapCameraFollow::offset);
}

}  // namespace dig
