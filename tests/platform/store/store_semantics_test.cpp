// The five operations of the settings store, the same on the in-memory store the unit tests
// use and on the SQLite profile the game keeps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/store/settings_store.h"
#include "platform/store/sqlite_store.h"

namespace dig::test {
namespace {

std::string freshDir(const std::string& what) {
    static std::mt19937_64 r(std::random_device{}());
    auto dir = std::filesystem::temp_directory_path() /
               ("digsite-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(r()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct MemoryMaker {
    std::unique_ptr<StoreBackend> make() { return std::make_unique<MemoryStore>(); }
};
struct SqliteMaker {
    std::string dir = freshDir("store");
    ~SqliteMaker() { std::filesystem::remove_all(dir); }
    std::unique_ptr<StoreBackend> make() { return SqliteStore::open(dir + "/settings.sqlite"); }
};

template <class Maker>
class StoreSemanticsTest : public ::testing::Test {
  protected:
    void SetUp() override { SettingsStore::install(maker_.make()); }
    void TearDown() override { SettingsStore::install(std::make_unique<MemoryStore>()); }
    Maker maker_;
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(StoreSemanticsTest, Stores);

TYPED_TEST(StoreSemanticsTest, MissingKeysReadAsZeroEmptyOrTheFallback) {
    EXPECT_EQ(SettingsStore::getInt("CashPref"), 0);
    EXPECT_EQ(SettingsStore::getInt("CashPref", 200), 200);
    EXPECT_EQ(SettingsStore::getInt("", -1), -1);
    EXPECT_EQ(SettingsStore::getText("GameId"), "");
    SettingsStore::setInt("CashPref", 0);
    EXPECT_EQ(SettingsStore::getInt("CashPref", 200), 0);  // written 0 is not missing
}

TYPED_TEST(StoreSemanticsTest, ReadsSeeEarlierWritesAtOnce) {
    struct Write {
        std::string key;
        int value;
    };
    for (Write w : {Write{"CashPref", 200}, Write{"CashPref", 300}, Write{"locks", 1},
                    Write{"CashPref", -100}, Write{"Diamonds", 2147483647},
                    Write{"Coins", -2147483647 - 1}}) {
        SettingsStore::setInt(w.key, w.value);
        EXPECT_EQ(SettingsStore::getInt(w.key), w.value) << w.key;
        EXPECT_EQ(SettingsStore::getInt(w.key, 5), w.value) << w.key;
    }
    // A read-modify-write, as the shops do it.
    SettingsStore::setInt("CashPref", SettingsStore::getInt("CashPref") + 100);
    EXPECT_EQ(SettingsStore::getInt("CashPref"), 0);
    EXPECT_EQ(SettingsStore::getInt("locks"), 1);
}

TYPED_TEST(StoreSemanticsTest, KeysAreCaseSensitiveAndTakenAsTheyAre) {
    SettingsStore::setInt("Coins", 5);
    SettingsStore::setInt("coins", 6);
    SettingsStore::setInt("Coins ", 7);
    const std::string odd = "x'); DROP TABLE settings; --";
    SettingsStore::setInt(odd, 8);
    SettingsStore::setInt("Tank2Buy\xc3\xa9", 9);
    EXPECT_EQ(SettingsStore::getInt("Coins"), 5);
    EXPECT_EQ(SettingsStore::getInt("coins"), 6);
    EXPECT_EQ(SettingsStore::getInt("COINS"), 0);
    EXPECT_EQ(SettingsStore::getInt("Coins "), 7);
    EXPECT_EQ(SettingsStore::getInt(odd), 8);
    EXPECT_EQ(SettingsStore::getInt("Tank2Buy\xc3\xa9"), 9);
    EXPECT_EQ(SettingsStore::getInt("Coins"), 5);  // the table is still there
}

TYPED_TEST(StoreSemanticsTest, TextKeysKeepTheirText) {
    for (std::string text :
         {std::string("com.digsite.game"), std::string(""), std::string("a b  c"),
          std::string("line\nbreak"), std::string("quote ' and \""), std::string("zero\0byte", 9),
          std::string(5000, 'x')}) {
        SettingsStore::setText("GameId", text);
        EXPECT_EQ(SettingsStore::getText("GameId"), text);
    }
    // Texts and whole numbers under one key do not disturb each other.
    SettingsStore::setText("Mixed", "abc");
    EXPECT_EQ(SettingsStore::getInt("Mixed"), 0);
    SettingsStore::setInt("Mixed", 4);
    EXPECT_EQ(SettingsStore::getText("Mixed"), "abc");
    EXPECT_EQ(SettingsStore::getInt("Mixed"), 4);
    EXPECT_EQ(SettingsStore::getText("Other"), "");
}

// The profile is the same after closing and opening it again.
TEST(SqliteStoreTest, WritesOutliveTheStore) {
    std::string dir = freshDir("reopen");
    std::string file = dir + "/settings.sqlite";
    {
        auto s = SqliteStore::open(file);
        s->writeInt("locks", 3);
        s->writeText("GameId", "quarry");
        s->writeInt("locks", 4);
    }
    auto s = SqliteStore::open(file);
    EXPECT_EQ(s->readInt("locks"), 4);
    EXPECT_EQ(s->readText("GameId"), "quarry");
    EXPECT_EQ(s->readInt("GameId"), std::nullopt);
    EXPECT_EQ(s->readInt("never"), std::nullopt);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dig::test
