// The profile's writer. The writes of a frame go to it together at the frame's end and are
// committed in one transaction while the next frame runs, so no frame waits for the disk:
//
//   - a commit writes its transaction into the write-ahead log (into the system's hands: a
//     kill of the game cannot lose it any more) without waiting for the disk; the end of the
//     next frame waits until that is done (normally long done);
//   - a second thread then syncs the log to the disk (a power cut cannot lose it either), and
//     merges the log into the profile now and then; several commits share one sync.
//
// Changes the file refuses (locked by another program, full) are held and tried again: with
// the next frame's changes, every second, and when the game saves at once (focus loss, quit);
// the player is told once when saving starts to fail, and at the end what could not be saved.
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
    static constexpr int kMergePages = 1000;  // log pages that start a merge into the profile

    // Takes over DB (open, write-ahead log, the settings table checked); PATH names the
    // profile in messages and is where the log is, FOLDER is where the notice log goes.
    StoreWriter(sqlite3* db, std::string path, std::string folder);
    ~StoreWriter();  // tries what is left once more, syncs, closes; says what is lost
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // The frame boundary: waits until the last frame's changes are committed (normally long
    // done; not while the file refuses), then hands over this frame's.
    void endFrame(StoreChanges&& frame);
    // Hands over FRAME, tries everything held as well, and waits until that is committed and
    // synced; true when nothing is left unsaved.
    bool saveNow(StoreChanges&& frame);

  private:
    void run();      // the writer thread: commits
    void runSync();  // the sync thread: syncs and merges the log
    bool commit(const StoreChanges& c, std::string& why);
    static int onLogGrown(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_;
    sqlite3_stmt* putInt_ = nullptr;
    sqlite3_stmt* putText_ = nullptr;
    const std::string path_, folder_;

    std::mutex m_;
    std::condition_variable wake_;      // to the writer: work, stop
    std::condition_variable syncWake_;  // to the sync thread: a commit to sync, a merge, stop
    std::condition_variable done_;      // to the frame: an attempt ended, a sync ended
    StoreChanges queued_;               // handed over, not yet taken
    StoreChanges held_;                 // refused by the file, to be tried again
    std::string refusal_;               // why the last attempt failed ("" after a commit)
    uint64_t handed_ = 0;               // hand-overs so far
    uint64_t tried_ = 0;                // hand-overs that an attempt has covered
    uint64_t committed_ = 0;            // commits so far
    uint64_t synced_ = 0;               // commits the last sync covered
    bool mergeWanted_ = false;
    bool retryNow_ = false;
    bool stop_ = false;
    bool syncStop_ = false;
    std::thread thread_, syncThread_;
};

}  // namespace dig
