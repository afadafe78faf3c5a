// Push messages: the start-up check on the worker thread, what a failed check leaves, a
// component gone before its check completes, the token kept out of the log, and the events
// and links of received and opened messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/data_dir.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/push_inbox.h"
#include "platform/ui/link_opener.h"
#include "services/MessagingInitial.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

class Messaging : public WorldTest {
  protected:
    // Returns while the check may still be running on the worker, so a test calls waitForChecks
    // before it looks at subscribers or delivers anything. The pointer is good only until the
    // component's object is destroyed.
    MessagingInitial* make() {
        GameObject* o = createObject("Messaging");
        auto* m = o->addComponent<MessagingInitial>();
        World::get().frame(0.02f);  // start: the check begins
        return m;
    }
    static AnalyticsSdk& sdk() { return AnalyticsSdk::instance(); }
};

TEST_F(Messaging, AnAvailableServiceSubscribesBothHandlers) {
    make();
    sdk().waitForChecks();
    EXPECT_EQ(sdk().subscriberCount(), 2u);
    EXPECT_TRUE(logged("Messaging: the analytics service is ready"));
}

TEST_F(Messaging, AFailedCheckLeavesMessagesUnhandled) {
    // Set before make(), because the check begins in the frame that make() runs.
    sdk().setDependencyStatus("UnavailableMissing");
    make();
    sdk().waitForChecks();
    EXPECT_EQ(sdk().subscriberCount(), 0u);
    EXPECT_TRUE(logged("Messaging: the analytics service cannot be used"));
    EXPECT_TRUE(logged("Messaging: dependency status UnavailableMissing"));
    // An opened message with a link would normally give two events; with nobody subscribed it
    // gives none.
    sdk().deliverMessage({"promo", {{"url", "https://digsite.example.com/"}}, true});
    EXPECT_TRUE(sdk().events().empty());
}

// Whichever comes first, the check's completion or the destruction, nothing stays subscribed
// to a component that is gone.
TEST_F(Messaging, GoneBeforeItsCheckCompletesLeavesNothingSubscribed) {
    MessagingInitial* m = make();
    // There is deliberately no wait between make() and the destruction, so the two may finish in
    // either order. The frame lets the destruction take effect, and the wait after it makes sure
    // the completion has also run before subscribers are counted.
    destroy(&m->gameObject());
    World::get().frame(0.02f);
    sdk().waitForChecks();
    EXPECT_EQ(sdk().subscriberCount(), 0u);
    sdk().deliverMessage({"promo", {}, false});
    EXPECT_TRUE(sdk().events().empty());
}

TEST_F(Messaging, TheTokenNeverReachesTheLog) {
    make();
    sdk().waitForChecks();
    const std::string token = "fcm-7f3a9c0e51d24b8e9a6d";
    sdk().deliverToken("sender", token);
    EXPECT_TRUE(logged("Received Registration Token: "));
    // The search is for a piece near the start of the token, so a shortened token in the log would
    // be caught as well as a whole one.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("7f3a9c"), std::string::npos) << line;
}

TEST_F(Messaging, OpenedAndReceivedMessages) {
    make();
    sdk().waitForChecks();
    // An opened message gives one Open_Click per data entry, whether or not its link is then
    // opened, so the refused file and shell links still have their click. A message that was only
    // received gives a single event and opens nothing, even with a good link in it.
    const struct {
        const char* what;
        bool opened;
        std::vector<std::pair<std::string, std::string>> data;
        std::vector<std::string> events;
        std::vector<std::string> links;
    } cases[] = {
        {"received",
         false,
         {{"url", "https://a.example.com/"}},
         {"Open_Notification_Received"},
         {}},
        {"opened, two links",
         true,
         {{"a", "https://a.example.com/"}, {"b", "http://b.example.com/x"}},
         {"Open_Notification_Opened", "Open_Click", "Open_Click"},
         {"https://a.example.com/", "http://b.example.com/x"}},
        {"opened, a file",
         true,
         {{"url", "file:///etc/passwd"}},
         {"Open_Notification_Opened", "Open_Click"},
         {}},
        {"opened, a shell line",
         true,
         {{"url", "https://a.example.com/`reboot`"}},
         {"Open_Notification_Opened", "Open_Click"},
         {}},
        {"opened, no data", true, {}, {"Open_Notification_Opened"}, {}},
    };
    for (const auto& c : cases) {
        // Events and opened links pile up over the cases, so their sizes are noted before the
        // delivery and only the part added after them is compared.
        const size_t events = sdk().eventCount(), links = LinkOpener::opened().size();
        Log::clear();
        sdk().deliverMessage({"promo", c.data, c.opened});
        auto all = sdk().events();
        std::vector<std::string> got(all.begin() + static_cast<long>(events), all.end());
        EXPECT_EQ(got, c.events) << c.what;
        std::vector<std::string> opened(LinkOpener::opened().begin() + static_cast<long>(links),
                                        LinkOpener::opened().end());
        EXPECT_EQ(opened, c.links) << c.what;
        int refusals = 0;
        // rfind with position 0 tests whether the line starts with the text, and the comparison
        // adds 1 for each such line.
        for (const std::string& line : errorLines())
            refusals += line.rfind("refused to open link ", 0) == 0;
        // For the two good links this is 2 - 2 = 0, for the file link 1 - 0 = 1. The received case
        // must be set to 0 apart, since its one link is never tried and the difference would be 1.
        EXPECT_EQ(refusals, static_cast<int>(c.opened ? c.data.size() - c.links.size() : 0))
            << c.what << ": one line per link refused";
    }
}

// A message dropped in the inbox is delivered once and moved to read/; a file that is not a
// message goes to bad/ with one line; nothing is deleted.
TEST_F(Messaging, TheInboxDeliversEachMessageOnce) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("digsite_inbox_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "inbox");
    // Kept so that the data directory can be put back before the temporary one is removed.
    const std::string before = DataDir::path();
    DataDir::set(dir.string());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the inbox is read.
    std::ofstream(dir / "inbox" / "a.json")
        << R"({"from": "promo", "opened": true, "data": {"url": "https://digsite.example.com/"}})";
    // Valid JSON, but "n" is a number where a data value has to be text, so the whole file is
    // refused.
    std::ofstream(dir / "inbox" / "b.json") << R"({"from": "promo", "data": {"n": 3}})";
    make();
    // The handlers must be subscribed before the inbox is read, or a.json would be delivered to
    // nobody and leave no events.
    sdk().waitForChecks();
    // Counts delivered messages only: a.json is the 1, and b.json is moved away without being
    // counted.
    EXPECT_EQ(PushInbox::readNow(), 1);
    EXPECT_EQ(sdk().events(), (std::vector<std::string>{"Open_Notification_Opened", "Open_Click"}));
    EXPECT_EQ(LinkOpener::opened().back(), "https://digsite.example.com/");
    EXPECT_TRUE(fs::exists(dir / "inbox" / "read" / "a.json"));
    EXPECT_TRUE(fs::exists(dir / "inbox" / "bad" / "b.json"));
    EXPECT_TRUE(logged("push inbox: b.json is not a message: data \"n\" is not a text"));
    // Both files have left the inbox by now, so a second reading finds nothing to deliver again.
    EXPECT_EQ(PushInbox::readNow(), 0);
    DataDir::set(before);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace dig::test
