// Places every vehicle camera after the frame's late updates (an engine subsystem).
#pragma once

#include <vector>

#include "platform/engine/subsystem.h"

namespace dig {

class VehicleCameraController;

class VehicleCameras : public Subsystem {
  public:
    static VehicleCameras& get();
    const char* subsystemName() const override { return "vehicle cameras"; }
    void afterLateUpdate() override;
    void resetWorld() override { cameras_.clear(); }
    void add(VehicleCameraController* c);
    void remove(VehicleCameraController* c);

  private:
    std::vector<VehicleCameraController*> cameras_;
};

}  // namespace dig
