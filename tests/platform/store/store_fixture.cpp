/*
 * Gives each store test a private temporary folder and reads back what a store left there.
 * Construction makes the folder and clears the log and notices, which are static and so shared by
 * all tests in the process. The readers go to the files or the log directly, not through the store
 * being tested.
 */
#include "store_fixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/player_notice.h"
#include "platform/store/sqlite_store.h"

namespace dig::test {
namespace fs = std::filesystem;

StoreFolder::StoreFolder() {
    static std::mt19937_64 r(std::random_device{}());
    // The process id and a random number keep parallel test runs out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("digsite-store-" + std::to_string(::getpid()) + "-" + std::to_string(r()));
    fs::create_directories(dir_);
    file_ = (dir_ / "settings.sqlite").string();
    Log::clear();
    PlayerNotice::clear();
}

StoreFolder::~StoreFolder() {
    std::error_code ec;
    // A test may have made the folder read-only, which would stop the removal; errors go to ec
    // because a destructor must not throw.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
    PlayerNotice::clear();
}

std::string StoreFolder::slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> StoreFolder::asides() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("settings.sqlite.corrupt-", 0) != 0) continue;
        bool extra = false;
        // A log moved along with its profile, such as one ending in -wal, belongs to the same
        // aside and must not count as a second one.
        for (const char* tail : {"-journal", "-wal", "-shm"})
            extra = extra ||
                    (name.size() > std::strlen(tail) &&
                     name.compare(name.size() - std::strlen(tail), std::string::npos, tail) == 0);
        if (!extra) out.push_back(e.path());
    }
    return out;
}

void StoreFolder::makeProfile() {
    auto s = SqliteStore::open(file_);
    for (int i = 0; i < 40; ++i)
        s->writeText("key" + std::to_string(i), std::string(4000, 'a' + i % 26));
    s->writeInt("CashPref", 700);
}

std::vector<std::string> StoreFolder::lines() {
    std::vector<std::string> out;
    for (auto& l : Log::lines())
        out.push_back(l.text);
    return out;
}

std::vector<std::string> StoreFolder::noticeLog() const {
    std::vector<std::string> out;
    std::istringstream in(slurp(dir_ / PlayerNotice::kLogName));
    // The stamp takes 19 characters and two spaces follow, so the text starts at 21; a shorter
    // line is kept whole.
    std::string line;
    // "2026-01-02 10:11:12  text"
    while (std::getline(in, line))
        out.push_back(line.size() > 21 ? line.substr(21) : line);
    return out;
}

std::optional<int> StoreFolder::onDisk(const std::string& key) const {
    sqlite3* db = nullptr;
    std::optional<int> out;
    // Read-only mode never creates a missing file. A failed open, a missing row and a NULL value
    // all give nullopt.
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM settings WHERE key = ?1;", -1, &s,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
                out = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
    }
    // Needed after a failed open too, since SQLite usually hands back a handle even then.
    sqlite3_close(db);
    return out;
}

}  // namespace dig::test
