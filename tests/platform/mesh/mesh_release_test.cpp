// The mesh library lets go of what no loaded scene uses: the meshes unused for two scenes go
// once a scene has loaded, a reset frees all that nothing holds, and what a loaded scene
// shows (or anything else holds) stays, made once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/mesh/mesh_library.h"
#include "platform/render/render_frame.h"
#include "platform/store/settings_store.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

class MeshReleaseTest : public test::WorldTest {
  protected:
    // A scene of one camera and one object per mesh name; gathering its picture makes the
    // meshes, as the window does.
    void show(const std::string& scene, const std::vector<std::string>& meshes) {
        std::string objects =
            R"({"name": "Cam", "tag": "MainCamera", "position": [0, 2, -10], "components": [{"type": "Camera"}]})";
        for (const std::string& m : meshes)
            objects += R"(, {"name": ")" + m +
                       R"(", "components": [{"type": "MeshRenderer", "mesh": ")" + m + R"("}]})";
        writeContent("scenes/" + scene + ".json", "{\"objects\": [" + objects + "]}");
        ASSERT_TRUE(World::get().loadNow(scene));
        frames(1);
        collectRenderFrame();
    }
    static bool cached(const std::string& name) {
        auto c = MeshLibrary::cached();
        return std::find(c.begin(), c.end(), name) != c.end();
    }
    // The mesh's address, without holding it.
    static const Mesh* address(const std::string& name) { return MeshLibrary::get(name).get(); }
};

TEST_F(MeshReleaseTest, TheMeshesOfTheSceneBeforeLastGoAndWhatIsShownStays) {
    EXPECT_TRUE(MeshLibrary::cached().empty()) << "a fresh world holds no meshes";
    show("a", {"box", "rock:101"});
    const Mesh* box = address("box");
    EXPECT_TRUE(cached("rock:101"));

    // The next scenes do not use the rock; it is kept for two more loads (a level played
    // again from the level selection finds its meshes), then freed.
    show("b", {"box", "rock:102"});
    EXPECT_TRUE(cached("rock:101"));
    show("c", {"box"});
    EXPECT_TRUE(cached("rock:101"));
    EXPECT_TRUE(cached("rock:102"));
    show("c", {"box"});
    EXPECT_FALSE(cached("rock:101"));
    EXPECT_TRUE(cached("rock:102"));
    show("c", {"box"});
    EXPECT_FALSE(cached("rock:102"));
    // The box was shown all along: made once.
    EXPECT_EQ(address("box"), box);
    EXPECT_EQ(MeshLibrary::cached(), (std::vector<std::string>{"box"}));

    // While a scene shows a mesh, even a full release leaves it.
    EXPECT_EQ(MeshLibrary::releaseUnused(true), 0u);
    EXPECT_EQ(address("box"), box);

    World::get().unloadAll();
    EXPECT_TRUE(MeshLibrary::cached().empty());
}

TEST_F(MeshReleaseTest, AMeshHeldOutsideAnySceneStaysUntilLetGo) {
    auto pieces = MeshLibrary::get("rock:103");  // like the pieces of a shattered rock
    ASSERT_TRUE(pieces);
    show("a", {"box"});
    show("b", {"box"});
    World::get().unloadAll();
    EXPECT_EQ(MeshLibrary::cached(), (std::vector<std::string>{"rock:103"}));
    pieces.reset();
    World::get().unloadAll();
    EXPECT_TRUE(MeshLibrary::cached().empty());
}

TEST_F(MeshReleaseTest, PlayingTheLevelsKeepsTheTerrainsOfThreeLevelsAtMost) {
    // level0 places each level's area, and every area has a terrain of its own.
    for (int level : {0, 1, 2, 3, 0, 1}) {
        SCOPED_TRACE(level);
        SettingsStore::setInt("LevelOpen", level);
        ASSERT_TRUE(World::get().loadNow("level0"));
        frames(3);
        ASSERT_FALSE(collectRenderFrame().views.empty());
        auto c = MeshLibrary::cached();
        EXPECT_LE(std::count_if(c.begin(), c.end(),
                                [](const std::string& n) { return n.rfind("terrain", 0) == 0; }),
                  3);
    }
    World::get().unloadAll();
    EXPECT_TRUE(MeshLibrary::cached().empty());
}

}  // namespace
}  // namespace dig
