// The generated pictures as a canvas draws them: each name the UI knows comes out of the
// overlay at the size the UI lays it out with, and the triangles of the driving buttons point
// where their names say.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/render/overlay_sources.h"
#include "platform/ui/texture.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

float alphaAt(const TextureSource& t, int x, int y) {  // y counts rows from the bottom
    size_t at = static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x);
    return t.pixels[at * 4 + 3] / 255.0f;
}

class GeneratedPictures : public WorldTest {
  protected:
    // The picture that the overlay draws for an Image showing `sprite`; null when none.
    const TextureSource* drawn(const std::string& sprite) {
        writeContent("scenes/build.json", R"({"scenes": ["picture"]})");
        writeContent("scenes/picture.json", R"({"objects": [{"name": "Canvas",
            "components": [{"type": "Canvas"}], "children": [{"name": "Picture", "components": [
              {"type": "RectTransform", "sizeDelta": [64, 64]},
              {"type": "Image", "sprite": ")" + sprite +
                                                R"("}]}]}]})");
        EXPECT_TRUE(World::get().loadNow("picture"));
        frames(1);
        UiDrawList list;
        gatherOverlay(list, 800, 480);
        const TextureSource* found = nullptr;
        for (const UiCommand& c : list.commands)
            if (c.texture) {
                EXPECT_EQ(found, nullptr) << sprite << ": one picture on the canvas";
                found = c.texture;
            }
        return found;
    }
};

TEST_F(GeneratedPictures, EachNameIsDrawnAtTheSizeTheLayoutUses) {
    const char* names[] = {
        "gen:white",         "gen:circle",         "gen:ring",        "gen:rounded",
        "gen:knob",          "gen:arrow",          "gen:blip",        "gen:radar",
        "gen:compass",       "gen:gradient",       "gen:triangle_up", "gen:triangle_down",
        "gen:triangle_left", "gen:triangle_right", "gen:heading",     "gen:mapframe",
        "gen:dot",
    };
    for (const char* n : names) {
        int w = 0, h = 0;
        ASSERT_TRUE(Texture::generatedSize(n, w, h)) << n;
        const TextureSource* t = drawn(n);
        ASSERT_NE(t, nullptr) << n;
        EXPECT_EQ(t->width, w) << n;
        EXPECT_EQ(t->height, h) << n;
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
    int w, h;
    EXPECT_FALSE(Texture::generatedSize("gen:triangle_sideways", w, h));
    EXPECT_EQ(drawn("gen:triangle_sideways"), nullptr);
}

TEST_F(GeneratedPictures, TrianglesFillTheSquareFromTheBaseToTheTip) {
    // Points in a 64 x 64 picture, y from the bottom: the middle of each side, and the
    // corners beside the tip (outside) and beside the base (inside).
    struct Case {
        const char* name;
        int tipX, tipY, baseX, baseY;  // just inside the middle of the tip's and the base's side
        int cornerX, cornerY;          // a corner next to the tip: empty
        int baseCornerX, baseCornerY;  // a corner of the base: covered
    };
    const Case cases[] = {
        {"gen:triangle_up", 32, 61, 32, 2, 2, 61, 2, 2},
        {"gen:triangle_down", 32, 2, 32, 61, 61, 2, 61, 61},
        {"gen:triangle_left", 2, 32, 61, 32, 2, 61, 61, 2},
        {"gen:triangle_right", 61, 32, 2, 32, 61, 2, 2, 61},
    };
    for (const Case& c : cases) {
        const TextureSource* drawnPicture = drawn(c.name);
        ASSERT_NE(drawnPicture, nullptr) << c.name;
        const TextureSource& t = *drawnPicture;
        EXPECT_GT(alphaAt(t, c.tipX, c.tipY), 0.5f) << c.name << " tip";
        EXPECT_GT(alphaAt(t, c.baseX, c.baseY), 0.9f) << c.name << " base";
        EXPECT_LT(alphaAt(t, c.cornerX, c.cornerY), 0.05f) << c.name << " beside the tip";
        EXPECT_GT(alphaAt(t, c.baseCornerX, c.baseCornerY), 0.5f) << c.name << " base corner";
        // Half the square, as a triangle on a side should.
        float sum = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                sum += alphaAt(t, x, y);
        EXPECT_NEAR(sum / (64.0f * 64.0f), 0.47f, 0.03f) << c.name;
    }
}

}  // namespace
}  // namespace dig::test
