// A push and a spin on start, for thrown debris: if the object has a rigid body it is pushed
// once with `Force` and spun once with `TurqueForce`; either may first be replaced by a random
// vector of at most its size per axis, which stays in the field (each copy draws its own).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflection.h"

namespace dig {

class AddForce : public Component {
  public:
    Vec3 Force{};
    bool RandomForce = false;
    Vec3 TurqueForce{};
    bool RandomTurque = false;

    void start() override;

    static void describe(TypeBuilder<AddForce>& t);
};

}  // namespace dig
