// A fresh folder with a profile path for each store test, and what is on disk read through a
// connection of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dig::test {

// A folder of its own, made on construction and removed with everything in it at the end.
class StoreFolder {
  public:
    StoreFolder();
    ~StoreFolder();
    static std::string slurp(const std::filesystem::path& p);

    // The files set aside as damaged ("settings.sqlite.corrupt-..."), logs and journals apart.
    std::vector<std::filesystem::path> asides() const;
    // A real profile with enough rows to span many pages, closed again.
    void makeProfile();
    static std::vector<std::string> lines();  // every log line since SetUp
    // The lines of the notice log in the profile's folder, without their time stamps.
    std::vector<std::string> noticeLog() const;
    // What the file holds for KEY, read by a connection of the test's own.
    std::optional<int> onDisk(const std::string& key) const;

    std::filesystem::path dir_;
    std::string file_;
};

class StoreFileTest : public ::testing::Test, public StoreFolder {};

}  // namespace dig::test
