/*
 * Parses small progression roads from JSON and asks each for its maxima twice, so that a second
 * answer or failure differing from the first is caught. One road is complete; the others lack
 * levels, one rank or the whole list.
 */
#include "game/content/settings/progression_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/describe.h"

namespace game::content {
namespace {

using testing::ThrowsMessage;

// The maxima are over every level, whichever holds them, and read the same however often they are asked.
TEST(ProgressionSettings, TheMaximaAreTheLargestOverTheLevels) {
    // The largest Exp and Rank sit in the middle entry, so reading just the first or last level
    // would give 10 or 20 instead of 30. The endless Exp of 5 is below them all and cannot decide
    // the maximum.
    const auto road = ParseContainer<ProgressionSettingsContainer>(R"({
        "Configs": [ { "Exp": 10, "Rank": 2 }, { "Exp": 30, "Rank": 5 }, { "Exp": 20, "Rank": 3 } ],
        "EndlessConfig": { "Exp": 5 } })");
    for (int ask = 0; ask < 2; ++ask) {
        // Three entries give 2, one less than their count.
        EXPECT_EQ(road->MaxLevel(), 2);
        EXPECT_EQ(road->MaxRank(), 5);
        EXPECT_EQ(road->MaxMedalsCount(), 30);
    }
}

// A failure is raised again on the next request, never answered from an earlier one.
TEST(ProgressionSettings, AnIncompleteRoadFailsOnEveryRequest) {
    const auto empty = ParseContainer<ProgressionSettingsContainer>(R"({ "Configs": [] })");
    const auto unranked = ParseContainer<ProgressionSettingsContainer>(
        R"({ "Configs": [ { "Exp": 10, "Rank": 1 }, { "Exp": 20 } ] })");
    const auto missing = ParseContainer<ProgressionSettingsContainer>("{}");
    const auto noLevels = ThrowsMessage<ExternalSettingsException>("No progression configs found");
    const auto noList = ThrowsMessage<ExternalSettingsException>(
        "Member 'Configs' was not set for ProgressionSettingsContainer");
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_THAT([&] { empty->MaxRank(); }, noLevels);
        // An empty list fails the rank request, but the medal count reads as 0.
        EXPECT_EQ(empty->MaxMedalsCount(), 0);
        EXPECT_THAT([&] { unranked->MaxRank(); },
                    ThrowsMessage<ExternalSettingsException>(
                        "Member 'LevelRank' was not set for ExternalProgressConfig"));
        // The missing rank does not spoil this request, which needs only the Exp values 10 and 20.
        EXPECT_EQ(unranked->MaxMedalsCount(), 20);
        EXPECT_THAT([&] { missing->MaxRank(); }, noList);
        EXPECT_THAT([&] { missing->MaxMedalsCount(); }, noList);
    }
}

}  // namespace
}  // namespace game::content
