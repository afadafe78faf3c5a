// Text: UTF-8 reading, measuring, wrapping and placing lines in their box.
#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "platform/render/ui_draw_list.h"

namespace dig {
namespace {

TEST(TextTest, Utf8IsDecodedAndBrokenBytesBecomeQuestionMarks) {
    struct Case {
        std::string in;
        std::vector<unsigned> out;
    };
    // A bad sequence costs one question mark and decoding resumes at the next byte it has not
    // used. In the last case e2 asks for a continuation, 28 is none, so e2 alone becomes '?', 28
    // is read again as '(' and the stray a1 gives the second '?'.
    const Case cases[] = {
        {"Go", {'G', 'o'}},
        {"\xc3\xa9t\xc3\xa9", {0xe9, 't', 0xe9}},  // été
        {"\xe2\x82\xac", {0x20ac}},                // euro sign
        {"a\xc3", {'a', '?'}},                     // cut short
        {"\xff"
         "b",
         {'?', 'b'}},                       // not a lead byte
        {"\xe2\x28\xa1", {'?', '(', '?'}},  // bad continuation
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
}

TEST(TextTest, MeasuresWrapsAndAlignsInItsBox) {
    Font* f = Font::get(20);
    ASSERT_NE(f, nullptr);
    EXPECT_GT(f->measure("WWW"), f->measure("iii"));
    // Widths simply add up, with no kerning between the letters.
    EXPECT_NEAR(f->measure("ab"), f->measure("a") + f->measure("b"), 0.01f);
    float word = f->measure("level");
    // Room for two words and the space between them, but not for a third word.
    auto lines = f->wrap("level level level", word * 2.2f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "level level");
    EXPECT_EQ(lines[1], "level");
    // At this width nothing has to wrap, so the second line comes from the newline alone.
    EXPECT_EQ(f->wrap("one\ntwo", 1000).size(), 2u);

    UiDrawList l;
    UiRect box{100, 100, 300, 80};
    UiRect drawn = l.text(box, "PLAY", 20, {1, 1, 1, 1}, TextAlign::Center, TextVAlign::Middle);
    ASSERT_GT(drawn.w, 0);
    EXPECT_GE(drawn.x, box.x);
    EXPECT_LE(drawn.x + drawn.w, box.x + box.w);
    EXPECT_NEAR(drawn.x + drawn.w * 0.5f, box.x + box.w * 0.5f, 3.0f);
    EXPECT_NEAR(drawn.y + drawn.h * 0.5f, box.y + box.h * 0.5f, 4.0f);
    UiRect left = l.text(box, "PLAY", 20, {1, 1, 1, 1}, TextAlign::Left, TextVAlign::Top);
    EXPECT_NEAR(left.x, box.x, 3.0f);
    // y grows upwards here: the top edge of the box is 100 + 80 = 180, and text aligned to the top
    // ends just under it.
    EXPECT_NEAR(left.y + left.h, box.y + box.h, 6.0f);
    EXPECT_LT(left.y + left.h, box.y + box.h + 0.5f);
}

TEST(TextTest, AMissingFontDrawsNothingAndSaysSoOnce) {
    std::string keep = Font::directory();
    Font::setDirectory("/nonexistent-font-dir");
    UiDrawList l;
    EXPECT_EQ(l.text({0, 0, 100, 20}, "x", 12, {1, 1, 1, 1}).w, 0);
    EXPECT_TRUE(l.empty());
    // Put back for the tests that follow in this process; the failed lookup must not stick either.
    Font::setDirectory(keep);
    EXPECT_NE(Font::get(12), nullptr);
}

}  // namespace
}  // namespace dig
