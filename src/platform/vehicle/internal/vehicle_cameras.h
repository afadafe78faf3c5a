// Places every vehicle camera after the frame's late updates (an engine subsystem), then the
// work cameras that are switched on, which have the last word on their camera objects.
#pragma once

#include <vector>

#include "platform/engine/subsystem.h"

namespace dig {

class VehicleCameraController;
class WorkCamera;

class VehicleCameras : public Subsystem {
  public:
    static VehicleCameras& get();
    const char* subsystemName() const override { return "vehicle cameras"; }
    void afterLateUpdate() override;
    void resetWorld() override {
        cameras_.clear();
        work_.clear();
    }
    void add(VehicleCameraController* c);
    void remove(VehicleCameraController* c);
    void addWork(WorkCamera* c);
    void removeWork(WorkCamera* c);

  private:
    std::vector<VehicleCameraController*> cameras_;
    std::vector<WorkCamera*> work_;
};

}  // namespace dig
