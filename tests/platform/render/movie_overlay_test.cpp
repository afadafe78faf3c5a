// A playing movie in the overlay: it covers the screen in its background colour over every
// canvas, its small drawn picture turns by its spin, its caption is drawn, and a packaged
// picture fills the screen above the caption keeping its shape.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/movie_player.h"
#include "platform/engine/world.h"
#include "platform/render/overlay_sources.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class MovieOverlay : public WorldTest {};

TEST_F(MovieOverlay, TheMovieCoversTheScreenTurnsItsPictureAndShowsItsCaption) {
    writeContent("movies/spin.json",
                 R"({"seconds": 3, "caption": "Loading",
                     "frames": [{"picture": "gen:ring", "seconds": 3, "spin": 180}]})");
    UiDrawList list;
    gatherOverlay(list, 800, 480);
    EXPECT_TRUE(list.empty()) << "nothing without a movie";

    ASSERT_TRUE(MoviePlayer::playFullScreen("spin.mp4", Color{0.1f, 0.2f, 0.3f, 1}));
    MoviePlayer::advance(0.5f);  // 90 degrees
    gatherOverlay(list, 800, 480);
    ASSERT_GE(list.vertices.size(), 8u);
    // First the screen in the background colour.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const UiVertex& v = list.vertices[static_cast<size_t>(i)];
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        EXPECT_EQ(v.color, (Color{0.1f, 0.2f, 0.3f, 1}));
    }
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 800);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 480);
    // Then the ring, a quarter turn on: its first corner (the picture's bottom-left) is where
    // the top-left was, so its texture's (0, 0) sits up and to the left of the middle.
    const UiVertex& c0 = list.vertices[4];
    EXPECT_EQ(c0.u, 0);
    EXPECT_LT(c0.x, 400 - 40);
    EXPECT_GT(c0.y, 240);
    EXPECT_NEAR(c0.x, 400 - 48, 0.5f);
    // And the caption: more quads, in the band at the bottom.
    EXPECT_GT(list.vertices.size(), 8u + 4 * 6);
    EXPECT_LT(list.vertices.back().y, 60);
}

TEST_F(MovieOverlay, APackagedPictureFillsTheScreenAboveTheCaptionKeepingItsShape) {
    ASSERT_TRUE(MoviePlayer::playFullScreen("loading.mp4"));
    MoviePlayer::advance(0.1f);
    UiDrawList list;
    gatherOverlay(list, 1280, 720);
    ASSERT_GE(list.vertices.size(), 8u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t i = 4; i < 8; ++i) {
        minX = std::min(minX, list.vertices[i].x), maxX = std::max(maxX, list.vertices[i].x);
        minY = std::min(minY, list.vertices[i].y), maxY = std::max(maxY, list.vertices[i].y);
    }
    const float band = 56 * 1.5f;
    EXPECT_NEAR(maxY - minY, 720 - band, 0.5f) << "as tall as the screen above the caption";
    EXPECT_NEAR((maxX - minX) / (maxY - minY), 16.0f / 9, 0.01f) << "the picture's own shape";
    EXPECT_NEAR(minX + maxX, 1280, 0.5f) << "in the middle";
}

}  // namespace
}  // namespace dig::test
