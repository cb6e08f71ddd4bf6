// Values quoted in messages: short ones whole, long ones by their start with their length, always one line.
#include <gtest/gtest.h>

#include <string>

#include "text/excerpt.hpp"

TEST(Excerpt, KeepsShortTextsAndCutsLongOnesWithTheirLength) {
    const struct {
        std::string text;
        size_t limit;
        std::string shown;
    } cases[] = {
        {"curves.json", 80, "curves.json"},
        {std::string(80, 'a'), 80, std::string(80, 'a')},
        {std::string(81, 'a'), 80, std::string(80, 'a') + "... (81 bytes)"},
        {"two\nlines\t!", 80, "two\\x0Alines\\x09!"},
        {std::string("nul\0byte", 8), 80, "nul\\x00byte"},
        {"ab\n", 4, "ab... (3 bytes)"},  // an escape that does not fit is not cut in two
        {"a\xC3\xA9z", 2, "a... (4 bytes)"},  // nor is a two-byte character
        {"\xE2\x82\xAC\xE2\x82\xAC", 4, "\xE2\x82\xAC... (6 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Excerpt(c.text, c.limit), c.shown) << c.text;
}

TEST(Excerpt, CutTextKeepsLinesAndEndsAtALineBreakNearTheCut) {
    EXPECT_EQ(CutText("one\ntwo", 100), "one\ntwo");
    EXPECT_EQ(CutText("first line\nsecond line\n", 15), "first line\n... (23 bytes)");
    EXPECT_EQ(CutText("a\nbcdefghijklmnop", 10), "a\nbcdefghi... (17 bytes)");  // the break is too early
    EXPECT_EQ(CutText(std::string(1000000, 'x'), MAX_MESSAGE_BYTES).size(), MAX_MESSAGE_BYTES + 19);
}
