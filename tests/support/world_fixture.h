// Shared test fixture: a fresh world and process state, an in-memory profile, and helpers to
// step frames and use a folder of test content instead of the game's.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Reads packaged files from a folder of tests/fixtures instead of the game's content.
    void useFixtureContent(const std::string& folder);
    // Log lines captured since SetUp (every level), and the error lines alone.
    static std::vector<std::string> logLines();
    static std::vector<std::string> errorLines();
    static bool logged(const std::string& exactLine);
    std::string contentDir_;
};

}  // namespace dig::test
