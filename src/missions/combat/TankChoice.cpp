/*
 * Looks up one row in each of two constant tables and writes it onto the tank this component sits
 * on. start() reads both indexes, resolves them through tank() and gunFor(), then changes the
 * driving, the collision cost and the paint, and last the gun and barrel. A missing component or
 * reference skips its own step and leaves the others to run.
 */
#include "missions/combat/TankChoice.h"

#include <iterator>
#include <string>

#include "missions/combat/PlayerFiring.h"
#include "missions/combat/PlayerHealth.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/store/settings_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/level_flags.h"
#include "state/progress_keys.h"

namespace dig {

namespace {
// The tank shop's three tanks (content/scenes/TankSelection.json shows them).
const TankChoice::Tank kTanks[] = {
    {"RANGER", 1.0f, 1.0f, 10, 0, 0, 0},
    {"STRIKER", 1.3f, 1.2f, 12, 0.78f, 0.68f, 0.42f},
    {"BULWARK", 0.85f, 0.9f, 6, 0.36f, 0.38f, 0.4f},
};
// The gun shop's five guns, "Gun1" ... "Gun5" ("TankSelected" 0 ... 4).
const TankChoice::Gun kGuns[] = {
    {"CANNON", 1.2f, 170, 34, 1.0f, 1.0f},   {"RAPID", 0.5f, 180, 14, 0.85f, 0.8f},
    {"HOWITZER", 2.2f, 150, 70, 1.1f, 1.5f}, {"TWIN BORE", 0.8f, 170, 30, 1.05f, 1.2f},
    {"RAIL GUN", 1.0f, 220, 55, 1.3f, 0.9f},
};
}  // namespace

const TankChoice::Tank& TankChoice::tank(int index) {
    // With three rows, an index of -1 or 3 gives row 0 instead of reading outside the table.
    if (index < 0 || index >= static_cast<int>(std::size(kTanks))) return kTanks[0];
    return kTanks[index];
}

const TankChoice::Gun& TankChoice::gunFor(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kGuns))) return kGuns[0];
    return kGuns[index];
}

// After every awake: the controller has its preset; the wheel rig is made at the first step.
void TankChoice::start() {
    const int t = TankSelectionState::TankSelectCount;
    const int g = SettingsStore::getInt(keys::TankSelected);
    const Tank& tk = tank(t);
    const Gun& gn = gunFor(g);
    Log::debug(std::string("Tank ") + tk.name + ", gun " + gn.name);
    if (auto* vc = gameObject().getComponent<VehicleController>()) {
        // These multiply in place, so the preset must be loaded first and this may run only once:
        // a second pass at 1.3 would give 1.69 times the speed.
        vc->tuning.maxSpeed *= tk.speed;
        vc->tuning.maxReverseSpeed *= tk.speed;
        vc->tuning.engineForce *= tk.speed;
        vc->tuning.turnRate *= tk.turn;
    }
    if (auto* health = gameObject().getComponent<PlayerHealth>()) health->hitDamage = tk.hitDamage;
    // Comparing addresses works because tank() returns a reference into the table. An index out of
    // range also lands on row 0 and keeps the placed paint; that row's zero colour would turn the
    // parts black.
    if (&tk != &kTanks[0])
        for (const Ref<GameObject>& part : paintParts)
            if (GameObject* p = part.get())
                if (auto* mr = p->getComponent<MeshRenderer>()) mr->color = Color{tk.r, tk.g, tk.b};
    if (PlayerFiring* f = gun.get()) {
        // Assigned, not multiplied: the row replaces what the gun held, for gun 0 too.
        f->reloadTime = gn.reloadTime;
        f->bulletspeed = gn.shellSpeed;
        f->shellDamage = gn.damage;
    }
    if (GameObject* b = barrel.get())
        b->transform().setLocalScale(Vec3{gn.thickness, gn.thickness, gn.length});
}

void TankChoice::describe(TypeBuilder<TankChoice>& t) {
    t.field("paintParts", &TankChoice::paintParts)
        .field("gun", &TankChoice::gun)
        .field("barrel", &TankChoice::barrel);
}

}  // namespace dig
