// The build's pass phrase from the packaged settings file, and the packaged privacy text that
// it opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/crypto/content_cipher.h"
#include "platform/engine/content_files.h"

namespace dig::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A packaged folder of its own for each case.
class PassPhraseFile : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = ContentFiles::root();
        // The process id keeps two checkouts' test runs apart.
        dir_ = fs::temp_directory_path() /
               ("digsite-cipher-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "privacy");
        ContentFiles::setRoot(dir_.string());
    }
    void TearDown() override {
        ContentFiles::setRoot(saved_);
        fs::remove_all(dir_);
    }
    void write(const std::string& body) {
        std::ofstream(dir_ / crypto::kCipherSettingsFile, std::ios::binary) << body;
    }
    std::string saved_;
    fs::path dir_;
};

TEST_F(PassPhraseFile, ReadsSixteenLettersAndDigits) {
    write("{\"passPhrase\": \"Ab3dEf6hIj9lMn0p\"}\n");
    crypto::TextResult r = crypto::contentPassPhrase();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text, "Ab3dEf6hIj9lMn0p");
}

TEST_F(PassPhraseFile, AnyOtherFileIsAReasonThatNeverQuotesThePhrase) {
    struct Case {
        const char* name;
        const char* body;  // nullptr: no file
        const char* says;
    };
    const Case cases[] = {
        {"no file", nullptr, "not among the packaged files"},
        {"not JSON", "{\"passPhrase\": \"Ab3dEf6hIj9lMn0p\"", "not a JSON object"},
        {"a list", "[\"Ab3dEf6hIj9lMn0p\"]", "not a JSON object"},
        {"no key", "{\"phrase\": \"Ab3dEf6hIj9lMn0p\"}", "no \"passPhrase\" text"},
        {"a number", "{\"passPhrase\": 1234567890123456}", "no \"passPhrase\" text"},
        {"15 characters", "{\"passPhrase\": \"Ab3dEf6hIj9lMn0\"}", "not 16 letters and digits"},
        {"17 characters", "{\"passPhrase\": \"Ab3dEf6hIj9lMn0pq\"}", "not 16 letters and digits"},
        {"a blank", "{\"passPhrase\": \"Ab3dEf6h j9lMn0p\"}", "not 16 letters and digits"},
        {"a letter outside ASCII", "{\"passPhrase\": \"Ab3dEf6h\xc3\xa4j9lMn0\"}",
         "not 16 letters and digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / crypto::kCipherSettingsFile);
        if (c.body) write(c.body);
        crypto::TextResult r = crypto::contentPassPhrase();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.text.empty());
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("privacy/cipher.json"), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find("Ab3dEf6h"), std::string::npos) << r.error;
    }
}

// The packaged privacy text is made from tools/privacy_policy.txt by
// tools/make_privacy_text.sh; with the shipped pass phrase it must give that text back byte
// for byte, so the two cannot drift apart.
TEST(PackagedPrivacyText, DeciphersToTheRepositoryText) {
    ContentFiles::setRoot(DIGSITE_CONTENT_DIR);
    crypto::TextResult phrase = crypto::contentPassPhrase();
    ASSERT_TRUE(phrase.ok) << phrase.error;
    std::optional<std::string> packaged = ContentFiles::read("DigsiteUserContent.txt");
    ASSERT_TRUE(packaged) << "content/DigsiteUserContent.txt is missing";
    crypto::TextResult plain = crypto::decipherContent(*packaged, phrase.text);
    ASSERT_TRUE(plain.ok) << plain.error << " (run tools/make_privacy_text.sh)";
    std::string source = readFile(fs::path(DIGSITE_SOURCE_DIR) / "tools/privacy_policy.txt");
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(plain.text, source) << "the packaged privacy text is older than "
                                     "tools/privacy_policy.txt: run tools/make_privacy_text.sh";
}

// The pass phrase is a setting shipped with the content: no source file, test, tool or doc
// spells it out.
TEST(PackagedPrivacyText, ThePassPhraseIsWrittenOnlyInItsSettingsFile) {
    ContentFiles::setRoot(DIGSITE_CONTENT_DIR);
    crypto::TextResult phrase = crypto::contentPassPhrase();
    ASSERT_TRUE(phrase.ok) << phrase.error;
    for (const char* folder : {"src", "app", "tools", "tests", "docs", "bench", "scripts"}) {
        for (const auto& e :
             fs::recursive_directory_iterator(fs::path(DIGSITE_SOURCE_DIR) / folder)) {
            if (!e.is_regular_file()) continue;
            EXPECT_EQ(readFile(e.path()).find(phrase.text), std::string::npos)
                << e.path() << " holds the pass phrase";
        }
    }
}

}  // namespace
}  // namespace dig::test
