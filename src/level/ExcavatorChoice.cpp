#include "level/ExcavatorChoice.h"

#include <iterator>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/level_flags.h"

namespace dig {

namespace {
// The shop's SPRINTER and LONG REACH (content/scenes/VehicleSelection.json shows them).
const ExcavatorChoice::Machine kMachines[] = {
    {1.35f, 1.25f, 0.9f, 0.82f, 1.0f, 0.45f, 0.3f},
    {0.85f, 0.9f, 1.3f, 1.22f, 0.45f, 0.85f, 0.5f},
};
}  // namespace

const ExcavatorChoice::Machine* ExcavatorChoice::machine(int index) {
    if (index < 1 || index > static_cast<int>(std::size(kMachines))) return nullptr;
    return &kMachines[index - 1];
}

// After every awake: the controller has taken its preset, and the wheel rig is made at the
// first physics step, with the grip set here.
void ExcavatorChoice::start() {
    const Machine* m = machine(PlayerSelectionState::SelectCount);
    if (!m) return;
    Log::debug("Excavator " + std::to_string(PlayerSelectionState::SelectCount));
    if (auto* vc = gameObject().getComponent<VehicleController>()) {
        vc->tuning.maxSpeed *= m->speed;
        vc->tuning.maxReverseSpeed *= m->speed;
        vc->tuning.engineForce *= m->speed;
        vc->tuning.turnRate *= m->turn;
        vc->tuning.frictionSlip *= m->grip;
    }
    if (GameObject* boom = arm.get()) {
        Vec3 s = boom->transform().localScale();
        boom->transform().setLocalScale(Vec3{s.x, s.y * m->reach, s.z * m->reach});
    }
    for (const Ref<GameObject>& part : paintParts)
        if (GameObject* p = part.get())
            if (auto* mr = p->getComponent<MeshRenderer>()) mr->color = Color{m->r, m->g, m->b};
}

void ExcavatorChoice::describe(TypeBuilder<ExcavatorChoice>& t) {
    t.field("arm", &ExcavatorChoice::arm).field("paintParts", &ExcavatorChoice::paintParts);
}

}  // namespace dig
