// Shared test fixture: a fresh world and process state, an in-memory profile, and helpers to
// step frames and use a folder of test content instead of the game's.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"

namespace dig::test {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs N frames of the given real length (default 1/60 s).
    void frames(int n, float dt = 1.0f / 60.0f);
    // Writes a content file (relative name) into this test's own content folder.
    void writeContent(const std::string& name, const std::string& text);
    std::string contentDir_;
};

}  // namespace dig::test
