// The drill and rock task objects come with the level area, which the level content manager
// places when the level starts, after the scene's own references were wired. A tool whose
// task fields are left empty finds them by the names the task templates use: the marked
// volume ("Stone1", "Rock") by name among the shown objects, the rest as children of that
// volume's parent ("Particles", "InsideStoneP", "FireParticles", "DummyStone", hidden ones
// included), and the markers as the children of its "Destinations" in child order.
//
// Shared by the mission sequences (drill, rock); missions/common/ depends on no mission.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace dig {

class GameObject;

// The object that holds a task's parts: the parent of the named volume (null when none).
GameObject* taskRootOf(GameObject* volume);
// A direct child of the task root by name, shown or hidden; null when absent.
GameObject* taskPart(GameObject* root, const std::string& name);
// The children of the root's "Destinations", in child order.
std::vector<Ref<GameObject>> taskMarkers(GameObject* root);
// Fills an empty reference with the named part.
void fillFromTask(Ref<GameObject>& field, GameObject* root, const std::string& name);

// Shows the marker at `index`, hides every other one (the drill and rock sequences).
void showDestination(const std::vector<Ref<GameObject>>& markers, int index);
// Clears the on-screen controls through the level controller on the camera object.
void clearUIOn(GameObject* mainCamera);

}  // namespace dig
