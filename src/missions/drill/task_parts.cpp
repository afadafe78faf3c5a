/*
 * Finds the parts of a placed task by name, starting from one known piece whose parent is the
 * task's root. A null volume or root passes through as null or an empty list, so callers can chain
 * these calls unchecked.
 */
#include "missions/drill/task_parts.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace dig {

GameObject* taskRootOf(GameObject* volume) {
    if (!volume) return nullptr;
    Transform* parent = volume->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

GameObject* taskPart(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    Transform* t = root->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

std::vector<Ref<GameObject>> taskMarkers(GameObject* root) {
    std::vector<Ref<GameObject>> out;
    if (GameObject* list = taskPart(root, "Destinations"))
        for (GameObject* m : list->childObjects())
            out.emplace_back(m);
    return out;
}

void fillFromTask(Ref<GameObject>& field, GameObject* root, const std::string& name) {
    // A reference already set in the scene wins over the lookup.
    if (!field) field = taskPart(root, name);
}

}  // namespace dig
