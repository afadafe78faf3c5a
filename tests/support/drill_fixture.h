// A small drill / rock site without a vehicle: a tool collider (support/test_objects.h) moved
// by hand into the marked volumes, the progress bar, two effect groups, the drill button and
// three markers.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig {
class Pingpong;
}

namespace dig::test {

struct EffectGroup {
    GameObject* root = nullptr;
    std::vector<ParticleSystem*> systems;  // own, then direct children
    ParticleSystem* grandchild = nullptr;  // never switched
    // 1: every system emits, 0: none does, -1: mixed.
    int state() const;
};

EffectGroup makeEffectGroup(const std::string& name);

// The player excavator's hammer as its template fits it: the chisel's box and its Pingpong,
// whose stroke runs from `top` (where the chisel hangs) to `end`, 0.35 m further down. The
// chisel's Pingpong, or null (with the failures recorded) when the hammer is not fitted so.
Pingpong* fittedHammer(GameObject* chisel, GameObject* top, GameObject* end);

class DrillSite : public WorldTest {
  protected:
    // Runs single physics-step frames until `done` holds or `limit` steps have passed; the
    // number of steps taken.
    template <class Fn>
    long stepsUntil(Fn done, long limit) {
        long s0 = Physics::stepCount();
        while (!done() && Physics::stepCount() - s0 < limit)
            World::get().frame(0.02f);
        return Physics::stepCount() - s0;
    }
    void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
};

}  // namespace dig::test
