// Camera shake while enabled (put it on the camera's object, or set `target` to the camera that
// is drawn when the filter sits on another object): the camera is moved by a
// wobbling offset in its own right/up plane for the picture only. The offset is added after
// every script and camera controller has placed the camera and taken away again at the start
// of the next frame, so game code never sees a shaken camera.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace dig {

class EarthquakeFilter : public Component {
  public:
    float speed = 15;          // wobbles per second, roughly
    float amplitudeX = 0.08f;  // world units along the camera's right
    float amplitudeY = 0.06f;  // along its up
    float rollDegrees = 0.6f;
    Ref<Transform> target;  // the camera shaken; the filter's own object when empty

    Vec3 currentOffset() const { return offset_; }  // world, this frame's picture
    bool shaking() const { return applied_; }

    // The animation subsystem's two steps.
    void applyShake(float time);
    void removeShake();

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<EarthquakeFilter>& t);
    static const std::vector<EarthquakeFilter*>& all();

  private:
    Transform& shaken() const;
    Transform* shakenNow_ = nullptr;  // what the shake was applied to this frame
    bool applied_ = false;
    Vec3 offset_{};
    Vec3 shakenPosition_{};
    Quat shakenRotation_{};
    Vec3 basePosition_{};
    Quat baseRotation_{};
};

}  // namespace dig
