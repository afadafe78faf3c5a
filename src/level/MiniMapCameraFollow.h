// The mini-map camera: a camera looking straight down from a fixed height over the chosen
// vehicle (entry `SelectCount` of `player`), drawn into a square in a corner of the screen.
// With `rotataion` it copies the target's rotation, so its target should then be an anchor on
// the vehicle that looks down.
#pragma once

#include <vector>

#include "level/RadarSystem.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

class MiniMapCameraFollow : public Component {
  public:
    Ref<Transform> target;
    float height = 60;
    bool rotataion = false;
    std::vector<Ref<Transform>> player;  // one per selectable vehicle
    // Where the map is drawn: a square of `mapSize` pixels of the 800x480 screen (scaled with
    // the screen's width, as the radar is), in `corner`, moved by `offset` (GUI pixels, y
    // down). `None` leaves the camera's viewport as the scene set it.
    AlignmentRadar corner = AlignmentRadar::None;
    float mapSize = 120;
    Vec2 offset{0, 0};
    // Or: lie under this radar, in its square and at its scale, so that its blips sit on what
    // they stand for (the corner, size and offset above are then not used).
    Ref<RadarSystem> radar;
    // While this object is shown (the arm panel at a work point, in the map's corner), the map
    // and the radars on it are not drawn.
    Ref<GameObject> hideWhile;

    void start() override;
    void update() override;

    static void describe(TypeBuilder<MiniMapCameraFollow>& t);

  private:
    void placeViewport();
    void showOrHide();
    bool hidden_ = false;
};

}  // namespace dig
