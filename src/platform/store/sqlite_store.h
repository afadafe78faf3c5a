// The saved profile on disk: one SQLite file in the data directory, and a copy of it in memory
// that every read comes from, so a read sees every earlier write at once. The writes of a
// frame are committed together by a writer thread after the frame ends, and they are on disk
// when the next frame ends: a kill loses at most the writes of the frame it lands in and of
// the frame before. A file that is damaged or is not this game's profile is moved aside
// (never deleted) and a new profile starts; a profile is open in one copy of the game at a
// time; whatever the player must know about their progress is a notice (PlayerNotice).
#pragma once

#include <memory>
#include <string>

#include "platform/store/settings_store.h"

namespace dig {

class SqliteStore : public StoreBackend {
  public:
    // Opens (or creates) the store file; never fails: a bad file is moved aside, a file that
    // cannot be used leaves this run's progress in memory.
    static std::unique_ptr<SqliteStore> open(const std::string& filePath);
    ~SqliteStore() override;  // saves what is still waiting; says what could not be saved

    std::optional<int> readInt(const std::string& key) override;
    std::optional<std::string> readText(const std::string& key) override;
    void writeInt(const std::string& key, int value) override;
    void writeText(const std::string& key, const std::string& value) override;
    void endFrame() override;
    void saveNow() override;

    // Another copy of the game held the file: this run's progress stays in memory.
    bool heldByAnotherCopy() const;

    const std::string& path() const { return path_; }
    struct Impl;

  private:
    SqliteStore();
    static std::unique_ptr<SqliteStore> openFile(const std::string& filePath, double waitSeconds,
                                                 bool quietWhenHeld);
    friend std::unique_ptr<StoreBackend> openProfileStore(double, std::string&);
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// The profile of the data directory: DataDir::path() + "/settings.sqlite".
std::unique_ptr<StoreBackend> openProfileStore();
// The same for a run of the game, which must not share its profile: while another copy of the
// game holds it, waits up to WAIT_SECONDS for it to close, then gives up and returns nothing,
// with REFUSAL saying why.
std::unique_ptr<StoreBackend> openProfileStore(double waitSeconds, std::string& refusal);

}  // namespace dig
