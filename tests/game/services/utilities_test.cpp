/*
 * Checks small helpers of the game services: time texts, integer lists, range subtraction,
 * weighted random draws and a buffering logger. The first three run tables of cases through one
 * function. The weighted lists have to keep a total weight in step with their items, so their
 * tests mix removals, replacements and refused calls with draws. Draws are random, so they are
 * repeated many times and checked by bounds or by weights that leave one possible index.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/services/util/collections.h"
#include "game/services/util/loggers.h"
#include "game/services/util/min_max.h"
#include "game/services/util/random_utility.h"
#include "game/services/util/time_texts.h"
#include "support/game/game_test.h"

namespace {

using game::services::MinMaxFloat;

TEST(TimeTexts, ShowTheTwoLargestUnitsWithTheSignInFront) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {
        {0, "0s"},        {59, "59s"},     {65, "1m:5s"}, {3720, "1h:2m"},
        {86400, "1d:0h"}, {-65, "-1m:5s"}, {-5, "-5s"},
    };
    // 65 s is 1 min and 5 s. A second unit of zero is still written, as in "1d:0h", and a negative
    // length puts one minus in front of the whole text.
    for (const auto& c : cases) {
        EXPECT_EQ(game::services::ToTimeString(c.seconds), c.text) << c.seconds;
    }
}

// The per-level lists of the settings documents: a piece that does not parse repeats the one before.
TEST(IntegerLists, ReadFromTheDocumentsTextRepeatingThePreviousValueForAFaultyPiece) {
    const struct {
        const char* text;
        std::vector<int> values;
    } cases[] = {
        {"1, 2 ,3", {1, 2, 3}}, {"5,,7", {5, 5, 7}},          {"10, 20,x,40", {10, 20, 20, 40}}, {"", {0}},
        {"a,5", {0, 5}},        {"-3,99999999999", {-3, -3}},
    };
    // In "5,,7" the empty piece repeats the 5. A faulty first piece has nothing to repeat and
    // becomes 0, as in "a,5". 99999999999 does not fit a 32-bit int, so it counts as faulty and
    // repeats -3.
    for (const auto& c : cases) {
        EXPECT_EQ(game::services::ConvertStringToArray(c.text), c.values) << c.text;
    }
}

TEST(Ranges, SubtractLeavesTheMinuendWhereTheyOnlyTouch) {
    const MinMaxFloat whole(0, 10);
    const struct {
        MinMaxFloat subtrahend;
        std::optional<MinMaxFloat> expected;
    } cases[] = {
        {{3, 5}, MinMaxFloat(0, 3)},   {{5, 15}, MinMaxFloat(0, 5)},   {{-5, 5}, MinMaxFloat(5, 10)},
        {{-5, 15}, std::nullopt},      {{20, 30}, MinMaxFloat(0, 10)}, {{10, 20}, MinMaxFloat(0, 10)},
        {{-5, 0}, MinMaxFloat(0, 10)},
    };
    for (const auto& c : cases) {
        // Taking 3 to 5 out of 0 to 10 leaves two pieces, and this overload returns the lower one,
        // 0 to 3. A subtrahend that covers the whole range gives no value. The list overload below
        // keeps both pieces.
        const std::optional<MinMaxFloat> result = game::services::Subtract(whole, c.subtrahend);
        ASSERT_EQ(result.has_value(), c.expected.has_value())
            << c.subtrahend.MinValue() << " " << c.subtrahend.MaxValue();
        if (result) {
            EXPECT_FLOAT_EQ(result->MinValue(), c.expected->MinValue());
            EXPECT_FLOAT_EQ(result->MaxValue(), c.expected->MaxValue());
        }
    }

    const std::vector<MinMaxFloat> split = game::services::Subtract(std::vector{whole}, MinMaxFloat(3, 5));
    ASSERT_EQ(split.size(), 2U);
    EXPECT_FLOAT_EQ(split[0].MaxValue(), 3);
    EXPECT_FLOAT_EQ(split[1].MinValue(), 5);
    const std::vector<MinMaxFloat> touching =
        game::services::Subtract(std::vector{whole}, MinMaxFloat(10, 20));
    ASSERT_EQ(touching.size(), 1U);
    EXPECT_FLOAT_EQ(touching[0].MaxValue(), 10);
}

class WeightedLists : public support::GameTest {};

TEST_F(WeightedLists, DrawAfterManyRemovalsAndReplacementsNeverFails) {
    using Item = game::services::Weightable<int>;
    game::services::WeightedList<Item> list;
    for (int i = 0; i < 200; ++i) {
        list.Add(Item(i, 0.1F + static_cast<float>(i % 7) * 0.37F));
    }
    // 200 items less one per round leaves 50, so the list never runs empty and the modulo never
    // divides by zero. The index is worked out again after the removal, as the count is then
    // smaller.
    for (int round = 0; round < 150; ++round) {
        list.RemoveAt(round % list.Count());
        list.Set(round % list.Count(), Item(-round, 0.013F * static_cast<float>(round % 11 + 1)));
        for (int draw = 0; draw < 20; ++draw) {
            const int index = list.RandomIndex();
            ASSERT_GE(index, 0);
            ASSERT_LT(index, list.Count());
        }
    }
    const int before = list.Count();
    // The list holds 50 items by now, so two from index 49 run one past the end; the call has to
    // refuse before it removes the item at 49.
    EXPECT_THROW(list.RemoveRange(before - 1, 2), std::out_of_range);
    EXPECT_EQ(list.Count(), before);
    EXPECT_GE(list.RandomIndex(), 0);
}

// Small fixtures whose kept total would go wrong: 5 added to 1e8 rounds to 1e8 + 8 in a float, so taking the
// large weight away again would leave 8 for a list that weighs 5.
TEST_F(WeightedLists, KeepTheirTotalTrueAfterRemovalsReplacementsAndRefusals) {
    using Item = game::services::Weightable<int>;
    game::services::WeightedList<Item> removed;
    removed.Add(Item(0, 1e8F));
    removed.Add(Item(1, 5));
    removed.RemoveAt(0);
    game::services::WeightedList<Item> replaced;
    replaced.Add(Item(0, 1e8F));
    replaced.Add(Item(1, 5));
    replaced.Set(0, Item(2, 0));
    for (int draw = 0; draw < 200; ++draw) {
        // The removal moved the light item to index 0, while Set kept it at 1 beside an item of
        // weight 0, which must not be drawn.
        ASSERT_EQ(removed.RandomIndex(), 0);
        ASSERT_EQ(replaced.RandomIndex(), 1);
    }

    // A refused removal leaves the total alone, so the last item can still be drawn.
    game::services::WeightedList<Item> pair;
    pair.Add(Item(0, 1));
    pair.Add(Item(1, 1));
    EXPECT_THROW(pair.RemoveRange(1, 2), std::out_of_range);
    int lastDrawn = 0;
    for (int draw = 0; draw < 200; ++draw) {
        lastDrawn += pair.RandomIndex() == 1 ? 1 : 0;
    }
    // Equal weights put about 100 of 200 draws on the last item, with a standard deviation near 7,
    // so chance hardly ever gives 50 or fewer. Had the refused call taken a weight of 1 off the
    // total of 2, the last item would hardly be drawn at all.
    EXPECT_GT(lastDrawn, 50);
}

class SimpleLoggers : public support::EngineTest {};

// With the log on, a flush writes each line, the time between lines and the whole span between a header and
// a footer; with it off, nothing is even kept.
TEST_F(SimpleLoggers, FlushTheirLinesWithDeltasAndATotalBetweenHeaders) {
    game::services::SimpleLogger logger("Start");
    logger.AddLog("nothing kept");
    GetEngine().SetLogEnabled(true);
    logger.AddLog("first");
    Step();
    logger.AddLog("second");
    // Lines are held back until the flush, so it is enough to capture around that call.
    testing::internal::CaptureStderr();
    logger.FlushLogs();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log,
                testing::ContainsRegex(
                    "\\*\\*\\* Logger 'Start' output begins \\*\\*\\*.*Start : first - .*Start : Delta - "
                    "00:00\\.0[0-9][0-9].*Start : second - .*Start : Total - 00:00\\.0[0-9][0-9].*\\*\\*\\* "
                    "Logger 'Start' output completed \\*\\*\\*"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("nothing kept")));
}

}  // namespace
