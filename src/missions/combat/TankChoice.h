// The tank and the gun chosen in the shops, on the level's "PlayerTank": on start the tank
// (`TankSelection.TankSelectCount`) sets the paint, the speed and the armour (the health a
// collision costs), and the gun ("TankSelected") sets the reload time, the shell's speed and
// damage and the barrel's size. Tank 0 with gun 0 is the tank as placed.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class PlayerFiring;

class TankChoice : public Component {
  public:
    std::vector<Ref<GameObject>> paintParts;  // recoloured for tanks 1 and 2
    Ref<PlayerFiring> gun;
    Ref<GameObject> barrel;  // scaled for the guns

    struct Tank {
        const char* name;
        float speed;      // times the preset's speeds and engine force
        float turn;       // times the preset's turn rate
        float hitDamage;  // health lost per collision
        float r, g, b;    // paint
    };
    struct Gun {
        const char* name;
        float reloadTime;
        float shellSpeed;
        float damage;
        float length;     // barrel scale along it
        float thickness;  // barrel scale across
    };
    static const Tank& tank(int index);   // out of range: tank 0
    static const Gun& gunFor(int index);  // out of range: gun 0

    void start() override;

    static void describe(TypeBuilder<TankChoice>& t);
};

}  // namespace dig
