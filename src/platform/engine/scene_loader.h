// Builds scenes and object templates from their JSON files through the reflection registry
// (the format is described in docs/scene-format.md). A bad file fails with one clear line:
// file, JSON path, what is wrong; nothing half-built is left behind.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/math.h"

namespace dig {

class Scene;
class GameObject;
class Transform;

class SceneLoader {
  public:
    // The scene "NAME" from content/scenes/NAME.json, objects created but not yet awake.
    static std::unique_ptr<Scene> buildScene(const std::string& name, std::string& error);
    // A copy of content/templates/NAME.json in the active scene, awake and enabled.
    static GameObject* instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                                   Transform* parent, std::string& error);
    static GameObject* instantiate(const std::string& templateName, std::string& error);
    // A copy of a live object and its children (fields copied, inner references remapped).
    static GameObject* clone(const GameObject& original, Vec3 position, Quat rotation);
    // Checks a scene or template file without keeping anything (used by the content tests).
    static bool validateFile(const std::string& contentPath, std::string& error);
    static void clearCache();
};

}  // namespace dig
