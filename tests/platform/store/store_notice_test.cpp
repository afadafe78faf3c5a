// What the store had to do to a profile is not only a terminal line: the player sees it on
// the first screen, and it is kept in the notice log of the data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/player_notice.h"
#include "platform/engine/world.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/gui.h"
#include "store_fixture.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {
namespace fs = std::filesystem;

class StoreNoticeTest : public WorldTest {
  protected:
    StoreFolder files_;
    static std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const GuiDrawItem& i : GUI::drawList())
            if (i.kind == GuiDrawItem::Kind::Label) out.push_back(i.text);
        return out;
    }
};

TEST_F(StoreNoticeTest, MovedAsideIsShownOnTheFirstSceneAndLogged) {
    std::ofstream(files_.file_) << "CashPref=700\n";  // not a database
    auto store = SqliteStore::open(files_.file_);
    ASSERT_EQ(errorLines().size(), 1u);
    const std::string line = errorLines()[0];
    EXPECT_NE(line.find("moved it to"), std::string::npos) << line;

    writeContent("scenes/title.json", R"({"objects": [{"name": "Ground"}]})");
    ASSERT_TRUE(World::get().loadNow("title"));
    frames(1);
    EXPECT_EQ(labels(), std::vector<std::string>{line});
    frames(60 * 5);  // still there a few seconds later, on whatever the player looks at
    EXPECT_EQ(labels(), std::vector<std::string>{line});
    frames(60 * 2);
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(files_.noticeLog(), std::vector<std::string>{line});
}

}  // namespace
}  // namespace dig::test
