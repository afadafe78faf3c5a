// Writes the file refuses (another program holds it locked, the disk is full) are kept, tried
// again at quit, on a timer and when the game saves at once (the window losing focus), and the
// player is told when saving starts to fail and when something could not be saved at all. A
// second copy of the game on the same profile is turned away before it writes anything.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"
#include "platform/store/sqlite_store.h"
#include "store_fixture.h"

namespace dig::test {
namespace {
namespace fs = std::filesystem;

// One way for the file to refuse writes, started and lifted by the test.
class Refusal {
  public:
    virtual ~Refusal() = default;
    virtual void start(const std::string& file) = 0;
    virtual void lift() = 0;
};

// Another program holds the write lock (a backup tool, the sqlite3 shell).
class HeldLocked : public Refusal {
  public:
    void start(const std::string& file) override {
        ASSERT_EQ(sqlite3_open(file.c_str(), &other_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void lift() override {
        if (!other_) return;
        sqlite3_exec(other_, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        other_ = nullptr;
    }
    ~HeldLocked() override { lift(); }

  private:
    sqlite3* other_ = nullptr;
};

// The disk is full: no file of this process may grow.
class DiskFull : public Refusal {
  public:
    void start(const std::string& file) override {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit full = old_;
        std::error_code ec;
        full.rlim_cur = std::max(fs::file_size(file, ec), fs::file_size(file + "-wal", ec));
        setrlimit(RLIMIT_FSIZE, &full);
        on_ = true;
    }
    void lift() override {
        if (on_) setrlimit(RLIMIT_FSIZE, &old_);
        on_ = false;
    }
    ~DiskFull() override { lift(); }

  private:
    rlimit old_{};
    bool on_ = false;
};

struct RefusalKind {
    const char* name;
    std::function<std::unique_ptr<Refusal>()> make;
};
const RefusalKind kRefusals[] = {
    {"locked", [] { return std::make_unique<HeldLocked>(); }},
    {"full", [] { return std::make_unique<DiskFull>(); }},
};

class StoreRefusalTest : public StoreFileTest, public ::testing::WithParamInterface<RefusalKind> {
  protected:
    void SetUp() override {
        store_ = SqliteStore::open(file_);
        store_->writeInt("CashPref", 100);
        store_->saveNow();
        refusal_ = GetParam().make();
        refusal_->start(file_);
        Log::clear();
    }
    void TearDown() override {
        refusal_->lift();
        store_.reset();
    }
    // A write the file refuses: the frame after it hands it over, the one after that finds it
    // refused (and does not wait for the file any longer).
    void refusedWrite() {
        store_->writeInt("CashPref", 200);
        store_->writeText("GameId", "quarry");
        for (int i = 0; i < 3; ++i)
            store_->endFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(700));  // past the busy wait
        store_->endFrame();
        ASSERT_EQ(store_->readInt("CashPref"), 200);  // the run reads what it wrote
        ASSERT_EQ(store_->readText("GameId"), "quarry");
        ASSERT_EQ(onDisk("CashPref"), 100) << "the file did not refuse";
    }
    std::unique_ptr<SqliteStore> store_;
    std::unique_ptr<Refusal> refusal_;
};

TEST_P(StoreRefusalTest, RefusedWriteIsSavedAtQuit) {
    refusedWrite();
    refusal_->lift();
    store_.reset();  // quitting
    EXPECT_EQ(onDisk("CashPref"), 200);
    EXPECT_EQ(SqliteStore::open(file_)->readText("GameId"), "quarry");
}

TEST_P(StoreRefusalTest, RefusedWriteIsSavedOnATimerWithoutAnotherWrite) {
    refusedWrite();
    refusal_->lift();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (onDisk("CashPref") != 200 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(onDisk("CashPref"), 200);
}

TEST_P(StoreRefusalTest, SavingAtOnceTriesTheRefusedWritesAgain) {
    refusedWrite();
    refusal_->lift();
    store_->saveNow();  // the window lost focus
    EXPECT_EQ(onDisk("CashPref"), 200);
}

// Told once when saving starts to fail (not for every write), and at quit what is lost.
TEST_P(StoreRefusalTest, PlayerIsToldWhenProgressCannotBeSaved) {
    refusedWrite();
    for (int i = 0; i < 5; ++i) {
        store_->writeInt("locks", i);
        store_->endFrame();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // a timer's retry
    auto l = lines();
    ASSERT_EQ(l.size(), 1u) << l[1];
    const std::string prefix = "progress cannot be saved to " + file_ + " just now (";
    EXPECT_EQ(l[0].rfind(prefix, 0), 0u) << l[0];
    EXPECT_NE(l[0].find("); the game keeps it and tries again"), std::string::npos) << l[0];
    store_.reset();  // quitting while the file still refuses
    l = lines();
    ASSERT_EQ(l.size(), 2u);
    const std::string lost = "3 changes to saved progress " + file_ + " could not be saved (";
    EXPECT_EQ(l[1].rfind(lost, 0), 0u) << l[1];
    EXPECT_NE(l[1].find(") and will not be kept"), std::string::npos) << l[1];
    refusal_->lift();
    EXPECT_EQ(noticeLog(), l);
    EXPECT_EQ(onDisk("CashPref"), 100);
}

INSTANTIATE_TEST_SUITE_P(Refusals, StoreRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A second copy of the game on the same profile writes nothing to it: it says so and plays
// on in memory (a run of the game itself is turned away: see openProfileStore).
TEST_F(StoreFileTest, SecondCopyOnTheSameProfileWritesNothing) {
    auto first = SqliteStore::open(file_);
    first->writeInt("CashPref", 100);
    first->saveNow();
    Log::clear();
    auto second = SqliteStore::open(file_);
    EXPECT_EQ(lines(), std::vector<std::string>{"saved progress " + file_ +
                                                " is in use by another copy of the game; this "
                                                "run's progress will not be kept"});
    second->writeInt("CashPref", 5);
    second->writeInt("locks", 3);
    second->saveNow();
    second.reset();
    EXPECT_EQ(onDisk("CashPref"), 100);
    EXPECT_EQ(onDisk("locks"), std::nullopt);
    first->writeInt("locks", 1);  // the first copy is not disturbed
    first.reset();
    EXPECT_EQ(onDisk("locks"), 1);
    EXPECT_EQ(lines().size(), 1u);
    // Once the first copy has closed, the profile opens again.
    auto again = SqliteStore::open(file_);
    EXPECT_EQ(again->readInt("locks"), 1);
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(StoreFileTest, RunOfTheGameIsTurnedAwayWhileAnotherHoldsTheProfile) {
    const std::string old = DataDir::path();
    DataDir::set(dir_.string());
    auto first = openProfileStore();
    std::string refusal;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(openProfileStore(0.3, refusal), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(refusal, "another copy of the game is using the saved progress in " + dir_.string() +
                           "; close it first");
    EXPECT_EQ(noticeLog(), std::vector<std::string>{refusal});
    first.reset();
    refusal.clear();
    EXPECT_NE(openProfileStore(0.3, refusal), nullptr);  // free again
    EXPECT_EQ(refusal, "");
    DataDir::set(old);
}

}  // namespace
}  // namespace dig::test
