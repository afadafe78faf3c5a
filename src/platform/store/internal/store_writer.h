// The profile's writer thread. The writes of a frame go to it together at the frame's end and
// are committed in one transaction while the next frame runs, so no frame waits for the disk;
// at the end of the next frame they are on disk (that frame waits only if the commit is still
// running then). Changes the file refuses (locked by another program, full) are held and tried
// again: with the next frame's changes, every second, and when the game saves at once (focus
// loss, quit); the player is told once when saving starts to fail, and at the end what could
// not be saved.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace dig {

// Writes by key; a later write of a key replaces an earlier one.
struct StoreChanges {
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
    bool empty() const { return ints.empty() && texts.empty(); }
    size_t size() const { return ints.size() + texts.size(); }
    void takeNewer(StoreChanges&& newer);  // NEWER's values win
};

class StoreWriter {
  public:
    static constexpr double kRetrySeconds = 1.0;

    // Takes over DB (open, write-ahead log, FULL sync, the settings table checked); PATH names
    // the profile in messages, FOLDER is where the notice log goes.
    StoreWriter(sqlite3* db, std::string path, std::string folder);
    ~StoreWriter();  // hands over what is left, tries it once more, closes; says what is lost
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // The frame boundary: waits until the last frame's changes are committed (normally long
    // done; not while the file refuses), then hands over this frame's.
    void endFrame(StoreChanges&& frame);
    // Hands over FRAME, tries everything held as well, and waits for that attempt; true when
    // nothing is left unsaved.
    bool saveNow(StoreChanges&& frame);

  private:
    void run();
    bool commit(const StoreChanges& c, std::string& why);
    void finish();

    sqlite3* db_;
    sqlite3_stmt* putInt_ = nullptr;
    sqlite3_stmt* putText_ = nullptr;
    const std::string path_, folder_;

    std::mutex m_;
    std::condition_variable wake_;  // to the writer: work, stop
    std::condition_variable done_;  // to the frame: an attempt ended
    StoreChanges queued_;           // handed over, not yet taken
    StoreChanges held_;             // refused by the file, to be tried again
    std::string refusal_;           // why the last attempt failed ("" after a commit)
    uint64_t handed_ = 0;           // hand-overs so far
    uint64_t tried_ = 0;            // hand-overs that an attempt has covered
    bool retryNow_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace dig
