// Scenes and the scene list. Loads are asked for at any time and take effect at the end of
// the frame that asks; a scene that fails to load leaves the current one running.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dig {

class GameObject;

class Scene {
  public:
    std::string name;
    int buildIndex = -1;
    bool persistent = false;  // the objects kept across loads

    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* findByPath(const std::string& path, bool includeHidden) const;

  private:
    friend class World;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
};

class SceneManager {
  public:
    static void loadScene(const std::string& name);
    static void loadScene(int buildIndex);
    static Scene* activeScene();
    static std::string activeSceneName();
    static int activeBuildIndex();
    static int sceneCountInBuildSettings();
    static const std::vector<std::string>& buildList();
    static int buildIndexOf(const std::string& name);  // -1 when not in the list
    // The scene a load of NAME builds: the scene that the list's "aliases" give for it, or
    // NAME itself.
    static std::string sceneNameFor(const std::string& name);
    static void quit();
    static bool quitRequested();
};

}  // namespace dig
