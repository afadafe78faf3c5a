// A profile that cannot be read is moved aside (never deleted) with one clear line naming both
// files, and a new profile starts; a data directory that cannot be written does not stop play.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"
#include "platform/store/sqlite_store.h"
#include "store_fixture.h"

namespace dig::test {
namespace {
namespace fs = std::filesystem;

using StoreRecoveryTest = StoreFileTest;

TEST_F(StoreRecoveryTest, DamagedProfileIsMovedAsideAndANewOneStarts) {
    struct Damage {
        const char* what;
        std::function<void(const std::string&)> apply;
        const char* why;
    };
    const Damage damages[] = {
        {"garbage bytes",
         [](const std::string& f) {
             std::ofstream out(f, std::ios::binary | std::ios::trunc);
             std::mt19937 r(7);
             for (int i = 0; i < 8192; ++i)
                 out.put(static_cast<char>(r()));
         },
         "file is not a database"},
        {"truncated in the middle",
         [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); },
         "database disk image is malformed"},
        {"only the header left", [](const std::string& f) { fs::resize_file(f, 100); },
         "database disk image is malformed"},
        {"a page in the middle overwritten",
         [](const std::string& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(fs::file_size(f) / 2));
             for (int i = 0; i < 4096; ++i)
                 io.put(static_cast<char>(i * 31));
         },
         "the file fails its integrity check"},
        {"text instead of a database",
         [](const std::string& f) { std::ofstream(f, std::ios::trunc) << "CashPref=700\n"; },
         "file is not a database"},
    };
    for (const Damage& d : damages) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::clear();
        makeProfile();
        d.apply(file_);
        const std::string damaged = slurp(file_);
        ASSERT_TRUE(lines().empty()) << d.what;

        auto s = SqliteStore::open(file_);
        auto moved = asides();
        ASSERT_EQ(moved.size(), 1u) << d.what;
        EXPECT_EQ(slurp(moved[0]), damaged) << d.what;  // kept byte for byte
        EXPECT_EQ(lines(),
                  std::vector<std::string>{"saved progress " + file_ + " could not be read (" +
                                           d.why + "); moved it to " + moved[0].string() +
                                           " and started a new profile"})
            << d.what;
        // A new, working profile in the old place.
        EXPECT_EQ(s->readInt("CashPref"), std::nullopt) << d.what;
        s->writeInt("CashPref", 200);
        s.reset();
        EXPECT_EQ(SqliteStore::open(file_)->readInt("CashPref"), 200) << d.what;
        EXPECT_EQ(lines().size(), 1u) << d.what;
    }
}

TEST_F(StoreRecoveryTest, SecondDamageKeepsTheFirstAside) {
    for (int i = 0; i < 2; ++i) {
        std::ofstream(file_, std::ios::trunc) << "not a database " << i;
        SqliteStore::open(file_);
    }
    EXPECT_EQ(asides().size(), 2u);
}

TEST_F(StoreRecoveryTest, UnwritableDataDirectoryKeepsPlayingInMemory) {
    // A plain file where the folder should be: nothing can be made below it (even for root).
    std::ofstream(dir_ / "blocker") << "x";
    const std::string dataDir = (dir_ / "blocker" / "digsite").string();
    const std::string old = DataDir::path();
    DataDir::set(dataDir);
    auto s = openProfileStore();
    DataDir::set(old);
    ASSERT_NE(s, nullptr);
    s->writeInt("CashPref", 300);
    s->writeText("GameId", "quarry");
    EXPECT_EQ(s->readInt("CashPref"), 300);
    EXPECT_EQ(s->readText("GameId"), "quarry");
    auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].rfind("data directory " + dataDir + " cannot be made: ", 0), 0u) << l[0];
    EXPECT_EQ(l[1].rfind("saved progress " + dataDir + "/settings.sqlite cannot be created (", 0),
              0u)
        << l[1];
    EXPECT_NE(l[1].find("); progress will not be kept"), std::string::npos) << l[1];
    EXPECT_EQ(l[1].find("moved it"), std::string::npos) << l[1];  // nothing was there to move
    EXPECT_TRUE(asides().empty());
}

TEST_F(StoreRecoveryTest, ProfileThatIsAFolderIsMovedAside) {
    fs::create_directories(file_);
    std::ofstream(fs::path(file_) / "inside") << "kept";
    auto s = SqliteStore::open(file_);
    s->writeInt("locks", 2);
    EXPECT_EQ(s->readInt("locks"), 2);
    auto moved = asides();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(slurp(moved[0] / "inside"), "kept");
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find("moved it to " + moved[0].string()), std::string::npos) << lines()[0];
}

// A profile that is only held by another program (a second copy of the game, a backup tool)
// is not damaged: it stays where it is, untouched, and this run plays on in memory.
TEST_F(StoreRecoveryTest, ProfileHeldByAnotherProgramIsLeftAlone) {
    SqliteStore::open(file_)->writeInt("CashPref", 700);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Log::clear();
    auto s = SqliteStore::open(file_);
    EXPECT_TRUE(asides().empty());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0],
              "saved progress " + file_ +
                  " cannot be opened (database is locked); it is left as it is and this "
                  "run's progress will not be kept");
    s->writeInt("CashPref", 5);  // the run goes on in memory
    EXPECT_EQ(s->readInt("CashPref"), 5);
    s.reset();
    sqlite3_close(other);
    EXPECT_EQ(SqliteStore::open(file_)->readInt("CashPref"), 700);
}

// A file that is a sound SQLite database but not this game's profile (another program's, or
// a settings table of another shape) can never be used: it is moved aside like a damaged one,
// and a new profile starts in its place.
TEST_F(StoreRecoveryTest, ForeignFileIsMovedAsideAndANewProfileStarts) {
    struct Foreign {
        const char* what;
        const char* sql;
        std::string why;
    };
    const std::string notOurs = "it is not a profile of this game: ";
    const Foreign cases[] = {
        {"a settings table of another shape",
         "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
         "INSERT INTO settings VALUES ('CashPref', 900);",
         notOurs + "its settings table has other columns"},
        {"another program's file",
         "CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT);"
         "INSERT INTO events (name) VALUES ('opened');",
         notOurs + "it holds the table events"},
        {"our table beside another program's",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,"
         " text_value TEXT);"
         "CREATE TABLE notes (body TEXT);",
         notOurs + "it holds the table notes"},
        {"our table with a trigger added",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,"
         " text_value TEXT);"
         "CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END;",
         notOurs + "it holds the trigger wipe"},
        {"another program's stamp",
         "PRAGMA application_id = 1234;"
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,"
         " text_value TEXT);",
         notOurs + "it belongs to another program (application id 1234)"},
    };
    for (const Foreign& c : cases) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::clear();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
        sqlite3_close(db);
        const std::string before = slurp(file_);

        auto s = SqliteStore::open(file_);
        auto moved = asides();
        ASSERT_EQ(moved.size(), 1u) << c.what;
        EXPECT_TRUE(slurp(moved[0]) == before) << c.what << ": changed before it was moved";
        EXPECT_EQ(lines(),
                  std::vector<std::string>{"saved progress " + file_ + " could not be read (" +
                                           c.why + "); moved it to " + moved[0].string() +
                                           " and started a new profile"})
            << c.what;
        EXPECT_EQ(s->readInt("CashPref"), std::nullopt) << c.what;
        s->writeInt("CashPref", 200);
        s.reset();
        EXPECT_EQ(SqliteStore::open(file_)->readInt("CashPref"), 200) << c.what;
        EXPECT_EQ(onDisk("CashPref"), 200) << c.what;
        EXPECT_EQ(lines().size(), 1u) << c.what;
    }
}

// A profile of an earlier build (our table, no stamp) is this game's and stays as it is.
TEST_F(StoreRecoveryTest, UnstampedProfileOfOurShapeIsKept) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
                           " int_value INTEGER, text_value TEXT);"
                           "INSERT INTO settings VALUES ('CashPref', 900, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(SqliteStore::open(file_)->readInt("CashPref"), 900);
    EXPECT_TRUE(asides().empty());
    EXPECT_TRUE(lines().empty()) << lines()[0];
}

// Runs BODY in a child process that cannot write what root could (the suite may run as root,
// whom file modes do not stop); the child's log lines come back through a pipe. The profile's
// folder gets MODE for the child's sake.
std::vector<std::string> linesOfUnprivilegedChild(const fs::path& dir,
                                                  const std::function<void()>& body) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        Log::clear();
        body();
        std::string out;
        for (auto& l : Log::lines())
            out += l.text + "\n";
        if (::write(fds[1], out.data(), out.size()) < 0) ::_exit(4);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string got;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        got.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " in " << dir;
    std::vector<std::string> lines;
    size_t at = 0, nl;
    while ((nl = got.find('\n', at)) != std::string::npos) {
        lines.push_back(got.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

// A profile the game may read but not write is said once, when it opens, and the progress in
// it is still there to play with; the writes of the run stay in memory without a line each.
TEST_F(StoreRecoveryTest, ReadOnlyProfileIsSaidOnceAtOpen) {
    struct Case {
        const char* what;
        fs::perms folder, file;
        std::string why;
    };
    using p = fs::perms;
    const Case cases[] = {
        {"the file read-only", p::all, p::owner_read | p::group_read | p::others_read,
         "the file is read-only"},
        {"the folder read-only",
         p::owner_read | p::owner_exec | p::group_read | p::group_exec | p::others_read |
             p::others_exec,
         p::all, "attempt to write a readonly database"},
    };
    for (const Case& c : cases) {
        fs::permissions(dir_, p::all);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        makeProfile();
        fs::permissions(file_, c.file);
        fs::permissions(dir_, c.folder);
        const std::string file = file_;
        std::vector<std::string> got = linesOfUnprivilegedChild(dir_, [&] {
            auto s = SqliteStore::open(file);
            bool seen =
                s->readInt("CashPref") == 700 && s->readText("key1").value_or("").size() == 4000;
            for (int i = 0; i < 5; ++i) {
                s->writeInt("CashPref", 800 + i);
                s->endFrame();
            }
            s->saveNow();
            seen = seen && s->readInt("CashPref") == 804;
            s.reset();
            if (!seen) Log::error("the profile's progress was not there to read");
        });
        EXPECT_EQ(got, std::vector<std::string>{"saved progress " + file_ + " cannot be written (" +
                                                c.why + "); this run's progress will not be kept"})
            << c.what;
        fs::permissions(dir_, p::all);
        fs::permissions(file_, p::owner_read | p::owner_write);
        EXPECT_EQ(onDisk("CashPref"), 700) << c.what;
        EXPECT_TRUE(asides().empty()) << c.what;
    }
}

}  // namespace
}  // namespace dig::test

namespace dig::test {
namespace {

// The frames of a write-ahead log: where each starts and whether it ends a commit.
struct WalFrame {
    size_t offset;
    bool commit;
};
std::vector<WalFrame> walFrames(const std::string& wal) {
    std::string b = StoreFolder::slurp(wal);
    auto be32 = [&](size_t at) {
        return (uint32_t{static_cast<uint8_t>(b[at])} << 24) |
               (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
               (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) | static_cast<uint8_t>(b[at + 3]);
    };
    std::vector<WalFrame> out;
    if (b.size() < 32) return out;
    const size_t frame = 24 + be32(8);
    for (size_t at = 32; at + frame <= b.size(); at += frame)
        out.push_back({at, be32(at + 4) != 0});
    return out;
}

// A run of the game that saves A, B and C one commit each and is then killed: its
// write-ahead log is left behind unmerged, as a kill leaves it.
void killedAfterThreeCommits(const std::string& file) {
    pid_t pid = ::fork();
    if (pid == 0) {
        auto s = SqliteStore::open(file);
        for (const char* key : {"A", "B", "C"}) {
            s->writeInt(key, 1);
            s->writeText(std::string(key) + ".text", std::string(3000, key[0]));
            s->saveNow();
        }
        ::_exit(0);  // no close: the log stays as it is
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A damaged write-ahead log would lose the commits after the damage without a word (SQLite
// stops replaying at the first bad frame and then removes the log): it is copied aside with
// its profile first, and the player is told.
TEST_F(StoreFileTest, DamagedWriteAheadLogIsKeptAsideWithItsProfile) {
    killedAfterThreeCommits(file_);
    const std::string wal = file_ + "-wal";
    auto frames = walFrames(wal);
    std::vector<size_t> commits;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].commit) commits.push_back(i);
    ASSERT_GE(commits.size(), 4u);  // the new profile's own, then A, B and C
    // Damage the last frame of B's commit: B and C are what SQLite would drop.
    const size_t bad = commits[commits.size() - 2];
    {
        std::fstream io(wal, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(static_cast<std::streamoff>(frames[bad].offset + 24 + 200));
        io.put('\x5a');
    }
    const std::string mainBefore = slurp(file_), walBefore = slurp(wal);

    auto s = SqliteStore::open(file_);
    auto moved = asides();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(slurp(moved[0]) == mainBefore);
    EXPECT_TRUE(slurp(moved[0].string() + "-wal") == walBefore);
    const std::string line = "the write-ahead log of saved progress " + file_ +
                             " is damaged (frame " + std::to_string(bad + 1) + " of " +
                             std::to_string(frames.size()) +
                             " fails its checksum, and 1 committed transaction follows it); kept "
                             "it with the profile as " +
                             moved[0].string() + " and " + moved[0].string() +
                             "-wal; the writes after the damage are lost";
    EXPECT_EQ(lines(), std::vector<std::string>{line});
    EXPECT_EQ(noticeLog(), std::vector<std::string>{line});
    // What came before the damage is still the profile; the profile goes on.
    EXPECT_EQ(s->readInt("A"), 1);
    EXPECT_EQ(s->readInt("C"), std::nullopt);
    s->writeInt("C", 2);
    s.reset();
    EXPECT_EQ(onDisk("C"), 2);
}

// What a kill leaves is not damage: a log as it was, or with its last frame cut short or
// followed by stray bytes (the unfinished commit that never returned). No line, nothing set
// aside.
TEST_F(StoreFileTest, LogOfAKillIsNotTakenForDamage) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> apply;
        bool lastCommitKept;
    };
    const Case cases[] = {
        {"as it was", [](const std::string&) {}, true},
        {"last frame cut short",
         [](const std::string& wal) { fs::resize_file(wal, fs::file_size(wal) - 1000); }, false},
        {"stray bytes after it",
         [](const std::string& wal) {
             std::ofstream(wal, std::ios::app | std::ios::binary) << std::string(6000, '\x11');
         },
         true},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::clear();
        killedAfterThreeCommits(file_);
        c.apply(file_ + "-wal");
        auto s = SqliteStore::open(file_);
        EXPECT_TRUE(lines().empty()) << c.what << ": " << lines()[0];
        EXPECT_TRUE(asides().empty()) << c.what;
        EXPECT_EQ(s->readInt("B"), 1) << c.what;
        EXPECT_EQ(s->readInt("C"), c.lastCommitKept ? std::optional<int>(1) : std::nullopt)
            << c.what;
    }
}

}  // namespace
}  // namespace dig::test
