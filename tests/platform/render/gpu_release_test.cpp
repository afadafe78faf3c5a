// The GL renderer frees the buffers of meshes that are gone: a level left behind does not
// keep its meshes on the GPU. Needs a display (the suite runs under Xvfb); skipped without
// one, and under the sanitizers, which the GL driver is not built for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/mesh/mesh_library.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/game_window.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class GpuReleaseTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::string why;
        if (kSanitized) GTEST_SKIP() << "the GL driver is not built for the sanitizers";
        if (!GameWindow::displayAvailable(why)) GTEST_SKIP() << why;
        window_ = std::make_unique<GameWindow>();
        WindowOptions o;
        o.width = 320;
        o.height = 180;
        o.vsync = false;
        ASSERT_TRUE(window_->open(o, why)) << why;
    }
    void TearDown() override {
        WorldTest::TearDown();
        window_.reset();
    }
    // Loads a scene of a camera and the named meshes, draws one picture and says how many
    // meshes the renderer keeps on the GPU after it.
    int show(const std::string& scene, const std::vector<std::string>& meshes) {
        std::string objects =
            R"({"name": "Cam", "tag": "MainCamera", "position": [0, 2, -10], "components": [{"type": "Camera"}]})";
        for (const std::string& m : meshes)
            objects += R"(, {"name": ")" + m +
                       R"(", "components": [{"type": "MeshRenderer", "mesh": ")" + m + R"("}]})";
        writeContent("scenes/" + scene + ".json", "{\"objects\": [" + objects + "]}");
        EXPECT_TRUE(World::get().loadNow(scene));
        return draw();
    }
    int draw() {
        window_->pumpEvents();
        frames(1);
        window_->renderer().render(collectRenderFrame());
        return window_->renderer().stats().meshesOnGpu;
    }
    std::unique_ptr<GameWindow> window_;
};

TEST_F(GpuReleaseTest, TheBuffersOfMeshesNoSceneUsesAreFreed) {
    EXPECT_EQ(show("a", {"box", "rock:201"}), 2);
    EXPECT_EQ(show("b", {"box"}), 2);  // the rock is kept for two more loads
    EXPECT_EQ(show("c", {"box"}), 2);
    EXPECT_EQ(show("d", {"box"}), 1);
    EXPECT_EQ(draw(), 1);  // what is shown stays
    World::get().unloadAll();
    EXPECT_EQ(draw(), 0);
}

TEST_F(GpuReleaseTest, AMeshMadeAtRunTimeLeavesTheGpuWithItsObject) {
    show("a", {"box"});
    // Pieces of a shattered rock: meshes that no library holds.
    auto piece = std::make_shared<Mesh>(*MeshLibrary::get("rock:202"));
    GameObject* o = World::get().create("Piece");
    auto* r = o->addComponent<MeshRenderer>();
    r->setCustomMesh(piece);
    piece.reset();
    EXPECT_EQ(draw(), 2);
    destroy(o);
    frames(1);
    EXPECT_EQ(draw(), 1);
}

}  // namespace
}  // namespace dig
