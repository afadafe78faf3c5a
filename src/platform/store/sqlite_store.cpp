#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"
#include "platform/engine/player_notice.h"
#include "platform/store/internal/profile_lock.h"
#include "platform/store/internal/store_writer.h"
#include "platform/store/internal/wal_check.h"

namespace dig {
namespace fs = std::filesystem;

struct SqliteStore::Impl {
    std::string folder;  // where the notice log goes
    std::unordered_map<std::string, int> ints;
    std::unordered_map<std::string, std::string> texts;
    StoreChanges frame;  // this frame's writes, for the writer at the frame's end
    bool heldElsewhere = false;
    ProfileLock lock;
    std::unique_ptr<StoreWriter> writer;  // declared last: it closes before the lock goes

    void notice(const std::string& text) const { PlayerNotice::post(text, folder); }
};

namespace {

// Stamped in the file's header: a file with another stamp belongs to another program.
constexpr int kApplicationId = 0x44696753;  // "DigS"

// A failure that says the file itself is bad (and not that it is busy, locked or not allowed).
bool damagedFile(sqlite3* db) {
    int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_CANTOPEN;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

struct Opened {
    sqlite3* db = nullptr;
    bool readOnly = false;
    std::string readOnlyWhy;
};

struct Failure {
    std::string why;
    bool damaged = false;
    int code = SQLITE_OK;  // SQLite's primary result code
};

// Runs Q and collects its rows as texts; false on failure.
bool rows(sqlite3* db, const char* q, std::vector<std::vector<std::string>>& out) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, q, -1, &s, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const unsigned char* t = sqlite3_column_text(s, i);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

// Whether the file holds this game's profile and nothing else (WHY says what else it holds);
// FRESH: it holds nothing yet.
bool isOurProfile(sqlite3* db, bool& fresh, std::string& why, bool& failed) {
    failed = false;
    std::vector<std::vector<std::string>> entries, columns, id;
    if (!rows(db, "SELECT type, name FROM sqlite_schema ORDER BY name;", entries) ||
        !rows(db, "PRAGMA application_id;", id) || id.empty()) {
        failed = true;
        return false;
    }
    fresh = entries.empty();
    if (id[0][0] != "0" && id[0][0] != std::to_string(kApplicationId)) {
        why = "it is not a profile of this game: it belongs to another program (application id " +
              id[0][0] + ")";
        return false;
    }
    if (fresh) return true;
    for (const auto& e : entries)
        if (!(e[0] == "table" && e[1] == "settings") &&
            !(e[0] == "index" && e[1] == "sqlite_autoindex_settings_1")) {
            why = "it is not a profile of this game: it holds the " + e[0] + " " + e[1];
            return false;
        }
    // Name, type, not null, primary key, as the table is made below.
    const std::vector<std::vector<std::string>> want = {{"key", "TEXT", "1", "1"},
                                                        {"int_value", "INTEGER", "0", "0"},
                                                        {"text_value", "TEXT", "0", "0"}};
    if (!rows(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('settings');",
              columns)) {
        failed = true;
        return false;
    }
    if (columns != want) {
        why = "it is not a profile of this game: its settings table has other columns";
        return false;
    }
    return true;
}

// Opens the file and checks it; no database on any failure (with the reason, and whether the
// file itself is damaged or is not this game's).
Opened tryOpen(const std::string& path, Failure& fail) {
    fail = {};
    sqlite3* db = nullptr;
    auto failWith = [&](std::string why, bool damaged) {
        fail.why = std::move(why);
        fail.damaged = damaged;
        fail.code = db ? sqlite3_errcode(db) & 0xff : SQLITE_CANTOPEN;
        sqlite3_close(db);
        return Opened{};
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return failWith(db ? sqlite3_errmsg(db) : "cannot open", damagedFile(db));
    // Another program's commit holds the file for milliseconds; the writer thread waits out
    // that long, the frame does not.
    sqlite3_busy_timeout(db, 500);
    // Nothing is written before the file is known to be ours: another program's file is moved
    // aside as it was.
    bool fresh = false, failed = false;
    std::string foreign;
    if (!isOurProfile(db, fresh, foreign, failed)) {
        if (failed) return failWith(sqlite3_errmsg(db), damagedFile(db));
        return failWith(foreign, true);
    }
    sqlite3_stmt* check = nullptr;
    bool ran = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
               sqlite3_step(check) == SQLITE_ROW;
    bool ok =
        ran && std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok)
        return failWith(ran ? "the file fails its integrity check" : sqlite3_errmsg(db),
                        ran || damagedFile(db));

    // Write-ahead log with FULL synchronous: a commit that returned is on disk (one sync per
    // commit instead of the rollback journal's several).
    char* err = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                     &err) != SQLITE_OK) {
        std::string why = err ? err : "cannot set up the file";
        sqlite3_free(err);
        return failWith(why, damagedFile(db));
    }
    // Can it be written? A file the system does not let us write opens read-only; in a folder
    // that cannot be written the first write transaction is refused.
    Opened o;
    if (sqlite3_db_readonly(db, "main") == 1) {
        o.readOnlyWhy = "the file is read-only";
    } else if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        int code = sqlite3_errcode(db) & 0xff;
        // Busy or locked is another program for a moment: the writer tries again later.
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
            o.readOnlyWhy = sqlite3_errmsg(db);
        else if (fresh)
            return failWith(sqlite3_errmsg(db), false);  // not even the table can be made
    } else {
        // A new profile gets its table, and every profile the stamp (earlier builds did not
        // stamp theirs). This also starts the run's write-ahead log here, synced, so that no
        // commit of the run waits for the log's header to be synced.
        std::string setup;
        if (fresh)
            setup =
                "CREATE TABLE settings ("
                "  key TEXT PRIMARY KEY NOT NULL,"
                "  int_value INTEGER,"
                "  text_value TEXT);";
        setup += "PRAGMA application_id=" + std::to_string(kApplicationId) + ";";
        bool done = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!done) {
            std::string why = sqlite3_errmsg(db);
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            if (fresh) return failWith(why, false);
        }
    }
    if (fresh && !o.readOnlyWhy.empty()) return failWith(o.readOnlyWhy, false);
    o.db = db;
    o.readOnly = !o.readOnlyWhy.empty();
    return o;
}

void load(sqlite3* db, SqliteStore::Impl& m) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM settings;", -1, &s,
                           nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        if (sqlite3_column_type(s, 1) != SQLITE_NULL) m.ints[key] = sqlite3_column_int(s, 1);
        if (sqlite3_column_type(s, 2) != SQLITE_NULL)
            m.texts[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                                       static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    }
    sqlite3_finalize(s);
}

// A profile in a folder that cannot be written cannot even be read the usual way (its log
// cannot be made); read as it was last checkpointed, it still shows the player's progress.
sqlite3* openUnchanging(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    bool fresh = false, failed = false;
    std::string why;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK ||
        !isOurProfile(db, fresh, why, failed) || fresh) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::string asideName(const std::string& path) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string candidate = path + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; fs::exists(candidate) || fs::exists(candidate + "-wal"); ++n)
        candidate = path + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    return candidate;
}

// A write-ahead log that SQLite would cut short is copied aside with its profile before SQLite
// opens them; false when that cannot be done (then neither is touched).
bool keepDamagedLog(const std::string& path, const SqliteStore::Impl& m) {
    std::error_code ec;
    const std::string wal = path + "-wal";
    if (!fs::is_regular_file(path, ec) || !fs::is_regular_file(wal, ec)) return true;
    WalCheck c = checkWriteAheadLog(wal);
    if (!c.damaged) return true;
    const std::string aside = asideName(path);
    fs::copy_file(path, aside, ec);
    if (!ec) fs::copy_file(wal, aside + "-wal", ec);
    if (ec) {
        m.notice("the write-ahead log of saved progress " + path + " is damaged (" + c.why +
                 ") and cannot be kept aside (" + ec.message() +
                 "); it is left as it is and this run's progress will not be kept");
        return false;
    }
    m.notice("the write-ahead log of saved progress " + path + " is damaged (" + c.why +
             "); kept it with the profile as " + aside + " and " + aside +
             "-wal; the writes after the damage are lost");
    return true;
}

}  // namespace

SqliteStore::SqliteStore() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& filePath) {
    return openFile(filePath, 0, false);
}

std::unique_ptr<SqliteStore> SqliteStore::openFile(const std::string& filePath, double waitSeconds,
                                                   bool quietWhenHeld) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = filePath;
    Impl& m = *store->impl_;
    m.folder = fs::path(filePath).parent_path().string();

    // One copy of the game at a time: a second one would fail its writes half-way.
    if (m.lock.take(filePath, waitSeconds) == ProfileLock::Result::HeldElsewhere) {
        m.heldElsewhere = true;
        if (!quietWhenHeld)
            m.notice("saved progress " + filePath +
                     " is in use by another copy of the game; this run's progress will not be "
                     "kept");
        return store;
    }
    if (!keepDamagedLog(filePath, m)) return store;

    Failure fail;
    Opened o = tryOpen(filePath, fail);
    if (!o.db) {
        std::error_code ec;
        bool there = fs::exists(filePath, ec);
        // A folder in its place can never become a profile either.
        if (there && fs::is_directory(filePath, ec)) fail.damaged = true;
        if (there && !fail.damaged && fail.code == SQLITE_READONLY &&
            (o.db = openUnchanging(filePath))) {
            o.readOnly = true;
            o.readOnlyWhy = fail.why;
        } else if (there && !fail.damaged) {
            // Busy, locked or not allowed: the profile is fine; leave it for the next run.
            m.notice("saved progress " + filePath + " cannot be opened (" + fail.why +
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
                m.notice("saved progress " + filePath + " could not be read (" + fail.why +
                         "); moved it to " + aside + " and started a new profile");
                o = tryOpen(filePath, fail);
                if (!o.db)
                    m.notice("saved progress " + filePath + " cannot be created (" + fail.why +
                             "); progress will not be kept");
            } else {
                // Never delete it: play on without it.
                m.notice("saved progress " + filePath + " could not be read (" + fail.why +
                         ") nor moved aside (" + ec.message() + "); progress will not be kept");
            }
        } else {
            m.notice("saved progress " + filePath + " cannot be created (" + fail.why +
                     "); progress will not be kept");
        }
        if (!o.db) return store;  // play on with the progress in memory
    }
    load(o.db, m);
    if (o.readOnly) {
        m.notice("saved progress " + filePath + " cannot be written (" + o.readOnlyWhy +
                 "); this run's progress will not be kept");
        sqlite3_close(o.db);
        return store;
    }
    m.writer = std::make_unique<StoreWriter>(o.db, filePath, m.folder);
    return store;
}

SqliteStore::~SqliteStore() {
    if (impl_->writer) impl_->writer->endFrame(std::move(impl_->frame));
    impl_->writer.reset();  // the last attempt, and a notice for what it could not save
}

std::optional<int> SqliteStore::readInt(const std::string& key) {
    auto it = impl_->ints.find(key);
    if (it == impl_->ints.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> SqliteStore::readText(const std::string& key) {
    auto it = impl_->texts.find(key);
    if (it == impl_->texts.end()) return std::nullopt;
    return it->second;
}

void SqliteStore::writeInt(const std::string& key, int value) {
    impl_->ints[key] = value;
    if (impl_->writer) impl_->frame.ints[key] = value;
}

void SqliteStore::writeText(const std::string& key, const std::string& value) {
    impl_->texts[key] = value;
    if (impl_->writer) impl_->frame.texts[key] = value;
}

void SqliteStore::endFrame() {
    if (impl_->writer) impl_->writer->endFrame(std::move(impl_->frame));
    impl_->frame = {};
}

void SqliteStore::saveNow() {
    if (impl_->writer) impl_->writer->saveNow(std::move(impl_->frame));
    impl_->frame = {};
}

bool SqliteStore::heldByAnotherCopy() const {
    return impl_->heldElsewhere;
}

std::unique_ptr<StoreBackend> openProfileStore() {
    DataDir::ensure();
    return SqliteStore::open(DataDir::path() + "/settings.sqlite");
}

std::unique_ptr<StoreBackend> openProfileStore(double waitSeconds, std::string& refusal) {
    DataDir::ensure();
    auto store = SqliteStore::openFile(DataDir::path() + "/settings.sqlite", waitSeconds, true);
    if (!store->heldByAnotherCopy()) return store;
    refusal = "another copy of the game is using the saved progress in " + DataDir::path() +
              "; close it first";
    PlayerNotice::post(refusal, DataDir::path());
    return nullptr;
}

}  // namespace dig
