// Where each component class keeps a pointer to its registered type description.
#pragma once

namespace dig {
class TypeInfo;
template <class T>
struct TypeSlotHolder {
    static inline const TypeInfo* info = nullptr;
};
template <class T>
const TypeInfo* typeSlot() {
    return TypeSlotHolder<T>::info;
}
}  // namespace dig
