/*
 * Reaches another layer's component through reflection; the three public functions share one
 * lookup, moveField().
 */
#include "level/mover_link.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

namespace dig {

namespace {
// A non-null result means `mover` is set too, so callers need to test only the field. A missing
// object, component, type or field gives null.
const FieldInfo* moveField(const GameObject* obj, Component*& mover) {
    mover = obj ? obj->getComponent("MoveTowards") : nullptr;
    if (!mover) return nullptr;
    const TypeInfo* type = Registry::typeOf(*mover);
    return type ? type->findField("isMove") : nullptr;
}
}  // namespace

bool hasMover(const GameObject* obj) {
    Component* mover = nullptr;
    return moveField(obj, mover) != nullptr;
}

bool moverStopped(const GameObject* obj) {
    Component* mover = nullptr;
    const FieldInfo* f = moveField(obj, mover);
    if (!f) return false;
    bool moving = true;
    // A value that cannot be read as a bool counts as not stopped.
    return f->get(*mover).toBool(moving) && !moving;
}

void stopMover(GameObject* obj) {
    Component* mover = nullptr;
    // A field without a setter is left alone.
    if (const FieldInfo* f = moveField(obj, mover); f && f->set) f->set(*mover, Value(false));
}

}  // namespace dig
