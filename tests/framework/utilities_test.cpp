/*
 * Checks small helpers of the framework against known answers: polynomial roots, random draws,
 * versions, hashes, text forms, deep links, paths and dialog texts. The tests share no state, and
 * apart from the randomizer's they need no fixture. Where a helper maps text to text, a table of
 * inputs and expected results is walked in a loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dormant/framework/util/deep_link_parser.h"
#include "dormant/framework/util/polynomials.h"
#include "dormant/framework/util/stack_randomizer.h"
#include "framework/contracts/privacy.h"
#include "framework/util/extended_version.h"
#include "framework/util/hash_utilities.h"
#include "framework/util/path_utils.h"
#include "framework/util/text_extensions.h"
#include "support/engine_test.h"

namespace {

using framework::DeepLinkParser;
namespace PathUtils = framework::PathUtils;

std::vector<float> RealSorted(std::vector<float> roots) {
    // NaN entries have to go before the sort: NaN compares false with every number, which breaks
    // the ordering that sort relies on.
    std::erase_if(roots, [](float root) { return std::isnan(root); });
    std::ranges::sort(roots);
    return roots;
}

void ExpectRoots(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A fatal check, so the loop below cannot index past the end of a shorter actual list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3F) << "root " << i;
    }
}

// Coefficients run from the highest power down, and a double root is expected once. The last case
// is the product of its three factors times 2, so the leading coefficient has to be divided out.
TEST(Polynomials, CubicKeepsADoubleRootWhateverItsSign) {
    // (x - 1)^2 (x + 2) = x^3 - 3x + 2, and (x + 1)^2 (x - 2) = x^3 - 3x - 2.
    ExpectRoots(RealSorted(framework::CubicFunction::Solutions(1, 0, -3, 2)), {-2, 1});
    ExpectRoots(RealSorted(framework::CubicFunction::Solutions(1, 0, -3, -2)), {-1, 2});
    // Three distinct roots: (x - 1)(x - 2)(x - 3).
    ExpectRoots(RealSorted(framework::CubicFunction::Solutions(2, -12, 22, -12)), {1, 2, 3});
}

TEST(Polynomials, QuarticSolvesEquationsWithoutAnOddPart) {
    // (x - 1)^4 has q = 0 but b = -4.
    const std::vector<float> ones = framework::QuadraticFunction::Solutions(1, -4, 6, -4, 1);
    // Substituting x = y + 1, where 1 is a quarter of -b, leaves y^4 = 0; without shifting back
    // the result would be four zeros. Unlike the cubic's double root, this root is expected with
    // all its repeats.
    ExpectRoots(RealSorted(ones), {1, 1, 1, 1});
    // x^4 - 5x^2 + 4 = (x^2 - 1)(x^2 - 4), unchanged for b = 0.
    ExpectRoots(RealSorted(framework::QuadraticFunction::Solutions(1, 0, -5, 0, 4)), {-2, -1, 1, 2});
    // (x - 1)(x - 2)(x - 3)(x - 4) goes through the resolvent cubic.
    ExpectRoots(RealSorted(framework::QuadraticFunction::Solutions(1, -10, 35, -50, 24)), {1, 2, 3, 4});
}

// Draws from the engine's random source.
class StackRandomizers : public support::EngineTest {};

TEST_F(StackRandomizers, NeverRepeatTheLastDrawsOfTheirStack) {
    // A stack of 5 over three values is cut to 2: every three draws are a permutation, the fourth repeats
    // the first.
    framework::StackRandomizer three(3, 5);
    std::vector<int> draws;
    for (int i = 0; i < 9; ++i) {
        draws.push_back(three.GetRandomIndex());
    }
    // Nine draws give seven windows of three, from i = 0 to 6. Adding 3 to i avoids the unsigned
    // wrap that size() - 3 would have on a short list.
    for (std::size_t i = 0; i + 3 <= draws.size(); ++i) {
        std::vector<int> window(draws.begin() + static_cast<std::ptrdiff_t>(i),
                                draws.begin() + static_cast<std::ptrdiff_t>(i) + 3);
        std::ranges::sort(window);
        EXPECT_EQ(window, (std::vector{0, 1, 2})) << "from draw " << i;
    }
    // The two latest draws are barred, which leaves one candidate out of three.
    EXPECT_EQ(draws[3], draws[0]);

    // With three arguments the first is the lowest value and the second the number of values,
    // hence 10 and 11.
    framework::StackRandomizer offset(10, 2, -1);
    for (int i = 0; i < 20; ++i) {
        const int value = offset.GetRandomIndex();
        EXPECT_TRUE(value == 10 || value == 11) << value;
    }
    framework::StackRandomizer none(0, 0);
    EXPECT_THROW(none.GetRandomIndex(), std::out_of_range);
}

TEST(ExtendedVersions, CompareByNumberThenByTheWrittenText) {
    using framework::ExtendedVersion;
    // 10 is above 9 as a number, though the text 1.10 sorts before 1.9.
    EXPECT_GT(ExtendedVersion("1.10"), ExtendedVersion("1.9"));
    EXPECT_LT(ExtendedVersion("1.2"), ExtendedVersion("1.2.0"));
    // 1.01 and 1.1 hold the same numbers, so the text decides, and 0 sorts before 1. Clone keeps
    // the numbers but not the spelling, which makes the copy of 1.01 equal to 1.1.
    EXPECT_NE(ExtendedVersion("1.01"), ExtendedVersion("1.1"));
    EXPECT_LT(ExtendedVersion("1.01"), ExtendedVersion("1.1"));
    EXPECT_EQ(ExtendedVersion("1.01").Clone(), ExtendedVersion("1.1"));
    EXPECT_EQ(ExtendedVersion(std::vector{2, 0, 7}).ToString(), "2.0.7");
    for (const char* bad : {"1.-1", "1.a", " ", ""}) {
        EXPECT_THROW(ExtendedVersion{bad}, std::invalid_argument) << bad;
    }
    EXPECT_THROW(ExtendedVersion(std::vector<int>{}), std::invalid_argument);
}

TEST(Hashes, AreLowerCaseHexOfTheSaltedDigest) {
    namespace HashUtilities = framework::HashUtilities;
    EXPECT_EQ(HashUtilities::Md5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The salt goes behind the text before hashing, so "ab" with "c" is hashed as "abc".
    EXPECT_EQ(HashUtilities::Md5Hash("ab", "c"), HashUtilities::Md5Hash("abc"));
    EXPECT_EQ(HashUtilities::Sha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // This result is Base64, not hex: the 32 bytes of the keyed digest take 44 characters, the
    // last one padding.
    EXPECT_EQ(HashUtilities::SHA256HMAC("The quick brown fox jumps over the lazy dog", "key"),
              "97yD9DBThCSxMpjmqm+xQ+9NWaFJRhdZl0edvC0aPNg=");
}

TEST(TextExtensions, ShortenLongNumbersAndSnakeCaseNames) {
    // Digits are cut off, not rounded, so 1999 gives 1.9k. One decimal is shown for one or two
    // leading digits and dropped when it is zero, as in 1k for 1034; 123456 shows none. Nothing
    // above M is used, hence 1234M.
    const struct {
        const char* text;
        const char* expected;
    } numbers[] = {
        {"999", "999"},
        {"1034", "1k"},
        {"1234", "1.2k"},
        {"1999", "1.9k"},
        {"12345", "12.3k"},
        {"123456", "123k"},
        {"1234567", "1.2M"},
        {"12345678", "12.3M"},
        {"123456789", "123M"},
        {"1234567890", "1234M"},
        {"Score 25600 pts", "Score 25.6k pts"},
    };
    for (const auto& c : numbers) {
        EXPECT_EQ(framework::GetShortNumberForm(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(framework::PascalToSnakeCase("LevelStart"), "level_start");
    // A capital starts a new word even right after another capital; a digit does not.
    EXPECT_EQ(framework::PascalToSnakeCase("ABC"), "a_b_c");
    EXPECT_EQ(framework::PascalToSnakeCase("level2Start"), "level2_start");
    EXPECT_EQ(framework::RemoveCharsControl("a\tb\r\nc"), "ab\nc");
}

TEST(TextExtensions, ClocksDropWhatTheirFormatHasNoPlaceFor) {
    // The span is 1 day, 2 hours, 3 minutes and 4 seconds. ToHHMMSS loses the day, while
    // ToShortTimeString folds it into the hours: 24 + 2 = 26. ToTimerString folds an hour into
    // minutes: 60 + 2 = 62.
    const engine::TimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(framework::ToHHMMSS(span), "02:03:04");
    EXPECT_EQ(framework::ToShortTimeString(span), "26:03:04");
    EXPECT_EQ(framework::ToTimerString(engine::TimeSpan(1, 2, 3)), "62:03");
    EXPECT_EQ(framework::ToHHMMSS(engine::TimeSpan(0, 0, -5)), "00:00:00");
    EXPECT_EQ(framework::ToMMSS(engine::TimeSpan(2, 3, 4)), "03:04");
}

// A countdown keeps its authored format and puts in front what that format has no place for.
TEST(TextExtensions, CountdownsShowTheHoursAndDaysThatTheirFormatLeavesOut) {
    // Missing hours go in front unpadded, as 1:, but are padded behind days, as 2d 01:. An escaped
    // h is plain text and no place for hours, so the 1 is put in front and the h still printed. A
    // span below zero shows as zero.
    const struct {
        engine::TimeSpan span;
        const char* format;
        const char* shown;
    } cases[] = {
        {engine::TimeSpan(0, 4, 58), "mm\\:ss", "04:58"},
        {engine::TimeSpan(1, 55, 56), "mm\\:ss", "1:55:56"},
        {engine::TimeSpan(23, 0, 0), "mm\\:ss", "23:00:00"},
        {engine::TimeSpan(2, 1, 55, 56), "mm\\:ss", "2d 01:55:56"},
        {engine::TimeSpan(1, 55, 56), "hh\\:mm\\:ss", "01:55:56"},
        {engine::TimeSpan(2, 1, 55, 56), "hh\\:mm\\:ss", "2d 01:55:56"},
        {engine::TimeSpan(2, 1, 55, 56), "d\\.hh\\:mm\\:ss", "2.01:55:56"},
        {engine::TimeSpan(1, 55, 56), "\\hmm\\:ss", "1:h55:56"},
        {engine::TimeSpan(0, 0, -5), "mm\\:ss", "00:00"},
    };
    for (const auto& [span, format, shown] : cases) {
        EXPECT_EQ(framework::ToCountdown(span, format), shown) << format;
    }
}

TEST(DeepLinks, MatchWholeParameterNamesAndSplitAtTheFirstEquals) {
    // The text id= also occurs inside uid=1, so a plain search would give 1 here.
    EXPECT_EQ(DeepLinkParser::GetParameterValue("game://shop?uid=1&id=2", "id"), "2");
    EXPECT_EQ(DeepLinkParser::GetParameterValue("game://shop?uid=1&id=2", "uid"), "1");
    EXPECT_EQ(DeepLinkParser::GetParameterValue("game://shop?uid=1", "id"), "");

    const auto parameters = DeepLinkParser::GetAllParameters("game://shop?token=a=b&x");
    ASSERT_TRUE(parameters.has_value());
    ASSERT_EQ(parameters->size(), 2U);
    // The second equals sign belongs to the value; x has no sign at all and gets an empty value.
    EXPECT_EQ((*parameters)[0], (std::pair<std::string, std::string>{"token", "a=b"}));
    EXPECT_EQ((*parameters)[1], (std::pair<std::string, std::string>{"x", ""}));
    EXPECT_THROW(DeepLinkParser::GetAllParameters("game://shop?a=1&a=2"), std::invalid_argument);
}

TEST(Paths, RemoveOnlyTheLastComponentsExtension) {
    // A dot counts only in the last component and not at its start: folder.v2 and .hidden stay
    // whole, and c.d.e loses just .e.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"folder/file.json", "folder/file"},
        {"folder.v2/file", "folder.v2/file"},
        {"file", "file"},
        {"folder/.hidden", "folder/.hidden"},
        {"a.b/c.d.e", "a.b/c.d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathUtils::RemovePathExtension(c.path), c.expected) << c.path;
    }
}

TEST(PopupContentTexts, SettersChainOnTheSameTexts) {
    framework::PopupContentTexts texts;
    // If a setter returned a copy, the message and the button text would land in it and texts
    // would keep the header alone.
    texts.WithHeader("Privacy").WithMessage("We ask first").WithSecondButtonText("No");
    EXPECT_EQ(texts.header, "Privacy");
    EXPECT_EQ(texts.message, "We ask first");
    EXPECT_EQ(texts.secondButtonText, "No");
    texts.WithFirstButtonText("Yes");
    EXPECT_EQ(texts.firstButtonText, "Yes");
    texts.UpdateAll("a", "b", "c", "d");
    EXPECT_EQ(texts.header + texts.message + texts.firstButtonText + texts.secondButtonText, "abcd");
}

}  // namespace
