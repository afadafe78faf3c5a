#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"

namespace dig {
namespace fs = std::filesystem;

struct SqliteStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* readStmt = nullptr;
    sqlite3_stmt* writeIntStmt = nullptr;
    sqlite3_stmt* writeTextStmt = nullptr;
    // Writes the file refused (disk full, locked by another program): reads of this run still
    // see them, and each later write tries them again first.
    std::map<std::string, int> unsavedInts;
    std::map<std::string, std::string> unsavedTexts;

    ~Impl() {
        sqlite3_finalize(readStmt);
        sqlite3_finalize(writeIntStmt);
        sqlite3_finalize(writeTextStmt);
        if (db) sqlite3_close(db);
    }
};

namespace {

// A failure that says the file itself is bad (and not that it is busy, locked or not allowed).
bool damagedFile(sqlite3* db) {
    int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_CANTOPEN;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Opens the file and checks it; empty on any failure (with the reason, and whether the file
// itself is damaged).
std::unique_ptr<SqliteStore::Impl> tryOpen(const std::string& path, std::string& why,
                                           bool& damaged) {
    damaged = false;
    auto impl = std::make_unique<SqliteStore::Impl>();
    if (sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        why = impl->db ? sqlite3_errmsg(impl->db) : "cannot open";
        damaged = damagedFile(impl->db);
        return nullptr;
    }
    // Another program's commit holds the file for milliseconds; do not stall a frame for long.
    sqlite3_busy_timeout(impl->db, 500);
    // Write-ahead log with FULL synchronous: a write that returned is on disk (one sync per
    // write instead of the rollback journal's several; about 2 ms against 13 ms here).
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings ("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  int_value INTEGER,"
        "  text_value TEXT);";
    char* err = nullptr;
    if (sqlite3_exec(impl->db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : "cannot set up the settings table";
        sqlite3_free(err);
        damaged = damagedFile(impl->db);
        return nullptr;
    }
    sqlite3_stmt* check = nullptr;
    bool ran =
        sqlite3_prepare_v2(impl->db, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW;
    bool ok =
        ran && std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) {
        why = ran ? "the file fails its integrity check" : sqlite3_errmsg(impl->db);
        damaged = ran || damagedFile(impl->db);
        return nullptr;
    }
    if (sqlite3_prepare_v2(impl->db, "SELECT int_value, text_value FROM settings WHERE key = ?1;",
                           -1, &impl->readStmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(impl->db,
                           "INSERT INTO settings(key, int_value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value;",
                           -1, &impl->writeIntStmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(impl->db,
                           "INSERT INTO settings(key, text_value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET text_value = excluded.text_value;",
                           -1, &impl->writeTextStmt, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(impl->db);
        return nullptr;
    }
    return impl;
}

std::string asideName(const std::string& path) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string candidate = path + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; fs::exists(candidate); ++n)
        candidate = path + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& filePath) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = filePath;
    std::string why;
    bool damaged = false;
    store->impl_ = tryOpen(filePath, why, damaged);
    if (!store->impl_) {
        std::error_code ec;
        bool there = fs::exists(filePath, ec);
        // A folder in its place can never become a profile either.
        if (there && fs::is_directory(filePath, ec)) damaged = true;
        if (there && !damaged) {
            // Busy, locked or not allowed: the profile is fine; leave it for the next run.
            Log::error("saved progress " + filePath + " cannot be opened (" + why +
                       "); it is left as it is and this run's progress will not be kept");
        } else if (there) {
            std::string aside = asideName(filePath);
            fs::rename(filePath, aside, ec);
            if (!ec) {
                for (const char* extra : {"-journal", "-wal", "-shm"}) {
                    std::error_code ignored;
                    if (fs::exists(filePath + extra, ignored))
                        fs::rename(filePath + extra, aside + extra, ignored);
                }
                Log::error("saved progress " + filePath + " could not be read (" + why +
                           "); moved it to " + aside + " and started a new profile");
                store->impl_ = tryOpen(filePath, why, damaged);
                if (!store->impl_)
                    Log::error("saved progress " + filePath + " cannot be created (" + why +
                               "); progress will not be kept");
            } else {
                // Never delete it: play on without it.
                Log::error("saved progress " + filePath + " could not be read (" + why +
                           ") nor moved aside (" + ec.message() + "); progress will not be kept");
            }
        } else {
            Log::error("saved progress " + filePath + " cannot be created (" + why +
                       "); progress will not be kept");
        }
        if (!store->impl_) {
            // Keep playing on a profile in memory.
            std::string ignored;
            bool alsoIgnored;
            store->impl_ = tryOpen(":memory:", ignored, alsoIgnored);
        }
    }
    return store;
}

SqliteStore::~SqliteStore() = default;

namespace {

bool stepWrite(sqlite3* db, sqlite3_stmt* s, const std::string& key) {
    bool ok = sqlite3_step(s) == SQLITE_DONE;
    if (!ok) Log::error("saving " + key + " failed: " + std::string(sqlite3_errmsg(db)));
    sqlite3_reset(s);
    return ok;
}

bool putInt(SqliteStore::Impl& m, const std::string& key, int value) {
    sqlite3_stmt* s = m.writeIntStmt;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, value);
    return stepWrite(m.db, s, key);
}

bool putText(SqliteStore::Impl& m, const std::string& key, const std::string& value) {
    sqlite3_stmt* s = m.writeTextStmt;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return stepWrite(m.db, s, key);
}

// Tries the refused writes again; false at the first that still fails (the file is still
// refusing, so the new write is kept with them rather than stall the frame once more).
bool retryUnsaved(SqliteStore::Impl& m) {
    for (auto it = m.unsavedInts.begin(); it != m.unsavedInts.end(); it = m.unsavedInts.erase(it))
        if (!putInt(m, it->first, it->second)) return false;
    for (auto it = m.unsavedTexts.begin(); it != m.unsavedTexts.end();
         it = m.unsavedTexts.erase(it))
        if (!putText(m, it->first, it->second)) return false;
    return true;
}

}  // namespace

std::optional<int> SqliteStore::readInt(const std::string& key) {
    if (auto it = impl_->unsavedInts.find(key); it != impl_->unsavedInts.end()) return it->second;
    sqlite3_stmt* s = impl_->readStmt;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<int> out;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
        out = sqlite3_column_int(s, 0);
    sqlite3_reset(s);
    return out;
}

std::optional<std::string> SqliteStore::readText(const std::string& key) {
    if (auto it = impl_->unsavedTexts.find(key); it != impl_->unsavedTexts.end()) return it->second;
    sqlite3_stmt* s = impl_->readStmt;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> out;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 1) != SQLITE_NULL)
        out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                          static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    sqlite3_reset(s);
    return out;
}

void SqliteStore::writeInt(const std::string& key, int value) {
    impl_->unsavedInts.erase(key);
    if (!retryUnsaved(*impl_) || !putInt(*impl_, key, value)) impl_->unsavedInts[key] = value;
}

void SqliteStore::writeText(const std::string& key, const std::string& value) {
    impl_->unsavedTexts.erase(key);
    if (!retryUnsaved(*impl_) || !putText(*impl_, key, value)) impl_->unsavedTexts[key] = value;
}

std::unique_ptr<StoreBackend> openProfileStore() {
    DataDir::ensure();
    return SqliteStore::open(DataDir::path() + "/settings.sqlite");
}

}  // namespace dig
