/*
 * Parses a survival document with a single, mostly empty difficulty and checks which missing
 * values fall back to a default and which throw when asked for.
 */
#include "game/content/settings/survival_mode_settings.h"

#include <gtest/gtest.h>

#include "engine/core/describe.h"

namespace game::content {
namespace {

TEST(SurvivalModeSettings, FallsBackToItsDefaultsAndReadsPercentsAsFractions) {
    const auto settings = ParseContainer<SurvivalModeSettingsContainer>(
        R"({ "Difficulties": [ { "BaseRewardPercent": 15, "WinReward": 3 } ] })");
    EXPECT_EQ(settings->StartHour(), 12);
    EXPECT_EQ(settings->RepairValue(), 100);
    const ExternalSurvivalModeDifficultyConfig& easy =
        settings->GetDifficultyConfig(SurvivalModeDifficulty::Easy);
    // The text says 15, which is read as 15 / 100 = 0.15.
    EXPECT_FLOAT_EQ(easy.BaseRewardPercent(), 0.15F);
    EXPECT_FLOAT_EQ(easy.WinStreakMultiplier(), 0.2F);
    // LooseReward is missing as well but has no default. Parsing accepts that, and only the getter
    // throws.
    EXPECT_THROW(easy.LooseReward(), ExternalSettingsException);
    try {
        // Easy is served by the first entry, index 0, while None stands for -1 and must be refused
        // before the list is indexed.
        settings->GetDifficultyConfig(SurvivalModeDifficulty::None);
        ADD_FAILURE();
    } catch (const ExternalSettingsException& error) {
        EXPECT_STREQ(error.what(), "Index -1 was out of range");
    }
    EXPECT_THROW(settings->RewardsCount(), ExternalSettingsException);
}

}  // namespace
}  // namespace game::content
