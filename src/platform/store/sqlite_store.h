// The saved profile on disk: one SQLite file in the data directory. Every write is its own
// committed transaction, so a crash or a kill never loses a write that returned. A file that
// cannot be opened or is corrupt is moved aside (never deleted), reported in one log line that
// names both files, and a new profile starts.
#pragma once

#include <memory>
#include <string>

#include "platform/store/settings_store.h"

namespace dig {

class SqliteStore : public StoreBackend {
  public:
    // Opens (or creates) the store file; never fails: a bad file is moved aside.
    static std::unique_ptr<SqliteStore> open(const std::string& filePath);
    ~SqliteStore() override;

    std::optional<int> readInt(const std::string& key) override;
    std::optional<std::string> readText(const std::string& key) override;
    void writeInt(const std::string& key, int value) override;
    void writeText(const std::string& key, const std::string& value) override;

    const std::string& path() const { return path_; }
    struct Impl;

  private:
    SqliteStore() = default;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// The profile of the data directory: DataDir::path() + "/settings.sqlite".
std::unique_ptr<StoreBackend> openProfileStore();

}  // namespace dig
