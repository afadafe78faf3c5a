// The game's own content (content/): every scene and every template loads, and every model and
// picture they name exists. A misspelt template, override path, model parameter or picture
// name fails here rather than as a grey box or a plain rectangle in a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/content_files.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/mesh/mesh_library.h"
#include "platform/ui/texture.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class GameContent : public WorldTest {
  protected:
    // Content-relative names of the JSON files under a folder, subfolders included.
    static std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> out;
        const fs::path root(ContentFiles::root());
        for (auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file() && e.path().extension() == ".json")
                out.push_back(fs::relative(e.path(), root).generic_string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static json parsed(const std::string& file) {
        auto text = ContentFiles::read(file);
        EXPECT_TRUE(text) << file;
        return text ? json::parse(*text, nullptr, false) : json();
    }
    // The models and pictures a file names: in components and in template overrides.
    static void collect(const json& j, std::set<std::string>& meshes,
                        std::set<std::string>& pictures) {
        auto ends = [](const std::string& s, const std::string& tail) {
            return s.size() >= tail.size() &&
                   s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (j.is_array()) {
            for (auto& e : j)
                collect(e, meshes, pictures);
            return;
        }
        if (!j.is_object()) return;
        if (j.contains("type") && j["type"].is_string()) {
            std::string type = j["type"];
            if (type == "MeshRenderer" && j.contains("mesh") && j["mesh"].is_string())
                meshes.insert(j["mesh"].get<std::string>());
            if ((type == "Image" || type == "SpriteRenderer") && j.contains("sprite") &&
                j["sprite"].is_string())
                pictures.insert(j["sprite"].get<std::string>());
        }
        if (j.contains("set") && j["set"].is_object())
            for (auto it = j["set"].begin(); it != j["set"].end(); ++it) {
                if (!it.value().is_string()) continue;
                if (ends(it.key(), "MeshRenderer.mesh"))
                    meshes.insert(it.value().get<std::string>());
                if (ends(it.key(), "Image.sprite") || ends(it.key(), "SpriteRenderer.sprite"))
                    pictures.insert(it.value().get<std::string>());
            }
        for (auto it = j.begin(); it != j.end(); ++it)
            collect(it.value(), meshes, pictures);
    }
};

TEST_F(GameContent, EverySceneOfTheListAndEveryTemplateLoadsWithoutAnErrorLine) {
    json list = parsed("scenes/build.json");
    ASSERT_TRUE(list.is_object() && list["scenes"].is_array()) << "scenes/build.json";
    std::set<std::string> checked;
    for (auto& name : list["scenes"]) {
        ASSERT_TRUE(name.is_string());
        std::string file = "scenes/" + name.get<std::string>() + ".json";
        EXPECT_TRUE(ContentFiles::exists(file)) << "the scene list names " << file;
        checked.insert(file);
    }
    // The scenes outside the list (test levels, screenshot scenes) are content too.
    for (const std::string& f : files("scenes"))
        if (f != "scenes/build.json") checked.insert(f);
    std::vector<std::string> templates = files("templates");
    ASSERT_GE(templates.size(), 12u) << "the level areas alone are twelve templates";
    checked.insert(templates.begin(), templates.end());
    for (const std::string& f : checked) {
        std::string error;
        EXPECT_TRUE(SceneLoader::validateFile(f, error)) << error;
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(GameContent, EveryModelAndPictureItNamesExists) {
    std::set<std::string> meshes, pictures;
    for (const char* folder : {"scenes", "templates"})
        for (const std::string& f : files(folder))
            collect(parsed(f), meshes, pictures);
    ASSERT_TRUE(meshes.count("fence:length=3")) << "the scan finds the props' models";
    ASSERT_TRUE(pictures.count("gen:rounded")) << "the scan finds the widgets' pictures";
    for (const std::string& m : meshes)
        EXPECT_NE(MeshLibrary::get(m), nullptr) << m;
    for (const std::string& p : pictures)
        EXPECT_TRUE(p.empty() || Texture::exists(p)) << "picture \"" << p << "\"";
    // A misspelt model parameter keeps its default and says so in the log.
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace dig::test
