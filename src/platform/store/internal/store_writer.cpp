#include "platform/store/internal/store_writer.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/engine/log.h"
#include "platform/engine/player_notice.h"

namespace dig {

void StoreChanges::takeNewer(StoreChanges&& newer) {
    for (auto& [key, value] : newer.ints)
        ints[key] = value;
    for (auto& [key, value] : newer.texts)
        texts[key] = std::move(value);
    newer = {};
}

namespace {
// Background work: woken by a frame's hand-over, it does not take the core from the frame
// that woke it (which matters on a single core), yet runs as soon as the frame sleeps.
void runInBackground() {
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
}
}  // namespace

StoreWriter::StoreWriter(sqlite3* db, std::string path, std::string folder)
    : db_(db), path_(std::move(path)), folder_(std::move(folder)) {
    // Commits only write the log; the sync thread syncs it and merges it into the profile.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_wal_hook(db_, &StoreWriter::onLogGrown, this);
    // The settings table was checked at open, so these compile.
    sqlite3_prepare_v2(db_,
                       "INSERT INTO settings(key, int_value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value;",
                       -1, &putInt_, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO settings(key, text_value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET text_value = excluded.text_value;",
                       -1, &putText_, nullptr);
    thread_ = std::thread(&StoreWriter::run, this);
    syncThread_ = std::thread(&StoreWriter::runSync, this);
}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
        ++handed_;
    }
    wake_.notify_one();
    thread_.join();
    {
        std::lock_guard lock(m_);
        syncStop_ = true;
    }
    syncWake_.notify_one();
    syncThread_.join();
    if (!held_.empty())
        PlayerNotice::post(std::to_string(held_.size()) + " change" +
                               (held_.size() == 1 ? "" : "s") + " to saved progress " + path_ +
                               " could not be saved (" + refusal_ + ") and will not be kept",
                           folder_);
    sqlite3_finalize(putInt_);
    sqlite3_finalize(putText_);
    sqlite3_close(db_);  // the last connection merges the log into the profile and removes it
}

void StoreWriter::endFrame(StoreChanges&& frame) {
    std::unique_lock lock(m_);
    // The one-frame bound: the last frame's changes are committed before this frame ends.
    // While the file refuses them they are held instead, and frames do not wait for it.
    done_.wait(lock, [&] { return tried_ == handed_ || !refusal_.empty(); });
    if (frame.empty()) return;
    queued_.takeNewer(std::move(frame));
    ++handed_;
    wake_.notify_one();
}

bool StoreWriter::saveNow(StoreChanges&& frame) {
    std::unique_lock lock(m_);
    queued_.takeNewer(std::move(frame));
    const uint64_t mine = ++handed_;
    retryNow_ = true;
    wake_.notify_one();
    done_.wait(lock, [&] { return tried_ >= mine; });
    const uint64_t commits = committed_;
    syncWake_.notify_one();
    done_.wait(lock, [&] { return synced_ >= commits; });
    return held_.empty();
}

void StoreWriter::run() {
    runInBackground();
    std::unique_lock lock(m_);
    for (;;) {
        auto work = [&] { return stop_ || retryNow_ || !queued_.empty(); };
        if (held_.empty())
            wake_.wait(lock, work);
        else  // the timer: held changes are tried again every so often, work or not
            wake_.wait_for(lock, std::chrono::duration<double>(kRetrySeconds), work);
        retryNow_ = false;
        const uint64_t covers = handed_;
        const bool closing = stop_;  // this attempt is the one at quit
        StoreChanges batch = std::move(held_);
        held_ = {};
        batch.takeNewer(std::move(queued_));
        std::string why;
        bool saved = true;
        if (!batch.empty()) {
            lock.unlock();
            saved = commit(batch, why);
            lock.lock();
        }
        bool firstRefusal = false;
        if (saved) {
            if (!refusal_.empty()) Log::debug("saved progress " + path_ + " is saved again");
            refusal_.clear();
            if (!batch.empty()) ++committed_;
        } else {
            firstRefusal = refusal_.empty();
            refusal_ = why.empty() ? "refused" : why;
            // What came in meanwhile is newer and stays queued; it wins over these next time.
            held_ = std::move(batch);
        }
        tried_ = covers;
        const bool last = closing && queued_.empty();
        lock.unlock();
        done_.notify_all();
        syncWake_.notify_one();
        if (firstRefusal)
            PlayerNotice::post("progress cannot be saved to " + path_ + " just now (" + why +
                                   "); the game keeps it and tries again",
                               folder_);
        if (last) return;
        lock.lock();
    }
}

bool StoreWriter::commit(const StoreChanges& c, std::string& why) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    auto step = [&](sqlite3_stmt* s) {
        bool ok = sqlite3_step(s) == SQLITE_DONE;
        if (!ok) why = sqlite3_errmsg(db_);
        sqlite3_reset(s);
        return ok;
    };
    bool ok = true;
    for (auto it = c.ints.begin(); ok && it != c.ints.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_bind_text(putInt_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(putInt_, 2, it->second);
        ok = step(putInt_);
    }
    for (auto it = c.texts.begin(); ok && it != c.texts.end(); ++it) {
        const std::string &key = it->first, &value = it->second;
        sqlite3_bind_text(putText_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(putText_, 2, value.c_str(), static_cast<int>(value.size()),
                          SQLITE_STATIC);
        ok = step(putText_);
    }
    if (ok && sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        ok = false;
    }
    if (!ok) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    return ok;
}

// After each commit, on the writer thread: a long log is merged by the sync thread, on a
// connection of its own, so that the commits do not wait for the merge's syncs.
int StoreWriter::onLogGrown(void* self, sqlite3*, const char*, int pages) {
    auto* w = static_cast<StoreWriter*>(self);
    if (pages >= kMergePages) {
        std::lock_guard lock(w->m_);
        w->mergeWanted_ = true;
    }
    return SQLITE_OK;
}

void StoreWriter::runSync() {
    runInBackground();
    int log = -1;
    bool folderSynced = false, failSaid = false;
    sqlite3* merger = nullptr;
    std::unique_lock lock(m_);
    for (;;) {
        syncWake_.wait(lock, [&] { return syncStop_ || synced_ < committed_ || mergeWanted_; });
        const uint64_t upTo = committed_;
        const bool merge = mergeWanted_;
        mergeWanted_ = false;
        const bool last = syncStop_;
        lock.unlock();
        if (upTo > synced_) {
            if (log < 0) log = ::open((path_ + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
            if (log < 0 || ::fdatasync(log) != 0) {
                // Without its own sync the log is still synced by the merge and at close.
                if (log >= 0 && !failSaid)
                    Log::error("saved progress " + path_ + ": syncing its log failed");
                failSaid = failSaid || log >= 0;
            } else if (!folderSynced) {
                // The log's name in its folder, once: it was made when the profile opened.
                int dir = ::open(std::filesystem::path(path_).parent_path().c_str(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (dir >= 0) {
                    folderSynced = ::fsync(dir) == 0;
                    ::close(dir);
                }
            }
        }
        if (merge) {
            if (!merger && sqlite3_open_v2(path_.c_str(), &merger, SQLITE_OPEN_READWRITE,
                                           nullptr) != SQLITE_OK) {
                sqlite3_close(merger);
                merger = nullptr;
            }
            if (merger) {
                sqlite3_busy_timeout(merger, 500);
                sqlite3_wal_checkpoint_v2(merger, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                          nullptr);
            }
        }
        lock.lock();
        synced_ = std::max(synced_, upTo);
        done_.notify_all();
        if (last && synced_ >= committed_) break;
    }
    lock.unlock();
    if (merger) sqlite3_close(merger);
    if (log >= 0) ::close(log);
}

}  // namespace dig
