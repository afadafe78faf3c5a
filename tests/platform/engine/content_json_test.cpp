// The nesting limit of content JSON and the summaries of values in error lines: the path of
// the first container too deep, and summaries that are the value's compact text, cut, made
// without recursion however deep the value is.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/content_json.h"

namespace dig {
namespace {

TEST(ContentJson, TheFirstContainerPastTheLimitIsNamed) {
    struct Case {
        std::string text;
        int maxDepth;
        const char* at;  // null: within the limit
    } cases[] = {
        {"[]", 1, nullptr},
        {"7", 0, nullptr},
        {"[[]]", 1, "/0"},
        {"[]", 0, "/"},
        {R"({"a": {"b": 1}})", 1, "/a"},
        {R"({"a": [1, "x", {"c": []}]})", 3, "/a/2/c"},
        {R"({"x": 1, "y": [5, [[]]]})", 3, "/y/1/0"},
        {R"({"x": [[], []], "y": [[], [[]]]})", 3, "/y/1/0"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "children": [{}]}]})", 4,
         "/objects/1/children/0"},
        {"[[[", 10, nullptr},  // not JSON: the parse that follows says so
        {"[[[" + std::string(50, ' '), 2, "/0/0"},
        {std::string(100000, '['), 200, nullptr},  // filled in below
    };
    std::string deepAt;
    for (int i = 0; i < 200; ++i)
        deepAt += "/0";
    cases[std::size(cases) - 1].at = deepAt.c_str();
    for (const Case& c : cases) {
        auto at = jsonTooDeep(c.text, c.maxDepth);
        if (c.at) {
            ASSERT_TRUE(at.has_value()) << c.text.substr(0, 60);
            EXPECT_EQ(*at, c.at) << c.text.substr(0, 60);
        } else {
            EXPECT_FALSE(at.has_value()) << c.text.substr(0, 60) << " at " << *at;
        }
    }
    EXPECT_EQ(jsonTooDeepReason(), "nested deeper than 200 levels");
}

TEST(ContentJson, SummariesAreTheCompactTextCut) {
    using json = nlohmann::json;
    struct Case {
        const char* json;
        const char* summary;
    } cases[] = {
        {"2.5", "2.5"},
        {"1e300", "1e+300"},
        {R"("three")", R"("three")"},
        {R"("say \"hi\"")", R"("say \"hi\"")"},
        {"[1, 2]", "[1,2]"},
        {R"({"b": [1, {"c": null}], "a": true})", R"({"a":true,"b":[1,{"c":null}]})"},
        {"[[], {}, [[]]]", "[[],{},[[]]]"},
        {R"("0123456789012345678901234567890123456789")",
         R"("012345678901234567890123456789012345...)"},
        {"[1111111111, 2222222222, 3333333333, 4444444444]",
         "[1111111111,2222222222,3333333333,444..."},
    };
    for (const Case& c : cases) {
        json j = json::parse(c.json);
        EXPECT_EQ(jsonSummary(j), c.summary) << c.json;
        std::string full = j.dump();
        if (full.size() <= 40) {
            EXPECT_EQ(jsonSummary(j), full) << c.json;
        }
    }
    // A million levels: built and freed without recursion, summarised without it too.
    json deep = json::array();
    json* inner = &deep;
    for (int i = 0; i < 1000000; ++i) {
        inner->push_back(json::array());
        inner = &inner->back();
    }
    EXPECT_EQ(jsonSummary(deep), std::string(37, '[') + "...");
    EXPECT_EQ(jsonSummary(deep, 4), "[...");
}

}  // namespace
}  // namespace dig
