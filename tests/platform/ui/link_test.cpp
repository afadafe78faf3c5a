// Links: every well-formed http(s) address is opened, anything else refused, and the opener
// gets the address as one argument without any shell in between.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/log.h"
#include "platform/ui/link_opener.h"

namespace dig {
namespace {

namespace fs = std::filesystem;

// A stand-in opener that writes how many arguments it got and each one on its own line.
class LinkOpenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("digsite-links-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        out = dir / "args.txt";
        fs::path prog = dir / "fake-open";
        std::ofstream(prog)
            << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
            << out.string() << ".tmp'\nmv '" << out.string() << ".tmp' '" << out.string() << "'\n";
        fs::permissions(prog, fs::perms::owner_all);
        LinkOpener::reset();
        LinkOpener::setOpenerProgram(prog.string());
        LinkOpener::setMode(LinkOpener::Mode::Open);
        Log::clear();
    }
    void TearDown() override {
        LinkOpener::setMode(LinkOpener::Mode::Record);
        LinkOpener::setOpenerProgram("");
        LinkOpener::reset();
        fs::remove_all(dir);
    }
    std::string waitForArgs() {
        for (int i = 0; i < 200 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir, out;
};

TEST_F(LinkOpenTest, RefusedLinksNeverReachTheOpener) {
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "ftp://example.com/x",
        "mailto:someone@example.com",
        "https:example.com",
        "https://example.com/$(touch /tmp/pwned)",
        "https://example.com/a;rm -rf ~",
        "https://example.com/`id`",
        "https://example.com/a|b",
        "https://example.com/a b",
        "https://example.com/a\nb",
        "https://example.com/a\tb",
        "https://example.com/a\x7f",
        "https://example.com/caf\xc3\xa9",
        "https://example.com/a\\b",
        "https://example.com/a^b",
        "https://example.com/{x}",
        "https://example.com/<x>",
        "https://example.com/\"x\"",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://example.com/a#b#c",
        "https://example.com/?a[0]=1",
        "https://user@example.com/",
        "https://user:secret@example.com/",
        "https://example.com@evil.example/",
        "https://ex%ample.com/",
        "https://example.com:80a/",
        "https://:80/",
        "https://[::1/x",
        "https://[zz::1]/",
        "https://[::1]x/",
        "https://exa]mple.com/",
        "https://",
        "https:///path",
        "https://?q",
        "",
    };
    for (const char* url : refused) {
        EXPECT_FALSE(LinkOpener::open(url)) << url;
        EXPECT_FALSE(LinkOpener::whyRefused(url).empty()) << url;
    }
    EXPECT_TRUE(LinkOpener::opened().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(out)) << "the opener was started for a refused link";
    EXPECT_GE(Log::lines().size(), std::size(refused));
    EXPECT_EQ(Log::lines().front().text,
              "refused to open link file:///etc/passwd: only http and https links are opened");
}

TEST(LinkCheck, WellFormedAddressesAreTaken) {
    const char* accepted[] = {
        "https://example.com",
        "http://example.com/",
        "HTTPS://EXAMPLE.com/A",
        "https://example.com/a&b",
        "https://en.example.org/wiki/Excavator_(machine)",
        "https://example.com/it's-a-dig!",
        "https://example.com/*/stars*",
        "https://example.com/$5,00;+=",
        "https://example.com/search?q=rock+truck&page=2;lang=en",
        "https://example.com/a%20b%2Fc",
        "https://example.com/~user/path.html",
        "https://example.com/#fragment/with?query:and@at",
        "https://example.com/?q=a?b/c",
        "https://example.com/:@:@/",
        "http://example.com:8080/x",
        "http://example.com:/x",
        "http://127.0.0.1/",
        "http://[2001:db8::1]/x",
        "http://[::ffff:192.0.2.1]:443/",
        "http://[v1.fe:80]/",
        "https://a-b.c_d~e.example/",
        "https://xn--bcher-kva.example/",
    };
    for (const char* url : accepted)
        EXPECT_EQ(LinkOpener::whyRefused(url), "") << url;
}

TEST_F(LinkOpenTest, AcceptedLinkIsTheOpenersOnlyArgument) {
    for (std::string url : {"https://play.example.com/store/apps/details?id=com.digsite.game#top",
                            "https://example.com/q?a=1&b=(2)*3!&c='x';d=$HOME"}) {
        fs::remove(out);
        LinkOpener::reset();
        ASSERT_TRUE(LinkOpener::open(url)) << Log::lines().back().text;
        EXPECT_EQ(waitForArgs(), "1\n" + url + "\n");
        ASSERT_EQ(LinkOpener::opened().size(), 1u);
        EXPECT_EQ(LinkOpener::opened()[0], url);
    }
}

TEST(LinkRecord, HeadlessRunsRecordAndDoNotOpen) {
    LinkOpener::reset();
    LinkOpener::setMode(LinkOpener::Mode::Record);
    LinkOpener::setOpenerProgram("/nonexistent/opener");  // starting it would fail and log
    Log::clear();
    EXPECT_TRUE(LinkOpener::open("http://example.com/more"));
    ASSERT_EQ(LinkOpener::opened().size(), 1u);
    EXPECT_TRUE(Log::containsSince(0, "link recorded: http://example.com/more"));
    LinkOpener::setOpenerProgram("");
    LinkOpener::reset();
}

}  // namespace
}  // namespace dig
