/*
 * Checks how numbers and messages are written, and how text is parsed, split and changed in case.
 * Output must match to the letter, and parsing must use up the whole text or fail.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Text, WritesNumbersInEveryFormat) {
    // Halves round away from zero and follow the decimal digits as written: 2.675 gives 2.68,
    // though the double lies slightly below it. A result of zero loses its minus sign.
    const std::pair<std::string, const char*> cases[] = {
        {ToText(0.1F), "0.1"},
        {ToText(1500.0), "1500"},
        {ToText(-0.0), "0"},
        {ToText(1e15), "1E+15"},
        {ToText(0.00001), "1E-05"},
        {ToText(0.0001), "0.0001"},
        {ToText(0.1, "G17"), "0.10000000000000001"},
        {ToText(2.675, "F2"), "2.68"},
        {ToText(9.96F, "F1"), "10.0"},
        {ToText(0.5, "F0"), "1"},
        {ToText(-0.004, "F2"), "0.00"},
        {ToText(-7, "D2"), "-07"},
        {ToText(10, "X2"), "0A"},
        {ToText(1234567, "N0"), "1,234,567"},
        {ToText(7, "000"), "007"},
        {ToText(1.5, "0.##"), "1.5"},
        {ToText(2, "x0.0"), "x2.0"},
        {ToText(0.256, "0%"), "26%"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(Text, FillsHolesAndRefusesMalformedPatterns) {
    // Doubled braces stand for one, so the first hole comes out as {a}. A positive width aligns
    // right, a negative one left.
    EXPECT_EQ(Format("{{{1}}} {0:D2}|{0,3}|{2,-5}|", 7, "a", true), "{a} 07|  7|True |");
    for (const char* pattern : {"{1}", "{0", "}", "{x}", "{0:Q}"}) {
        EXPECT_THROW(Format(pattern, 1), FormatException) << pattern;
    }
}

TEST(Text, ParsesWholeTextsOnly) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseDouble("-1,234.5e1"), -12345);
    // The last is one more than an int can hold.
    for (const char* text : {"", "1.0", "1x", "+-1", "2147483648"}) {
        EXPECT_FALSE(ParseInt(text)) << text;
    }
    for (const char* text : {"", ",1", "1.2,3", "inf", "1 2"}) {
        EXPECT_FALSE(ParseDouble(text)) << text;
    }
}

TEST(Text, SplitsReplacesAndChangesCase) {
    EXPECT_EQ(Join("|", Split("a,,b,", ',')), "a||b|");
    EXPECT_EQ(Join("|", SplitAny("a, b", ", ", EmptyPieces::Remove)), "a|b");
    // Matches are taken from the left and do not overlap.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ToUpper("Größe ёж ł 船"), "GRÖßE ЁЖ Ł 船");
    // The multiplication sign sits among the Latin capitals but has no small form.
    EXPECT_EQ(ToLower("ÉЁЖ×"), "éёж×");
}

}  // namespace
}  // namespace engine
