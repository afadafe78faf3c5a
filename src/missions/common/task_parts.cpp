/*
 * Finds the parts of a task by walking transforms, one level up from a volume to the root and then
 * down by child name. A missing object gives null or an empty list, so the lookups can be chained
 * without checks in between.
 */
#include "missions/common/task_parts.h"

#include "level/GameSetup.h"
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
    if (!field) field = taskPart(root, name);
}

// An index that matches no marker, such as -1 or the marker count, hides them all.
void showDestination(const std::vector<Ref<GameObject>>& markers, int index) {
    for (size_t i = 0; i < markers.size(); ++i)
        if (GameObject* m = markers[i].get()) m->setActive(static_cast<int>(i) == index);
}

void clearUIOn(GameObject* mainCamera) {
    GameSetup* setup = mainCamera ? mainCamera->getComponent<GameSetup>() : nullptr;
    if (setup) setup->ClearUI();
}

}  // namespace dig
