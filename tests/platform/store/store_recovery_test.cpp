// A profile that cannot be read is moved aside (never deleted) with one clear line naming both
// files, and a new profile starts; a data directory that cannot be written does not stop play.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"
#include "platform/store/sqlite_store.h"

namespace dig::test {
namespace {
namespace fs = std::filesystem;

class StoreRecoveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::mt19937_64 r(std::random_device{}());
        dir_ = fs::temp_directory_path() /
               ("digsite-recover-" + std::to_string(::getpid()) + "-" + std::to_string(r()));
        fs::create_directories(dir_);
        file_ = (dir_ / "settings.sqlite").string();
        Log::clear();
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<fs::path> asides() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind("settings.sqlite.corrupt-", 0) == 0 &&
                e.path().string().find("-journal") == std::string::npos)
                out.push_back(e.path());
        return out;
    }
    // A real profile with enough rows to span many pages.
    void makeProfile() {
        auto s = SqliteStore::open(file_);
        for (int i = 0; i < 40; ++i)
            s->writeText("key" + std::to_string(i), std::string(4000, 'a' + i % 26));
        s->writeInt("CashPref", 700);
    }
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (auto& l : Log::lines())
            out.push_back(l.text);
        return out;
    }
    fs::path dir_;
    std::string file_;
};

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

}  // namespace
}  // namespace dig::test

#include <sqlite3.h>

namespace dig::test {
namespace {

// Another program holds the profile locked: the write is refused, yet the game reads back
// what it wrote, and the write reaches the file once the lock is gone.
TEST_F(StoreRecoveryTest, RefusedWriteIsStillReadAndSavedLater) {
    auto store = SqliteStore::open(file_);
    store->writeInt("CashPref", 100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::clear();
    store->writeInt("CashPref", 200);  // waits out the busy time, then gives up
    store->writeText("GameId", "quarry");
    EXPECT_EQ(store->readInt("CashPref"), 200);
    EXPECT_EQ(store->readText("GameId"), "quarry");
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines()[0], "saving CashPref failed: database is locked");
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->writeInt("locks", 1);  // the next write saves the refused ones first
    store.reset();
    auto again = SqliteStore::open(file_);
    EXPECT_EQ(again->readInt("CashPref"), 200);
    EXPECT_EQ(again->readText("GameId"), "quarry");
    EXPECT_EQ(again->readInt("locks"), 1);
}

}  // namespace
}  // namespace dig::test

namespace dig::test {
namespace {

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

}  // namespace
}  // namespace dig::test
