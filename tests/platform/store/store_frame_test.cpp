// The writes of a frame are read back at once and are on disk when the next frame ends, as the
// frame loop hands them to the profile's writer; the kill drill (tools/kill_drill.cpp) shows
// that no kill loses more.
#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_store.h"
#include "store_fixture.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Pays out once, in its first update, as a level's end does.
class Payout : public Component {
  public:
    bool paid = false;
    void update() override {
        if (paid) return;
        paid = true;
        SettingsStore::setInt("CashPref", SettingsStore::getInt("CashPref") + 100);
        SettingsStore::setInt("locks", SettingsStore::getInt("locks") + 1);
        SettingsStore::setText("GameId", "quarry");
    }
};

class StoreFrameTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        SettingsStore::install(SqliteStore::open(files_.file_));
    }
    void TearDown() override {
        SettingsStore::install(std::make_unique<MemoryStore>());
        WorldTest::TearDown();
    }
    StoreFolder files_;
};

TEST_F(StoreFrameTest, FramesWritesAreOnDiskWhenTheNextFrameEnds) {
    auto* pay = createObject("Level")->addComponent<Payout>();
    frames(1);  // the payout's frame: read back at once, handed over at its end
    ASSERT_TRUE(pay->paid);
    EXPECT_EQ(SettingsStore::getInt("CashPref"), 100);
    EXPECT_EQ(SettingsStore::getText("GameId"), "quarry");
    frames(1);
    EXPECT_EQ(files_.onDisk("CashPref"), 100);
    EXPECT_EQ(files_.onDisk("locks"), 1);
    // A write between frames (a scenario's "store set") belongs to the frame that comes next.
    SettingsStore::setInt("CashPref", 900);
    EXPECT_EQ(SettingsStore::getInt("CashPref"), 900);
    frames(2);
    EXPECT_EQ(files_.onDisk("CashPref"), 900);
}

TEST_F(StoreFrameTest, SavingAtOnceDoesNotWaitForTheFrame) {
    SettingsStore::setInt("MissionOpen", 2);
    SettingsStore::saveNow();  // the window lost focus
    EXPECT_EQ(files_.onDisk("MissionOpen"), 2);
}

}  // namespace
}  // namespace dig::test
