#include "platform/store/internal/store_writer.h"

#include <sqlite3.h>

#include <chrono>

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

StoreWriter::StoreWriter(sqlite3* db, std::string path, std::string folder)
    : db_(db), path_(std::move(path)), folder_(std::move(folder)) {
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
}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
        ++handed_;
    }
    wake_.notify_one();
    thread_.join();
    if (!held_.empty())
        PlayerNotice::post(std::to_string(held_.size()) + " change" +
                               (held_.size() == 1 ? "" : "s") + " to saved progress " + path_ +
                               " could not be saved (" + refusal_ + ") and will not be kept",
                           folder_);
    sqlite3_finalize(putInt_);
    sqlite3_finalize(putText_);
    sqlite3_close(db_);
}

void StoreWriter::endFrame(StoreChanges&& frame) {
    std::unique_lock lock(m_);
    // The one-frame bound: the last frame's changes are on disk before this frame ends. While
    // the file refuses them they are held instead, and frames do not wait for it.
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
    return held_.empty();
}

void StoreWriter::run() {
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

}  // namespace dig
